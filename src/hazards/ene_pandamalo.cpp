#include "hazards/ene_pandamalo.hpp"

#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <cmath>

namespace bolimo {

ENE_pandaMalo* ENE_pandaMalo::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_pandaMalo>(capa, p, capa, pj);
}

ENE_pandaMalo::ENE_pandaMalo(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("pandaMalo", 5, "reposo", 256, 256);
    W = 60 * yScale;
    H = 80 * xScale;
    score = 200;
    movimiento = Movimiento::Despide;
    giro = 1;
}

void ENE_pandaMalo::acciona() {
    const std::string& s = ani->getSequence();
    if (s == "reposo") {
        if (pj && std::abs(x - pj->x) < sesion().SW2) ani->sequence("rabioso");
    } else if (s == "ataca" && !ani->playing) {
        ani->sequence("rabioso");
    }
}

void ENE_pandaMalo::alChocar() {
    if (golpea()) {
        suena("snd_impacto2");
        derriba(30, -10, false);
    } else {
        espadaAlAzar();
        suena("snd_impacto2");
        if (pj && pj->y < y - 10) ani->sequence("ataca");
        mata("pandaMalo");
    }
}

} // namespace bolimo
