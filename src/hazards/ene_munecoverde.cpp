/*
 * Hangs a doll and its cloud from a rope and settles a single contact: a slide or a charge pays,
 * anything else kills, and each case picks its own swing.
 */
#include "hazards/ene_munecoverde.hpp"

#include "hazards/fx_muerte_enemigo.hpp"
#include "player/pj.hpp"

namespace bolimo {

ENE_munecoVerde* ENE_munecoVerde::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_munecoVerde>(capa, p, capa, pj);
}

ENE_munecoVerde::ENE_munecoVerde(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cuerda = cargaImagen("objcuerdaMuneco", 24, 256);
    cuerda->y = -200;
    cuerda->xScale = 1.25;
    cuerda->yScale = 1.5;
    cargaHoja("humotoxico", 4, "anim"); // the cloud, between rope and doll
    spr->xScale = spr->yScale = 2.25;
    // The doll takes the placement's angle; the group hangs upright from the rope.
    muneco = cargaImagen("eneMunecoVerde", 96, 160);
    muneco->rotation = rotation;
    rotation = 0;
    W = 30;
    H = 60;
    score = 400;
    movimiento = Movimiento::Balancea;
}

void ENE_munecoVerde::alChocar() {
    estado = false;
    if (rasa() || embiste()) {
        puntua(score, y, embiste());
        // A charge gives 10 and 240 even during a slide; a slide alone gives 2.5 and 120, as wide
        // as a plain collision but at half its step.
        pasoAngulo = embiste() ? 10 : 2.5;
        amplitud = embiste() ? 240 : 120;
        return;
    }
    // Read after mata, a sword blow would look like a plain collision and swing at 5 and 120
    // instead of 10 and 240.
    const bool golpeaba = pj && pj->atacando; // muere ends the strike
    suena("snd_impactoRoca");
    mata("munecoverde");
    if (scroll) FX_muerteEnemigo::create(x, y, z, *scroll);
    pasoAngulo = golpeaba ? 10 : 5;
    amplitud = golpeaba ? 240 : 120;
}

} // namespace bolimo
