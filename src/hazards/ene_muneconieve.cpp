/*
 * Breaks the snowman on contact, then lets golpea() choose between scoring and killing the ninja.
 */
#include "hazards/ene_muneconieve.hpp"

namespace bolimo {

ENE_munecoNieve* ENE_munecoNieve::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_munecoNieve>(capa, p, capa, pj);
}

ENE_munecoNieve::ENE_munecoNieve(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("munecoNieve", 2, {}, 160, 192);
    W = 60;
    H = 50;
    score = 400;
    movimiento = Movimiento::Vuelca;
}

void ENE_munecoNieve::alChocar() {
    suena("snd_impactoRoca");
    estado = false;
    // Shown before the outcome is chosen, so the snowman looks broken whether it was struck or run
    // into.
    muestraFrame(2);
    if (golpea()) {
        derriba(30, -10, false, {});
    } else {
        mata("munecoNieve");
        vx = 10;
        vy = -5;
    }
}

} // namespace bolimo
