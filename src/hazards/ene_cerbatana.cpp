/*
 * Counts down to a thrown star and settles contact with the ninja: if golpea() says the ninja
 * struck, the shooter is knocked down with its record's figures, otherwise the ninja is killed.
 */
#include "hazards/ene_cerbatana.hpp"

#include "hazards/ene_suriken.hpp"

namespace bolimo {

namespace {
// Far beyond any level's length in frames: one shot per life.
constexpr int kSinDisparo = 10000;
} // namespace

ENE_cerbatana* ENE_cerbatana::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_cerbatana>(ctx, p, f, ctx);
}

ENE_cerbatana::ENE_cerbatana(const Placement& p, const Ficha& f, const Contexto& c)
    : Enemigo(p, f, c), disparo(extra<int>("dispara")), causaConEstado_(extra<bool>("causaConEstado")) {
    dibuja();
}

void ENE_cerbatana::acciona() {
    // From 10, the tenth call shoots; a delay of 0 never does, since the first test fails before
    // the decrement.
    if (disparo > 0 && --disparo == 0) {
        // Shoots even at a ninja already dying.
        ENE_suriken::create(x, y, z, ctx);
        suenaFicha("dispara");
        ani->sequence("ataca");
        disparo = kSinDisparo;
    }
    // This also brings back to rest the "ataca" that alChocar starts, once it stops playing.
    if (ani->getSequence() == "ataca" && !ani->playing) ani->sequence("reposo");
}

void ENE_cerbatana::alChocar() {
    if (golpea()) {
        suenaFicha("derriba");
        derriba(ficha->derriba.vx, ficha->derriba.vy, ficha->derriba.efecto, ficha->derriba.secuencia);
    } else {
        suenaFicha("mata");
        ani->sequence("ataca");
        mata(causa());
    }
}

std::string ENE_cerbatana::causa() const {
    if (!causaConEstado_) return ficha->causa;
    // Without a ninja the cause still ends in the added space.
    return ficha->causa + " " + (pj ? std::string(pj->nombreDeEstado()) : std::string());
}

} // namespace bolimo
