/*
 * Sets up the sword ninja's fighter as a monkey purely through the Luchador values, adding no
 * behaviour of its own.
 */
#include "hazards/ene_mono.hpp"

namespace bolimo {

ENE_mono* ENE_mono::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_mono>(capa, p, capa, pj);
}

ENE_mono::ENE_mono(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_ninjaespada(
          Luchador{
              .hoja = "mono", .frames = 4, .w = 100, .gritoHasta = 2, .seAcerca = false, .causa = "mono"},
          p, capa, jugador) {}

} // namespace bolimo
