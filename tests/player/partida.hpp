#pragma once
// A whole game in-process, started the way the binary starts it (--headless --test-build
// --level NAME --level-dir tests/levels), driven frame by frame with keyboard events and
// read back from its trace.
#include "engine/runtime.hpp"
#include "level/nivel.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"
#include "shell/options.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bolimo::prueba {

using Json = nlohmann::json;

class Partida {
  public:
    explicit Partida(const std::string& nivel, const std::string& personaje = "chica") {
        namespace fs = std::filesystem;
        resetGlobals();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = info ? std::string(info->test_suite_name()) + "." + info->name() : "partida";
        for (char& c : nombre)
            if (c == '/') c = '_';
        // One folder per process: several builds may run these tests at the same time.
        dir_ = fs::temp_directory_path() / ("bolimo-player-" + std::to_string(::getpid()) + "-" + nombre);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        traza_ = dir_ / "trace.jsonl";

        std::vector<std::string> args = {"bolimo",
                                         "--headless",
                                         "--test-build",
                                         "--level",
                                         nivel,
                                         "--level-dir",
                                         BOLIMO_TEST_LEVELS_DIR,
                                         "--data-dir",
                                         (dir_ / "docs").string(),
                                         "--trace",
                                         traza_.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        int code = 0;
        auto opts = parseOptions(static_cast<int>(argv.size()), argv.data(), code);
        EXPECT_TRUE(opts.has_value());
        if (!opts) return;
        PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
        PATHS.levelDirs = {BOLIMO_TEST_LEVELS_DIR};
        engine::setAssetRoot(PATHS.assets.string());

        runtime_ = std::make_unique<engine::Runtime>(opts->runtime);
        shell_ = std::make_unique<Shell>(*opts);
        shell_->cargaInicial();
        std::string err;
        EXPECT_TRUE(runtime_->init(err)) << err;
        // Read once, when the ninja is created (the level builds a second after start).
        PERSONAJE = personaje;
    }

    ~Partida() { termina(); }

    engine::Runtime& rt() { return *runtime_; }
    int64_t frame() const { return runtime_->frame(); } // the frame the next paso() runs
    Pj* pj() const { return NIVEL ? NIVEL->pj : nullptr; }

    void paso(int n = 1) {
        for (int i = 0; i < n; ++i)
            runtime_->step();
    }
    // Runs frames until `cond` holds after one; false when `max` frames went by first.
    bool hasta(const std::function<bool()>& cond, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            runtime_->step();
            if (cond()) return true;
        }
        return false;
    }
    // Until the countdown is over and the ninja runs at its normal speed.
    bool juega(int asentarse = 40) {
        if (!hasta([] { return ESTADO_JUEGO == "nivelJugando"; })) return false;
        paso(asentarse);
        return true;
    }
    void tecla(const std::string& nombre, bool abajo) {
        runtime_->injectKey({abajo ? engine::KeyEvent::Phase::Down : engine::KeyEvent::Phase::Up, nombre});
    }
    // Holds the key from the next frame on for `frames` frames; returns that first frame.
    int64_t pulsa(const std::string& nombre, int frames = 1) {
        const int64_t f = frame();
        tecla(nombre, true);
        paso(frames);
        tecla(nombre, false);
        return f;
    }

    // Ends the game and returns its trace, one object per frame (index = frame number).
    const std::vector<Json>& traza() {
        termina();
        return lineas_;
    }

  private:
    void termina() {
        if (!runtime_) return;
        shell_.reset();
        runtime_.reset();
        {
            std::ifstream in(traza_);
            std::string l;
            while (std::getline(in, l))
                if (!l.empty()) lineas_.push_back(Json::parse(l));
        }
        // Kept after a failure, to look at.
        std::error_code ec;
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_, traza_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Shell> shell_;
    std::vector<Json> lineas_;
};

// Whether the frame's trace line started the sound `nombre` ("snd_salto").
inline bool suena(const Json& linea, const std::string& nombre) {
    for (const auto& s : linea["snd"])
        if (s.get<std::string>() == "sound/" + nombre + ".mp3") return true;
    return false;
}

} // namespace bolimo::prueba
