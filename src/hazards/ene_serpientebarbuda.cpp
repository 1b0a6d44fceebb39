/*
 * Switches the snake between rest and strike by the ninja's distance, and settles contact itself,
 * so only a strike or charge spends it.
 */
#include "hazards/ene_serpientebarbuda.hpp"

#include <cmath>

namespace bolimo {

ENE_serpienteBarbuda* ENE_serpienteBarbuda::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_serpienteBarbuda>(ctx, p, f, ctx);
}

ENE_serpienteBarbuda::ENE_serpienteBarbuda(const Placement& p, const Ficha& f, const Contexto& c)
    : Enemigo(p, f, c) {
    dibuja();
}

void ENE_serpienteBarbuda::acciona() {
    if (ani->getSequence() == "reposo") {
        if (pj && std::abs(x - pj->x) < 40) ani->sequence("ataca");
    } else if (ani->getSequence() == "ataca" && !ani->playing) {
        // Rest lasts at least until the next frame's test; a ninja still 39 away sets off a new
        // strike then, one at 40 does not.
        ani->sequence("reposo");
    }
}

void ENE_serpienteBarbuda::alChocar() {
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
    } else {
        suenaFicha("mata");
        mata(ficha->causa);
    }
}

} // namespace bolimo
