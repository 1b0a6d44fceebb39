/*
 * Floats the ghost in siempre(), apart from the handlers for being passed and touched.
 */
#include "hazards/ene_fantasma.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_fantasma* ENE_fantasma::create(const Placement& p, engine::Group& capa, Pj* jugador) {
    return inserta<ENE_fantasma>(capa, p, capa, jugador);
}

ENE_fantasma::ENE_fantasma(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("fantasma", 3, "ani", 160, 160);
    W = 30;
    H = 60;
    bajoRasando = true;
    score = 200;
    premiaPaso = true;
}

void ENE_fantasma::siempre() {
    x -= 10;
    // Stays within 20 of iniy: a phase of 90 gives iniy + 20, the lowest point.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_fantasma::alPasar() {
    puntua(score, y);
}

void ENE_fantasma::alChocar() {
    // A charge leaves before anything changes, so the ghost makes no sound and stays armed.
    if (embiste()) return;
    suena("snd_impactoCuerpo");
    mata("fantasma");
    estado = false;
}

} // namespace bolimo
