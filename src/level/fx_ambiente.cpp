/*
 * Steps the ambient effects: the base constructor registers a per-frame handler that calls the
 * virtual paso() unless PAUSA is set. EfectoParticulas adds the pictures; CoposAlViento scatters
 * them, moves them at each step and draws new motion for a flake that passes its limits.
 */
#include "level/fx_ambiente.hpp"

#include "shell/globals.hpp"

namespace bolimo {

EfectoAmbiente::EfectoAmbiente() : ObjetoCapa(this) {
    tag = "fx";
    // paso() is pure virtual at this level, so the handler must not run before the derived
    // constructor has finished. Passing `this` ties the handler to the group.
    engine::rt().onFrame(
        [this] {
            if (sesion().PAUSA) return;
            paso();
        },
        this);
}

EfectoParticulas::EfectoParticulas(const std::string& imagen) {
    particulas.resize(PARTICULAS);
    for (auto& p : particulas)
        p.img = add<engine::Image>(RUTA_IMG + imagen);
}

CoposAlViento::CoposAlViento(const std::string& imagen, double v) : EfectoParticulas(imagen), viento(v) {
    auto& r = engine::rt().random();
    for (auto& p : particulas) {
        p.img->x = r.range(0, 1900);
        p.img->y = r.range(0, 640);
        p.vx = r.range(-3, -1);
        p.vy = r.range(3, 5);
        p.vang = r.range(-2, 2) / 10.0;
        p.img->rotation = r.range(1, 360);
        p.img->setScale(r.range(2, 5));
    }
}

void CoposAlViento::sorteaMovimiento(Particula& p) {
    auto& r = engine::rt().random();
    p.vx = r.range(-3, -1);
    p.vy = r.range(3, 5);
}

void CoposAlViento::paso() {
    auto& r = engine::rt().random();
    for (auto& p : particulas) {
        engine::Image& img = *p.img;
        // The wind is subtracted because left is negative: vx -2 with viento 5 moves the flake 7
        // units left.
        img.x += p.vx - viento;
        img.y += p.vy;
        img.rotation += p.vang;
        if (img.y > 840) {
            sorteaMovimiento(p);
            p.vang = r.range(-2, 2) / 10.0;
            img.setScale(r.range(2, 5));
            img.rotation = r.range(1, 360);
            img.x = r.range(0, 1000);
            img.y = -200;
        }
        // Checked after the top: a flake past both limits ends at the right edge.
        if (img.x < -200) {
            sorteaMovimiento(p);
            img.setScale(r.range(2, 5));
            img.rotation = r.range(1, 360);
            p.vang = r.range(-2, 2) / 5.0;
            img.y = r.range(0, 480);
            img.x = 1160;
        }
    }
}

} // namespace bolimo
