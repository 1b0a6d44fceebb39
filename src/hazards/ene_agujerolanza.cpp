/*
 * Sets up the spear pit and answers the two events it overrides, being passed and being touched;
 * both clear `estado` and show frame 2 when they spring the trap.
 */
#include "hazards/ene_agujerolanza.hpp"

namespace bolimo {

ENE_agujeroLanza* ENE_agujeroLanza::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_agujeroLanza>(capa, p, capa, pj);
}

ENE_agujeroLanza::ENE_agujeroLanza(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("agujeroLanza", 2);
    W = 60;
    H = 30;
    score = 400;
    premiaPaso = true;
}

void ENE_agujeroLanza::alPasar() {
    puntua(score, y + 40);
    estado = false;
    muestraFrame(2);
    suena("snd_espada", 1);
}

void ENE_agujeroLanza::alChocar() {
    // Leaving before anything changes keeps the pit set, so a charge or a slide over it neither
    // springs it nor uses up its reward.
    if (embiste() || rasa()) return;
    suena("snd_impactoTrampa");
    estado = false;
    muestraFrame(2);
    mata("agujeroLanza");
}

} // namespace bolimo
