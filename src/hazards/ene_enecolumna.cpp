/*
 * Sets up the two-frame column and settles a contact, where embiste() alone decides between
 * scoring and killing the ninja.
 */
#include "hazards/ene_enecolumna.hpp"

namespace bolimo {

ENE_eneColumna* ENE_eneColumna::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_eneColumna>(capa, p, capa, pj);
}

ENE_eneColumna::ENE_eneColumna(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("columnaN6", 2, {}, 160, 160);
    W = 60;
    H = 40;
    score = 400;
    movimiento = Movimiento::Vuelca;
    giro = 1;
}

void ENE_eneColumna::alChocar() {
    suena("snd_impactoMadera");
    // Cleared, and the broken frame shown, before the outcome is chosen, so both branches leave
    // the column spent and broken.
    estado = false;
    muestraFrame(2);
    if (embiste()) {
        derriba(30, -15, false, {});
    } else {
        mata("columna");
        vx = 10;
        vy = -5;
    }
}

} // namespace bolimo
