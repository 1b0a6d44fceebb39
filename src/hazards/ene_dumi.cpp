/*
 * Reuses the scarecrow whole through its protected constructor, changing only the picture and its
 * size, 160 by 192.
 */
#include "hazards/ene_dumi.hpp"

namespace bolimo {

ENE_dumi* ENE_dumi::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_dumi>(capa, p, capa, pj);
}

ENE_dumi::ENE_dumi(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_espantapajaros("dummy", 160, 192, p, capa, jugador) {}

} // namespace bolimo
