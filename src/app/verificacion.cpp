#include "app/verificacion.hpp"

#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "level/level_data.hpp"
#include "level/nivel.hpp"
#include "online/grabadora.hpp"
#include "shell/globals.hpp"

#include <cstdio>
#include <memory>

namespace bolimo {

namespace {
// Frames a started level needs before its run begins (the one-second build, and slack).
constexpr int kAntesDeCorrer = 90;
} // namespace

// The level is looked up before it is read, so each failure gets its own reason. The fingerprint
// comes last because it needs the level read: the same inputs on a changed level could play out
// differently.
std::optional<std::string> compruebaRepeticion(const Repeticion& r) {
    if (r.version != VERSION_JUEGO)
        return "the replay was made by version " + r.version + " of the game; this is version " +
               VERSION_JUEGO;
    const auto ruta = buscaNivel(r.nivel);
    if (!ruta) return "the replay is of level " + r.nivel + ", which this game does not have";
    LevelResult nivel = dameNivel(r.nivel);
    if (!nivel) return "the level " + r.nivel + " of the replay cannot be read: " + nivel.error().text();
    if (nivel->huella != r.huella)
        return "the replay is of another record of level " + r.nivel + " (fingerprint " + r.huella +
               ", this game has " + nivel->huella + ")";
    return std::nullopt;
}

void reiniciaTodo() {
    // What the layers keep outside the game is named to resetGlobals by start-up.
    resetGlobals();
    engine::resetLogOnce();
}

Veredicto juegaRepeticion(const Repeticion& r, const std::filesystem::path& documentos) {
    Veredicto v;
    if (auto error = compruebaRepeticion(r)) {
        v.error = *error;
        return v;
    }
    // A game of its own, on the level records the caller's game finds.
    const GamePaths rutas = sesion().PATHS;
    Juego juego;
    sesion().PATHS = rutas;
    reiniciaTodo();
    // The next game draws the same pictures: decode each file once per process.
    engine::retainTextures(true);
    repeticiones::reproduce(r);
    GameOptions o;
    o.runtime.headless = true;
    o.runtime.silent = true;       // nothing of the rules hangs on a sound
    o.runtime.controllers = false; // the replay is the only input; a pad on this machine is not
    o.runtime.seed = r.semilla;
    o.testBuild = true; // no logos: the level starts at once
    o.immune = r.inmune;
    o.build = r.build;
    o.dataDir = documentos.string();
    o.level = r.nivel;
    o.relic = r.trofeo;
    {
        auto runtime = std::make_unique<engine::Runtime>(o.runtime);
        auto arranque = std::make_unique<Arranque>(o);
        arranque->cargaInicial();
        std::string error;
        if (!runtime->init(error)) {
            v.error = "the game cannot start: " + error;
        } else {
            const int64_t tope = kAntesDeCorrer + static_cast<int64_t>(r.frames) + 2;
            while (!repeticiones::final() && runtime->frame() < tope && !runtime->quitting()) {
                runtime->step();
                if (repeticiones::frameCorrida() > r.frames) break;
            }
            if (const auto& f = repeticiones::final()) {
                v.terminada = true;
                v.puntos = f->puntos;
                v.frames = f->frames;
                v.muertes = f->muertes;
                v.trofeo = f->trofeo;
                v.fantasma = repeticiones::pistaReproducida();
            } else {
                v.error = "the run does not reach the finish in its " + std::to_string(r.frames) + " frames";
            }
        }
        // Start-up goes before the runtime: its managers hold display objects and handles.
        arranque.reset();
        runtime.reset();
    }
    reiniciaTodo();
    return v;
}

bool preparaRepeticion(GameOptions& o) {
    std::string error;
    auto r = repeticiones::leeFichero(o.replay, error);
    if (!r) {
        std::fprintf(stderr, "--replay: %s\n", error.c_str());
        return false;
    }
    if (auto e = compruebaRepeticion(*r)) {
        std::fprintf(stderr, "--replay %s: %s\n", o.replay.c_str(), e->c_str());
        return false;
    }
    // The options change only once both checks have passed, and the fields are read before r is
    // moved from below.
    o.level = r->nivel;
    o.relic = r->trofeo;
    o.build = r->build;
    o.immune = r->inmune;
    o.runtime.seed = r->semilla;
    repeticiones::reproduce(std::move(*r));
    return true;
}

void vigilaRepeticion(engine::Runtime& rt) {
    struct Vigia {
        bool dicho = false;
        int64_t fin = -1;
    };
    // Shared so that the state outlives this function inside the frame listener.
    auto vigia = std::make_shared<Vigia>();
    rt.onFrame([&rt, vigia] {
        const Repeticion* r = repeticiones::actual();
        if (!r) return;
        if (!vigia->dicho) {
            if (const auto& f = repeticiones::final()) {
                std::printf("replay: %s finished with %d points in %d frames\n", r->nivel.c_str(), f->puntos,
                            f->frames);
                std::fflush(stdout);
                vigia->dicho = true;
                // If kFps is 60, a finish seen at frame 900 ends a headless program at frame 960;
                // -1 means no finish yet.
                vigia->fin = rt.frame() + engine::kFps;
            } else if (repeticiones::frameCorrida() > r->frames + engine::kFps) {
                std::printf("replay: %s did not reach the finish in its %d frames\n", r->nivel.c_str(),
                            r->frames);
                std::fflush(stdout);
                vigia->dicho = true;
                if (rt.headless()) rt.quit(1);
            }
        }
        if (rt.headless() && vigia->fin >= 0 && rt.frame() >= vigia->fin) rt.quit(0);
    });
}

} // namespace bolimo
