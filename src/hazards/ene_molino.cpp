/*
 * Adds the camera's step to x and turns 2 degrees a call in siempre, a full turn every 180 calls.
 */
#include "hazards/ene_molino.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_molino* ENE_molino::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_molino>(ctx, p, f, ctx);
}

ENE_molino::ENE_molino(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_molino::siempre() {
    x += pasoCamara(ctx);
    rotation -= 2;
}

} // namespace bolimo
