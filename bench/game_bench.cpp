// The real game on its shipped levels, with the generated assets, each level played through
// by its reference run (the level tool writes the runs; tutorial masks are left out, as the
// tool's own check does, because a tutorial card waits for a key).
//
// One line per figure:
//   level NAME build_ms=… longest_ms=… decodes_play=… fps=…   (headless, in process)
//   window NAME FIGURE=…   (the game binary in a window under the current display, at its own
//                           pace, pinned to 2 cores: uploads and decodes during play, longest
//                           frames, the build frame by step, frames per second held, peak
//                           memory, CPU per frame)
//   goal …                 (worst case of each goal)
// Every window line ends with the machine's load average: the machine may be shared, and the
// main thread's CPU time tells the game's own spikes from waiting for a core.
// build_ms is the frame that builds the level; longest_ms the longest frame from the runner's
// creation to the finish; "play" runs from the countdown's "3" (clock -3) to the finish.
// Window children run several at once, each on its own pair of cores with a display server
// of its own (Xvfb) on the same cores; their CPU and peak
// memory come from the kernel's accounting of each finished child (all its threads), the
// rest from the frame statistics the game writes (--frame-stats).
//
// Usage: bench_game_bench [GAME_BINARY] [NIVEL ...]
// The window runs take the busiest levels (NIVEL_creditos, NIVEL_06_06, NIVEL_oculto) for the
// countdown and 20 s of play, on the renderer the game chooses and, as baselines, on the
// others forced from outside. BOLIMO_BENCH_WINDOW="A B" names other levels;
// BOLIMO_BENCH_WINDOW=all plays every shipped level to its finish on the game's choice.
// BOLIMO_BENCH_PAIRS=N runs at most N window children at once.
// BOLIMO_BENCH_GEOMETRY=WxH plays the windows at that size (960x640 by default), on display
// servers big enough for it.
// "book:NIVEL_00_01" is that level started from the book as a player starts it (headless and,
// on the game's choice of renderer, in a window): there the runner is created on a frame of
// its own, after the start-up, and that frame counts among the longest.
#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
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

// A run named "book:NIVEL" starts at the book instead of with --level: the main menu's
// chapters, the first chapter, its left page's level, "play" on the start panel; then the
// level's reference run, moved to the frames where that start puts it.
const std::string kBook = "book:";
const std::string kFromBook = kBook + "NIVEL_00_01";
constexpr int64_t kBookPlayPress = 900; // the frame of "play", which creates the runner
bool fromBook(const std::string& nivel) {
    return nivel.rfind(kBook, 0) == 0;
}
// File names for a run ("book:NIVEL" → "book-NIVEL").
std::string fileId(std::string nivel) {
    std::replace(nivel.begin(), nivel.end(), ':', '-');
    return nivel;
}

// Writes the book run's script: the way through the book, then the level's reference run
// moved on by the frames between the runner's creation there and with --level.
bool writeBookScript(const std::string& nivel, int64_t levelCreation) {
    std::ifstream in(gWork / "scripts" / (nivel.substr(kBook.size()) + ".script"));
    std::ofstream out(gWork / "scripts" / (fileId(nivel) + ".script"));
    if (!in || !out || levelCreation <= 0) return false;
    out << "620 button down south\n623 button up south\n" // the chapters
        << "720 button down south\n723 button up south\n" // the first chapter
        << "820 button down l1\n823 button up l1\n"       // its left page's level
        << kBookPlayPress << " button down south\n"
        << kBookPlayPress + 3 << " button up south\n";
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        int64_t frame = 0;
        if (line.empty() || line[0] == '#' || !(ss >> frame)) continue;
        std::string rest;
        std::getline(ss, rest);
        out << frame + kBookPlayPress - levelCreation << rest << "\n";
    }
    return static_cast<bool>(out);
}

std::vector<std::string> gameArgs(const std::string& nivel, const fs::path& docs) {
    if (fromBook(nivel))
        return {"bolimo",
                "--level-dir",
                (gWork / "levels").string(),
                "--script",
                (gWork / "scripts" / (fileId(nivel) + ".script")).string(),
                "--data-dir",
                docs.string()};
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
    int64_t playFrames = 0;
    int64_t longestFrame = 0;
    long decodes = 0, uploads = 0;
    int64_t framesToFinish = 0;
    int64_t creationFrame = -1;
    bool finished = false;
};

