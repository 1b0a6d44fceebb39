#include "hazards/ene_maestro.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_maestro* ENE_maestro::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_maestro>(capa, p, capa, pj);
}

ENE_maestro::ENE_maestro(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("maestro", 3, "anim");
    isVisible = true;
}

void ENE_maestro::siempre() {
    x += pasoCamara(pj);
    if (!ani) return;
    if (camaraEnMarcha() && velocidadCamara(pj) >= 0.5)
        ani->play();
    else
        ani->pause();
}

} // namespace bolimo
