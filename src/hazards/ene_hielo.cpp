/*
 * Spends the patch at the first contact and gives the ninja its slipping time, with no score and
 * no death.
 */
#include "hazards/ene_hielo.hpp"

#include "player/pj.hpp"

namespace bolimo {

namespace {
constexpr int kResbala = 10; // frames without a jump
}

ENE_hielo* ENE_hielo::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_hielo>(capa, p, capa, pj);
}

ENE_hielo::ENE_hielo(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaImagen("eneHieloN05");
    W = 50;
    H = 30;
}

void ENE_hielo::alChocar() {
    estado = false;
    // Assigned, not added: touching another patch restarts the 10 frames.
    if (pj) pj->resbalando = kResbala;
    suena("snd_resbalaHielo");
}

} // namespace bolimo
