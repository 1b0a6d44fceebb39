#include "hazards/catalogo.hpp"

#include "level/kinds.hpp"

namespace bolimo {

void registraLuchadores(Tipos& t) { (void)t; }

} // namespace bolimo
