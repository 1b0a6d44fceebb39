/*
 * Breaks once under a ninja who is not charging, while a charge leaves the piece whole and armed.
 */
#include "hazards/ene_suelorompe.hpp"

namespace bolimo {

ENE_sueloRompe* ENE_sueloRompe::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_sueloRompe>(capa, p, capa, pj);
}

ENE_sueloRompe::ENE_sueloRompe(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("sueloRompe", 2);
    W = 100;
    H = 30;
    movimiento = Movimiento::Vuelca; // the broken piece hops and settles, without turning
}

void ENE_sueloRompe::alChocar() {
    if (embiste()) return;
    suena("snd_impactoTrampa");
    estado = false;
    muestraFrame(2);
    mata("suelo");
    // vuelca() takes 1 off vx each frame, so the piece slides 5 + 4 + 3 + 2 + 1 = 15 units right.
    vx = 5;
    vy = -5;
}

} // namespace bolimo
