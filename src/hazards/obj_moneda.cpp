#include "hazards/obj_moneda.hpp"

#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"

namespace bolimo {

OBJ_moneda* OBJ_moneda::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<OBJ_moneda>(capa, p, capa, pj);
}

OBJ_moneda::OBJ_moneda(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("moneda", 5, "anim");
    W = 20;
    H = 20;
    score = 100;
}

void OBJ_moneda::siempre() {
    bambolea();
}

void OBJ_moneda::alChocar() {
    puntua(score, y);
    suena("snd_moneda");
    estado = false;
    isVisible = false;
    if (sesion().MARCADORES) sesion().MARCADORES->cogeExtra();
    if (sesion().NIVEL) sesion().NIVEL->ponFlash(0.25);
}

} // namespace bolimo
