#include "hazards/ene_cuervo.hpp"

#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <cmath>

namespace bolimo {

namespace {
constexpr double kDuracionPicado = 20; // frames to reach the ninja's height
} // namespace

ENE_cuervo* ENE_cuervo::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_cuervo>(capa, p, capa, pj);
}

ENE_cuervo::ENE_cuervo(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("cuervo", 5, "reposo");
    W = 30;
    H = 30;
    score = 100;
    movimiento = Movimiento::Despide;
    giro = -10;
}

void ENE_cuervo::acciona() {
    if (!ani || !pj) return;
    if (ani->getSequence() == "reposo" && std::abs(x - pj->x) < sesion().SW2 && !pjMuriendo()) {
        ani->sequence("ataca");
        velx = 20;
        vely = (pj->y - y) / kDuracionPicado;
        suena("snd_grito", 8);
    }
    const std::string& s = ani->getSequence();
    if (s == "ataca" || s == "planea") {
        x -= velx;
        y += vely;
    }
}

void ENE_cuervo::alChocar() {
    if (pjMuriendo()) return;
    suena("snd_impactoCuerpo");
    if (golpea()) {
        suena("snd_grito", 3);
        derriba(30, -10, true);
        rotation = 45;
    } else {
        mata("cuervo");
        if (ani) ani->sequence("planea");
        vely = 2;
    }
}

} // namespace bolimo
