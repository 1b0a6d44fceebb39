/*
 * Builds a puff from a four-frame sprite and hands its rise and fade to one tween. The animation
 * player is separate from the tween and is ended on removal.
 */
#include "player/fx_humosuelo.hpp"

#include "engine/runtime.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"

namespace bolimo {

CartaRodaje FX_humosuelo::getCartaRodaje() {
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters.
    return bolimo::getCartaRodaje("fxhumoCorrer");
}
SpriteSheetData FX_humosuelo::getSpriteSheetData() {
    return bolimo::getSpriteSheetData("fxhumoCorrer", 4, 64, 64);
}

FX_humosuelo* FX_humosuelo::create(double x, double y, engine::Group& capa) {
    auto* h = capa.add<FX_humosuelo>();
    h->x = x;
    h->y = y;
    auto& rnd = engine::rt().random();
    // The start size is random, the end size is not, so a puff that starts above 1.5 shrinks.
    h->setScale(0.5 + 2.0 * rnd.uniform());
    h->rotation = rnd.range(1, 360);
    h->alpha = 0.75;
    engine::rt().tween(h, engine::TweenTo{.y = y - 30, .xScale = 1.5, .yScale = 1.5, .alpha = 0},
                       {.time = 800});
    if (sesion().NIVEL) sesion().NIVEL->anotaObjeto(h);
    return h;
}

FX_humosuelo::FX_humosuelo() : ObjetoCapa(this) {
    z = -1;
    auto hoja = getSpriteSheetData();
    spr_sheet = hoja.sheet;
    spr = add<engine::Sprite>(spr_sheet, 4);
    ani = std::make_unique<SpriteAnimation>(getCartaRodaje(), spr);
    ani->sequence("ani");
}

void FX_humosuelo::alEliminar() {
    // The player is ended before the sheet is let go.
    if (ani) ani->elimina();
    spr_sheet.reset();
}

} // namespace bolimo
