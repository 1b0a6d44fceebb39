/*
 * Loads the runner's sheet and leaves both his place and his animation to sigueCamaraAnimado,
 * called from siempre() with the player.
 */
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
    sigueCamaraAnimado(x, ani, pj);
}

} // namespace bolimo
