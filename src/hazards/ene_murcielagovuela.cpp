/*
 * Flies left at 5 a call on a sine wave, and alChocar turns contact into a knockdown or a kill.
 */
#include "hazards/ene_murcielagovuela.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_murcielagoVuela* ENE_murcielagoVuela::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_murcielagoVuela>(ctx, p, f, ctx);
}

ENE_murcielagoVuela::ENE_murcielagoVuela(const Placement& p, const Ficha& f, const Contexto& c)
    : Enemigo(p, f, c) {
    dibuja();
}

void ENE_murcielagoVuela::acciona() {
    x -= 5;
    // Based on iniy, so the height never drifts; a full wave takes 36 calls and 180 units across.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_murcielagoVuela::alChocar() {
    suenaFicha(golpea() ? "derriba" : "mata");
    if (golpea())
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
    else
        mata(ficha->causa);
}

} // namespace bolimo
