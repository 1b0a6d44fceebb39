// The real game on its shipped levels, with the generated assets, each level played through
// by its reference run (the level tool writes the runs; tutorial masks are left out, as the
// tool's own check does, because a tutorial card waits for a key).
//
// One line per figure:
//   level NAME build_ms=… longest_ms=… decodes_play=… uploads_play=… fps=…   (headless, in process)
//   window NAME FIGURE=… (one line per figure of a busy level: peak memory, uploads during
//   play, longest frame in main-thread CPU and in wall time, frames per second held, CPU per
//   frame; the renderers the game did not choose are the baselines, run alongside)
//   goal …                                                                    (worst case of each goal)
// Every window line ends with the machine's load average: the machine may be shared, and the
// main thread's CPU time tells the game's own spikes from waiting for a core.
// build_ms is the frame that builds the level; longest_ms the longest frame from the runner's
// creation to the finish; "play" runs from the countdown's "3" (clock -3) to the finish.
// The window figures come from the game binary itself under the current display (make bench
// starts an Xvfb), on the renderer it chooses and on the others as baselines.
//
// Usage: bench_game_bench [GAME_BINARY] [NIVEL ...]
// The window runs take the busiest levels only (NIVEL_creditos, NIVEL_06_06, NIVEL_oculto;
// BOLIMO_BENCH_WINDOW="A B" names others), each for the countdown and 20 s of play.
#include "app/shell.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/options.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the calling (main) thread: waiting for worker threads does not count.
double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The machine's load average over the last minute, for the window lines.
std::string load() {
    double l[1] = {0};
    if (getloadavg(l, 1) != 1) return "load=?";
    char buf[32];
    std::snprintf(buf, sizeof buf, "load=%.1f", l[0]);
    return buf;
}

const fs::path kSource = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();
fs::path gWork;

std::vector<std::string> shippedLevels() {
    std::vector<std::string> v = {"NIVEL_00_01", "NIVEL_00_02"};
    for (int c = 1; c <= 6; ++c)
        for (int l = 1; l <= 6; ++l)
            v.push_back("NIVEL_0" + std::to_string(c) + "_0" + std::to_string(l));
    v.push_back("NIVEL_creditos");
    v.push_back("NIVEL_oculto");
    return v;
}

// The reference runs as scripts, and the levels without their tutorial masks.
bool prepare() {
    gWork = fs::temp_directory_path() / ("bolimo-bench-" + std::to_string(::getpid()));
    fs::create_directories(gWork / "levels");
    fs::create_directories(gWork / "scripts");
    const std::string cmd = "python3 '" + (kSource / "tools/levels/niveles.py").string() +
                            "' --check --guiones '" + (gWork / "scripts").string() + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0) {
        std::printf("error: the level tool could not write the reference runs\n");
        return false;
    }
    for (const auto& nombre : shippedLevels()) {
        std::ifstream in(kSource / "data/levels" / (nombre + ".json"));
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
        nlohmann::ordered_json masks = nlohmann::ordered_json::array();
        for (const auto& m : j["mask"])
            if (m.value("tipo", "") != "TUT") masks.push_back(m);
        j["mask"] = masks;
        std::ofstream(gWork / "levels" / (nombre + ".json")) << j.dump();
    }
    return true;
}

std::vector<std::string> gameArgs(const std::string& nivel, const fs::path& docs) {
    return {"bolimo",
            "--level",
            nivel,
            "--level-dir",
            (gWork / "levels").string(),
            "--script",
            (gWork / "scripts" / (nivel + ".script")).string(),
            "--data-dir",
            docs.string()};
}

struct Headless {
    double buildMs = 0, longestMs = 0, fps = 0;
    double buildCpuMs = 0, longestCpuMs = 0; // main thread only
    int64_t longestCpuFrame = 0, buildFrame = 0;
    double creationMs = 0; // main thread, start-up included
    double picturesMb = 0; // decoded pictures alive at the finish (headless keeps its own pixels)
    int over40 = 0;        // frames over 40 ms
    double playWallMs = 0; // from the first frame of play to the last, sleeps included
    int64_t playFrames = 0;
    int64_t longestFrame = 0;
    long decodes = 0, uploads = 0;
    int64_t framesToFinish = 0;
    bool finished = false;
};

