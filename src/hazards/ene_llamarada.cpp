#include "hazards/ene_llamarada.hpp"

namespace bolimo {

ENE_llamarada* ENE_llamarada::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_llamarada>(ctx, p, f, ctx);
}

ENE_llamarada::ENE_llamarada(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

// Never spent: it burns, and tests, in every frame.
void ENE_llamarada::alChocar() {
    if (embiste()) return;
    suenaFicha("mata");
    mata(ficha->causa);
}

} // namespace bolimo
