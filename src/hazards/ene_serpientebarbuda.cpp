/*
 * Alternates between reposo and ataca by the ninja's distance, while contact is judged separately:
 * touching the body kills in either sequence, unless the ninja is striking or charging.
 */
#include "hazards/ene_serpientebarbuda.hpp"

#include "player/pj.hpp"

#include <cmath>

namespace bolimo {

ENE_serpienteBarbuda* ENE_serpienteBarbuda::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_serpienteBarbuda>(capa, p, capa, pj);
}

ENE_serpienteBarbuda::ENE_serpienteBarbuda(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("serpienteBarbuda", 5, "reposo", 224, 288);
    // A tall, narrow box: the body stands (or hangs) upright.
    W = 20 * yScale;
    H = 120 * xScale;
    score = 200;
    movimiento = Movimiento::Despide;
    giro = -5;
}

void ENE_serpienteBarbuda::acciona() {
    if (ani->getSequence() == "reposo") {
        // At x = 200 a ninja at 239 sets it off and one at 240 does not. If he is still near when
        // ataca ends, the snake rests until the next frame's check and strikes again.
        if (pj && std::abs(x - pj->x) < 40) ani->sequence("ataca");
    } else if (ani->getSequence() == "ataca" && !ani->playing) {
        ani->sequence("reposo");
    }
}

void ENE_serpienteBarbuda::alChocar() {
    if (golpea()) {
        suena("snd_impactoCuerpo");
        derriba(30, -10, true);
    } else {
        suena("snd_espada", 2);
        suena("snd_impactoCuerpo");
        mata("serpiente");
    }
}

} // namespace bolimo
