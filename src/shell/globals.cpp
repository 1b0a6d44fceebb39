#include "shell/globals.hpp"

namespace bolimo {

void reiniciaPreferencias() {
    SONIDO = false;
    VIBRACION = false;
    PERSONAJE = "chica";
    VALORADO = false;
    PARTIDAS = 0;
}

void reiniciaEstado() {
    ANG = 180;
    ESTADO_JUEGO = "intro";
    PAUSA = false;
    NIVEL = nullptr;
    BOTON = nullptr;
    TEXTOS = nullptr;
    SOUND = nullptr;
    OVERLAY = nullptr;
    MARCADORES = nullptr;
    CUENTAS = nullptr;
    COMIC = nullptr;
    MENU = nullptr;
    OPENFEINT = nullptr;
}

void reiniciaMando() {
    JOY_DOWN.fill(0);
    JOY_HIT.fill(0);
    JOY_ACTIVO = true;
    JOY_PANEL = false;
}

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
    reiniciaPreferencias();
    SW = 960, SH = 640, SW2 = 480, SH2 = 320;
    CAPA0 = CAPA1 = CAPA2 = CAPA3 = nullptr;
    reiniciaEstado();
    CONFIG = nullptr;
    reiniciaMando();
}

} // namespace bolimo
