/*
 * Plays a two-frame sheet and hands its x and animation player to sigueCamaraAnimado() every
 * unpaused frame; with no box set, contact never happens.
 */
#include "hazards/ene_rodillo.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_rodillo* ENE_rodillo::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_rodillo>(capa, p, capa, pj);
}

ENE_rodillo::ENE_rodillo(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("rodillos", 2, "anim");
    isVisible = true;
}

void ENE_rodillo::siempre() {
    sigueCamaraAnimado(x, ani, pj);
}

} // namespace bolimo
