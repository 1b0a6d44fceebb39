#include "hazards/ene_catarata.hpp"

#include "hazards/camara_escena.hpp"

#include <cmath>
#include <numbers>

namespace bolimo {

ENE_catarata* ENE_catarata::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_catarata>(ctx, p, f, ctx);
}

ENE_catarata::ENE_catarata(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    engine::Image* abajo = dibuja();
    alto_ = abajo->height();
    engine::Image* arriba = cargaImagen(ficha->dibujo.imagen);
    arriba->y = -alto_;
}

void ENE_catarata::siempre() {
    x += pasoCamara(ctx);
    xScale = 0.75 + std::cos(ctx.ANG() * 2.5 * std::numbers::pi / 180) * 0.125;
    // The upper copy takes the lower one's place: the water falls for ever.
    if (y < iniy + alto_)
        y += 20;
    else
        y = iniy;
}

} // namespace bolimo