// Headless, as fast as it goes (at most maxFrames frames).
Headless playHeadless(const std::string& nivel, int64_t maxFrames = 40000) {
    Headless r;
    const fs::path docs = gWork / ("docs-" + fileId(nivel));
    fs::create_directories(docs);
    std::vector<std::string> a = gameArgs(nivel, docs);
    a.push_back("--headless");
    std::vector<char*> argv;
    for (auto& s : a)
        argv.push_back(s.data());
    int code = 0;
    Juego juego; // a fresh game
    auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), code);
    if (!o) return r;
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    sesion().PATHS.levelDirs = {gWork / "levels"};
    engine::setAssetRoot(sesion().PATHS.assets.string());
    {
        auto rt = std::make_unique<engine::Runtime>(o->runtime);
        auto arranque = std::make_unique<Arranque>(*o);
        arranque->cargaInicial();
        std::string err;
        if (!rt->init(err)) {
            std::printf("error: %s\n", err.c_str());
            return r;
        }
        bool counting = false;
        engine::TextureCounts at{};
        int64_t frames = 0;
        double playMs = 0;
        while (!rt->quitting() && rt->frame() < maxFrames) {
            const bool existed = sesion().NIVEL != nullptr;
            const bool built = existed && sesion().NIVEL->construido();
            const auto t0 = Clock::now();
            const double c0 = threadMs();
            rt->step();
            const double d = ms(Clock::now() - t0);
            const double c = threadMs() - c0;
            if (!sesion().NIVEL) {
                if (existed) break;
                continue;
            }
            if (!existed) {
                // The frame that creates the runner; started with --level it also runs the
                // whole start-up, so it is reported on its own. From the book it counts.
                r.creationMs = c;
                r.creationFrame = rt->frame() - 1;
                if (!fromBook(nivel)) continue;
            }
            if (d > r.longestMs) r.longestFrame = rt->frame() - 1;
            r.longestMs = std::max(r.longestMs, d);
            if (d > 40) ++r.over40;
            if (c > r.longestCpuMs) r.longestCpuFrame = rt->frame() - 1;
            r.longestCpuMs = std::max(r.longestCpuMs, c);
            if (!built && sesion().NIVEL->construido())
                r.buildMs = d, r.buildCpuMs = c, r.buildFrame = rt->frame() - 1;
            // Play: the frames after the build (the build frame has its own figure).
            if (built) {
                playMs += d;
                ++frames;
            }
            if (!counting && sesion().MARCADORES && sesion().NIVEL->construido() &&
                sesion().MARCADORES->segundos >= -3) {
                counting = true;
                at = engine::textureCounts();
            }
            if (sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal ||
                sesion().ESTADO_JUEGO == EstadoJuego::finalizado ||
                sesion().ESTADO_JUEGO == EstadoJuego::pausa) {
                r.finished = true;
                r.framesToFinish = rt->frame();
                break;
            }
        }
        r.playFrames = frames;
        r.picturesMb = static_cast<double>(engine::textureMemory()) / (1024.0 * 1024.0);
        const engine::TextureCounts now = engine::textureCounts();
        r.decodes = now.decodes - at.decodes;
        r.uploads = now.uploads - at.uploads;
        r.fps = playMs > 0 ? static_cast<double>(frames) / (playMs / 1000) : 0;
        arranque.reset();
        rt.reset();
    }
    fs::remove_all(docs);
    return r;
}

// A window child's own figures: CPU and peak memory from the kernel's accounting of the
// finished process (every thread), the rest from its frame statistics.
struct Window {
    bool ok = false;
    std::string cores;
    double cpuMsPerFrame = 0, peakMb = 0;
    long uploadsPlay = 0, decodesPlay = 0;
    bool played = false, finished = false;
    int64_t playFrom = -1, playTo = -1;
    double longestWallMs = 0, longestCpuMs = 0;
    int64_t longestWallFrame = -1, longestCpuFrame = -1;
    int over40 = 0;
    double heldFps = 0;
    int64_t buildFrame = -1;
    double buildWallMs = 0, buildCpuMs = 0, buildTimersMs = 0, buildListenersMs = 0, buildDrawMs = 0;
};

