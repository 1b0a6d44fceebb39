/*
 * Pays the ninja on contact, then counts as spent.
 */
#include "hazards/ene_monoagua.hpp"

namespace bolimo {

ENE_monoAgua* ENE_monoAgua::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_monoAgua>(ctx, p, f, ctx);
}

ENE_monoAgua::ENE_monoAgua(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_monoAgua::alChocar() {
    suenaFicha("puntua");
    // Cleared so that staying in contact does not pay again.
    estado = false;
    muestraFrame(ficha->frameGastado);
    puntua(score, y + 40);
}

} // namespace bolimo
