/*
 * Shakes one picture and runs its own nearness test in acciona, since choca is switched off: a
 * striking ninja makes it vanish, any other ninja close enough dies.
 */
#include "hazards/ene_enemigobase.hpp"

#include "level/level_data.hpp"

#include <cmath>

namespace bolimo {

ENE_enemigoBase* ENE_enemigoBase::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_enemigoBase>(ctx, p, f, ctx);
}

ENE_enemigoBase::ENE_enemigoBase(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    img = dibuja();
}

void ENE_enemigoBase::actualiza() {
    if (eliminado() || isRemoved()) return;
    // Set afresh, not added up, so the tilt stays within 3 degrees of upright.
    rotation = ctx.azar->range(-3, 3);
    Enemigo::actualiza();
}

void ENE_enemigoBase::acciona() {
    // On screen: its screen x within half the screen plus its own width and a margin.
    const double margen = ctx.SW2() + img->contentWidth() * xScale + 16;
    // Layer x plus the scroll, with 0 as mid-screen: x 1200 with scroll -1000 gives 200. Without a
    // scroll, x is used as it stands.
    const double sx = x + (scroll ? scroll->x : 0);
    const bool enPantalla = sx >= -margen && sx <= margen;
    isVisible = enPantalla;
    if (!enPantalla || !pj) return;
    if (std::abs(x - pj->x) < W && std::abs(y - pj->y) < H) {
        if (pj->atacando()) {
            estado = false;
            isVisible = false;
        } else {
            mata(ficha->causa);
        }
    }
}

} // namespace bolimo
