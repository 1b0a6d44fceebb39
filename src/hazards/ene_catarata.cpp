#include "hazards/ene_catarata.hpp"

#include "hazards/camara_escena.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_catarata* ENE_catarata::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_catarata>(capa, p, capa, pj);
}

ENE_catarata::ENE_catarata(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    engine::Image* abajo = cargaImagen("catarataN00");
    alto_ = abajo->height();
    engine::Image* arriba = cargaImagen("catarataN00");
    arriba->y = -alto_;
    isVisible = true;
}

void ENE_catarata::siempre() {
    x += pasoCamara(pj);
    xScale = 0.75 + std::cos(sesion().ANG * 2.5 * std::numbers::pi / 180) * 0.125;
    // The upper copy takes the lower one's place: the water falls for ever.
    if (y < iniy + alto_)
        y += 20;
    else
        y = iniy;
}

} // namespace bolimo
