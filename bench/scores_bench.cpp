// The leaderboard server under load: the server and its verifiers pinned to two cores
// (taskset -c 0,1), the load made from the other cores, a real SQLite file. One line per
// figure, each with a baseline measured in the same run and the machine's load average:
//   verify  ms to play one one-minute run again in a long-lived process, as a verifier does;
//           baseline: a process started per run (the game binary's --replay, headless)
//   submit  verified one-minute submissions per second; baseline: what two cores of bare
//           verification allow (the server's own work is the difference)
//   read    board reads per second (GET /v1/levels/NAME/top) on kept-alive connections with
//           the board cache; baseline: no cache and a new connection per read
// The run is a real one: the level tool's reference run of a shipped level, played by the
// game binary with its inputs dropped from a quarter of a minute in, so that the ninja dies
// once, starts again and plays the reference run to the finish: one minute of play.
// Goals: at least 100 verified one-minute runs and 5,000 board reads per second on 2 cores.
#include "app/verificacion.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "online/grabadora.hpp"
#include "server/lanzador.hpp"
#include "shell/globals.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path kRaiz = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();
const char* kNivel = "NIVEL_01_01";
constexpr int kMinuto = 1800; // frames

std::string carga1() {
    std::ifstream in("/proc/loadavg");
    std::string a;
    in >> a;
    return a.empty() ? "?" : a;
}

bool corre(const std::string& cmd) {
    return std::system((cmd + " > /dev/null 2>&1").c_str()) == 0;
}

struct Linea {
    int frame;
    std::string resto;
};

std::vector<Linea> leeGuion(const fs::path& f) {
    std::vector<Linea> out;
    std::ifstream in(f);
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        Linea x;
        s >> x.frame;
        std::getline(s >> std::ws, x.resto);
        out.push_back(x);
    }
    return out;
}

void escribeGuion(const fs::path& f, const std::vector<Linea>& ls) {
    std::ofstream out(f);
    for (const auto& l : ls)
        out << l.frame << ' ' << l.resto << '\n';
}

// Plays the level in the game binary with this script; the run it keeps as its best.
std::optional<Repeticion> juega(const fs::path& dir, const std::string& nombre,
                                const std::vector<Linea>& guion, const fs::path& traza = {}) {
    const fs::path docs = dir / ("docs-" + nombre), script = dir / (nombre + ".script");
    fs::create_directories(docs);
    escribeGuion(script, guion);
    std::string cmd = std::string(BOLIMO_BINARY_PATH) + " --headless --level " + kNivel +
                      " --frames 5000 --script " + script.string() + " --data-dir " + docs.string();
    if (!traza.empty()) cmd += " --trace " + traza.string();
    if (!corre(cmd)) return std::nullopt;
    std::string error;
    return repeticiones::leeFichero(repeticiones::rutaMejorRun(docs, kNivel).string(), error);
}

// The frames at which play starts: the first after the countdown, and each start after a death.
std::vector<int> comienzos(const fs::path& traza) {
    std::vector<int> out;
    std::ifstream in(traza);
    std::string l, antes;
    while (std::getline(in, l)) {
        const auto j = nlohmann::json::parse(l, nullptr, false);
        if (!j.is_object() || !j.contains("estado") || !j["estado"].is_string()) continue;
        const std::string e = j["estado"];
        if (e == "nivelJugando" && antes != "nivelJugando") out.push_back(j.value("f", 0));
        antes = e;
    }
    return out;
}

