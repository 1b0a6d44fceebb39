#include "hazards/catalogo.hpp"

#include "level/kinds.hpp"

namespace bolimo {

void registraTrampas(Tipos& t) { (void)t; }

} // namespace bolimo
