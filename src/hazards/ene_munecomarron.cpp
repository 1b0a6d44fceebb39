/*
 * Hangs a doll and its rope in one group and, on contact, starts a swing whose pace and width
 * depend on how it was hit.
 */
#include "hazards/ene_munecomarron.hpp"

#include "hazards/fx_muerte_enemigo.hpp"

namespace bolimo {

ENE_munecoMarron* ENE_munecoMarron::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_munecoMarron>(capa, p, capa, pj);
}

ENE_munecoMarron::ENE_munecoMarron(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cuerda = cargaImagen("objcuerdaMuneco", 24, 256);
    cuerda->y = -200;
    cuerda->xScale = 1.25;
    cuerda->yScale = 1.5;
    // The doll takes the placement's angle; the group hangs upright from the rope.
    muneco = cargaImagen("eneMunecoMarron", 96, 160);
    // Copied to the doll before the group's angle is cleared; the other way round the doll would
    // lose its tilt.
    muneco->rotation = rotation;
    rotation = 0;
    W = 30;
    H = 60;
    score = 400;
    movimiento = Movimiento::Balancea;
}

void ENE_munecoMarron::alChocar() {
    suena("snd_impactoRoca");
    estado = false;
    if (golpea()) {
        // Twice the step and twice the width of the gentle swing below, 10 and 240 against 5 and
        // 120.
        pasoAngulo = 10;
        amplitud = 240;
        puntua(score, y, embiste());
        if (scroll) FX_muerteEnemigo::create(x, y, z, *scroll);
    } else {
        mata("munecoMarron");
        pasoAngulo = 5;
        amplitud = 120;
    }
}

} // namespace bolimo
