/*
 * Pays for a touch and swaps the picture, without ever calling mata.
 */
#include "hazards/ene_monoagua.hpp"

namespace bolimo {

ENE_monoAgua* ENE_monoAgua::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_monoAgua>(capa, p, capa, pj);
}

ENE_monoAgua::ENE_monoAgua(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("monoAgua", 2);
    W = 60;
    H = 30;
    score = 400;
}

void ENE_monoAgua::alChocar() {
    suena("snd_impactoCuerpo");
    // Spends the monkey, so a touch that lasts several frames pays once.
    estado = false;
    muestraFrame(2);
    puntua(score, y + 40);
}

} // namespace bolimo
