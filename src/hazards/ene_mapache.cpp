/*
 * Two dangers share one frame: acciona tries the arm first, then alChocar tests the body unless
 * the arm has acted. The sequence in ani tells whether the arm is still ready, as it needs
 * "reposo". After a knockdown, gastado plays the hop.
 */
#include "hazards/ene_mapache.hpp"

#include "hazards/fx_muerte_enemigo.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo {

namespace {
constexpr double kRetraido = 0.01;
} // namespace

ENE_mapache* ENE_mapache::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_mapache>(ctx, p, f, ctx);
}

ENE_mapache::ENE_mapache(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    brazo = add<engine::Image>(RUTA_IMG + extra<std::string>("brazo") + ".png", 256, 64);
    brazo->setReferencePoint(engine::RefPoint::CenterRight);
    // With its right end held at 210, the 256 wide arm reaches to -46 at full scale.
    brazo->x = 210;
    brazo->y = 45;
    brazo->xScale = kRetraido;
    dibuja();
}

void ENE_mapache::acciona() {
    // Cleared before any return, so an old punch cannot shield the body in a later frame.
    golpeBrazo_ = false;
    if (!pj) return;
    // Past it: held on the first frame of "ataca2", so the arm no longer acts.
    if (pj->x > x) ani->sequence("ataca2");
    if (std::abs(x - pj->x) < 40 && std::abs(y - pj->y) < 100 && !pj->rasando() && !pj->saltando() &&
        ani->getSequence() == "reposo") {
        golpeBrazo_ = true;
        if (!embiste()) {
            suenaFicha("brazo");
            ani->sequence("ataca1");
            mata(extra<std::string>("causaBrazo"));
        }
        // A charging ninja leaves "reposo" playing, so this can run on successive frames; an
        // earlier retraction must not pull the new punch back.
        ctx.rt->cancelTweensOf(brazo);
        ctx.rt->tween(brazo, engine::TweenTo{.xScale = 1}, {.time = 50});
        ctx.rt->tween(brazo, engine::TweenTo{.xScale = kRetraido}, {.time = 50, .delay = 100});
    }
}

void ENE_mapache::alChocar() {
    if (golpeBrazo_) return;
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
        FX_muerteEnemigo::create(x + 120, y, z, ctx);
    } else {
        suenaFicha("mata");
        ani->sequence("ataca2");
        mata(ficha->causa);
    }
}

void ENE_mapache::gastado() {
    x += vx;
    // Larger y is lower, so min stops the fall at iniy; vx runs down to 0 and never reverses.
    y = std::min(y + vy, iniy);
    vy += 1;
    vx = std::max(0.0, vx - 1);
}

} // namespace bolimo
