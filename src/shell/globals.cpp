#include "shell/globals.hpp"

namespace bolimo {

void resetGlobals() {
    OUYA = true;
    JOYSTICKStandar = false;
    TEST = false;
    INMUNIDAD = false;
    DEBUG_INFO = false;
    TODO_ABIERTO = false;
    IDIOMA = "en";
    FUENTE1 = "TheRifleman";
    FUENTEESCALA = 0.9;
    TIPO = "TELEFONO";
    MODELO = "Desktop";
    PERSONAJE = "chica";
    SONIDO = false;
    VIBRACION = false;
    VALORADO = false;
    PARTIDAS = 0;
    SW = 960, SH = 640, SW2 = 480, SH2 = 320;
    CAPA0 = CAPA1 = CAPA2 = CAPA3 = nullptr;
    ANG = 180;
    ESTADO_JUEGO = "intro";
    PAUSA = false;
    NIVEL = nullptr;
    BOTON = nullptr;
    TEXTOS = nullptr;
    SOUND = nullptr;
    OVERLAY = nullptr;
    MARCADORES = nullptr;
    COMIC = nullptr;
    MENU = nullptr;
    OPENFEINT = nullptr;
    CONFIG = nullptr;
    JOY_DOWN.fill(0);
    JOY_HIT.fill(0);
    JOY_ACTIVO = true;
    JOY_PANEL = false;
}

} // namespace bolimo
