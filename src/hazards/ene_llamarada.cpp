#include "hazards/ene_llamarada.hpp"

namespace bolimo {

ENE_llamarada* ENE_llamarada::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_llamarada>(capa, p, capa, pj);
}

ENE_llamarada::ENE_llamarada(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("llamarada", 8, "ataca");
    W = 60;
    H = 20;
}

// Never spent: it burns, and tests, in every frame.
void ENE_llamarada::alChocar() {
    if (embiste()) return;
    espadaAlAzar();
    suena("snd_impacto2");
    mata("llamarada");
}

} // namespace bolimo
