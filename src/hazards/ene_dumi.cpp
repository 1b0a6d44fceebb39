#include "hazards/ene_dumi.hpp"

namespace bolimo {

ENE_dumi* ENE_dumi::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_dumi>(capa, p, capa, pj);
}

ENE_dumi::ENE_dumi(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaImagen("dummy", 160, 192);
    W = 60;
    H = 50;
    score = 400;
    movimiento = Movimiento::Vuelca;
    giro = 1;
}

void ENE_dumi::alChocar() {
    suena("snd_impactoRoca");
    estado = false;
    if (golpea()) {
        derriba(30, -10, false, {});
    } else {
        mata("espantapajaros");
        vx = 10;
        vy = -5;
    }
}

} // namespace bolimo
