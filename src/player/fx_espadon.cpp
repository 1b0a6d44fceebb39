#include "player/fx_espadon.hpp"

#include "level/nivel.hpp"
#include "shell/globals.hpp"

namespace bolimo {

FX_espadon* FX_espadon::create(double x, double y, engine::Group& capa) {
    auto* e = capa.add<FX_espadon>();
    e->x = x;
    e->y = y;
    if (NIVEL) NIVEL->objetos.push_back(e);
    return e;
}

FX_espadon::FX_espadon() : engine::Image("img/espadon.png", 120, 24) {
    z = -1;
    rotation = -90;
    frame_ = engine::rt().onFrame([this] { actualiza(); });
}

FX_espadon::~FX_espadon() {
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
}

void FX_espadon::elimina() {
    if (eliminado_) return;
    eliminado_ = true;
    if (frame_) engine::rt().remove(frame_);
    frame_ = {};
    removeSelf();
}

void FX_espadon::actualiza() {
    if (isRemoved()) {
        elimina();
        return;
    }
    if (PAUSA) return;
    y += vely;
    vely += 1;
    x += 10;
    rotation += 20;
}

} // namespace bolimo
