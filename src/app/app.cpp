#include "app/app.hpp"

#include "app/verificacion.hpp"

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "shell/globals.hpp"
#include "shell/options.hpp"
#include "app/shell.hpp"

#include <cstdio>
#include <filesystem>

namespace bolimo {
namespace {
std::filesystem::path exeDir(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) p = std::filesystem::absolute(argv0, ec);
    return p.parent_path();
}

// An installed game keeps assets/ and data/ beside the binary; a build tree uses the sources.
void resolvePaths(const GameOptions& o, const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path here = exeDir(argv0);
    PATHS.assets = !o.assetDir.empty()                  ? fs::path(o.assetDir)
                   : fs::is_directory(here / "assets", ec) ? here / "assets"
                                                          : fs::path(BOLIMO_DEFAULT_ASSET_DIR);
    PATHS.data = fs::is_directory(here / "data" / "levels", ec) ? here / "data" : fs::path(BOLIMO_DEFAULT_DATA_DIR);
    PATHS.levelDirs.clear();
    for (const auto& d : o.levelDirs) PATHS.levelDirs.emplace_back(d);
    engine::setAssetRoot(PATHS.assets.string());
}
} // namespace

int runGame(int argc, char** argv) {
    int code = 0;
    auto opts = parseOptions(argc, argv, code);
    if (!opts) return code;
    resolvePaths(*opts, argc > 0 ? argv[0] : "bolimo");
    if (!opts->replay.empty() && !preparaRepeticion(*opts)) return 2;
    engine::Runtime runtime(opts->runtime);
    if (!opts->replay.empty()) vigilaRepeticion(runtime);
    // Declared after the runtime, so it goes first: its managers hold display objects and handles.
    Shell shell(*opts);
    // The load-time steps run before the platform reports applicationStart (inside init),
    // which starts the splash.
    shell.cargaInicial();
    std::string error;
    if (!runtime.init(error)) {
        engine::logError(error);
        return 1;
    }
    return runtime.run();
}

} // namespace bolimo
