/*
 * Moves the windmill by the camera's step, which holds its place on the screen, and turns it 2
 * degrees in each siempre().
 */
#include "hazards/ene_molino.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_molino* ENE_molino::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_molino>(capa, p, capa, pj);
}

ENE_molino::ENE_molino(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaImagen("molinoN00");
    isVisible = true;
}

void ENE_molino::siempre() {
    x += pasoCamara(pj);
    rotation -= 2;
}

} // namespace bolimo
