/*
 * Draws the record's picture, then leaves place and animation to sigueCamaraAnimado, called from
 * siempre with x and ani.
 */
#include "hazards/ene_maestro.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_maestro* ENE_maestro::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_maestro>(ctx, p, f, ctx);
}

ENE_maestro::ENE_maestro(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_maestro::siempre() {
    sigueCamaraAnimado(x, ani, ctx);
}

} // namespace bolimo
