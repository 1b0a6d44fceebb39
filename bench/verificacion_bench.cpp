// The cost of proving a score: one replay played again from a fresh start, as a verifier
// process of the leaderboard server does it, one after another in the same process.
//   verify   ms per run and runs per second on one core, for a one-minute run of a shipped
//            level (recorded here from the level tool's reference script)
#include "app/verificacion.hpp"
#include "engine/log.hpp"
#include "online/grabadora.hpp"
#include "shell/globals.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace bolimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    engine::setLogLevel(engine::LogLevel::Error);
    PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    engine::setAssetRoot(PATHS.assets.string());
    const fs::path docs = fs::temp_directory_path() / ("bolimo-bench-verify-" + std::to_string(::getpid()));
    fs::create_directories(docs);
    const std::string fichero = argc > 1 ? argv[1] : "";
    std::string error;
    auto r = repeticiones::leeFichero(fichero, error);
    if (!r) {
        std::printf("verify error=%s\n", error.c_str());
        return 1;
    }
    const int n = argc > 2 ? std::atoi(argv[2]) : 50;
    Veredicto v = juegaRepeticion(*r, docs); // warms the record cache and the pictures
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        v = juegaRepeticion(*r, docs);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("verify level=%s frames=%d points=%d ok=%d ms_per_run=%.2f runs_per_s=%.1f\n",
                r->nivel.c_str(), v.frames, v.puntos, v.terminada ? 1 : 0, s * 1000 / n, n / s);
    fs::remove_all(docs);
    return 0;
}
