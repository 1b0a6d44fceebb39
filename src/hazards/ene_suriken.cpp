#include "hazards/ene_suriken.hpp"

namespace bolimo {

ENE_suriken* ENE_suriken::create(double x, double y, double z, const Contexto& ctx) {
    const Ficha* f = ctx.fichas ? ctx.fichas->busca("ENE_suriken") : nullptr;
    if (!f) return nullptr;
    auto* s = inserta<ENE_suriken>(ctx, x, y, z, *f, ctx);
    // Among the level's objects by its z, behind the ninja like its thrower.
    ctx.nivel->ordena(*ctx.capa);
    ctx.nivel->anotaEnemigo(s);
    return s;
}

ENE_suriken::ENE_suriken(double x0, double y0, double z0, const Ficha& f, const Contexto& c)
    : Enemigo(x0, y0, z0, f, c) {
    dibuja();
}

void ENE_suriken::siempre() {
    // Each step is half the 40-unit width of its box, so consecutive positions overlap.
    x -= 20;
}

void ENE_suriken::gastado() {
    isVisible = !isVisible;
}

} // namespace bolimo
