#include "hazards/ene_civil.hpp"

#include <string>

namespace bolimo {

namespace {
// A civilian starts walking once it is this close ahead of the ninja.
constexpr double kArranca = 900;
} // namespace

ENE_civil* ENE_civil::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_civil>(ctx, p, f, ctx);
}

ENE_civil::ENE_civil(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
}

void ENE_civil::siempre() {
    // The distance is signed, so a civilian already passed keeps walking: 800 ahead or 300 behind
    // both move it by 10, while 950 ahead leaves it standing.
    if (pj && x - pj->x < kArranca) x -= 10;
}

void ENE_civil::alPasar() {
    puntua(score, y); // it stays armed: it still walks on
}

void ENE_civil::alChocar() {
    if (pjMuriendo()) return;
    suenaFicha("mata");
    estado = false;
    vx = 20;
    vy = -10;
    rotation = 0;
    mata(ficha->causa);
    if (ani) ani->sequence("morir");
    ctx.nivel->mensaje("No!!", 100, 255, 0, 0, 1000);
}

} // namespace bolimo
