/*
 * Moves a thrown sword by a fixed step sideways and a growing speed downwards, standing still
 * during a pause.
 */
#include "player/fx_espadon.hpp"

#include "level/nivel.hpp"
#include "shell/globals.hpp"

namespace bolimo {

FX_espadon* FX_espadon::create(double x, double y, engine::Group& capa) {
    auto* e = capa.add<FX_espadon>();
    e->x = x;
    e->y = y;
    if (sesion().NIVEL) sesion().NIVEL->anotaObjeto(e);
    return e;
}

FX_espadon::FX_espadon() : engine::Image("img/espadon.png", 120, 24), ObjetoCapa(this) {
    z = -1;
    rotation = -90;
    engine::rt().onFrame([this] { actualiza(); }, this);
}

void FX_espadon::actualiza() {
    if (sesion().PAUSA) return;
    y += vely;
    // Added after the move: from -20 the sword climbs 210 units in 20 frames, then falls.
    vely += 1;
    x += 10;
    rotation += 20;
}

} // namespace bolimo
