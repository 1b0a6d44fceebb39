#include "hazards/ene_ninjaespada.hpp"

#include <cmath>

namespace bolimo {

namespace {
// The ninja is this close across when the swordsman swings.
constexpr double kAlcance = 20;
} // namespace

ENE_ninjaespada* ENE_ninjaespada::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_ninjaespada>(ctx, p, f, ctx);
}

ENE_ninjaespada::ENE_ninjaespada(const Placement& p, const Ficha& f, const Contexto& c)
    : Enemigo(p, f, c), seAcerca_(extra<bool>("seAcerca")) {
    dibuja();
}

void ENE_ninjaespada::acciona() {
    // Only a resting fighter starts a swing here, so one under way is not restarted each frame; at
    // x = 100, a ninja at 119 triggers it and one at 120 does not.
    if (seAcerca_ && pj && ani->getSequence() == "reposo" && std::abs(x - pj->x) < kAlcance)
        ani->sequence("ataca");
}

void ENE_ninjaespada::alChocar() {
    // Killing, it stays armed: it swings again at the next touch.
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
    } else {
        suenaFicha("mata");
        ani->sequence("ataca");
        mata(ficha->causa);
    }
}

} // namespace bolimo
