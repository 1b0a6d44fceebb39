/*
 * Hands x and the animation player to the shared camera helper on every unpaused frame, so
 * position and turning are settled together.
 */
#include "hazards/ene_rodillo.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_rodillo* ENE_rodillo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_rodillo>(ctx, p, f, ctx);
}

ENE_rodillo::ENE_rodillo(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_rodillo::siempre() {
    sigueCamaraAnimado(x, ani, ctx);
}

} // namespace bolimo
