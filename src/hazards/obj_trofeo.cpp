#include "hazards/obj_trofeo.hpp"

#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

namespace bolimo {

namespace {
// Frames of the sheet: the empty slot, then the six relics.
constexpr int kFrames = 7;
} // namespace

OBJ_trofeo* OBJ_trofeo::create(int t, const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<OBJ_trofeo>(capa, t, p, capa, pj);
}

OBJ_trofeo::OBJ_trofeo(int t, const Placement& p, engine::Group& capa, Pj* jugador)
    : Enemigo(p, capa, jugador), trofeo(t) {
    cargaHoja("trofeos", kFrames);
    muestraFrame(trofeo + 1);
    W = 30;
    H = 30;
}

void OBJ_trofeo::siempre() {
    bambolea();
}

void OBJ_trofeo::alChocar() {
    if (sesion().ESTADO_JUEGO != EstadoJuego::nivelJugando) return;
    Mensaje::create(sesion().TEXTOS ? sesion().TEXTOS->reliquia : std::string("reliquia"), sesion().SW2,
                    sesion().SH2, sesion().FUENTE1, 50, 255, 0, 0, 1000);
    suena("snd_tesoro");
    estado = false;
    isVisible = false;
    if (sesion().MARCADORES) sesion().MARCADORES->trofeo = trofeo;
    if (sesion().NIVEL) sesion().NIVEL->ponFlash(0.5);
}

} // namespace bolimo
