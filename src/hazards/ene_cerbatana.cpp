/*
 * Runs a shooter whose single countdown, `disparo`, decides when it fires. The shot and a deadly
 * contact both start "ataca", and the per-frame step brings the sheet back to "reposo" once that
 * has played out. A derived shooter changes only the sheet, the delay and the cause text.
 */
#include "hazards/ene_cerbatana.hpp"

#include "hazards/ene_suriken.hpp"
#include "player/pj.hpp"

namespace bolimo {

namespace {
// Far beyond any level's length in frames: one shot per life.
constexpr int kSinDisparo = 10000;
} // namespace

ENE_cerbatana* ENE_cerbatana::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_cerbatana>(capa, p, capa, pj);
}

ENE_cerbatana::ENE_cerbatana(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_cerbatana("cerbatana", 10, p, capa, jugador) {}

ENE_cerbatana::ENE_cerbatana(const std::string& hoja, int retraso, const Placement& p, engine::Group& capa,
                             Pj* jugador)
    : Enemigo(p, capa, jugador), disparo(retraso) {
    cargaHoja(hoja, 4, "reposo", 256, 256);
    W = 40;
    H = 60;
    score = 200;
    movimiento = Movimiento::Despide;
    giro = 5;
}

void ENE_cerbatana::acciona() {
    // With a delay of 10 the tenth call brings the count to 0 and fires. A count already at 0 is
    // not decremented, so a shooter made with delay 0 never fires.
    if (disparo > 0 && --disparo == 0) {
        // Shoots even at a ninja already dying.
        if (scroll) ENE_suriken::create(x, y, z, *scroll, pj);
        suena("snd_espada", 1);
        ani->sequence("ataca");
        disparo = kSinDisparo;
    }
    if (ani->getSequence() == "ataca" && !ani->playing) ani->sequence("reposo");
}

void ENE_cerbatana::alChocar() {
    if (golpea()) {
        grito(1, 6);
        suena("snd_impactoCuerpo");
        derriba(30, -10, true);
    } else {
        espadaAlAzar();
        suena("snd_impacto2");
        ani->sequence("ataca");
        mata(causa());
    }
}

// Without a player the text is just the prefix, trailing space included.
std::string ENE_cerbatana::causa() const {
    return "ninjaSuriken " + (pj ? std::string(nombreEstado(pj->estado())) : std::string());
}

} // namespace bolimo
