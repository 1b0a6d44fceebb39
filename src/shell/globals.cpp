#include "shell/globals.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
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

Juego::Juego() : sesion_(std::make_unique<Sesion>()), anterior_(actual_) {
    actual_ = this;
}

Juego::~Juego() {
    sueltaModulos();
    actual_ = anterior_;
}

size_t Juego::nuevoIndice() {
    static std::atomic<size_t> siguiente{0};
    return siguiente++;
}

void Juego::sinJuego() {
    std::fputs("bolimo: no game on this thread\n", stderr);
    std::abort();
}

void Juego::sueltaModulos() {
    // The last made goes first: a module may lean on one made before it.
    for (auto it = orden_.rbegin(); it != orden_.rend(); ++it)
        modulos_[*it].objeto.reset();
    orden_.clear();
    modulos_.clear();
}

void Juego::reinicia() {
    sueltaModulos();
    // Where the game's files are, and the desktop's live settings, belong to the program
    // around the game: they stay.
    auto nueva = std::make_unique<Sesion>();
    nueva->PATHS = std::move(sesion_->PATHS);
    nueva->AJUSTES = sesion_->AJUSTES;
    nueva->AJUSTES_FICHERO = sesion_->AJUSTES_FICHERO;
    nueva->APLICA_AJUSTES = sesion_->APLICA_AJUSTES;
    sesion_ = std::move(nueva);
    mandos_ = Mandos{};
}

namespace {
std::vector<Reinicio>& reinicios() {
    static std::vector<Reinicio> v;
    return v;
}
} // namespace

void alReiniciarGlobales(Reinicio fn) {
    auto& v = reinicios();
    if (fn && std::find(v.begin(), v.end(), fn) == v.end()) v.push_back(fn);
}

void resetGlobals() {
    Juego::actual().reinicia();
    for (Reinicio fn : reinicios())
        fn();
}

} // namespace bolimo
