/*
 * Moves the panda between its sequences while armed and settles contact itself instead of by the
 * record's contact table, so only a strike or charge spends it.
 */
#include "hazards/ene_pandamalo.hpp"

#include <cmath>

namespace bolimo {

ENE_pandaMalo* ENE_pandaMalo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_pandaMalo>(ctx, p, f, ctx);
}

ENE_pandaMalo::ENE_pandaMalo(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_pandaMalo::acciona() {
    const std::string& s = ani->getSequence();
    if (s == "reposo") {
        if (pj && std::abs(x - pj->x) < ctx.SW2()) ani->sequence("rabioso");
    } else if (s == "ataca" && !ani->playing) {
        ani->sequence("rabioso");
    }
}

void ENE_pandaMalo::alChocar() {
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
    } else {
        suenaFicha("mata");
        // y grows downwards: with the panda at 300, a ninja at 285 is mauled, while one at 295
        // only dies.
        if (pj && pj->y < y - 10) ani->sequence("ataca");
        mata(ficha->causa);
    }
}

} // namespace bolimo
