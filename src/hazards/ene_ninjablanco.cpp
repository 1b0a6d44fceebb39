/*
 * Passes its sheet and cause text to the shared fighter constructor, which leaves isVisible false;
 * the inherited methods do the rest.
 */
#include "hazards/ene_ninjablanco.hpp"

namespace bolimo {

ENE_ninjaBlanco* ENE_ninjaBlanco::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_ninjaBlanco>(capa, p, capa, pj);
}

ENE_ninjaBlanco::ENE_ninjaBlanco(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_ninjaespada(Luchador{.hoja = "ninjaBlanco", .causa = "ninjaBlanco"}, p, capa, jugador) {}

} // namespace bolimo
