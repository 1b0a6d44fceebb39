/*
 * Gives the scarecrow, and the kinds built on its protected constructor, one box, one score and
 * one answer to contact.
 */
#include "hazards/ene_espantapajaros.hpp"

namespace bolimo {

ENE_espantapajaros* ENE_espantapajaros::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_espantapajaros>(capa, p, capa, pj);
}

// Delegates to the constructor below, so a change to the box or score there reaches every kind.
ENE_espantapajaros::ENE_espantapajaros(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_espantapajaros("espantapajaros", 192, 224, p, capa, jugador) {}

ENE_espantapajaros::ENE_espantapajaros(const char* imagen, double ancho, double alto, const Placement& p,
                                       engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaImagen(imagen, ancho, alto);
    W = 60;
    H = 50;
    score = 400;
    movimiento = Movimiento::Vuelca;
    giro = 1;
}

void ENE_espantapajaros::alChocar() {
    suena("snd_impactoRoca");
    estado = false;
    if (golpea()) {
        derriba(30, -10, false, {});
    } else {
        mata("espantapajaros");
        // Only this branch sets the speeds by hand; a struck scarecrow hands its 30 and -10 to
        // derriba.
        vx = 10;
        vy = -5;
    }
}

} // namespace bolimo
