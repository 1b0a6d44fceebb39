#pragma once
// A whole game in this process: a headless runtime and the shell's real start-up (test
// build, so no logos), optionally starting a level as --level does. Level records come from
// tests/levels and from a per-test folder where a test may write its own.
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"
#include "shell/options.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bolimo::test {

inline std::filesystem::path carpetaTemporal(const std::string& para) {
    static std::atomic<int> n{0};
    auto d = std::filesystem::temp_directory_path() /
             ("bolimo-" + para + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// Every log line of the test, to look for messages.
struct Registro {
    std::vector<std::string> lineas;
    Registro() {
        engine::setLogSink([this](engine::LogLevel, std::string_view t) { lineas.emplace_back(t); });
    }
    ~Registro() { engine::setLogSink({}); }
    int cuenta(const std::string& trozo) const {
        int c = 0;
        for (const auto& l : lineas)
            if (l.find(trozo) != std::string::npos) ++c;
        return c;
    }
};

// The folder of the levels tests write themselves (one per test process).
inline const std::filesystem::path& carpetaNiveles() {
    static const std::filesystem::path dir = carpetaTemporal("levels");
    return dir;
}

class Partida {
public:
    // `nivel` empty: only the start-up. `ajusta` may change the options first.
    explicit Partida(const std::string& nivel, std::function<void(GameOptions&)> ajusta = {}) {
        resetGlobals();
        olvidaLectoresJoystick();
        engine::resetLogOnce();
        docs_ = carpetaTemporal("docs");
        PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
        PATHS.levelDirs = {carpetaNiveles(), BOLIMO_TEST_LEVELS_DIR};
        engine::setAssetRoot(PATHS.assets.string());
        GameOptions o;
        o.runtime.headless = true;
        o.runtime.seed = 7;
        o.testBuild = true;
        o.dataDir = docs_.string();
        o.level = nivel;
        if (ajusta) ajusta(o);
        runtime_ = std::make_unique<engine::Runtime>(o.runtime);
        shell_ = std::make_unique<Shell>(o);
        shell_->cargaInicial();
        std::string err;
        EXPECT_TRUE(runtime_->init(err)) << err;
    }
    ~Partida() {
        shell_.reset();
        runtime_.reset();
        resetGlobals();
        std::error_code ec;
        std::filesystem::remove_all(docs_, ec);
    }
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

    engine::Runtime& rt() { return *runtime_; }
    Shell& shell() { return *shell_; }
    int64_t frame() const { return runtime_->frame(); }
    const std::filesystem::path& documentos() const { return docs_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->step();
    }
    // Steps until `cond` holds after a frame (true) or `max` frames have run (false).
    bool hasta(const std::function<bool()>& cond, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            runtime_->step();
            if (cond()) return true;
        }
        return false;
    }
    bool hastaEstado(const std::string& estado, int max = 3000) {
        return hasta([&] { return ESTADO_JUEGO == estado; }, max);
    }
    // Until the running level has been built.
    bool hastaConstruido(int max = 100) {
        return hasta([] { return NIVEL && NIVEL->construido(); }, max);
    }

    // A fixture of tests/levels as JSON, to change and write with escribeNivel.
    static nlohmann::json fixture(const std::string& base) {
        std::ifstream in(std::filesystem::path(BOLIMO_TEST_LEVELS_DIR) / (base + ".json"));
        return nlohmann::json::parse(in);
    }

private:
    std::filesystem::path docs_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Shell> shell_;
};

// A level record written where the next Partida finds it. Names must be unique per process
// (records are read once per run).
inline std::string escribeNivel(const std::string& nombre, const nlohmann::json& j) {
    std::ofstream(carpetaNiveles() / (nombre + ".json")) << j.dump(1);
    return nombre;
}

inline nlohmann::json entrada(const std::string& tipo, const std::string& nombre, double x, double y = 497) {
    return {{"tipo", tipo}, {"nombre", nombre}, {"x", x}, {"y", y}, {"tamx", 1}, {"tamy", 1}, {"ang", 0}, {"alfa", 1}};
}

} // namespace bolimo::test
