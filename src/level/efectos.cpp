#include "level/efectos.hpp"

#include "level/kinds.hpp"

namespace bolimo {

void registraEfectos(Tipos& t) { (void)t; }

} // namespace bolimo
