/*
 * Adds the camera's step to x through the hook that runs before the rest, on every unpaused frame,
 * armed or spent.
 */
#include "hazards/ene_paredsuelo.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_paredSuelo* ENE_paredSuelo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_paredSuelo>(ctx, p, f, ctx);
}

ENE_paredSuelo::ENE_paredSuelo(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_paredSuelo::siempre() {
    x += pasoCamara(ctx);
}

} // namespace bolimo
