#include "app/app.hpp"

#include "app/tipos_del_juego.hpp"
#include "app/verificacion.hpp"

#include "app/arranque.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "level/level_data.hpp"
#include "online/my_test.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace bolimo {
namespace {
std::filesystem::path exeDir(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) p = std::filesystem::absolute(argv0, ec);
    return p.parent_path();
}

// An installed game keeps data/ and assets/ in its share folder, found from the binary's own
// folder so a moved install still works; a build tree uses the sources and the build's assets.
void resolvePaths(const GameOptions& o, const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path here = exeDir(argv0);
    fs::path installed = (here / BOLIMO_BIN_TO_DATA).lexically_normal();
    // A binary copied next to its data (a portable folder) is found as well.
    if (!fs::is_directory(installed / "data" / "levels", ec)) installed = here;
    const bool isInstalled = fs::is_directory(installed / "data" / "levels", ec);
    sesion().PATHS.assets = !o.assetDir.empty() ? fs::path(o.assetDir)
                            : isInstalled && fs::is_directory(installed / "assets", ec)
                                ? installed / "assets"
                                : fs::path(BOLIMO_DEFAULT_ASSET_DIR);
    sesion().PATHS.data = isInstalled ? installed / "data" : fs::path(BOLIMO_DEFAULT_DATA_DIR);
    sesion().PATHS.levelDirs.clear();
    for (const auto& d : o.levelDirs)
        sesion().PATHS.levelDirs.emplace_back(d);
    engine::setAssetRoot(sesion().PATHS.assets.string());
}
// The log of the last few runs sits in the documents folder, where a player finds it for a report.
void openLog(const GameOptions& o) {
    const auto dir = std::filesystem::path(engine::documentsDir(o.dataDir));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "bolimo.log";
    {
        // A second game on the same folder writes nothing there, not even its log.
        engine::Files probe(dir);
        if (probe.lock() == engine::Files::Lock::InUse) return;
    }
    if (!engine::openLogFile(file.string())) {
        engine::logWarn("cannot write the log file " + file.string());
        return;
    }
    SDL_version built, linked;
    SDL_VERSION(&built);
    SDL_GetVersion(&linked);
    auto text = [](const SDL_version& v) {
        return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    };
    engine::logInfo(versionText());
    engine::logInfo("SDL " + text(linked) + " (built with " + text(built) + ")");
    engine::logInfo("data: " + sesion().PATHS.data.string() + ", assets: " + sesion().PATHS.assets.string());
    if (o.runtime.headless) engine::logInfo("renderer: none (headless)");
}
// Puts the player's settings into effect now: sound levels, window, picture, bindings.
void aplicaAjustes() {
    if (!sesion().AJUSTES || !engine::Runtime::exists()) return;
    auto& r = engine::rt();
    r.audio().setPlayerVolumes(sesion().AJUSTES->musicVolume / 100.0,
                               sesion().AJUSTES->effectsVolume / 100.0);
    r.setFullscreen(sesion().AJUSTES->fullscreen);
    r.setKeepAspect(sesion().AJUSTES->keepAspect);
    r.setSmooth(sesion().AJUSTES->smooth);
    myTest::fijaControles(sesion().AJUSTES->keys, sesion().AJUSTES->pad);
}
// The player's own levels play by name, after the shipped ones; broken ones are named and left out.
void buscaNivelesDelJugador(const GameOptions& o) {
    sesion().PATHS.playerLevelDirs = {std::filesystem::path(engine::documentsDir(o.dataDir)) / "levels"};
    sesion().PATHS.badLevels.clear();
    revisaNivelesDelJugador();
}
// The window's icon and the controller mappings the player may add beside the settings.
void ponFicherosDelRuntime(GameOptions& o) {
    o.runtime.iconPath = (sesion().PATHS.assets / "img" / "icono64.png").string();
    o.runtime.controllerMappingFile =
        (std::filesystem::path(engine::documentsDir(o.dataDir)) / "gamecontrollerdb.txt").string();
}
// The desktop's settings: the window and picture as the player left them, unless the command
// line says otherwise.
void ponVentana(GameOptions& o, const DesktopSettings& ajustes) {
    if (!o.windowedGiven) o.runtime.fullscreen = ajustes.fullscreen;
    if (!o.geometryGiven) {
        o.runtime.windowW = ajustes.windowW;
        o.runtime.windowH = ajustes.windowH;
    }
    o.runtime.keepAspect = ajustes.keepAspect;
    o.runtime.smooth = ajustes.smooth;
    o.runtime.hidpi = ajustes.hidpi;
}
// While the game runs, the panels reach the desktop's settings and put them into effect
// through the session; the program owns them.
class AjustesEnVigor {
  public:
    AjustesEnVigor(DesktopSettings& ajustes, DesktopSettingsFile& fichero) {
        sesion().AJUSTES = &ajustes;
        sesion().AJUSTES_FICHERO = &fichero;
        sesion().APLICA_AJUSTES = aplicaAjustes;
    }
    ~AjustesEnVigor() {
        sesion().AJUSTES = nullptr;
        sesion().AJUSTES_FICHERO = nullptr;
        sesion().APLICA_AJUSTES = nullptr;
    }
    AjustesEnVigor(const AjustesEnVigor&) = delete;
    AjustesEnVigor& operator=(const AjustesEnVigor&) = delete;
};
// A headless run has no window to remember.
void recuerdaVentana(const GameOptions& o, const engine::Runtime& runtime, DesktopSettings& ajustes) {
    if (o.runtime.headless) return;
    ajustes.fullscreen = runtime.fullscreen();
    runtime.windowedSize(ajustes.windowW, ajustes.windowH);
    ajustes.keepAspect = runtime.keepAspect();
}
} // namespace

int runGame(int argc, char** argv) {
    // The game this program plays; everything below reaches its state through it.
    Juego juego;
    int code = 0;
    auto opts = parseOptions(argc, argv, code);
    if (!opts) return code;
    resolvePaths(*opts, argc > 0 ? argv[0] : "bolimo");
    if (!opts->replay.empty() && !preparaRepeticion(*opts)) return 2;
    openLog(*opts);
    // Every kind a level may place: its record and its class, or no game at all.
    if (std::string error; !preparaTipos(sesion().PATHS.data / "tipos.json", error)) {
        engine::logError(error);
        return 1;
    }
    buscaNivelesDelJugador(*opts);
    ponFicherosDelRuntime(*opts);
    engine::Files documentos(engine::documentsDir(opts->dataDir));
    DesktopSettingsFile ajustesFichero(documentos);
    DesktopSettings ajustes = ajustesFichero.load();
    ponVentana(*opts, ajustes);
    engine::Runtime runtime(opts->runtime);
    if (!opts->replay.empty()) vigilaRepeticion(runtime);
    AjustesEnVigor enVigor(ajustes, ajustesFichero);
    // Declared after the runtime, so it goes first: its managers hold display objects and handles.
    Arranque arranque(*opts);
    // The load-time steps run before the platform reports applicationStart (inside init),
    // which starts the splash.
    arranque.cargaInicial();
    std::string error;
    if (!runtime.init(error)) {
        engine::logError(error);
        return 1;
    }
    if (opts->windowedGiven) ajustes.fullscreen = opts->runtime.fullscreen;
    aplicaAjustes();
    const int salida = runtime.run();
    recuerdaVentana(*opts, runtime, ajustes);
    ajustesFichero.save(ajustes);
    return salida;
}

} // namespace bolimo
