/*
 * Splits the raccoon in two: an arm, tested by distance in acciona(), and a body, whose contact
 * arrives in alChocar(). golpeBrazo_ joins them, so acciona() has to run before alChocar() in a
 * frame for the arm's action to silence the body.
 */
#include "hazards/ene_mapache.hpp"

#include "hazards/fx_muerte_enemigo.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo {

namespace {
constexpr double kRetraido = 0.01;
} // namespace

ENE_mapache* ENE_mapache::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_mapache>(capa, p, capa, pj);
}

ENE_mapache::ENE_mapache(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    brazo = add<engine::Image>(RUTA_IMG + "mapacheBrazo.png", 256, 64);
    // With the right end fixed, growing xScale from 0.01 to 1 stretches the arm towards smaller x,
    // the side the ninja comes from.
    brazo->setReferencePoint(engine::RefPoint::CenterRight);
    brazo->x = 210;
    brazo->y = 45;
    brazo->xScale = kRetraido;
    cargaHoja("mapache", 7, "reposo", 512, 320);
    // The body's box: x + 60 to x + 90 across.
    W = 30;
    H = 60;
    desplazada = Desplazada::DosAnchos;
    score = 200;
}

void ENE_mapache::acciona() {
    golpeBrazo_ = false;
    if (!pj) return;
    // Past it: held on the first frame of "ataca2", so the arm no longer acts.
    if (pj->x > x) ani->sequence("ataca2");
    if (std::abs(x - pj->x) < 40 && std::abs(y - pj->y) < 100 && !pj->rasando && !pj->saltando &&
        ani->getSequence() == "reposo") {
        // Raised for a charging ninja too, who sets off the arm but takes no harm from it.
        golpeBrazo_ = true;
        if (!embiste()) {
            espadaAlAzar();
            suena("snd_impacto2");
            ani->sequence("ataca1");
            mata("mapache");
        }
        // A charge leaves "reposo" playing, so this can run again in the next frame; without the
        // cancel, old and new tweens would pull xScale against each other.
        engine::rt().cancelTweensOf(brazo);
        engine::rt().tween(brazo, engine::TweenTo{.xScale = 1}, {.time = 50});
        engine::rt().tween(brazo, engine::TweenTo{.xScale = kRetraido}, {.time = 50, .delay = 100});
    }
}

void ENE_mapache::alChocar() {
    if (golpeBrazo_) return;
    if (golpea()) {
        suena("snd_impacto2");
        derriba(30, -10, false);
        if (scroll) FX_muerteEnemigo::create(x + 120, y, z, *scroll);
    } else {
        espadaAlAzar();
        suena("snd_impacto2");
        ani->sequence("ataca2");
        mata("ninjaespada");
    }
}

void ENE_mapache::gastado() {
    x += vx;
    // y grows downwards, so the smaller value stops the fall at iniy.
    y = std::min(y + vy, iniy);
    vy += 1;
    // Loses 1 a call and stops at 0: a vx of 30 carries it 30 + 29 + ... + 1 = 465 units.
    vx = std::max(0.0, vx - 1);
}

} // namespace bolimo
