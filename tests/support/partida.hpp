#pragma once
// A whole game in this process: a headless runtime and the game's real start-up (test
// build, so no logos), optionally starting a level as --level does, driven frame by frame
// with keyboard events and read back from its trace. Level records come from tests/levels
// and from a per-process folder where a test may write its own.
#include "online/estado_online.hpp"
#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "online/ajustes_online.hpp"
#include "online/grabadora.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bolimo::test {

using Json = nlohmann::json;

// The folder of the levels tests write themselves (one per test process, removed at exit).
inline const std::filesystem::path& carpetaNiveles() {
    struct Carpeta {
        std::filesystem::path ruta = carpetaTemporal("levels");
        ~Carpeta() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    };
    static const Carpeta carpeta;
    return carpeta.ruta;
}

class Partida {
  public:
    // `nivel` empty: only the start-up. `ajusta` may change the options first.
    explicit Partida(const std::string& nivel, std::function<void(GameOptions&)> ajusta = {}) {
        resetGlobals();
        olvidaLectoresJoystick();
        repeticiones::olvida();
        online().AJUSTES_ONLINE = AjustesOnline{};
        engine::resetLogOnce();
        dir_ = carpetaTemporal("partida-" + nombreDelTest());
        traza_ = dir_ / "trace.jsonl";
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
        sesion().PATHS.levelDirs = {carpetaNiveles(), BOLIMO_TEST_LEVELS_DIR};
        engine::setAssetRoot(sesion().PATHS.assets.string());
        GameOptions o;
        o.runtime.headless = true;
        o.runtime.seed = 7;
        o.runtime.tracePath = traza_.string();
        o.testBuild = true;
        o.dataDir = documentos().string();
        o.level = nivel;
        if (ajusta) ajusta(o);
        runtime_ = std::make_unique<engine::Runtime>(o.runtime);
        arranque_ = std::make_unique<Arranque>(o);
        arranque_->cargaInicial();
        std::string err;
        EXPECT_TRUE(runtime_->init(err)) << err;
    }
    // With the character the ninja is made of (read when the level builds, after start-up).
    Partida(const std::string& nivel, const std::string& personaje) : Partida(nivel) {
        sesion().PERSONAJE = personaje;
    }

    ~Partida() {
        termina();
        resetGlobals();
        // Kept after a failure, to look at.
        std::error_code ec;
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_, ec);
    }
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

    engine::Runtime& rt() { return *runtime_; }
    Arranque& arranque() { return *arranque_; }
    int64_t frame() const { return runtime_->frame(); } // the frame the next step runs
    std::filesystem::path documentos() const { return dir_ / "docs"; }
    Pj* pj() const { return sesion().NIVEL ? Pj::de(sesion().NIVEL->estado().pj) : nullptr; }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->step();
    }
    // Steps until `cond` holds after a frame (true) or `max` frames have run (false).
    bool hasta(const std::function<bool()>& cond, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            runtime_->step();
            if (cond()) return true;
        }
        return false;
    }
    bool hastaEstado(EstadoJuego estado, int max = 3000) {
        return hasta([&] { return sesion().ESTADO_JUEGO == estado; }, max);
    }
    // Until the running level has been built.
    bool hastaConstruido(int max = 100) {
        return hasta([] { return sesion().NIVEL && sesion().NIVEL->construido(); }, max);
    }
    // Until the countdown is over and the ninja runs at its normal speed.
    bool juega(int asentarse = 40) {
        if (!hastaEstado(EstadoJuego::nivelJugando)) return false;
        frames(asentarse);
        return true;
    }

    void tecla(const std::string& nombre, bool abajo) {
        runtime_->injectKey({abajo ? engine::KeyEvent::Phase::Down : engine::KeyEvent::Phase::Up, nombre});
    }
    // Holds the key from the next frame on for `n` frames; returns that first frame.
    int64_t pulsa(const std::string& nombre, int n = 1) {
        const int64_t f = frame();
        tecla(nombre, true);
        frames(n);
        tecla(nombre, false);
        return f;
    }

    // Ends the game and returns its trace, one object per frame (index = frame number).
    const std::vector<Json>& traza() {
        if (runtime_) {
            termina();
            std::ifstream in(traza_);
            for (std::string l; std::getline(in, l);)
                if (!l.empty()) lineas_.push_back(Json::parse(l));
        }
        return lineas_;
    }

    // A fixture of tests/levels as JSON, to change and write with escribeNivel.
    static Json fixture(const std::string& base) {
        std::ifstream in(std::filesystem::path(BOLIMO_TEST_LEVELS_DIR) / (base + ".json"));
        return Json::parse(in);
    }

  private:
    static std::string nombreDelTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string n = info ? std::string(info->test_suite_name()) + "." + info->name() : "fuera";
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }

    // Start-up goes before the runtime: its managers hold display objects and handles.
    void termina() {
        arranque_.reset();
        runtime_.reset();
    }

    std::filesystem::path dir_, traza_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Arranque> arranque_;
    std::vector<Json> lineas_;
};

// A level record written where the next Partida finds it. Names must be unique per process
// (records are read once per run).
inline std::string escribeNivel(const std::string& nombre, const Json& j) {
    std::ofstream(carpetaNiveles() / (nombre + ".json")) << j.dump(1);
    return nombre;
}

// One entry of a layer list.
inline Json entrada(const std::string& tipo, const std::string& nombre, double x, double y = 497) {
    return {{"tipo", tipo}, {"nombre", nombre}, {"x", x},   {"y", y},
            {"tamx", 1},    {"tamy", 1},        {"ang", 0}, {"alfa", 1}};
}

// Whether the frame's trace line started the sound `nombre` ("snd_salto").
inline bool suena(const Json& linea, const std::string& nombre) {
    for (const auto& s : linea["snd"])
        if (s.get<std::string>() == "sound/" + nombre + ".mp3") return true;
    return false;
}

} // namespace bolimo::test
