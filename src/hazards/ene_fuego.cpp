#include "hazards/ene_fuego.hpp"

namespace bolimo {

ENE_fuego* ENE_fuego::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_fuego>(capa, p, capa, pj);
}

ENE_fuego::ENE_fuego(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("fuego", 5, "ani");
    W = 40;
    H = 40;
    bajada = 30; // the flames burn low
    score = 100;
    premiaPaso = true;
    isVisible = true;
}

void ENE_fuego::alPasar() {
    puntua(score, y + 40);
    estado = false;
}

void ENE_fuego::alChocar() {
    // Silent, and still burning for whoever comes next.
    if (!embiste()) mata("fuego");
}

} // namespace bolimo
