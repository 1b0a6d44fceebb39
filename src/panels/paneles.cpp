/*
 * Registers no panel: the body only marks its parameter as used.
 */
#include "panels/paneles.hpp"

#include "level/kinds.hpp"

namespace bolimo {

void registraPaneles(Tipos& t) { (void)t; }

} // namespace bolimo