// The one-minute run: the reference run cut where dying and starting again makes it a
// minute long, then the reference run again from the new start.
std::optional<Repeticion> grabaMinuto(const fs::path& dir) {
    const fs::path guiones = dir / "guiones";
    fs::create_directories(guiones);
    if (!corre("python3 " + (kRaiz / "tools" / "levels" / "niveles.py").string() + " --guiones " +
               guiones.string())) {
        std::printf("record error=the level tool failed\n");
        return std::nullopt;
    }
    const auto ref = leeGuion(guiones / (std::string(kNivel) + ".script"));
    const auto entera = juega(dir, "reference", ref, dir / "reference.trace");
    const auto inicio = comienzos(dir / "reference.trace");
    if (!entera || inicio.empty()) {
        std::printf("record error=the reference run of %s did not play\n", kNivel);
        return std::nullopt;
    }
    // A death and its fall take about 70 frames before play starts again.
    const int corte = inicio[0] + kMinuto - entera->frames - 70;
    std::vector<Linea> cortado;
    for (const auto& l : ref)
        if (l.frame < corte) cortado.push_back(l);
    juega(dir, "cut", cortado, dir / "cut.trace");
    const auto otra = comienzos(dir / "cut.trace");
    if (otra.size() < 2) {
        std::printf("record error=the cut run of %s did not die and start again\n", kNivel);
        return std::nullopt;
    }
    std::vector<Linea> guion = cortado;
    for (const auto& l : ref)
        guion.push_back({l.frame + otra[1] - inicio[0], l.resto});
    auto r = juega(dir, "minute", guion);
    if (!r || r->frames < kMinuto * 9 / 10 || r->frames > kMinuto * 11 / 10) {
        std::printf("record error=the one-minute run of %s did not finish (%d frames)\n", kNivel,
                    r ? r->frames : 0);
        return std::nullopt;
    }
    return r;
}

double verifica(const Repeticion& r, const fs::path& dir, int n) {
    const fs::path docs = dir / "verify";
    fs::create_directories(docs);
    Veredicto v = juegaRepeticion(r, docs); // the pictures and records, once per process
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        v = juegaRepeticion(r, docs);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n;
    if (!v.terminada || v.puntos != r.puntos) {
        std::printf("verify error=the run did not score %d again (%d)\n", r.puntos, v.puntos);
        return -1;
    }
    return ms;
}

// A process per run: the game binary plays the replay headless and ends.
double verificaPorProceso(const fs::path& fichero, const fs::path& dir, int n) {
    const std::string cmd = std::string(BOLIMO_BINARY_PATH) + " --headless --replay " + fichero.string() +
                            " --data-dir " + (dir / "docs-proceso").string();
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        if (!corre(cmd)) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n;
}

// `hilos` clients for `segundos`, each doing `una` in a loop; completed calls per second.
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

struct Servidor {
    scores::ProcesoServidor proceso;
    explicit Servidor(const fs::path& db, const std::vector<std::string>& extra = {})
        : proceso(argv(db, extra)) {}
    static std::vector<std::string> argv(const fs::path& db, const std::vector<std::string>& extra) {
        std::vector<std::string> v{"taskset",        "-c",      "0,1",           BOLIMO_SCORES_PATH,
                                   "--port",         "0",       "--db",          db.string(),
                                   "--verifiers",    "2",       "--submit-rate", "1000000",
                                   "--submit-burst", "1000000", "--read-rate",   "1000000",
                                   "--read-burst",   "1000000"};
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    }
};

// Board reads per second from 8 clients; `seguidas`: one connection kept per client.
double lecturas(int puerto, bool seguidas) {
    return carga(8, 3.0, [&](int, long) {
        thread_local std::unique_ptr<httplib::Client> c;
        if (!c) {
            c = std::make_unique<httplib::Client>("127.0.0.1", puerto);
            c->set_keep_alive(seguidas);
        }
        auto r = c->Get(std::string("/v1/levels/") + kNivel + "/top?n=10");
        return r && r->status == 200;
    });
}

// Fills the level's board with `n` players' runs through the server.
bool llena(int puerto, const std::string& replay, int puntos, int n) {
    httplib::Client c("127.0.0.1", puerto);
    c.set_read_timeout(60, 0);
    for (int i = 0; i < n; ++i) {
        const nlohmann::json j = {{"id", "fill-" + std::to_string(i) + "-0000"},
                                  {"name", "fill" + std::to_string(i)},
                                  {"secret", std::string(64, 'f')},
                                  {"score", puntos},
                                  {"replay", replay}};
        auto r = c.Post(std::string("/v1/levels/") + kNivel + "/runs", j.dump(), "application/json");
        if (!r || r->status != 201) return false;
    }
    return true;
}