struct FrameLine {
    int64_t frame = 0;
    double startMs = 0, wallMs = 0, cpuMs = 0, inputMs = 0, timersMs = 0, listenersMs = 0, drawMs = 0;
    long decodes = 0, uploads = 0;
    std::string estado; // the state, or "loading"
    std::optional<int> segundos;
};

bool finishedState(const std::string& e) {
    return e == "llegaFinal" || e == "finalizado" || e == "pausa";
}

// The frame statistics of a window child: the longest frames from the runner's creation to the
// finish (the creation frame itself runs the start-up as well and is left out, as headless),
// the build frame, and play from the countdown's 3 (the counts after the first frame at
// clock -3) to the finish or the last frame.
void readFrameStats(const fs::path& file, Window& w, bool countCreation) {
    std::ifstream in(file);
    std::vector<FrameLine> v;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        FrameLine f;
        std::string tag;
        ss >> f.frame >> f.startMs >> f.wallMs >> f.cpuMs >> f.inputMs >> f.timersMs >> f.listenersMs >>
            f.drawMs >> f.decodes >> f.uploads >> tag;
        if (ss.fail()) continue;
        const auto slash = tag.find('/');
        f.estado = tag.substr(0, slash);
        if (slash != std::string::npos) f.segundos = std::atoi(tag.c_str() + slash + 1);
        v.push_back(std::move(f));
    }
    size_t creation = v.size();
    for (size_t i = 0; i < v.size() && creation == v.size(); ++i)
        if (v[i].estado == "loading") creation = i;
    if (creation == v.size()) return;
    size_t end = v.size() - 1;
    bool built = false;
    std::optional<size_t> countFrom;
    for (size_t i = countCreation ? creation : creation + 1; i < v.size(); ++i) {
        const FrameLine& f = v[i];
        if (!built && f.estado != "loading") {
            built = true;
            w.buildFrame = f.frame;
            w.buildWallMs = f.wallMs;
            w.buildCpuMs = f.cpuMs;
            w.buildTimersMs = f.timersMs;
            w.buildListenersMs = f.listenersMs;
            w.buildDrawMs = f.drawMs;
        }
        if (f.wallMs > w.longestWallMs) w.longestWallMs = f.wallMs, w.longestWallFrame = f.frame;
        if (f.cpuMs > w.longestCpuMs) w.longestCpuMs = f.cpuMs, w.longestCpuFrame = f.frame;
        if (f.wallMs > 40) ++w.over40;
        if (built && !countFrom && f.segundos && *f.segundos >= -3) countFrom = i;
        if (built && finishedState(f.estado)) {
            w.finished = true;
            end = i;
            break;
        }
    }
    if (!countFrom || *countFrom >= end) return;
    w.played = true;
    w.playFrom = v[*countFrom].frame;
    w.playTo = v[end].frame;
    w.uploadsPlay = v[end].uploads - v[*countFrom].uploads;
    w.decodesPlay = v[end].decodes - v[*countFrom].decodes;
    const double span = v[end].startMs - v[*countFrom].startMs;
    w.heldFps = span > 0 ? 1000.0 * static_cast<double>(end - *countFrom) / span : 0;
}

// The cores this process may use, in pairs: each window child gets a pair of its own, as a
// machine of two cores would have (BOLIMO_BENCH_PAIRS caps how many run at once).
std::vector<std::vector<int>> corePairs() {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) cpus.push_back(c);
    std::vector<std::vector<int>> pairs;
    for (size_t i = 0; i + 1 < cpus.size(); i += 2)
        pairs.push_back({cpus[i], cpus[i + 1]});
    if (const char* e = std::getenv("BOLIMO_BENCH_PAIRS")) {
        const long n = std::strtol(e, nullptr, 10);
        if (n > 0 && static_cast<size_t>(n) < pairs.size()) pairs.resize(static_cast<size_t>(n));
    }
    if (pairs.empty()) pairs.push_back({}); // a single core: unpinned, one at a time
    return pairs;
}

