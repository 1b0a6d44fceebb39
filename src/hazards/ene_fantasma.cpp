/*
 * Drifts and bobs in siempre, so clearing estado in alChocar ends the contacts but not the flight.
 */
#include "hazards/ene_fantasma.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_fantasma* ENE_fantasma::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_fantasma>(ctx, p, f, ctx);
}

ENE_fantasma::ENE_fantasma(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_fantasma::siempre() {
    x -= 10;
    // Swings around the fixed iniy: y is 20 more at fase 90 and 20 less at 270.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_fantasma::alPasar() {
    puntua(score, y);
}

void ENE_fantasma::alChocar() {
    if (embiste()) return;
    suenaFicha("mata");
    mata(ficha->causa);
    estado = false;
}

} // namespace bolimo
