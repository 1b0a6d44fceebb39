/*
 * Flies the crow 10 units a frame towards smaller x, bobbing around its starting height, and on
 * contact either knocks it down for points or kills the ninja.
 */
#include "hazards/ene_cuervovuela.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_cuervovuela* ENE_cuervovuela::create(const Placement& p, engine::Group& capa, Pj* jugador) {
    return inserta<ENE_cuervovuela>(capa, p, capa, jugador);
}

ENE_cuervovuela::ENE_cuervovuela(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("cuervo", 5, "vuela");
    W = 30;
    H = 20;
    bajoRasando = true;
    score = 50;
    movimiento = Movimiento::Despide;
    giro = -10;
}

void ENE_cuervovuela::acciona() {
    x -= 10;
    // Worked out from iniy instead of added to y, so the bob cannot drift; at 10 degrees a frame a
    // cycle takes 36 frames.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_cuervovuela::alChocar() {
    if (pjMuriendo()) return;
    suena("snd_impactoCuerpo");
    if (golpea()) {
        suena("snd_grito", 8);
        derriba(30, -20, true);
        rotation = 45;
    } else {
        mata("cuervo");
        if (ani) ani->sequence("planea");
    }
}

} // namespace bolimo
