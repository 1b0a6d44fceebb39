/*
 * Drifts four fireflies left while each bobs around its own base height. One that passes the left
 * limit comes back at the right with a new speed, size and height but the same phase.
 */
#include "level/fx_luciernagas.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

FX_luciernagas::FX_luciernagas() : EfectoParticulas("luciernagas.png") {
    auto& r = engine::rt().random();
    for (auto& p : particulas) {
        p.img->x = r.range(0, 960);
        p.yy = r.range(1, 540);
        p.img->y = p.yy;
        p.vx = r.range(15, 30) / 5.0;
        p.vang = r.range(-3, 3) / 4.0;
        p.ang = r.range(1, 360);
        p.img->setScale(r.range(2, 4));
    }
}

FX_luciernagas* FX_luciernagas::create(engine::Group& capafx, Jugador*) {
    return coloca<FX_luciernagas>(capafx);
}

void FX_luciernagas::paso() {
    auto& r = engine::rt().random();
    alpha = 0.5 + r.uniform() / 2;
    for (auto& p : particulas) {
        engine::Image& img = *p.img;
        const double d = std::cos(p.ang * std::numbers::pi / 180) * 50;
        p.ang += p.vang;
        // Computed from the base height instead of added up, so the bob stays within 50 units of
        // yy: yy 300 at phase 0 gives 350.
        img.y = p.yy + d;
        img.x -= p.vx;
        if (img.x < -200) {
            p.vx = r.range(15, 30) / 5.0;
            img.setScale(r.range(2, 4));
            p.yy = r.range(100, 540);
            img.x = 1160;
        }
    }
}

} // namespace bolimo
