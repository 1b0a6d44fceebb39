/*
 * Sets up the blowgun shooter with another sheet and a count of 15, and overrides causa() to
 * return its own text.
 */
#include "hazards/ene_ninjasuriken.hpp"

namespace bolimo {

ENE_ninjasuriken* ENE_ninjasuriken::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_ninjasuriken>(capa, p, capa, pj);
}

ENE_ninjasuriken::ENE_ninjasuriken(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_cerbatana("ninjaSuriken", 15, p, capa, jugador) {}

std::string ENE_ninjasuriken::causa() const {
    return "ninjaSuriken";
}

} // namespace bolimo
