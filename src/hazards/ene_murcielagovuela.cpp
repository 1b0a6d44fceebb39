/*
 * Flies the bat towards smaller x, bobbing around its starting height, and lets golpea() decide
 * who falls on contact.
 */
#include "hazards/ene_murcielagovuela.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_murcielagoVuela* ENE_murcielagoVuela::create(const Placement& p, engine::Group& capa, Pj* jugador) {
    return inserta<ENE_murcielagoVuela>(capa, p, capa, jugador);
}

ENE_murcielagoVuela::ENE_murcielagoVuela(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("murcielago", 3, "vuela");
    W = 30;
    H = 30;
    score = 100;
    movimiento = Movimiento::Despide;
    giro = 0;
    desvanece = 0.03;
}

void ENE_murcielagoVuela::acciona() {
    x -= 5;
    // Within 20 of iniy; one bob takes 36 frames, in which the bat covers 180 units.
    y = iniy + std::sin(fase * std::numbers::pi / 180) * 20;
    fase += 10;
}

void ENE_murcielagoVuela::alChocar() {
    suena("snd_impacto2");
    if (golpea())
        derriba(20, -20, false, {});
    else
        mata("murcielago");
}

} // namespace bolimo
