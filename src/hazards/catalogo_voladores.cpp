#include "hazards/catalogo.hpp"

#include "level/kinds.hpp"

namespace bolimo {

void registraVoladores(Tipos& t) { (void)t; }

} // namespace bolimo
