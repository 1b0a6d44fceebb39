/*
 * Breaks on contact before judging who suffers, so both outcomes share the sound and the broken
 * frame.
 */
#include "hazards/ene_vallaene.hpp"

namespace bolimo {

ENE_vallaene* ENE_vallaene::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_vallaene>(capa, p, capa, pj);
}

ENE_vallaene::ENE_vallaene(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("valla", 2, {}, 160, 128);
    isVisible = true;
    W = 60;
    H = 40;
    score = 400;
    movimiento = Movimiento::Vuelca;
    giro = 1;
}

void ENE_vallaene::alChocar() {
    suena("snd_impactoMadera");
    estado = false;
    muestraFrame(2);
    if (golpea()) {
        // vuelca() carries it 30 + 29 + ... + 1 = 465 units right and turns it 1 degree in each of
        // those 30 frames.
        derriba(30, -15, false, {});
    } else {
        mata("vallaene");
        vx = 10;
        vy = -5;
    }
}

} // namespace bolimo
