#include "hazards/ene_pinchobambupiedra.hpp"

namespace bolimo {

ENE_pinchoBambuPiedra* ENE_pinchoBambuPiedra::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_pinchoBambuPiedra>(capa, p, capa, pj);
}

ENE_pinchoBambuPiedra::ENE_pinchoBambuPiedra(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaHoja("pinchoBambuPiedra", 2);
    W = 70;
    H = 40;
    score = 400;
    premiaPaso = true;
}

void ENE_pinchoBambuPiedra::alPasar() {
    puntua(score, y + 40);
    estado = false;
    muestraFrame(2);
    suena("snd_espada", 1);
}

void ENE_pinchoBambuPiedra::alChocar() {
    if (embiste()) return;
    suena("snd_impactoTrampa");
    estado = false;
    muestraFrame(2);
    mata("trampagolpe");
}

} // namespace bolimo
