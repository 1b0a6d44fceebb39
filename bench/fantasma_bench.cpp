// What the ghost costs: the same stretch of a shipped level played and drawn (offscreen, as
// the window would show it) without a kept best run and with one, whose ninja then runs
// beside the player.
//   ghost   ms per frame (update and draw) without and with the ghost
#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "level/nivel.hpp"
#include "online/grabadora.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Frames 360..660 of the level (play, after the countdown), each drawn; ms per frame.
double juega(const fs::path& docs, bool* conFantasma) {
    resetGlobals();
    repeticiones::olvida();
    GameOptions o;
    o.runtime.headless = true;
    o.immune = true;
    o.dataDir = docs.string();
    o.level = "NIVEL_01_01";
    auto rt = std::make_unique<engine::Runtime>(o.runtime);
    auto arranque = std::make_unique<Arranque>(o);
    arranque->cargaInicial();
    std::string err;
    if (!rt->init(err)) return -1;
    while (rt->frame() < 360)
        rt->step();
    *conFantasma = false;
    if (sesion().NIVEL && sesion().NIVEL->estado().scroll[3])
        for (int i = 0; i < sesion().NIVEL->estado().scroll[3]->numChildren(); ++i)
            if (sesion().NIVEL->estado().scroll[3]->child(i)->tag == "fantasma") *conFantasma = true;
    double total = 0;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        rt->step();
        SDL_FreeSurface(rt->renderOffscreen());
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    arranque.reset();
    rt.reset();
    return total / n;
}

} // namespace

int main() {
    bolimo::Juego juego; // the games played in this process, made fresh for each
    engine::setLogLevel(engine::LogLevel::Error);
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    engine::setAssetRoot(sesion().PATHS.assets.string());
    const fs::path docs = fs::temp_directory_path() / ("bolimo-bench-ghost-" + std::to_string(::getpid()));
    fs::create_directories(docs);
    bool con = false;
    // A kept run of the level: the level tool's reference run, to the finish.
    const fs::path guiones = docs / "guiones";
    fs::create_directories(guiones);
    const std::string tool =
        "python3 " +
        (fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path() / "tools" / "levels" / "niveles.py").string() +
        " --guiones " + guiones.string() + " > /dev/null 2>&1";
    if (std::system(tool.c_str()) != 0) std::printf("ghost error=the level tool failed\n");
    {
        resetGlobals();
        repeticiones::olvida();
        GameOptions o;
        o.runtime.headless = true;
        o.runtime.scriptPath = (guiones / "NIVEL_01_01.script").string();
        o.dataDir = docs.string();
        o.level = "NIVEL_01_01";
        auto rt = std::make_unique<engine::Runtime>(o.runtime);
        auto arranque = std::make_unique<Arranque>(o);
        arranque->cargaInicial();
        std::string err;
        rt->init(err);
        while (rt->frame() < 6000 && sesion().ESTADO_JUEGO != EstadoJuego::pausa)
            rt->step();
        arranque.reset();
        rt.reset();
    }
    const bool hay = fs::exists(repeticiones::rutaMejorRun(docs, "NIVEL_01_01"));
    fs::path sin = docs / "sin";
    fs::create_directories(sin);
    double a = 1e9, b = 1e9;
    for (int i = 0; i < 3; ++i) {
        bool x = false;
        a = std::min(a, juega(sin, &x));
        b = std::min(b, juega(docs, &con));
    }
    std::printf("ghost level=NIVEL_01_01 kept_run=%d ghost_shown=%d ms_per_frame_without=%.3f "
                "ms_per_frame_with=%.3f\n",
                hay ? 1 : 0, con ? 1 : 0, a, b);
    fs::remove_all(docs);
    return 0;
}