void pinTo(const std::vector<int>& cores) {
    if (cores.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cores)
        CPU_SET(c, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(126);
}

// A display server of its own for each pair of cores, on those cores, as a machine of its own
// would have: windows that share one server take each other's focus, and a game that loses
// it pauses. The display's name (":N"), or "" when none could be started.
// The window size the windows play at ("960x640" unless BOLIMO_BENCH_GEOMETRY says otherwise).
std::string benchGeometry() {
    const char* e = std::getenv("BOLIMO_BENCH_GEOMETRY");
    return e && *e ? e : "960x640";
}

std::string startDisplay(const std::vector<int>& cores, pid_t& pid) {
    // A screen a little larger than the window both ways, so the window fits whole.
    int w = 960, h = 640;
    std::sscanf(benchGeometry().c_str(), "%dx%d", &w, &h);
    const std::string screen =
        std::to_string(std::max(w + 64, 1280)) + "x" + std::to_string(std::max(h + 64, 800)) + "x24";
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid = fork();
    if (pid == 0) {
        pinTo(cores);
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
        pid = 0;
        return "";
    }
    return ":" + number;
}

struct WindowJob {
    std::string nivel, renderer;
    std::vector<std::pair<std::string, std::string>> env;
    int64_t frames = 0;
    Window result;
};

// The game binary in a window for each job's frames at its own pace, several at once, each
// child pinned to its own pair of cores (sched_setaffinity in the child, before exec).
void playWindows(const std::string& bin, std::vector<WindowJob>& jobs) {
    const auto pairs = corePairs();
    std::vector<bool> busy(pairs.size(), false);
    std::vector<pid_t> servers(pairs.size(), 0);
    std::vector<std::string> displays(pairs.size());
    for (size_t i = 0; i < pairs.size() && i < jobs.size(); ++i)
        displays[i] = startDisplay(pairs[i], servers[i]);
    struct Running {
        size_t job, pair;
        fs::path docs, stats;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        const auto freePair = std::find(busy.begin(), busy.end(), false);
        if (next < jobs.size() && freePair != busy.end()) {
            const size_t pi = static_cast<size_t>(freePair - busy.begin());
            WindowJob& j = jobs[next];
            const std::string id = fileId(j.nivel) + "-" + j.renderer;
            Running r{next, pi, gWork / ("wdocs-" + id), gWork / ("frames-" + id + ".txt")};
            fs::create_directories(r.docs);
            std::vector<std::string> a = gameArgs(j.nivel, r.docs);
            a[0] = bin;
            a.push_back("--geometry");
            a.push_back(benchGeometry());
            for (const char* x : {"--windowed", "--frames"})
                a.push_back(x);
            a.push_back(std::to_string(j.frames));
            a.push_back("--frame-stats");
            a.push_back(r.stats.string());
            for (size_t k = 0; k < pairs[pi].size(); ++k)
                j.result.cores.append(k ? "," : "").append(std::to_string(pairs[pi][k]));
            const pid_t pid = fork();
            if (pid == 0) {
                pinTo(pairs[pi]);
                if (!displays[pi].empty()) setenv("DISPLAY", displays[pi].c_str(), 1);
                for (const auto& [k, v] : j.env)
                    setenv(k.c_str(), v.c_str(), 1);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                const int devnull = open("/dev/null", O_WRONLY);
                dup2(devnull, 1);
                dup2(devnull, 2);
                std::vector<char*> argv;
                for (auto& x : a)
                    argv.push_back(x.data());
                argv.push_back(nullptr);
                execv(bin.c_str(), argv.data());
                _exit(127);
            }
            if (pid < 0) {
                std::printf("error: cannot start the game for %s\n", id.c_str());
                ++next;
                continue;
            }
            busy[pi] = true;
            running.emplace(pid, std::move(r));
            ++next;
            continue;
        }
        int status = 0;
        rusage ru{};
        const pid_t pid = wait4(-1, &status, 0, &ru);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        WindowJob& j = jobs[it->second.job];
        Window& w = j.result;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            const double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
                               static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
            w.ok = true;
            w.cpuMsPerFrame = cpu / static_cast<double>(j.frames);
            w.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
            readFrameStats(it->second.stats, w, fromBook(j.nivel));
        }
        busy[it->second.pair] = false;
        fs::remove_all(it->second.docs);
        fs::remove(it->second.stats);
        running.erase(it);
    }
    for (pid_t s : servers)
        if (s > 0) kill(s, SIGTERM), waitpid(s, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    bolimo::Juego juego; // the games played in this process, made fresh for each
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
    auto headless = [&](const std::string& n) {
        Headless h = playHeadless(n);
        runs[n] = h;
        std::printf("level %s build_ms=%.2f build_main_cpu_ms=%.2f longest_ms=%.2f longest_main_cpu_ms=%.2f "
                    "decodes_play=%ld fps=%.0f pictures_mb=%.1f %s=%.2f (build at frame "
                    "%ld, longest at "
                    "%ld)%s\n",
                    n.c_str(), h.buildMs, h.buildCpuMs, h.longestMs, h.longestCpuMs, h.decodes, h.fps,
                    h.picturesMb, fromBook(n) ? "creation_ms" : "startup_and_creation_ms", h.creationMs,
                    static_cast<long>(h.buildFrame), static_cast<long>(h.longestCpuFrame),
                    h.finished ? "" : " (finish NOT reached)");
        std::fflush(stdout);
        build.take(h.buildMs, n);
        buildCpu.take(h.buildCpuMs, n);
        longest.take(h.longestMs, n);
        longestCpu.take(h.longestCpuMs, n);
        decodes.take(static_cast<double>(h.decodes), n);
        if (h.fps < minFps) minFps = h.fps, minFpsLevel = n;
    };
    for (const auto& n : niveles)
        headless(n);
    // The same level started from the book: there the runner's creation has a frame of its own.
    const std::string bookLevel = kFromBook.substr(kBook.size());
    if (runs.count(bookLevel)) {
        if (writeBookScript(kFromBook, runs[bookLevel].creationFrame)) {
            niveles.push_back(kFromBook);
            headless(kFromBook);
        } else {
            std::printf("error: cannot write the run from the book\n");
        }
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
        // By default the busiest levels for the countdown and 20 s of play, on every renderer;
        // "all": every shipped level to its finish on the game's own choice.
        std::vector<std::string> ventana = {"NIVEL_creditos", "NIVEL_06_06", "NIVEL_oculto", kFromBook};
        bool todos = false;
        if (const char* e = std::getenv("BOLIMO_BENCH_WINDOW")) {
            ventana.clear();
            if (std::string(e) == "all") {
                todos = true;
                ventana = niveles;
            } else {
                std::istringstream ss(e);
                for (std::string n; ss >> n;)
                    ventana.push_back(n);
            }
        }
        std::vector<WindowJob> jobs;
        for (const auto& n : ventana) {
            const auto it = runs.find(n);
            if (it == runs.end() || !it->second.finished) {
                std::printf("window %s skipped (no headless run to its finish)\n", n.c_str());
                continue;
            }
            const int64_t frames = todos || fromBook(n)
                                       ? it->second.framesToFinish + 30
                                       : std::min<int64_t>(it->second.framesToFinish, 330 + 600);
            for (const auto& [name, env] : renderers) {
                if ((todos || fromBook(n)) && name != "default") continue;
                jobs.push_back(WindowJob{n, name, env, frames, {}});
            }
        }
        const auto started = Clock::now();
        const size_t pairs = corePairs().size();
        playWindows(bin, jobs);
        std::printf("window: %zu runs, up to %zu at once, each pinned to 2 cores, in %.0f s %s\n",
                    jobs.size(), std::min(pairs, jobs.size()), ms(Clock::now() - started) / 1000,
                    load().c_str());

        Worst cpu, peak, longestWin, longestCpuWin, uploadsWin, decodesWin, buildWin;
        double minHeld = 1e18;
        std::string minHeldLevel;
        for (const auto& n : ventana) {
            std::map<std::string, const Window*> por;
            for (const auto& j : jobs)
                if (j.nivel == n) por[j.renderer] = &j.result;
            if (!por.count("default")) continue;
            const Window& w = *por["default"];
            if (!w.ok) {
                std::printf("window %s failed (renderer=default)\n", n.c_str());
                continue;
            }
            const std::string where = "renderer=default cores=" + w.cores + " " + load();
            std::printf(
                "window %s uploads_play=%ld decodes_play=%ld (frames %ld to %ld, %s) %s\n", n.c_str(),
                w.uploadsPlay, w.decodesPlay, static_cast<long>(w.playFrom), static_cast<long>(w.playTo),
                w.finished ? "the countdown's 3 to the finish" : "the countdown's 3 to the frame limit",
                where.c_str());
            std::printf(
                "window %s longest_frame_main_cpu_ms=%.2f (frame %ld) longest_frame_wall_ms=%.2f (frame %ld) "
                "frames_over_40ms=%d %s\n",
                n.c_str(), w.longestCpuMs, static_cast<long>(w.longestCpuFrame), w.longestWallMs,
                static_cast<long>(w.longestWallFrame), w.over40, where.c_str());
            std::printf(
                "window %s build_frame_wall_ms=%.2f main_cpu_ms=%.2f (build %.2f, listeners and uploads "
                "%.2f, drawing %.2f; frame %ld) %s\n",
                n.c_str(), w.buildWallMs, w.buildCpuMs, w.buildTimersMs, w.buildListenersMs, w.buildDrawMs,
                static_cast<long>(w.buildFrame), where.c_str());
            std::printf("window %s fps=%.1f (frames of play over their wall time, paced at 30) %s\n",
                        n.c_str(), w.heldFps, where.c_str());
            // The game's own choice against the renderers forced from outside.
            auto linea = [&](const char* figura, double Window::*campo, const char* fmt) {
                std::string base;
                for (const auto& [name, env] : renderers) {
                    if (name == "default" || !por.count(name)) continue;
                    char buf[64];
                    if (por[name]->ok)
                        std::snprintf(buf, sizeof buf, fmt, por[name]->*campo);
                    else
                        std::snprintf(buf, sizeof buf, "failed");
                    base += (base.empty() ? "" : ", ") + name + " " + buf;
                }
                char val[64];
                std::snprintf(val, sizeof val, fmt, w.*campo);
                std::printf("window %s %s=%s %s%s%s\n", n.c_str(), figura, val,
                            base.empty() ? "" : ("(baselines: " + base + ") ").c_str(), where.c_str(), "");
            };
            linea("memory_peak_mb", &Window::peakMb, "%.1f");
            linea("cpu_ms_per_frame", &Window::cpuMsPerFrame, "%.2f");
            std::fflush(stdout);
            cpu.take(w.cpuMsPerFrame, n);
            peak.take(w.peakMb, n);
            longestWin.take(w.longestWallMs, n);
            longestCpuWin.take(w.longestCpuMs, n);
            uploadsWin.take(static_cast<double>(w.uploadsPlay), n);
            decodesWin.take(static_cast<double>(w.decodesPlay), n);
            buildWin.take(w.buildCpuMs, n);
            if (w.heldFps < minHeld) minHeld = w.heldFps, minHeldLevel = n;
        }
        std::printf("goal window cpu per frame <= 8 ms (default renderer, 2 cores): worst %.2f ms (%s)\n",
                    cpu.v, cpu.nivel.c_str());
        std::printf("goal window peak memory < 100 MB: worst %.1f MB (%s)\n", peak.v, peak.nivel.c_str());
        std::printf(
            "goal window no frame over 40 ms (33 from the runner's creation): longest wall %.2f ms (%s), "
            "main thread %.2f ms (%s)\n",
            longestWin.v, longestWin.nivel.c_str(), longestCpuWin.v, longestCpuWin.nivel.c_str());
        std::printf("goal window build frame main thread: worst %.2f ms (%s)\n", buildWin.v,
                    buildWin.nivel.c_str());
        std::printf("goal window 30 fps held: lowest %.1f (%s)\n", minHeld, minHeldLevel.c_str());
        std::printf("goal window uploads during play = 0: worst %.0f (%s); decodes: worst %.0f (%s)\n",
                    uploadsWin.v, uploadsWin.nivel.c_str(), decodesWin.v, decodesWin.nivel.c_str());
    }
    fs::remove_all(gWork);
    return 0;
}
