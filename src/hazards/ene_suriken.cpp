#include "hazards/ene_suriken.hpp"

#include "level/nivel.hpp"
#include "shell/globals.hpp"

namespace bolimo {

ENE_suriken* ENE_suriken::create(double x, double y, double z, engine::Group& capa, Pj* pj) {
    auto* s = inserta<ENE_suriken>(capa, x, y, z, capa, pj);
    // Among the level's objects by its z, behind the ninja like its thrower.
    Nivel::ordenaCapa(capa);
    if (sesion().NIVEL) sesion().NIVEL->enemigos.push_back(s);
    return s;
}

ENE_suriken::ENE_suriken(double x0, double y0, double z0, engine::Group& capa, Pj* jugador)
    : Enemigo(x0, y0, z0, capa, jugador) {
    cargaHoja("suriken", 2, "ani", 64, 64);
    W = 20;
    H = 20;
    isVisible = true;
}

void ENE_suriken::siempre() {
    x -= 20;
}

void ENE_suriken::alChocar() {
    if (rasa() || embiste()) return;
    suena("snd_impactoSuriken");
    mata("suriken");
    estado = false;
}

void ENE_suriken::gastado() {
    isVisible = !isVisible;
}

} // namespace bolimo
