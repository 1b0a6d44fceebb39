/*
 * Kills on contact unless the ninja charges, which returns early and leaves the smoke armed.
 */
#include "hazards/ene_humotoxico.hpp"

namespace bolimo {

ENE_humoToxico* ENE_humoToxico::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_humoToxico>(ctx, p, f, ctx);
}

ENE_humoToxico::ENE_humoToxico(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_humoToxico::alChocar() {
    if (embiste()) return;
    mata(ficha->causa);
    suenaFicha("mata");
    // Spent after one kill, so lingering contact does not repeat it.
    estado = false;
}

} // namespace bolimo
