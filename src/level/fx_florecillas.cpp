/*
 * Drops four flowers that sway as they fall. The constructor scatters them with their own speeds
 * and phases; paso advances them, wraps them at the sides and sends those past the bottom back
 * above the top.
 */
#include "level/fx_florecillas.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

FX_florecillas::FX_florecillas() : EfectoParticulas("flores.png") {
    auto& r = engine::rt().random();
    for (auto& p : particulas) {
        p.img->x = r.range(0, 960);
        p.img->y = r.range(0, 640);
        p.vx = r.range(-3, -1); // drawn like the other kinds, the sway moves it instead
        p.vy = r.range(5, 10);
        p.vang = r.range(-3, 3) / 4.0;
        p.ang = r.range(1, 360);
        p.rot = r.range(1, 360);
        p.img->rotation = p.rot;
        p.img->setScale(r.range(2, 4));
    }
}

FX_florecillas* FX_florecillas::create(engine::Group& capafx, Jugador*) {
    return coloca<FX_florecillas>(capafx);
}

void FX_florecillas::paso() {
    auto& r = engine::rt().random();
    for (auto& p : particulas) {
        engine::Image& img = *p.img;
        // The sway is a sideways speed, not an offset: phase 0 moves the flower 10 units right and
        // tilts it 50 degrees from p.rot, phase 180 does the opposite.
        const double d = std::cos(p.ang * std::numbers::pi / 180) * 10;
        img.x += d;
        p.ang += p.vang;
        img.y += p.vy;
        img.rotation = p.rot + d * 5;
        // Needed because a flower with vang 0 keeps one phase and so drifts the same way in every
        // frame.
        if (img.x < -200)
            img.x = 1160;
        else if (img.x > 1160)
            img.x = -200;
        if (img.y > 840) {
            // The phase and its speed carry on: only the fall and the look change.
            p.vx = r.range(-3, -1);
            p.vy = r.range(5, 10);
            img.setScale(r.range(2, 4));
            p.rot = r.range(1, 360);
            img.x = r.range(0, 960);
            img.y = -200;
        }
    }
}

} // namespace bolimo
