/*
 * Ties one Juego to the thread that builds it, so sesion() and mandos() reach that game's state
 * without being passed it. Constructors push the game onto a per-thread chain and the destructor
 * pops it; the reinicia functions reset parts of whichever game is current, so one must exist
 * first.
 */
#include "shell/globals.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ostream>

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
    return "?";
}

std::ostream& operator<<(std::ostream& os, EstadoJuego e) {
    return os << nombreEstado(e);
}

void ponEstadoJuego(EstadoJuego e) {
    sesion().estadoJuego_ = e;
}

void reiniciaPreferencias() {
    auto& s = sesion();
    s.SONIDO = false;
    s.VIBRACION = false;
    s.PERSONAJE = "chica";
    s.VALORADO = false;
    s.PARTIDAS = 0;
}

void reiniciaEstado() {
    auto& s = sesion();
    s.ANG = 180;
    ponEstadoJuego(EstadoJuego::intro);
    s.PAUSA = false;
    s.NIVEL = nullptr;
    s.BOTON = nullptr;
    s.TEXTOS = nullptr;
    s.SOUND = nullptr;
    s.OVERLAY = nullptr;
    s.MARCADORES = nullptr;
    s.CUENTAS = nullptr;
    s.COMIC = nullptr;
    s.MENU = nullptr;
    s.OPENFEINT = nullptr;
}

void reiniciaMando() {
    auto& m = mandos();
    m.JOY_DOWN.fill(0);
    m.JOY_HIT.fill(0);
    m.JOY_ACTIVO = true;
    m.JOY_PANEL = false;
}

thread_local Juego* Juego::actual_ = nullptr;

// anterior_ takes the old actual_ before the body overwrites it, which lets games nest.
Juego::Juego() : anterior_(actual_) {
    actual_ = this;
}

Juego::Juego(GamePaths rutas) : Juego() {
    sesion_.PATHS = std::move(rutas);
}

Juego::~Juego() {
    // Modules go while actual_ still names this game, so their destructors can call sesion() or
    // mandos().
    sueltaModulos();
    actual_ = anterior_;
}

size_t Juego::nuevoIndice() {
    // Atomic because games on different threads share these per-type indices.
    static std::atomic<size_t> siguiente{0};
    return siguiente++;
}

void Juego::sinJuego() {
    std::fputs("bolimo: no game on this thread\n", stderr);
    std::abort();
}

void Juego::sueltaModulos() {
    // The last made goes first: a module may lean on one made before it. One that a module's
    // end makes again goes too, in its turn.
    while (!orden_.empty()) {
        const size_t i = orden_.back();
        orden_.pop_back();
        // Emptying the slot first means a destructor asking for this module gets a new one, not
        // the dying one. With orden_ {0, 2}, 2 goes first; if 0's destructor asks for 2, it is
        // remade, pushed and released next.
        std::shared_ptr<void> modulo = std::move(modulos_[i]);
        modulo.reset();
    }
    modulos_.clear();
}

} // namespace bolimo
