/*
 * Draws one still picture and adds the step from pasoCamara() to its x on every unpaused frame;
 * its zero box never touches the ninja.
 */
#include "hazards/ene_paredsuelo.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_paredSuelo* ENE_paredSuelo::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_paredSuelo>(capa, p, capa, pj);
}

ENE_paredSuelo::ENE_paredSuelo(const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador) {
    cargaImagen("paredSuelo");
    isVisible = true;
}

void ENE_paredSuelo::siempre() {
    x += pasoCamara(pj);
}

} // namespace bolimo