// Headless (as fast as it goes), or in a window of this process at the game's own pace of
// 30 frames a second (window = true; at most maxFrames frames).
Headless playHeadless(const std::string& nivel, bool window = false, int64_t maxFrames = 40000) {
    Headless r;
    const fs::path docs = gWork / ("docs-" + nivel);
    fs::create_directories(docs);
    std::vector<std::string> a = gameArgs(nivel, docs);
    a.push_back(window ? "--windowed" : "--headless");
    std::vector<char*> argv;
    for (auto& s : a)
        argv.push_back(s.data());
    int code = 0;
    resetGlobals();
    auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), code);
    if (!o) return r;
    PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    PATHS.levelDirs = {gWork / "levels"};
    engine::setAssetRoot(PATHS.assets.string());
    {
        auto rt = std::make_unique<engine::Runtime>(o->runtime);
        auto shell = std::make_unique<Shell>(*o);
        shell->cargaInicial();
        std::string err;
        if (!rt->init(err)) {
            std::printf("error: %s\n", err.c_str());
            return r;
        }
        bool counting = false;
        engine::TextureCounts at{};
        int64_t frames = 0;
        double playMs = 0;
        auto next = Clock::now();
        std::optional<Clock::time_point> playStart;
        Clock::time_point playEnd{};
        while (!rt->quitting() && rt->frame() < maxFrames) {
            if (window) {
                next += std::chrono::microseconds(33333);
                std::this_thread::sleep_until(next);
            }
            const bool existed = NIVEL != nullptr;
            const bool built = existed && NIVEL->construido();
            const auto t0 = Clock::now();
            const double c0 = threadMs();
            rt->step();
            const double d = ms(Clock::now() - t0);
            const double c = threadMs() - c0;
            if (!NIVEL) {
                if (existed) break;
                continue;
            }
            if (!existed) {
                // The frame that creates the runner; started with --level it also runs the
                // whole start-up, so it is reported on its own.
                r.creationMs = c;
                continue;
            }
            if (d > r.longestMs) r.longestFrame = rt->frame() - 1;
            r.longestMs = std::max(r.longestMs, d);
            if (d > 40) ++r.over40;
            if (c > r.longestCpuMs) r.longestCpuFrame = rt->frame() - 1;
            r.longestCpuMs = std::max(r.longestCpuMs, c);
            if (!built && NIVEL->construido())
                r.buildMs = d, r.buildCpuMs = c, r.buildFrame = rt->frame() - 1;
            // Play: the frames after the build (the build frame has its own figure).
            if (built) {
                playMs += d;
                ++frames;
                if (!playStart) playStart = t0;
                playEnd = Clock::now();
            }
            if (!counting && MARCADORES && NIVEL->construido() && MARCADORES->segundos >= -3) {
                counting = true;
                at = engine::textureCounts();
            }
            if (ESTADO_JUEGO == EstadoJuego::llegaFinal || ESTADO_JUEGO == EstadoJuego::finalizado ||
                ESTADO_JUEGO == EstadoJuego::pausa) {
                r.finished = true;
                r.framesToFinish = rt->frame();
                break;
            }
        }
        if (playStart) r.playWallMs = ms(playEnd - *playStart);
        r.playFrames = frames;
        r.picturesMb = static_cast<double>(engine::textureMemory()) / (1024.0 * 1024.0);
        const engine::TextureCounts now = engine::textureCounts();
        r.decodes = now.decodes - at.decodes;
        r.uploads = now.uploads - at.uploads;
        r.fps = playMs > 0 ? static_cast<double>(frames) / (playMs / 1000) : 0;
        shell.reset();
        rt.reset();
    }
    resetGlobals();
    fs::remove_all(docs);
    return r;
}

struct Window {
    bool ok = false;
    double cpuMsPerFrame = 0, peakMb = 0;
};

