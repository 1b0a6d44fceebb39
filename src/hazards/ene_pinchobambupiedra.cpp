/*
 * Hands the floor spikes' protected constructor its sheet and a box of half-width 70 and
 * half-height 40; all behaviour is inherited.
 */
#include "hazards/ene_pinchobambupiedra.hpp"

namespace bolimo {

ENE_pinchoBambuPiedra* ENE_pinchoBambuPiedra::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_pinchoBambuPiedra>(capa, p, capa, pj);
}

ENE_pinchoBambuPiedra::ENE_pinchoBambuPiedra(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_sueloPinchos("pinchoBambuPiedra", 70, 40, p, capa, jugador) {}

} // namespace bolimo
