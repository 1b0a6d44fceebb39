/*
 * Settles the smoke once, either by being passed for points or by a touch without a charge.
 */
#include "hazards/ene_humotoxico.hpp"

namespace bolimo {

ENE_humoToxico* ENE_humoToxico::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_humoToxico>(capa, p, capa, pj);
}

ENE_humoToxico::ENE_humoToxico(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("humotoxico", 4, "anim");
    W = 40;
    H = 60;
    desplazada = Desplazada::UnAncho; // x + 40 .. x + 80
    score = 400;
    premiaPaso = true;
}

void ENE_humoToxico::alPasar() {
    puntua(score, y + 40);
    estado = false;
    suena("snd_espada", 2);
}

void ENE_humoToxico::alChocar() {
    // Returns before estado is cleared, so charging through neither spends the smoke nor makes its
    // impact sound.
    if (embiste()) return;
    mata("humotoxico");
    suena("snd_impactoGeneral");
    estado = false;
}

} // namespace bolimo
