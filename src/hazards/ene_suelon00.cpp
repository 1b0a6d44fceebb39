/*
 * Moves the floor piece by the camera's step on every unpaused frame, before the armed or spent
 * part of the frame.
 */
#include "hazards/ene_suelon00.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_sueloN00* ENE_sueloN00::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_sueloN00>(ctx, p, f, ctx);
}

ENE_sueloN00::ENE_sueloN00(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_sueloN00::siempre() {
    x += pasoCamara(ctx);
}

} // namespace bolimo
