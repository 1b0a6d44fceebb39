/*
 * Stretches an image over the ninja's height each frame, easing it in while estado holds and out
 * once it is cleared. Removal happens in the update itself.
 */
#include "player/fx_embestir.hpp"

#include "level/nivel.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <algorithm>

namespace bolimo {

FX_embestir* FX_embestir::create(Pj& pj) {
    engine::Group* padre = pj.nivel ? static_cast<engine::Group*>(pj.nivel) : pj.parent();
    if (!padre) return nullptr;
    return padre->add<FX_embestir>(pj);
}

FX_embestir::FX_embestir(Pj& p) : engine::Image("img/FX_embestir.png", 96, 24), ObjetoCapa(this), pj(&p) {
    x = sesion().SW2;
    xScale = 10;
    yScale = 15;
    alpha = 0;
    y = std::max(p.y, 0.0);
    engine::rt().onFrame([this] { actualiza(); }, this);
}

void FX_embestir::actualiza() {
    // The ninja is gone: so are the streaks.
    if (!pj) {
        elimina();
        return;
    }
    if (sesion().PAUSA) return;
    // Follows the ninja's height, even while fading.
    y = pj->y - sesion().SH2 - 20;
    if (sesion().ESTADO_JUEGO != EstadoJuego::nivelJugando) {
        elimina();
        return;
    }
    if (estado) {
        // Closes two thirds of the gap per frame: yScale goes 15, 9.33, 7.44.
        yScale += (6.5 - yScale) / 1.5;
        alpha += (1 - alpha) / 1.5;
    } else {
        yScale += (20 - yScale) / 3.5;
        // Keeps 5/7 of alpha per frame, so from 1 it drops below 0.01 after 14 frames.
        alpha += (0 - alpha) / 3.5;
        if (alpha < 0.01) elimina();
    }
}

} // namespace bolimo
