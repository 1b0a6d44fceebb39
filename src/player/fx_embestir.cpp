#include "player/fx_embestir.hpp"

#include "level/nivel.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <algorithm>
#include <vector>

namespace bolimo {

namespace {
std::vector<FX_embestir*> gVivos; // streaks not yet freed
} // namespace

void FX_embestir::olvidaPj(const Pj* p) {
    for (auto* e : gVivos)
        if (e->pj == p) e->pj = nullptr;
}

FX_embestir* FX_embestir::create(Pj& pj) {
    engine::Group* padre = pj.nivel ? static_cast<engine::Group*>(pj.nivel) : pj.parent();
    if (!padre) return nullptr;
    return padre->add<FX_embestir>(pj);
}

FX_embestir::FX_embestir(Pj& p) : engine::Image("img/FX_embestir.png", 96, 24), pj(&p) {
    x = SW2;
    xScale = 10;
    yScale = 15;
    alpha = 0;
    y = std::max(p.y, 0.0);
    frame_ = engine::rt().onFrame([this] { actualiza(); });
    gVivos.push_back(this);
}

FX_embestir::~FX_embestir() {
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
    if (pj && pj->fx_embestir == this) pj->fx_embestir = nullptr;
    gVivos.erase(std::remove(gVivos.begin(), gVivos.end(), this), gVivos.end());
}

void FX_embestir::elimina() {
    if (eliminado_) return;
    eliminado_ = true;
    if (frame_) engine::rt().remove(frame_);
    frame_ = {};
    if (pj && pj->fx_embestir == this) pj->fx_embestir = nullptr;
    pj = nullptr;
    removeSelf();
}

void FX_embestir::actualiza() {
    // Gone with the runner's group (level removed): stop without touching the ninja.
    if (isRemoved() || !pj) {
        elimina();
        return;
    }
    if (PAUSA) return;
    y = pj->y - SH2 - 20;
    if (ESTADO_JUEGO != EstadoJuego::nivelJugando) {
        elimina();
        return;
    }
    if (estado) {
        yScale += (6.5 - yScale) / 1.5;
        alpha += (1 - alpha) / 1.5;
    } else {
        yScale += (20 - yScale) / 3.5;
        alpha += (0 - alpha) / 3.5;
        if (alpha < 0.01) elimina();
    }
}

} // namespace bolimo
