/*
 * Replaces the record's pass and contact rules with the trap's own, taking only the spent frame,
 * the sounds and the cause from the record.
 */
#include "hazards/ene_trampagolpe.hpp"

namespace bolimo {

ENE_trampaGolpe* ENE_trampaGolpe::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_trampaGolpe>(ctx, p, f, ctx);
}

ENE_trampaGolpe::ENE_trampaGolpe(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_trampaGolpe::alPasar() {
    puntua(score, y + 40);
    estado = false;
    vx = 0;
    vy = -2;
    muestraFrame(ficha->frameGastado);
    suenaFicha("pasa");
}

void ENE_trampaGolpe::alChocar() {
    // Leaves before anything is spent, so a trap charged through stays armed and can still pay for
    // the pass.
    if (embiste()) return;
    suenaFicha(rasa() ? "puntua" : "mata");
    estado = false;
    muestraFrame(ficha->frameGastado);
    if (rasa()) {
        // The blow goes over a sliding ninja.
        vx = 0;
        vy = -2;
        puntua(score, y);
    } else {
        mata(ficha->causa);
        vx = 5;
        vy = -5;
    }
}

} // namespace bolimo
