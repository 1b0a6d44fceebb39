#include "hazards/obj_sushi.hpp"

#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <string>

namespace bolimo {

OBJ_sushi* OBJ_sushi::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<OBJ_sushi>(capa, p, capa, pj);
}

OBJ_sushi::OBJ_sushi(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaImagen("sushiJuego", 64, 48);
    W = 20;
    H = 20;
    score = 500;
}

void OBJ_sushi::siempre() {
    bambolea();
}

void OBJ_sushi::alChocar() {
    const std::string clave = "sushi" + std::to_string(engine::rt().random().range(0, 4));
    Mensaje::create(sesion().TEXTOS ? sesion().TEXTOS->get(clave) : clave, sesion().SW2, sesion().SH2,
                    sesion().FUENTE1, 50, 0, 128, 255, 1000);
    puntua(score, y);
    suena("snd_sushi");
    estado = false;
    isVisible = false;
    if (sesion().MARCADORES) sesion().MARCADORES->cogeSushi();
    if (sesion().NIVEL) sesion().NIVEL->ponFlash(0.5);
}

} // namespace bolimo
