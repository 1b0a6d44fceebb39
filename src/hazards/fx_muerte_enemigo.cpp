/*
 * Spawns the death effect in the context's layer, starts its drift and fade, and notes it with the
 * level's objects. The constructor only builds the sprite and starts its animation; create()
 * places it.
 */
#include "hazards/fx_muerte_enemigo.hpp"

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "level/contexto.hpp"

namespace bolimo {

FX_muerteEnemigo* FX_muerteEnemigo::create(double x, double y, double z, const Contexto& ctx) {
    auto* e = ctx.capa->add<FX_muerteEnemigo>();
    e->x = x;
    e->y = y;
    e->z = z;
    e->setScale(2);
    // Uses the run's own generator, so each effect takes one draw from its sequence.
    e->rotation = ctx.azar->range(1, 360);
    e->alpha = 0.75;
    // It drifts 500 units right while shrinking from 2 to 1.5 and fading from 0.75.
    ctx.rt->tween(e, engine::TweenTo{.x = x + 500, .xScale = 1.5, .yScale = 1.5, .alpha = 0}, {.time = 500});
    ctx.nivel->anotaObjeto(e);
    return e;
}

FX_muerteEnemigo::FX_muerteEnemigo() : ObjetoCapa(this) {
    spr_sheet = getSpriteSheetData("fxmuerteEnemigo", 5, 64, 64);
    spr = add<engine::Sprite>(spr_sheet.sheet, 5);
    spr->setReferencePoint(engine::RefPoint::Center);
    ani = std::make_unique<SpriteAnimation>(getCartaRodaje("fxmuerteEnemigo"), spr);
    ani->sequence("ani");
}

void FX_muerteEnemigo::alEliminar() {
    if (ani) ani->elimina();
    spr_sheet.sheet.reset();
}

} // namespace bolimo
