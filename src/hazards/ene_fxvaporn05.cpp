/*
 * Drives both scales and the opacity from one angle that grows a degree a call, repeating every
 * 360 calls.
 */
#include "hazards/ene_fxvaporn05.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_fxVaporN05* ENE_fxVaporN05::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_fxVaporN05>(ctx, p, f, ctx);
}

ENE_fxVaporN05::ENE_fxVaporN05(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
    angulo_ = ctx.azar->range(1, 360);
}

void ENE_fxVaporN05::acciona() {
    angulo_ += 1;
    const double a = angulo_ * std::numbers::pi / 180;
    // Width runs from 1.5 to 2.5, height from 1 to 3, alpha from 0.5 to 1.
    xScale = 2 + std::cos(a) * 0.5;
    yScale = 2 + std::sin(a);
    alpha = 0.75 + std::sin(a) * 0.25;
}

} // namespace bolimo
