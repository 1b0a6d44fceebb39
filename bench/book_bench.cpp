// The page turn in a window on SDL's software renderer, limited to two cores: the real game
// (start-up, the book, its generated pictures) turning pages with the controller, back and
// forth across the book, and holding a dragged sheet under a moving finger. Each frame is
// timed whole (input, handlers, tweens, drawing, presenting to the window). One line per case:
//   book case=C renderer=R frames=N mean_ms=A p95_ms=B max_ms=M fps=F
// Goal: p95 under 33.3 ms (30 frames per second). Without a display it runs itself again
// under xvfb-run.
#include "app/arranque.hpp"
#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <SDL.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The generated pictures: this build's, or the main build's (`make bench` builds without them).
fs::path carpetaAssets() {
    if (const char* e = std::getenv("BOLIMO_ASSET_DIR")) return e;
    const fs::path propia = BOLIMO_DEFAULT_ASSET_DIR;
    if (fs::exists(propia / "img" / "pagMesaIzq.jpg")) return propia;
    return fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path() / "build" / "assets";
}

void dosNucleos() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    cpu_set_t dos;
    CPU_ZERO(&dos);
    int n = 0;
    for (int c = 0; c < CPU_SETSIZE && n < 2; ++c)
        if (CPU_ISSET(c, &set)) CPU_SET(c, &dos), ++n;
    sched_setaffinity(0, sizeof dos, &dos);
}

struct Partida {
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<Arranque> arranque;
    fs::path docs;
    std::string renderer;
    Partida() {
        resetGlobals();
        docs = fs::temp_directory_path() / ("bolimo-bench-book-" + std::to_string(::getpid()));
        fs::create_directories(docs);
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        sesion().PATHS.assets = carpetaAssets();
        engine::setAssetRoot(sesion().PATHS.assets.string());
        GameOptions o;
        o.runtime.headless = false;
        o.testBuild = true; // no logos
        o.dataDir = docs.string();
        rt = std::make_unique<engine::Runtime>(o.runtime);
        arranque = std::make_unique<Arranque>(o);
        arranque->cargaInicial();
        std::string err;
        if (!rt->init(err)) {
            std::fprintf(stderr, "init: %s\n", err.c_str());
            std::exit(1);
        }
        SDL_RendererInfo info{};
        SDL_Window* w = SDL_GetWindowFromID(1);
        SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
        renderer = r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?";
        while (!sesion().MENU)
            rt->step();
        for (int i = 0; i < 45; ++i)
            rt->step(); // the book has faded in
    }
    ~Partida() {
        arranque.reset();
        rt.reset();
        fs::remove_all(docs);
    }
    MenuComic& libro() { return *dynamic_cast<MenuComic*>(sesion().MENU); }
};

void informa(const char* caso, const std::string& renderer, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    double suma = 0;
    for (double v : t)
        suma += v;
    const double media = suma / static_cast<double>(t.size());
    const double p95 = t[static_cast<size_t>(static_cast<double>(t.size() - 1) * 0.95)];
    std::printf("book case=%s renderer=%s frames=%zu mean_ms=%.2f p95_ms=%.2f max_ms=%.2f fps=%.0f\n", caso,
                renderer.c_str(), t.size(), media, p95, t.back(), 1000 / media);
}

// Controller turns on their own, forward over the whole book and back again: every frame
// of each turn, the one that decodes the incoming spread included.
void girosMando(Partida& j) {
    std::vector<double> t;
    MenuComic& l = j.libro();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const bool adelante = vuelta == 0;
        for (int n = 0; n < 21; ++n) {
            const char* tecla = adelante ? "right" : "left";
            j.rt->injectKey({engine::KeyEvent::Phase::Down, tecla});
            bool suelta = false;
            do {
                const auto t0 = Clock::now();
                j.rt->step();
                t.push_back(ms(Clock::now() - t0));
                if (!suelta) j.rt->injectKey({engine::KeyEvent::Phase::Up, tecla}), suelta = true;
            } while (!l.ps_liberada);
            j.rt->step(); // the controller comes back on
        }
    }
    informa("controller_turns", j.renderer, t);
}

// A sheet held under a finger that sweeps slowly across the book and back: the turn's
// drawing at every fold position.
void arrastre(Partida& j) {
    std::vector<double> t;
    auto& r = *j.rt;
    MenuComic& l = j.libro();
    l.pasaMenu(5);
    r.step();
    for (int n = 0; n < 4; ++n) {
        r.injectTouch(engine::TouchEvent::Phase::Began, 1, 930, 320);
        r.injectTouch(engine::TouchEvent::Phase::Moved, 1, 900, 320);
        for (double x = 900; x > 20; x -= 8) {
            r.injectTouch(engine::TouchEvent::Phase::Moved, 1, x, 320);
            const auto t0 = Clock::now();
            r.step();
            t.push_back(ms(Clock::now() - t0));
        }
        r.injectTouch(engine::TouchEvent::Phase::Ended, 1, 940, 320);
        while (!l.ps_liberada)
            r.step();
        for (int i = 0; i < 10; ++i)
            r.step();
    }
    informa("held_drag", j.renderer, t);
}

// The book at rest, for comparison.
void reposo(Partida& j) {
    std::vector<double> t;
    for (int i = 0; i < 150; ++i) {
        const auto t0 = Clock::now();
        j.rt->step();
        t.push_back(ms(Clock::now() - t0));
    }
    informa("at_rest", j.renderer, t);
}

} // namespace

int main(int argc, char** argv) {
    bolimo::Juego juego; // the games played in this process, made fresh for each
    if (!std::getenv("DISPLAY") && !std::getenv("BOLIMO_BENCH_XVFB")) {
        setenv("BOLIMO_BENCH_XVFB", "1", 1);
        std::vector<char*> a = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x800x24"), argv[0]};
        for (int i = 1; i < argc; ++i)
            a.push_back(argv[i]);
        a.push_back(nullptr);
        execvp("xvfb-run", a.data());
        std::printf("book skipped: no display and no xvfb-run\n");
        return 0;
    }
    // The software renderer; the environment outranks the engine's own choice.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dosNucleos();
    engine::setLogLevel(engine::LogLevel::Error);
    Partida j;
    reposo(j);
    girosMando(j);
    arrastre(j);
    return 0;
}
