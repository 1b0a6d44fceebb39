/*
 * Spends itself on contact and hands the record's "resbala" number to the ninja; with no ninja,
 * the patch is still spent and the sound still requested.
 */
#include "hazards/ene_hielo.hpp"

namespace bolimo {

namespace {
constexpr int kResbala = 10; // frames without a jump
}

ENE_hielo* ENE_hielo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_hielo>(ctx, p, f, ctx);
}

ENE_hielo::ENE_hielo(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_hielo::alChocar() {
    estado = false;
    if (pj) pj->resbala(extra<int>("resbala"));
    suenaFicha("resbala");
}

} // namespace bolimo
