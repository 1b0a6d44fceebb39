#include "online/grabadora.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "shell/cuentas.hpp"
#include "shell/globals.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace bolimo::repeticiones {
namespace {

using Fase = engine::TouchEvent::Phase;

struct Estado {
    std::filesystem::path carpeta;       // where runs are kept ("" none)
    std::unique_ptr<engine::Files> docs; // made when first needed

    // Recording.
    std::optional<Repeticion> grabacion;
    std::string ultimoPad; // last string recorded in this run ("" before the first poll)

    // Playback.
    std::optional<Repeticion> repeticion;
    bool enCorrida = false; // the replay's run has started
    size_t cursor = 0;      // next event to hand out
    std::string padActual = std::string(13, '0');
    bool inyectando = false; // the touches going in now are the replay's
    std::optional<Final> final;
    std::vector<PasoFantasma> pista; // the track the replay makes

    int64_t frame0 = -1; // engine frame of the run's start

    std::optional<Repeticion> ultima; // the last run recorded to its finish
    bool enJuego = false;             // the replay is watched from a menu of the running game
    std::string personajePrevio;      // the player's own character, back after the watch
};
Estado& e() {
    static Estado s;
    return s;
}

int rel() {
    return e().frame0 < 0 ? -1 : static_cast<int>(engine::rt().frame() - e().frame0);
}

// A replay watched from a menu gives the player the controls back once its run is over, so
// the results panel can be left.
bool entradaPropia() {
    const Estado& s = e();
    return !s.repeticion || (s.enJuego && s.final);
}

bool alTocar(Fase fase, int id, double x, double y) {
    Estado& s = e();
    if (!entradaPropia()) return s.inyectando; // a replay plays: only its own touches
    if (s.repeticion) return true;
    if (s.grabacion && s.frame0 >= 0) {
        EventoRepeticion ev;
        ev.frame = rel();
        ev.tipo = EventoRepeticion::Tipo::Toque;
        ev.fase = static_cast<uint8_t>(fase);
        ev.id = id;
        ev.x = x;
        ev.y = y;
        if (ev.frame <= Repeticion::MAX_FRAMES && s.grabacion->eventos.size() < Repeticion::MAX_EVENTOS)
            s.grabacion->eventos.push_back(ev);
    }
    return true;
}

// Hands out the replay's events up to the current frame: touches go in now, the controller
// string is what the next polls read.
void alimenta() {
    Estado& s = e();
    if (!s.repeticion || !s.enCorrida) return;
    const int f = rel();
    auto& ev = s.repeticion->eventos;
    while (s.cursor < ev.size() && ev[s.cursor].frame <= f) {
        const EventoRepeticion& x = ev[s.cursor++];
        if (x.tipo == EventoRepeticion::Tipo::Pad) {
            s.padActual = x.pad;
        } else {
            s.inyectando = true;
            engine::rt().injectTouch(static_cast<Fase>(x.fase), x.id, x.x, x.y);
            s.inyectando = false;
        }
    }
}

void instalaEnRuntime() {
    auto& r = engine::rt();
    r.setTouchTap(alTocar);
    r.setInputFeed(alimenta);
}

// A best run is better when it scores more, or the same in fewer frames.
bool mejorQue(const Repeticion& a, const Repeticion& b) {
    return a.puntos > b.puntos || (a.puntos == b.puntos && a.frames < b.frames);
}

} // namespace

std::string buildActual() {
    if (sesion().JOYSTICKStandar) return "console-std";
    if (sesion().OUYA) return "console";
    return sesion().TIPO == "TABLETA" ? "tablet" : "phone";
}

void configura(const std::filesystem::path& documentos) {
    Estado& s = e();
    s.docs.reset();
    s.carpeta = documentos.empty() ? std::filesystem::path() : documentos / CARPETA_REPETICIONES;
}

std::filesystem::path rutaMejorRun(const std::filesystem::path& documentos, const std::string& nivel) {
    return documentos / CARPETA_REPETICIONES / ficheroMejorRun(nivel);
}

