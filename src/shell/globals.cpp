/*
 * Holds the code behind the global variables: the names and setter of the game state, and the
 * functions that put groups of globals back to their starting values. resetGlobals assigns the
 * build settings itself, calls the three group functions, and finally runs the functions other
 * layers registered through alReiniciarGlobales.
 */
#include "shell/globals.hpp"

#include <algorithm>
#include <ostream>
#include <vector>

namespace bolimo {

const char* nombreEstado(EstadoJuego e) {
    switch (e) {
    case EstadoJuego::intro:
        return "intro";
    case EstadoJuego::menu:
        return "menu";
    case EstadoJuego::nivelIniciando:
        return "nivelIniciando";
    case EstadoJuego::nivelJugando:
        return "nivelJugando";
    case EstadoJuego::espera:
        return "espera";
    case EstadoJuego::pjMuerto:
        return "pjMuerto";
    case EstadoJuego::llegaFinal:
        return "llegaFinal";
    case EstadoJuego::finalizado:
        return "finalizado";
    case EstadoJuego::pausa:
        return "pausa";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

std::ostream& operator<<(std::ostream& os, EstadoJuego e) {
    return os << nombreEstado(e);
}

// ESTADO_JUEGO is a const reference to this variable, so its readers see the change at once.
void ponEstadoJuego(EstadoJuego e) {
    detalle::estadoJuego = e;
}

void reiniciaPreferencias() {
    SONIDO = false;
    VIBRACION = false;
    PERSONAJE = "chica";
    VALORADO = false;
    PARTIDAS = 0;
}

// The managers are only forgotten, not destroyed: these pointers own nothing.
void reiniciaEstado() {
    ANG = 180;
    ponEstadoJuego(EstadoJuego::intro);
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

namespace {
std::vector<Reinicio>& reinicios() {
    // Built on first call, so registering works even during another source's static
    // initialisation.
    static std::vector<Reinicio> v;
    return v;
}
} // namespace

void alReiniciarGlobales(Reinicio fn) {
    auto& v = reinicios();
    if (fn && std::find(v.begin(), v.end(), fn) == v.end()) v.push_back(fn);
}

void resetGlobals() {
    OUYA = true;
    JOYSTICKStandar = false;
    TECLADO_ACTIVO = false;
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
    // Runs last, so each function finds the globals already reset. None may register a new
    // function from here: growing the vector would invalidate this loop's iterators.
    for (Reinicio fn : reinicios())
        fn();
}

} // namespace bolimo
