/*
 * Makes the level's relic only when it can still be won, and on contact during play records its
 * number on the scoreboard.
 */
#include "hazards/obj_trofeo.hpp"

#include "hud/marcadores.hpp"

#include "hud/marcadores.hpp"
#include "shell/textos.hpp"

namespace bolimo {

OBJ_trofeo* OBJ_trofeo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    // Only while the level's relic is still hidden and none was picked up in this attempt.
    const int reliquia = ctx.nivel->reliquia();
    if (reliquia >= 0 || (ctx.marcadores && ctx.marcadores->trofeo != 0)) return nullptr;
    // A hidden relic is a negative number: -4 makes relic 4, which shows frame 5.
    return inserta<OBJ_trofeo>(ctx, -reliquia, p, f, ctx);
}

OBJ_trofeo::OBJ_trofeo(int t, const Placement& p, const Ficha& f, const Contexto& c)
    : Enemigo(p, f, c), trofeo(t) {
    dibuja();
    muestraFrame(trofeo + 1);
}

void OBJ_trofeo::siempre() {
    bambolea();
}

void OBJ_trofeo::alChocar() {
    if (ctx.ESTADO_JUEGO() != EstadoJuego::nivelJugando) return;
    ctx.nivel->mensaje(ctx.nivel->texto("reliquia"), 50, 255, 0, 0, 1000);
    suenaFicha("coge");
    estado = false;
    isVisible = false;
    // While this is not 0, create returns null; Marcadores::reinicia clears it, reset does not.
    if (ctx.marcadores) ctx.marcadores->trofeo = trofeo;
    ctx.nivel->destello(0.5);
}

} // namespace bolimo
