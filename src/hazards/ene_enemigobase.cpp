#include "hazards/ene_enemigobase.hpp"

#include "level/level_data.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <cmath>

namespace bolimo {

ENE_enemigoBase* ENE_enemigoBase::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_enemigoBase>(capa, p, capa, pj);
}

ENE_enemigoBase::ENE_enemigoBase(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    img = cargaImagen(p.nombre);
}

void ENE_enemigoBase::actualiza() {
    if (eliminado() || isRemoved()) return;
    rotation = engine::rt().random().range(-3, 3);
    Enemigo::actualiza();
}

void ENE_enemigoBase::acciona() {
    // On screen: its screen x within half the screen plus its own width and a margin.
    const double margen = sesion().SW2 + img->contentWidth() * xScale + 16;
    const double sx = x + (scroll ? scroll->x : 0);
    const bool enPantalla = sx >= -margen && sx <= margen;
    isVisible = enPantalla;
    if (!enPantalla || !pj) return;
    if (std::abs(x - pj->x) < 32 && std::abs(y - pj->y) < 64) {
        if (pj->atacando) {
            estado = false;
            isVisible = false;
        } else {
            mata("");
        }
    }
}

} // namespace bolimo
