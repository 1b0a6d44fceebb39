/*
 * Springs once for a pass, a slide or a hit; each outcome sets the speeds that vuelca() then plays
 * out over the following frames.
 */
#include "hazards/ene_trampagolpe.hpp"

namespace bolimo {

ENE_trampaGolpe* ENE_trampaGolpe::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_trampaGolpe>(capa, p, capa, pj);
}

ENE_trampaGolpe::ENE_trampaGolpe(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("trampaGolpe", 2);
    W = 30;
    H = 60;
    desplazada = Desplazada::UnAncho; // x + 30 .. x + 60: where the blow lands
    score = 400;
    premiaPaso = true;
    movimiento = Movimiento::Vuelca; // drops and settles, without turning
}

void ENE_trampaGolpe::alPasar() {
    puntua(score, y + 40);
    estado = false;
    vx = 0;
    // From its starting height it rises 2 + 1 = 3 units, returns, and stops 3 below iniy.
    vy = -2;
    muestraFrame(2);
    suena("snd_espada", 2);
}

void ENE_trampaGolpe::alChocar() {
    // A charge leaves the trap armed, so alPasar() can still pay 400 once the ninja is beyond it.
    if (embiste()) return;
    suena("snd_impactoTrampa");
    suena("snd_impactoGeneral");
    estado = false;
    muestraFrame(2);
    if (rasa()) {
        // The blow goes over a sliding ninja.
        vx = 0;
        vy = -2;
        puntua(score, y);
    } else {
        mata("trampagolpe");
        vx = 5;
        vy = -5;
    }
}

} // namespace bolimo
