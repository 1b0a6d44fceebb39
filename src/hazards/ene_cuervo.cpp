/*
 * A perched crow fixes its dive speed once, when the ninja comes within ctx.SW2(), and acciona
 * repeats that step while "ataca" or "planea" plays; alChocar picks who falls.
 */
#include "hazards/ene_cuervo.hpp"

#include <cmath>

namespace bolimo {

namespace {
constexpr double kDuracionPicado = 20; // frames to reach the ninja's height
} // namespace

ENE_cuervo* ENE_cuervo::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_cuervo>(ctx, p, f, ctx);
}

ENE_cuervo::ENE_cuervo(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_cuervo::acciona() {
    if (!ani || !pj) return;
    if (ani->getSequence() == "reposo" && std::abs(x - pj->x) < ctx.SW2() && !pjMuriendo()) {
        ani->sequence("ataca");
        velx = 20;
        // Worked out at the start only: a ninja 200 lower gives vely 10, and the dive doesn't
        // follow later moves.
        vely = (pj->y - y) / kDuracionPicado;
        suenaFicha("ataca");
    }
    const std::string& s = ani->getSequence();
    if (s == "ataca" || s == "planea") {
        x -= velx;
        y += vely;
    }
}

void ENE_cuervo::alChocar() {
    // A kill leaves estado alone here, so this test stops the sound and mata from repeating on a
    // dying ninja.
    if (pjMuriendo()) return;
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
        rotation = 45;
    } else {
        suenaFicha("mata");
        mata(ficha->causa);
        if (ani) ani->sequence("planea");
        // Replaces the dive's slope with a gentle sink; velx carries on.
        vely = 2;
    }
}

} // namespace bolimo
