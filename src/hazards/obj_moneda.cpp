/*
 * Contact scores the coin, disarms and hides it in place, then counts it on the scoreboard.
 */
#include "hazards/obj_moneda.hpp"

#include "hud/marcadores.hpp"

#include "hud/marcadores.hpp"

namespace bolimo {

OBJ_moneda* OBJ_moneda::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<OBJ_moneda>(ctx, p, f, ctx);
}

OBJ_moneda::OBJ_moneda(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void OBJ_moneda::siempre() {
    bambolea();
}

void OBJ_moneda::alChocar() {
    puntua(score, y);
    suenaFicha("coge");
    estado = false;
    isVisible = false;
    // A context may carry no scoreboard; the coin is still collected, but no extra is counted.
    if (ctx.marcadores) ctx.marcadores->cogeExtra();
    ctx.nivel->destello(0.25);
}

} // namespace bolimo
