// Every shipped level, played through by its reference run in the real game, decodes no
// picture between the countdown's "3" and the finish: the runner loaded each kind's pictures
// (and what they spawn) before, and kept them. A kind whose pictures the runner does not know
// shows here as a decode during play. The frames before the build have loaded them all by
// then, however fast they came, so the build frame waits for none; it still comes a second
// of the game's clock after the runner's creation.
#include "support/carpeta.hpp"

#include "app/arranque.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bolimo::test {
namespace {

namespace fs = std::filesystem;
const fs::path kFuente = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();

// The level's reference run as a script, and the level without its tutorial masks (a card
// waits for a key the run does not press).
fs::path prepara(const std::string& nivel) {
    fs::path dir = carpetaTemporal("graficos-" + nivel);
    fs::create_directories(dir / "levels");
    const std::string cmd = "python3 '" + (kFuente / "tools/levels/niveles.py").string() + "' --check " +
                            nivel + " --guiones '" + (dir / "scripts").string() + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "the level tool could not write the reference run";
    std::ifstream in(kFuente / "data/levels" / (nivel + ".json"));
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json masks = nlohmann::ordered_json::array();
    for (const auto& m : j["mask"])
        if (m.value("tipo", "") != "TUT") masks.push_back(m);
    j["mask"] = masks;
    std::ofstream(dir / "levels" / (nivel + ".json")) << j.dump();
    return dir;
}

std::vector<std::string> niveles() {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(kFuente / "data/levels"))
        if (e.path().extension() == ".json") v.push_back(e.path().stem().string());
    std::sort(v.begin(), v.end());
    return v;
}

class ShippedLevelPictures : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelPictures, NothingIsDecodedDuringPlay) {
    const std::string nivel = GetParam();
    const fs::path dir = prepara(nivel);
    std::vector<std::string> a = {"bolimo",      "--headless",
                                  "--level",     nivel,
                                  "--level-dir", (dir / "levels").string(),
                                  "--script",    (dir / "scripts" / (nivel + ".script")).string(),
                                  "--data-dir",  (dir / "docs").string()};
    std::vector<char*> argv;
    for (auto& s : a)
        argv.push_back(s.data());
    int code = 0;
    resetGlobals();
    engine::resetLogOnce();
    auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), code);
    ASSERT_TRUE(o);
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    sesion().PATHS.levelDirs = {dir / "levels"};
    engine::setAssetRoot(sesion().PATHS.assets.string());
    auto rt = std::make_unique<engine::Runtime>(o->runtime);
    auto arranque = std::make_unique<Arranque>(*o);
    arranque->cargaInicial();
    std::string err;
    ASSERT_TRUE(rt->init(err)) << err;

    std::optional<engine::TextureCounts> desde;
    bool llega = false;
    std::optional<int64_t> creado, construido;
    bool cargadoAntes = false; // everything loaded at the end of the frame before the build
    while (!rt->quitting() && rt->frame() < 20000 && !llega) {
        const bool antes = sesion().NIVEL && !sesion().NIVEL->construido();
        if (antes) cargadoAntes = sesion().NIVEL->graficos() && sesion().NIVEL->graficos()->collected();
        rt->step();
        if (sesion().NIVEL && !creado) creado = rt->frame() - 1;
        if (sesion().NIVEL && sesion().NIVEL->construido() && !construido) {
            construido = rt->frame() - 1;
            EXPECT_TRUE(antes && cargadoAntes) << "the build frame had pictures left to wait for";
        }
        if (!desde && sesion().NIVEL && sesion().NIVEL->construido() && sesion().MARCADORES &&
            sesion().MARCADORES->segundos >= -3) {
            desde = engine::textureCounts();
            EXPECT_TRUE(sesion().NIVEL->graficos() && sesion().NIVEL->graficos()->size() > 0);
        }
        llega = sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal;
    }
    ASSERT_TRUE(desde) << "the countdown never reached 3";
    ASSERT_TRUE(creado && construido);
    EXPECT_EQ(*construido - *creado, 30);
    EXPECT_TRUE(llega) << "the reference run did not reach the finish";
    EXPECT_EQ(engine::textureCounts().decodes - desde->decodes, 0);
    arranque.reset();
    rt.reset();
    resetGlobals();
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Niveles, ShippedLevelPictures, ::testing::ValuesIn(niveles()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
} // namespace bolimo::test
