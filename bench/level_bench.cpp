// The level runner's cost on the long fixture level (20,000 units, 400 placements):
//   record   parse_ms (JSON → LevelData) and prepare_ms (ordena), best of many
//   build    the runner's build frame (layers, preload, masks, first streaming), best of a few
//   play     headless frames per second of the whole game playing the level through
//   crowd    the build frame of a level with N coins at one x, all created in one step
//            (the cost should grow like N, not N squared)
// Goals: a level builds in under 20 ms; headless play at least 20,000 frames per second.
#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "level/level_data.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

const fs::path kLevels = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path() / "tests" / "levels";

void record(const std::string& nombre) {
    std::ifstream in(kLevels / (nombre + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    double parse = 1e9, prepare = 1e9;
    size_t entries = 0;
    for (int i = 0; i < 50; ++i) {
        LevelData d;
        const auto t0 = Clock::now();
        if (auto err = parseLevelData(text, nombre + ".json", d)) {
            std::printf("record level=%s error=%s\n", nombre.c_str(), err->text().c_str());
            return;
        }
        const auto t1 = Clock::now();
        ordena(d);
        const auto t2 = Clock::now();
        parse = std::min(parse, ms(t1 - t0));
        prepare = std::min(prepare, ms(t2 - t1));
        entries = d.scroll3.size() + d.scroll4.size() - 2;
    }
    std::printf("record level=%s bytes=%zu placements=%zu parse_ms=%.3f prepare_ms=%.3f\n", nombre.c_str(),
                text.size(), entries, parse, prepare);
}

fs::path crowdDir() {
    return fs::temp_directory_path() / ("bolimo-bench-levels-" + std::to_string(::getpid()));
}

// One game in this process, started as `--test-build --immune --level NAME` does.
struct Partida {
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<Arranque> arranque;
    fs::path docs;
    explicit Partida(const std::string& nivel) {
        resetGlobals();
        docs = fs::temp_directory_path() / ("bolimo-bench-" + std::to_string(::getpid()));
        fs::create_directories(docs);
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
        sesion().PATHS.levelDirs = {crowdDir(), kLevels};
        engine::setAssetRoot(sesion().PATHS.assets.string());
        GameOptions o;
        o.runtime.headless = true;
        o.testBuild = true;
        o.immune = true;
        o.dataDir = docs.string();
        o.level = nivel;
        rt = std::make_unique<engine::Runtime>(o.runtime);
        arranque = std::make_unique<Arranque>(o);
        arranque->cargaInicial();
        std::string err;
        if (!rt->init(err)) std::fprintf(stderr, "init: %s\n", err.c_str());
    }
    ~Partida() {
        arranque.reset();
        rt.reset();
        fs::remove_all(docs);
    }
};

void build(const std::string& nombre) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        Partida j(nombre);
        // The build runs in the timer of the frame 1000 ms after `new`.
        while (sesion().NIVEL && !sesion().NIVEL->construido()) {
            const auto t0 = Clock::now();
            j.rt->step();
            const auto t1 = Clock::now();
            if (sesion().NIVEL && sesion().NIVEL->construido()) best = std::min(best, ms(t1 - t0));
        }
    }
    std::printf("build level=%s frame_ms=%.3f\n", nombre.c_str(), best);
}

void play(const std::string& nombre) {
    Partida j(nombre);
    while (sesion().NIVEL && !sesion().NIVEL->construido())
        j.rt->step();
    long frames = 0, runs = 0;
    const auto t0 = Clock::now();
    while (runs < 5) {
        j.rt->step();
        ++frames;
        if (sesion().ESTADO_JUEGO == EstadoJuego::pausa) {
            // What the results panel's repeat does.
            sesion().MARCADORES->reinicia();
            sesion().NIVEL->reinicia(true);
            sesion().MARCADORES->iniciaTiempo();
            ++runs;
        }
        if (frames > 100000) break;
    }
    const double secs = ms(Clock::now() - t0) / 1000;
    std::printf("play level=%s runs=%ld frames=%ld fps=%.0f\n", nombre.c_str(), runs, frames,
                static_cast<double>(frames) / secs);
}

void crowd(int n) {
    std::ifstream in(kLevels / "flat.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // The flat fixture with n coins at x 700 in layer 3.
    std::string coins;
    for (int i = 0; i < n; ++i)
        coins += std::string(i ? "," : "") + "{\"tipo\":\"OBJ\",\"nombre\":\"moneda\",\"x\":700,\"y\":400,"
                                             "\"tamx\":1,\"tamy\":1,\"ang\":0,\"alfa\":1}";
    const auto at = text.find("\"scroll3\"");
    const auto open = text.find('[', at);
    text.insert(open + 1, coins + ",");
    fs::create_directories(crowdDir());
    const std::string nombre = "crowd" + std::to_string(n);
    std::ofstream(crowdDir() / (nombre + ".json")) << text;
    Partida j(nombre);
    double frame = 0;
    while (sesion().NIVEL && !sesion().NIVEL->construido()) {
        const auto t0 = Clock::now();
        j.rt->step();
        frame = ms(Clock::now() - t0);
    }
    std::printf("crowd coins=%d objects=%d build_frame_ms=%.1f\n", n,
                sesion().NIVEL ? sesion().NIVEL->estado().scroll[3]->numChildren() : 0, frame);
}

} // namespace

int main() {
    bolimo::Juego juego; // the games played in this process, made fresh for each
    engine::setLogLevel(engine::LogLevel::Error);
    record("long");
    build("long");
    play("long");
    crowd(10000);
    crowd(20000);
    fs::remove_all(crowdDir());
    return 0;
}
