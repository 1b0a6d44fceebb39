/*
 * Shifts a single picture by pasoCamara() in siempre(), which runs before the armed test; W and H
 * stay 0, so it remains armed and harmless.
 */
#include "hazards/ene_suelon00.hpp"

#include "hazards/camara_escena.hpp"

namespace bolimo {

ENE_sueloN00* ENE_sueloN00::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_sueloN00>(capa, p, capa, pj);
}

ENE_sueloN00::ENE_sueloN00(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaImagen("sueloN00");
    isVisible = true;
}

void ENE_sueloN00::siempre() {
    x += pasoCamara(pj);
}

} // namespace bolimo
