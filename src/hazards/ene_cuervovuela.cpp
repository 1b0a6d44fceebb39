/*
 * Flies left along a sine wave in acciona, while alChocar either knocks the crow down or kills the
 * ninja and leaves it gliding.
 */
#include "hazards/ene_cuervovuela.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_cuervovuela* ENE_cuervovuela::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_cuervovuela>(ctx, p, f, ctx);
}

ENE_cuervovuela::ENE_cuervovuela(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_cuervovuela::acciona() {
    x -= 10;
    // Measured from iniy, not the last y, so the bob cannot drift: fase 90 gives iniy + 20, and a
    // full wave takes 36 calls, or 360 units across.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_cuervovuela::alChocar() {
    if (pjMuriendo()) return;
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
        rotation = 45;
    } else {
        suenaFicha("mata");
        mata(ficha->causa);
        if (ani) ani->sequence("planea");
    }
}

} // namespace bolimo
