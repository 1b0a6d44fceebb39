/*
 * Drives the width, height and opacity of a steam picture from one angle.
 */
#include "hazards/ene_fxvaporn05.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_fxVaporN05* ENE_fxVaporN05::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_fxVaporN05>(capa, p, capa, pj);
}

ENE_fxVaporN05::ENE_fxVaporN05(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaImagen("fxVaporN05");
    angulo_ = engine::rt().random().range(1, 360);
}

void ENE_fxVaporN05::acciona() {
    angulo_ += 1;
    const double a = angulo_ * std::numbers::pi / 180;
    // xScale runs from 1.5 to 2.5, yScale from 1 to 3 and alpha from 0.5 to 1; at 90 degrees they
    // are 2, 3 and 1.
    xScale = 2 + std::cos(a) * 0.5;
    yScale = 2 + std::sin(a);
    alpha = 0.75 + std::sin(a) * 0.25;
}

} // namespace bolimo
