#include "hazards/ene_munecoverde.hpp"

#include "hazards/fx_muerte_enemigo.hpp"

namespace bolimo {

ENE_munecoVerde* ENE_munecoVerde::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_munecoVerde>(ctx, p, f, ctx);
}

ENE_munecoVerde::ENE_munecoVerde(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    cuerda = cargaImagen(extra<std::string>("cuerda"), 24, 256);
    cuerda->y = -200;
    cuerda->xScale = 1.25;
    cuerda->yScale = 1.5;
    cargaHoja(extra<std::string>("nube"), 4, "anim"); // the cloud, between rope and doll
    spr->xScale = spr->yScale = 2.25;
    // The doll takes the placement's angle; the group hangs upright from the rope.
    muneco = dibuja();
    muneco->rotation = rotation;
    rotation = 0;
}

void ENE_munecoVerde::alChocar() {
    estado = false;
    if (rasa() || embiste()) {
        puntua(score, y, embiste());
        pasoAngulo = embiste() ? 10 : 2.5;
        amplitud = embiste() ? 240 : 120;
        return;
    }
    const bool golpeaba = pj && pj->atacando(); // muere ends the strike
    suenaFicha("mata");
    mata(ficha->causa);
    FX_muerteEnemigo::create(x, y, z, ctx);
    pasoAngulo = golpeaba ? 10 : 5;
    amplitud = golpeaba ? 240 : 120;
}

} // namespace bolimo
