/*
 * Hangs a doll from a rope, and on contact only sets the swing's step and width, wider and faster
 * for a strike than for a kill.
 */
#include "hazards/ene_munecomarron.hpp"

#include "hazards/fx_muerte_enemigo.hpp"

namespace bolimo {

ENE_munecoMarron* ENE_munecoMarron::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_munecoMarron>(ctx, p, f, ctx);
}

ENE_munecoMarron::ENE_munecoMarron(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    cuerda = cargaImagen(extra<std::string>("cuerda"), 24, 256);
    cuerda->y = -200;
    cuerda->xScale = 1.25;
    cuerda->yScale = 1.5;
    // The doll takes the placement's angle; the group hangs upright from the rope.
    muneco = dibuja();
    // The angle moves from group to doll: a placement at 15 gives doll 15, group 0. Keeping both
    // would tilt the doll 30 and the rope 15.
    muneco->rotation = rotation;
    rotation = 0;
}

void ENE_munecoMarron::alChocar() {
    suenaFicha(golpea() ? "derriba" : "mata");
    estado = false;
    if (golpea()) {
        pasoAngulo = 10;
        amplitud = 240;
        puntua(score, y, embiste());
        FX_muerteEnemigo::create(x, y, z, ctx);
    } else {
        mata(ficha->causa);
        pasoAngulo = 5;
        amplitud = 120;
    }
}

} // namespace bolimo
