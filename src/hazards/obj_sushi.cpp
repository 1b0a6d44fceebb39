/*
 * Contact shows a randomly chosen text, scores the sushi, disarms and hides it, then offers it to
 * the scoreboard's stock.
 */
#include "hazards/obj_sushi.hpp"

#include "hud/marcadores.hpp"

#include "hud/marcadores.hpp"
#include "shell/textos.hpp"

#include <string>

namespace bolimo {

OBJ_sushi* OBJ_sushi::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<OBJ_sushi>(ctx, p, f, ctx);
}

OBJ_sushi::OBJ_sushi(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void OBJ_sushi::siempre() {
    bambolea();
}

void OBJ_sushi::alChocar() {
    // The drawn number completes the text key: a draw of 2 looks up "sushi2" in the level's texts.
    const std::string clave = "sushi" + std::to_string(ctx.azar->range(0, 4));
    ctx.nivel->mensaje(ctx.nivel->texto(clave), 50, 0, 128, 255, 1000);
    puntua(score, y);
    suenaFicha("coge");
    estado = false;
    isVisible = false;
    if (ctx.marcadores) ctx.marcadores->cogeSushi();
    ctx.nivel->destello(0.5);
}

} // namespace bolimo