namespace {
// The runs' folder: made to write; to read, only when it is there already.
engine::Files* carpetaRuns(bool paraEscribir) {
    Estado& s = e();
    if (s.carpeta.empty()) return nullptr;
    std::error_code ec;
    if (!s.docs && (paraEscribir || std::filesystem::is_directory(s.carpeta, ec)))
        s.docs = std::make_unique<engine::Files>(s.carpeta);
    return s.docs.get();
}
} // namespace

void empiezaCorrida(const std::string& nivel, int trofeo, const std::string& huella) {
    Estado& s = e();
    auto& r = engine::rt();
    instalaEnRuntime();
    s.frame0 = r.frame();
    if (s.repeticion) {
        // Only the first start plays the replay's run; a later one (a repeat) has no input.
        if (s.enCorrida || s.final) {
            s.cursor = s.repeticion->eventos.size();
            s.padActual.assign(13, '0');
            return;
        }
        s.enCorrida = true;
        s.cursor = 0;
        r.random().reseed(s.repeticion->semilla);
        sesion().ANG = s.repeticion->ang;
        return;
    }
    s.ultima.reset();
    Repeticion g;
    g.semilla = r.random().next();
    r.random().reseed(g.semilla);
    g.build = buildActual();
    g.inmune = sesion().INMUNIDAD;
    g.personaje = sesion().PERSONAJE;
    g.nivel = nivel;
    g.trofeo = trofeo;
    g.huella = huella;
    g.ang = sesion().ANG;
    s.grabacion = std::move(g);
    s.ultimoPad.clear();
}

void terminaCorrida(int puntos) {
    Estado& s = e();
    const int f = rel();
    s.frame0 = -1;
    if (s.repeticion) {
        if (s.enCorrida && !s.final) {
            s.final = Final{puntos, f, sesion().CUENTAS ? sesion().CUENTAS->muertes : 0,
                            sesion().CUENTAS ? sesion().CUENTAS->trofeo : 0};
            if (s.pista.size() > static_cast<size_t>(f) + 1) s.pista.resize(static_cast<size_t>(f) + 1);
        }
        s.enCorrida = false;
        return;
    }
    if (!s.grabacion) return;
    Repeticion g = std::move(*s.grabacion);
    s.grabacion.reset();
    if (f > Repeticion::MAX_FRAMES || g.eventos.size() >= Repeticion::MAX_EVENTOS) {
        engine::logInfo("replay: the run is too long to keep");
        return;
    }
    g.frames = f;
    g.puntos = puntos;
    if (g.fantasma.size() > static_cast<size_t>(f) + 1) g.fantasma.resize(static_cast<size_t>(f) + 1);
    if (!s.carpeta.empty()) {
        const std::string nombre = ficheroMejorRun(g.nivel);
        auto previa = mejorRun(g.nivel);
        engine::Files* runs = carpetaRuns(true);
        if ((!previa || mejorQue(g, *previa)) && runs) {
            if (runs->writeWhole(nombre, codifica(g)))
                engine::logInfo("replay: best run of " + g.nivel + " kept (" + std::to_string(puntos) +
                                " points)");
        }
    }
    s.ultima = g;
}

void abandonaCorrida() {
    Estado& s = e();
    s.grabacion.reset();
    s.frame0 = -1;
    if (s.repeticion) s.enCorrida = false;
    if (s.enJuego) {
        // The watched level is gone: the game is the player's again.
        s.enJuego = false;
        s.repeticion.reset();
        s.final.reset();
        s.pista.clear();
        sesion().PERSONAJE = s.personajePrevio;
        engine::logInfo("replay: watched; back to the game");
    }
}

bool grabando() {
    return e().grabacion.has_value();
}

void anotaFantasma(double x, double y, int cuadro) {
    Estado& s = e();
    const int f = rel();
    if (f < 0 || f > Repeticion::MAX_FRAMES) return;
    std::vector<PasoFantasma>* v = nullptr;
    if (s.repeticion && s.enCorrida)
        v = &s.pista;
    else if (s.grabacion)
        v = &s.grabacion->fantasma;
    if (!v) return;
    const PasoFantasma p{x, y, cuadro};
    // One step per frame: a frame without an update shows the ninja where it was.
    while (static_cast<int>(v->size()) < f)
        v->push_back(v->empty() ? p : v->back());
    if (static_cast<int>(v->size()) == f) v->push_back(p);
}