// This process keeps off the server's two cores.
void fueraDeLosNucleosDelServidor() {
    cpu_set_t s;
    if (sched_getaffinity(0, sizeof s, &s) != 0) return;
    if (CPU_COUNT(&s) <= 3) return; // too few to keep apart: the figures then share cores
    CPU_CLR(0, &s);
    CPU_CLR(1, &s);
    sched_setaffinity(0, sizeof s, &s);
}

} // namespace

int main() {
    bolimo::Juego juego; // the games played in this process, made fresh for each
    engine::setLogLevel(engine::LogLevel::Error);
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    engine::setAssetRoot(sesion().PATHS.assets.string());
    fueraDeLosNucleosDelServidor();
    const fs::path dir = fs::temp_directory_path() / ("bolimo-bench-scores-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto minuto = grabaMinuto(dir);
    if (!minuto) return 1;
    const fs::path fichero = dir / "minute.bnr";
    std::ofstream(fichero, std::ios::binary) << codifica(*minuto);
    const double minutos = minuto->frames / double(kMinuto);
    std::printf("run level=%s frames=%d minutes=%.2f points=%d\n", kNivel, minuto->frames, minutos,
                minuto->puntos);

    const double ms = verifica(*minuto, dir, 200);
    const double msProceso = verificaPorProceso(fichero, dir, 10);
    if (ms <= 0 || msProceso <= 0) return 1;
    std::printf("verify ms_per_run=%.2f baseline_process_per_run_ms=%.1f load=%s\n", ms, msProceso,
                carga1().c_str());

    const std::string replay = aBase64(codifica(*minuto));
    {
        Servidor s(dir / "scores.db");
        if (s.proceso.puerto() <= 0) {
            std::printf("submit error=the server did not start\n");
            return 1;
        }
        const double envios = carga(8, 5.0, [&](int h, long i) {
            thread_local std::unique_ptr<httplib::Client> c;
            if (!c) {
                c = std::make_unique<httplib::Client>("127.0.0.1", s.proceso.puerto());
                c->set_keep_alive(true);
                c->set_read_timeout(60, 0);
            }
            const nlohmann::json j = {{"id", "bench-" + std::to_string(h) + "-" + std::to_string(i)},
                                      {"name", "bench" + std::to_string(h * 100000 + i)},
                                      {"secret", std::string(64, 'b')},
                                      {"score", minuto->puntos},
                                      {"replay", replay}};
            auto r = c->Post(std::string("/v1/levels/") + kNivel + "/runs", j.dump(), "application/json");
            return r && r->status == 201;
        });
        std::printf("submit verified_runs_per_s=%.1f baseline_bare_verification_2_cores=%.1f goal=100 "
                    "minutes_per_run=%.2f load=%s\n",
                    envios, 2 * 1000 / ms, minutos, carga1().c_str());
    }
    // Reads of a board of ten against one of the same data with no cache, on fresh servers.
    double leidas = 0, base = 0;
    for (bool cache : {false, true}) {
        const fs::path db = dir / (cache ? "read.db" : "read-base.db");
        Servidor s(db,
                   cache ? std::vector<std::string>{} : std::vector<std::string>{"--board-cache-ms", "0"});
        if (s.proceso.puerto() <= 0 || !llena(s.proceso.puerto(), replay, minuto->puntos, 10)) {
            std::printf("read error=the server did not take the board's runs\n");
            return 1;
        }
        (cache ? leidas : base) = lecturas(s.proceso.puerto(), cache);
    }
    std::printf("read board_reads_per_s=%.0f baseline_no_cache_new_connection=%.0f goal=5000 load=%s\n",
                leidas, base, carga1().c_str());
    fs::remove_all(dir);
    return 0;
}