// The game binary in a window for `frames` frames, at its own pace; CPU and peak memory from
// the kernel's accounting of the finished child.
Window playWindow(const std::string& bin, const std::string& nivel, int64_t frames,
                  const std::vector<std::pair<std::string, std::string>>& env,
                  const std::vector<std::string>& extra) {
    Window w;
    const fs::path docs = gWork / ("wdocs-" + nivel);
    fs::create_directories(docs);
    std::vector<std::string> a = gameArgs(nivel, docs);
    a[0] = bin;
    a.push_back("--windowed");
    a.push_back("--frames");
    a.push_back(std::to_string(frames));
    for (const auto& e : extra)
        a.push_back(e);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> argv;
        for (auto& s : a)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return w;
    const double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
                       static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
    w.ok = true;
    w.cpuMsPerFrame = cpu / static_cast<double>(frames);
    w.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    fs::remove_all(docs);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    engine::setLogLevel(engine::LogLevel::Error);
    std::string bin = argc > 1 ? argv[1] : "";
    std::vector<std::string> niveles;
    for (int i = 2; i < argc; ++i)
        niveles.push_back(argv[i]);
    if (niveles.empty()) niveles = shippedLevels();
    if (!prepare()) return 1;

    struct Worst {
        double v = -1;
        std::string nivel;
        void take(double x, const std::string& n) {
            if (x > v) v = x, nivel = n;
        }
    } build, buildCpu, longest, longestCpu, decodes;
    double minFps = 1e18;
    std::string minFpsLevel;
    std::map<std::string, Headless> runs;
    for (const auto& n : niveles) {
        Headless h = playHeadless(n);
        runs[n] = h;
        std::printf("level %s build_ms=%.2f build_main_cpu_ms=%.2f longest_ms=%.2f longest_main_cpu_ms=%.2f "
                    "decodes_play=%ld fps=%.0f pictures_mb=%.1f startup_and_creation_ms=%.2f (build at frame "
                    "%ld, longest at "
                    "%ld)%s\n",
                    n.c_str(), h.buildMs, h.buildCpuMs, h.longestMs, h.longestCpuMs, h.decodes, h.fps,
                    h.picturesMb, h.creationMs, static_cast<long>(h.buildFrame),
                    static_cast<long>(h.longestCpuFrame), h.finished ? "" : " (finish NOT reached)");
        std::fflush(stdout);
        build.take(h.buildMs, n);
        buildCpu.take(h.buildCpuMs, n);
        longest.take(h.longestMs, n);
        longestCpu.take(h.longestCpuMs, n);
        decodes.take(static_cast<double>(h.decodes), n);
        if (h.fps < minFps) minFps = h.fps, minFpsLevel = n;
    }
    std::printf("goal headless decodes during play = 0: worst %.0f (%s)\n", decodes.v, decodes.nivel.c_str());
    std::printf("goal headless build frame main-thread work < 15 ms: worst %.2f ms (%s); wall %.2f ms (%s)\n",
                buildCpu.v, buildCpu.nivel.c_str(), build.v, build.nivel.c_str());
    std::printf("goal headless longest frame < 33 ms: worst main thread %.2f ms (%s); wall %.2f ms (%s)\n",
                longestCpu.v, longestCpu.nivel.c_str(), longest.v, longest.nivel.c_str());
    std::printf("goal headless play >= 100000 fps: lowest %.0f (%s)\n", minFps, minFpsLevel.c_str());
    std::fflush(stdout);

    if (bin.empty() || !std::getenv("DISPLAY")) {
        std::printf("window: skipped (no game binary or no display)\n");
    } else {
        // Each renderer as the game would get it from outside, and the game's own choice.
        const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
            renderers = {
                {"default", {}},
                {"opengl", {{"SDL_RENDER_DRIVER", "opengl"}}},
                {"software", {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}},
            };
        Worst cpu, peak, longestWin, longestCpuWin, uploadsWin;
        double minHeld = 1e18;
        std::string minHeldLevel;
        std::vector<std::string> ventana = {"NIVEL_creditos", "NIVEL_06_06", "NIVEL_oculto"};
        if (const char* e = std::getenv("BOLIMO_BENCH_WINDOW")) {
            ventana.clear();
            std::istringstream ss(e);
            for (std::string n; ss >> n;)
                ventana.push_back(n);
        }
        for (const auto& n : ventana) {
            const auto it = runs.find(n);
            if (it == runs.end() || !it->second.finished) continue;
            const int64_t frames = std::min<int64_t>(it->second.framesToFinish, 330 + 600);
            // In this process, for what only the inside sees: the frames' lengths and uploads.
            const Headless in = playHeadless(n, true, frames);
            const double heldFps =
                in.playWallMs > 0 ? 1000.0 * static_cast<double>(in.playFrames - 1) / in.playWallMs : 0;
            std::printf(
                "window %s uploads_play=%ld decodes_play=%ld (from the countdown's 3 to frame %ld) %s\n",
                n.c_str(), in.uploads, in.decodes, static_cast<long>(frames), load().c_str());
            std::printf(
                "window %s longest_frame_main_cpu_ms=%.2f (frame %ld) longest_frame_wall_ms=%.2f (frame %ld) "
                "frames_over_40ms=%d (build at %ld) %s\n",
                n.c_str(), in.longestCpuMs, static_cast<long>(in.longestCpuFrame), in.longestMs,
                static_cast<long>(in.longestFrame), in.over40, static_cast<long>(in.buildFrame),
                load().c_str());
            std::printf("window %s fps=%.1f (frames of play over their wall time, paced at 30) %s\n",
                        n.c_str(), heldFps, load().c_str());
            std::fflush(stdout);
            longestWin.take(in.longestMs, n);
            longestCpuWin.take(in.longestCpuMs, n);
            uploadsWin.take(static_cast<double>(in.uploads), n);
            if (heldFps < minHeld) minHeld = heldFps, minHeldLevel = n;
            std::map<std::string, Window> por;
            for (const auto& [name, env] : renderers)
                por[name] = playWindow(bin, n, frames, env, {});
            // The game's own choice against the renderers forced from outside.
            auto linea = [&](const char* figura, double Window::*campo, const char* fmt) {
                const Window& w = por["default"];
                if (!w.ok) {
                    std::printf("window %s %s failed %s\n", n.c_str(), figura, load().c_str());
                    return;
                }
                std::string base;
                for (const auto& [name, env] : renderers) {
                    if (name == "default") continue;
                    char buf[64];
                    if (por[name].ok)
                        std::snprintf(buf, sizeof buf, fmt, por[name].*campo);
                    else
                        std::snprintf(buf, sizeof buf, "failed");
                    base += (base.empty() ? "" : ", ") + name + " " + buf;
                }
                char val[64];
                std::snprintf(val, sizeof val, fmt, w.*campo);
                std::printf("window %s %s=%s renderer=default (baselines: %s) %s\n", n.c_str(), figura, val,
                            base.c_str(), load().c_str());
            };
            linea("memory_peak_mb", &Window::peakMb, "%.1f");
            linea("cpu_ms_per_frame", &Window::cpuMsPerFrame, "%.2f");
            std::fflush(stdout);
            if (por["default"].ok) {
                cpu.take(por["default"].cpuMsPerFrame, n);
                peak.take(por["default"].peakMb, n);
            }
        }
        std::printf("goal window cpu per frame <= 8 ms (default renderer): worst %.2f ms (%s)\n", cpu.v,
                    cpu.nivel.c_str());
        std::printf("goal window peak memory < 100 MB: worst %.1f MB (%s)\n", peak.v, peak.nivel.c_str());
        std::printf(
            "goal window no frame over 40 ms (33 from the runner's creation): longest wall %.2f ms (%s), "
            "main thread %.2f ms (%s)\n",
            longestWin.v, longestWin.nivel.c_str(), longestCpuWin.v, longestCpuWin.nivel.c_str());
        std::printf("goal window 30 fps held: lowest %.1f (%s)\n", minHeld, minHeldLevel.c_str());
        std::printf("goal window uploads during play = 0: worst %.0f (%s)\n", uploadsWin.v,
                    uploadsWin.nivel.c_str());
    }
    fs::remove_all(gWork);
    return 0;
}
