/*
 * Springs once, by a pass or by contact without a charge: either outcome clears estado and shows
 * frame 2, and with no movimiento set the spikes then stay still.
 */
#include "hazards/ene_suelopinchos.hpp"

namespace bolimo {

ENE_sueloPinchos* ENE_sueloPinchos::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_sueloPinchos>(capa, p, capa, pj);
}

ENE_sueloPinchos::ENE_sueloPinchos(const Placement& p, engine::Group& capa, Pj* jugador)
    : ENE_sueloPinchos("sueloPinchos", 60, 30, p, capa, jugador) {}

ENE_sueloPinchos::ENE_sueloPinchos(const char* hoja, double ancho, double alto, const Placement& p,
                                   engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja(hoja, 2);
    W = ancho;
    H = alto;
    score = 400;
    premiaPaso = true;
}

void ENE_sueloPinchos::alPasar() {
    puntua(score, y + 40);
    // The pass counts from x + 45, still inside the default half-width of 60, and contact is
    // tested afterwards, so a low ninja can be paid and then killed in one frame.
    estado = false;
    muestraFrame(2);
    suena("snd_espada", 1);
}

void ENE_sueloPinchos::alChocar() {
    if (embiste()) return;
    suena("snd_impactoTrampa");
    estado = false;
    muestraFrame(2);
    mata("trampagolpe");
}

} // namespace bolimo
