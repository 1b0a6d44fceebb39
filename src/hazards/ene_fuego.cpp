#include "hazards/ene_fuego.hpp"

namespace bolimo {

ENE_fuego* ENE_fuego::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_fuego>(ctx, p, f, ctx);
}

ENE_fuego::ENE_fuego(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_fuego::alChocar() {
    // Silent, and still burning for whoever comes next.
    if (!embiste()) mata(ficha->causa);
}

} // namespace bolimo