const std::vector<PasoFantasma>& pistaReproducida() {
    return e().pista;
}

std::string pad(std::string_view vivo) {
    Estado& s = e();
    if (!entradaPropia()) return s.padActual;
    if (s.repeticion) return std::string(vivo);
    if (s.grabacion && s.frame0 >= 0 && vivo != s.ultimoPad) {
        s.ultimoPad.assign(vivo);
        EventoRepeticion ev;
        ev.frame = rel();
        ev.tipo = EventoRepeticion::Tipo::Pad;
        ev.pad.assign(vivo);
        // A malformed string is played as the reader would take it; it cannot be stored.
        if (ev.pad.size() != 13 || ev.pad.find_first_not_of("01") != std::string::npos)
            ev.pad.assign(13, '0');
        if (ev.frame <= Repeticion::MAX_FRAMES && s.grabacion->eventos.size() < Repeticion::MAX_EVENTOS)
            s.grabacion->eventos.push_back(std::move(ev));
    }
    return std::string(vivo);
}

void reproduce(Repeticion r) {
    Estado& s = e();
    s.grabacion.reset();
    s.repeticion = std::move(r);
    s.enCorrida = false;
    s.cursor = 0;
    s.padActual.assign(13, '0');
    s.final.reset();
    s.pista.clear();
    s.frame0 = -1;
}

void miraEnJuego(Repeticion r) {
    Estado& s = e();
    const std::string propio = s.enJuego ? s.personajePrevio : sesion().PERSONAJE;
    reproduce(std::move(r));
    s.ultima.reset();
    s.enJuego = true;
    s.personajePrevio = propio;
    sesion().PERSONAJE = s.repeticion->personaje;
}

bool mirandoEnJuego() {
    return e().enJuego;
}

const Repeticion* ultimaCorrida() {
    return e().ultima ? &*e().ultima : nullptr;
}

std::optional<Repeticion> tomaUltimaCorrida() {
    std::optional<Repeticion> r;
    r.swap(e().ultima);
    return r;
}

bool reproduciendo() {
    return e().repeticion.has_value();
}

const Repeticion* actual() {
    return e().repeticion ? &*e().repeticion : nullptr;
}

const std::optional<Final>& final() {
    return e().final;
}

int frameCorrida() {
    return rel();
}

std::optional<Repeticion> leeFichero(const std::string& ruta, std::string& error) {
    std::error_code ec;
    const auto tam = std::filesystem::file_size(ruta, ec);
    if (ec) {
        error = "cannot read " + ruta + ": " + ec.message();
        return std::nullopt;
    }
    if (tam > Repeticion::MAX_BYTES) {
        error =
            ruta + " is not a sound replay: larger than " + std::to_string(Repeticion::MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(ruta, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        error = "cannot read " + ruta;
        return std::nullopt;
    }
    auto r = decodifica(ss.str(), error);
    if (!r) error = ruta + " is " + error;
    return r;
}

std::optional<Repeticion> mejorRun(const std::string& nivel) {
    engine::Files* runs = carpetaRuns(false);
    if (!runs) return std::nullopt;
    const std::string nombre = ficheroMejorRun(nivel);
    auto bytes = runs->readAll(nombre);
    if (!bytes) return std::nullopt;
    std::string error;
    auto r = decodifica(*bytes, error);
    if (r && r->nivel == nivel) return r;
    if (r) error = "not a run of " + nivel + " but of " + r->nivel;
    // Set aside, so the damage is reported once and the next best run is kept in its place.
    std::error_code ec;
    const auto dir = runs->dir();
    std::filesystem::rename(dir / nombre, dir / (nombre + ".bad"), ec);
    engine::logWarn("replay: " + nombre + " is " + error + "; set aside as " + nombre + ".bad");
    return std::nullopt;
}

void olvida() {
    e() = Estado{};
}

} // namespace bolimo::repeticiones
