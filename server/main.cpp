// bolimo-scores: the leaderboard server. Every submitted run is played again by the game
// itself (verifier processes linking the game's libraries); only proven scores are kept.
//   bolimo-scores --port N --db FILE        (SQLite, the default store)
//   bolimo-scores --port N --postgres URL   (PostgreSQL; several servers may share it)
#include "almacen.hpp"
#include "servicio.hpp"
#include "verificadores.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "shell/globals.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <thread>

using namespace bolimo;
using namespace bolimo::scores;

namespace {
// The signal handler can reach the service only through this pointer. It is set once the service
// is open and cleared after serving ends, so a signal outside that span finds null and does
// nothing.
Servicio* gServicio = nullptr;
void alSenal(int) {
    if (gServicio) gServicio->para();
}

// The cores this process may run on (taskset, a container's cpuset), not all the machine's:
// one verifier each.
int nucleos() {
    cpu_set_t s;
    // Under "taskset -c 0-3" this gives 4, even on a larger machine. If the call fails, the
    // hardware count is used; that may be 0 when unknown, hence the floor of 1.
    if (sched_getaffinity(0, sizeof s, &s) == 0) return std::max(1, CPU_COUNT(&s));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string programa(const char* argv0) {
    std::error_code ec;
    // argv[0] may be a bare name found through PATH or a relative path, while this link names the
    // running binary itself. The verifiers are started from this path; argv[0] is only the
    // fallback.
    auto p = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}
} // namespace

int main(int argc, char** argv) {
    Juego juego; // where the level records are; each verified run plays a game of its own
    CLI::App app{"bolimo-scores: the Bolimo Ninja leaderboard server"};
    Ajustes a;
    std::string db = "scores.db", postgres, dataDir = BOLIMO_DEFAULT_DATA_DIR,
                assetDir = BOLIMO_DEFAULT_ASSET_DIR;
    std::vector<std::string> levelDirs;
    int verificadores = nucleos();
    bool verificador = false;
    app.add_option("--port", a.puerto, "port to listen on (0: any free one, printed at start)");
    app.add_option("--host", a.host, "address to listen on");
    app.add_option("--db", db, "SQLite database file");
    app.add_option("--postgres", postgres, "PostgreSQL connection URL (instead of --db)");
    app.add_option("--verifiers", verificadores, "verifier processes")->check(CLI::Range(1, 256));
    app.add_option("--threads", a.hilos, "request threads")->check(CLI::Range(1, 1024));
    app.add_option("--max-body", a.maxCuerpo, "largest request body, bytes");
    app.add_option("--submit-rate", a.envios, "submissions per second per address");
    app.add_option("--submit-burst", a.rafagaEnvios, "submissions in a burst per address");
    app.add_option("--read-rate", a.lecturas, "other requests per second per address");
    app.add_option("--read-burst", a.rafagaLecturas, "other requests in a burst per address");
    app.add_option("--analytics-key", a.claveAnalitica,
                   "the game's analytics key: event batches must carry it; it opens the counts to reading")
        ->envname("BOLIMO_ANALYTICS_KEY");
    app.add_option("--board-cache-ms", a.cacheTopsMs,
                   "keep board answers this long (0: never); a run stored by another server sharing "
                   "the database shows here at most this late")
        ->check(CLI::Range(0, 3600000));
    app.add_option("--data", dataDir, "the game's data folder (level records)");
    app.add_option("--asset-dir", assetDir, "the game's generated assets");
    app.add_option("--level-dir", levelDirs, "look for level records here first");
    app.add_flag("--verifier", verificador, "(internal) be a verifier process");
    // Returns from main on a bad option or after --help, so nothing below runs with half-read
    // options.
    CLI11_PARSE(app, argc, argv);

    // Set before the two modes part, because a verifier process needs the same folders as the
    // server.
    sesion().PATHS.data = dataDir;
    sesion().PATHS.assets = assetDir;
    sesion().PATHS.levelDirs.assign(levelDirs.begin(), levelDirs.end());
    engine::setAssetRoot(assetDir);
    // A verifier leaves here, before a store is opened or a port is taken; those belong to the
    // server process alone.
    if (verificador) {
        engine::setLogLevel(engine::LogLevel::Error);
        return bucleVerificador(3);
    }

    std::unique_ptr<Almacen> almacen;
    try {
        // A PostgreSQL URL wins even when --db is given too.
        almacen = postgres.empty() ? abreSqlite(db) : abrePostgres(postgres);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bolimo-scores: %s\n", e.what());
        return 1;
    }
    // Verifiers are separate processes, so the folders are handed on as options. Each level folder
    // gets its own --level-dir, in the order given, which keeps the lookup order the same.
    std::vector<std::string> args{"--data", dataDir, "--asset-dir", assetDir};
    for (const auto& d : levelDirs)
        args.insert(args.end(), {"--level-dir", d});
    Verificadores pool(programa(argv[0]), args, verificadores);
    // The service refers to the store and the pool, so it is declared after both and destroyed
    // before them.
    Servicio servicio(*almacen, pool, a);
    std::string error;
    if (!servicio.abre(error)) {
        std::fprintf(stderr, "bolimo-scores: %s\n", error.c_str());
        return 1;
    }
    // Set before the handlers are installed, so that the first signal caught already finds the
    // service.
    gServicio = &servicio;
    std::signal(SIGINT, alSenal);
    std::signal(SIGTERM, alSenal);
    // Printed only after opening, and with the service's own port, since --port 0 has no real
    // number until then. ProcesoServidor reads the port from this first line, so nothing may be
    // printed to stdout before it.
    std::printf("bolimo-scores: listening on http://%s:%d (%s, %d verifiers)\n", a.host.c_str(),
                servicio.puerto(), postgres.empty() ? ("SQLite " + db).c_str() : "PostgreSQL", verificadores);
    // Output to a pipe is buffered, so without this flush a launcher would keep waiting for the
    // line while the server is already serving.
    std::fflush(stdout);
    servicio.sirve();
    gServicio = nullptr;
    return 0;
}
