// The leaderboard server under load, pinned to two cores (taskset), with a real SQLite file:
//   verify    one replay played again in this process, as a verifier does: ms per run and
//             ms per minute of play
//   submit    verified submissions per second (the server's verifiers play each run)
//   read      board reads per second (GET /v1/levels/NAME/top)
// The runs are the level tool's reference runs of shipped levels, recorded by the game.
// Goals: at least 100 verified one-minute runs and 5,000 board reads per second on 2 cores.
#include "app/verificacion.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "online/grabadora.hpp"
#include "shell/globals.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path kRaiz = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();

std::string base64(const std::string& b) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(b[i]) << 16) |
                           (static_cast<unsigned char>(b[i + 1]) << 8) | static_cast<unsigned char>(b[i + 2]);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    if (i + 1 == b.size()) {
        const unsigned v = static_cast<unsigned char>(b[i]) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == b.size()) {
        const unsigned v =
            (static_cast<unsigned char>(b[i]) << 16) | (static_cast<unsigned char>(b[i + 1]) << 8);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

// The reference run of a shipped level, played by the game binary and kept as its best run.
std::optional<Repeticion> graba(const fs::path& dir, const std::string& nivel) {
    const fs::path docs = dir / ("docs-" + nivel);
    fs::create_directories(docs);
    const std::string cmd = std::string(BOLIMO_BINARY_PATH) + " --headless --level " + nivel +
                            " --frames 5000 --script " + (dir / "guiones" / (nivel + ".script")).string() +
                            " --data-dir " + docs.string() + " > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    std::string error;
    auto r = repeticiones::leeFichero(repeticiones::rutaMejorRun(docs, nivel).string(), error);
    if (!r) std::printf("record level=%s error=%s\n", nivel.c_str(), error.c_str());
    return r;
}

void verify(const Repeticion& r, const fs::path& dir) {
    const fs::path docs = dir / "verify";
    fs::create_directories(docs);
    Veredicto v = juegaRepeticion(r, docs);
    const int n = 100;
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        v = juegaRepeticion(r, docs);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    const double msRun = s * 1000 / n;
    std::printf("verify level=%s frames=%d ok=%d ms_per_run=%.2f ms_per_minute_of_play=%.2f\n",
                r.nivel.c_str(), v.frames, v.terminada && v.puntos == r.puntos ? 1 : 0, msRun,
                msRun * 1800.0 / v.frames);
}

struct Servidor {
    pid_t pid = -1;
    int puerto = 0;
    Servidor(const fs::path& db) {
        int p[2];
        if (::pipe(p) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(p[1], 1);
            const std::string base = db.string();
            ::execlp("taskset", "taskset", "-c", "0,1", BOLIMO_SCORES_PATH, "--port", "0", "--db",
                     base.c_str(), "--verifiers", "2", "--threads", "16", "--submit-rate", "1000000",
                     "--submit-burst", "1000000", "--read-rate", "1000000", "--read-burst", "1000000",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(p[1]);
        std::string linea;
        char c;
        while (::read(p[0], &c, 1) == 1 && c != '\n')
            linea += c;
        ::close(p[0]);
        const auto dos = linea.find("127.0.0.1:");
        if (dos != std::string::npos) puerto = std::atoi(linea.c_str() + dos + 10);
    }
    ~Servidor() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// `hilos` clients for `segundos`, each doing `una` in a loop; returns completed calls per second.
template <class F> double carga(int hilos, double segundos, F una) {
    std::atomic<long> hechas{0}, fallidas{0};
    std::atomic<bool> fin{false};
    std::vector<std::thread> ts;
    const auto t0 = Clock::now();
    for (int h = 0; h < hilos; ++h)
        ts.emplace_back([&, h] {
            long i = 0;
            while (!fin)
                (una(h, i++) ? hechas : fallidas)++;
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
    fin = true;
    for (auto& t : ts)
        t.join();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (fallidas) std::printf("  (%ld calls failed)\n", fallidas.load());
    return static_cast<double>(hechas) / s;
}

} // namespace

int main() {
    engine::setLogLevel(engine::LogLevel::Error);
    PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    engine::setAssetRoot(PATHS.assets.string());
    const fs::path dir = fs::temp_directory_path() / ("bolimo-bench-scores-" + std::to_string(::getpid()));
    fs::create_directories(dir / "guiones");
    const std::string tool = "python3 " + (kRaiz / "tools" / "levels" / "niveles.py").string() +
                             " --guiones " + (dir / "guiones").string() + " > /dev/null 2>&1";
    if (std::system(tool.c_str()) != 0) {
        std::printf("record error=the level tool failed\n");
        return 1;
    }
    std::vector<Repeticion> runs;
    for (const char* n : {"NIVEL_01_01", "NIVEL_oculto"})
        if (auto r = graba(dir, n)) runs.push_back(*r);
    if (runs.size() < 2) return 1;
    for (const auto& r : runs)
        verify(r, dir);

    Servidor s(dir / "scores.db");
    if (s.puerto <= 0) {
        std::printf("submit error=the server did not start\n");
        return 1;
    }
    // The longer run is the one-minute-and-more case.
    const Repeticion& larga = runs[1];
    const std::string replay = base64(codifica(larga));
    const double minutos = larga.frames / 1800.0;
    const double envios = carga(8, 5.0, [&](int h, long i) {
        thread_local std::unique_ptr<httplib::Client> c;
        if (!c) c = std::make_unique<httplib::Client>("127.0.0.1", s.puerto);
        const nlohmann::json j = {{"id", "bench-" + std::to_string(h) + "-" + std::to_string(i)},
                                  {"name", "bench" + std::to_string(h * 100000 + i)},
                                  {"secret", std::string(64, 'b')},
                                  {"score", larga.puntos},
                                  {"replay", replay}};
        auto r = c->Post("/v1/levels/" + larga.nivel + "/runs", j.dump(), "application/json");
        return r && r->status == 201;
    });
    std::printf(
        "submit level=%s run_frames=%d verified_per_s=%.1f verified_minutes_of_play_per_s=%.1f cores=2\n",
        larga.nivel.c_str(), larga.frames, envios, envios * minutos);
    const double lecturas = carga(8, 3.0, [&](int, long) {
        thread_local std::unique_ptr<httplib::Client> c;
        if (!c) c = std::make_unique<httplib::Client>("127.0.0.1", s.puerto);
        auto r = c->Get("/v1/levels/" + larga.nivel + "/top?n=10");
        return r && r->status == 200;
    });
    std::printf("read level=%s board_reads_per_s=%.0f cores=2\n", larga.nivel.c_str(), lecturas);
    fs::remove_all(dir);
    return 0;
}
