/*
 * Keeps the trigger and contact rule for a family of fighters: the Luchador record fills in sheet,
 * box, cry range and cause text, acciona() starts the swing, and alChocar() either spends the
 * fighter or kills the ninja.
 */
#include "hazards/ene_ninjaespada.hpp"

#include "player/pj.hpp"

#include <cmath>

namespace bolimo {

namespace {
// The ninja is this close across when the swordsman swings.
constexpr double kAlcance = 20;
} // namespace

ENE_ninjaespada* ENE_ninjaespada::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_ninjaespada>(capa, p, capa, pj);
}

ENE_ninjaespada::ENE_ninjaespada(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_ninjaespada(Luchador{.hoja = "ninjaEspada", .causa = "ninjaespada"}, p, capa, jugador) {
    isVisible = true;
}

ENE_ninjaespada::ENE_ninjaespada(const Luchador& l, const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador), gritoHasta_(l.gritoHasta), seAcerca_(l.seAcerca), causa_(l.causa) {
    cargaHoja(l.hoja, l.frames, "reposo", 256, 256);
    W = l.w;
    H = l.h;
    score = 200;
    movimiento = Movimiento::Despide;
    giro = 5;
}

void ENE_ninjaespada::acciona() {
    // Only a resting fighter starts a swing here, so one under way is not restarted each frame; at
    // x = 100, a ninja at 119 triggers it and one at 120 does not.
    if (seAcerca_ && pj && ani->getSequence() == "reposo" && std::abs(x - pj->x) < kAlcance)
        ani->sequence("ataca");
}

void ENE_ninjaespada::alChocar() {
    if (golpea()) {
        grito(1, gritoHasta_);
        suena("snd_impactoCuerpo");
        derriba(30, -10, true);
    } else {
        espadaAlAzar();
        suena("snd_impactoCuerpo");
        ani->sequence("ataca");
        mata(causa_);
    }
}

} // namespace bolimo
