// The ghost: the level's kept best run drawn beside the player along the track it made.
#include "online/estado_online.hpp"
#include "support/corridas.hpp"

#include "level/nivel.hpp"
#include "online/ajustes_online.hpp"
#include "panels/panel_opciones.hpp"
#include "player/fantasma.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;

namespace {
// Looks through layer 3's children by tag. Null means no level, no layer or no ghost in it, so a
// test that expects null must first know that the level is built.
engine::DisplayObject* fantasma() {
    if (!sesion().NIVEL || !sesion().NIVEL->estado().scroll[3]) return nullptr;
    for (int i = 0; i < sesion().NIVEL->estado().scroll[3]->numChildren(); ++i)
        if (sesion().NIVEL->estado().scroll[3]->child(i)->tag == "fantasma")
            return sesion().NIVEL->estado().scroll[3]->child(i);
    return nullptr;
}
} // namespace

TEST(Fantasma, TheBestRunRunsBesideThePlayerAlongItsTrack) {
    // Both games below get this folder as their dataDir in place of Partida's own, which its
    // destructor deletes; the recorded run therefore outlives each game, and the test removes the
    // folder itself.
    const fs::path docs = carpetaTemporal("fantasma");
    const auto mejor = grabaCorrida("flat", {{220, "up"}, {250, "x"}}, docs);
    ASSERT_TRUE(mejor);
    // A run of 500 frames holds 501 steps, at indexes 0 to 500.
    ASSERT_EQ(mejor->fantasma.size(), static_cast<size_t>(mejor->frames) + 1)
        << "one step per frame of the run";
    {
        // The block ends this game before the next one starts: Partida resets the globals when
        // built and when destroyed, so two alive at once would upset each other.
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaConstruido());
        engine::DisplayObject* g = fantasma();
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(g->alpha, Fantasma::ALFA);
        // This run does not jump: the ghost does, where the best run did.
        bool aparte = false;
        for (int i = 0; i < 300 && sesion().ESTADO_JUEGO != EstadoJuego::pausa; ++i) {
            p.frames(1);
            const int f = repeticiones::frameCorrida() - 1; // the clock already reads the next frame
            // Must stop the test here: a negative index cast to size_t would read far outside the
            // track.
            ASSERT_GE(f, 0);
            const PasoFantasma& paso = mejor->fantasma[static_cast<size_t>(f)];
            EXPECT_TRUE(g->isVisible);
            EXPECT_NEAR(g->x, paso.x, 1e-9);
            EXPECT_EQ(static_cast<engine::Sprite*>(g)->frame(), paso.cuadro);
            // One frame is enough and the flag stays set, since the two may be level again later.
            // A gap of 27 counts, one of 20 does not.
            if (std::abs(paso.y - p.pj()->y) > 20) aparte = true;
        }
        EXPECT_TRUE(aparte) << "the ghost's jump shows apart from the player";
    }
    // Switched off in our settings file: no ghost.
    AjustesOnline a;
    engine::Files files(docs);
    // Loaded before the change, so that saving alters the switch and keeps the other settings.
    a.carga(files);
    a.fantasma = false;
    ASSERT_TRUE(a.guarda(files));
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        // Without this check the next one could pass merely because no level exists yet.
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_FALSE(fantasma());
    }
    fs::remove_all(docs);
}

// The options' ghost row, over the pause panel: the ghost is gone as play resumes, and the
// switch is kept in online.json.
TEST(Fantasma, SwitchedOffInTheOptionsTheGhostGoesAtOnce) {
    const fs::path docs = carpetaTemporal("fantasma-opciones");
    ASSERT_TRUE(grabaCorrida("flat", {{220, "up"}}, docs));
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.juega());
        // Kept across the pause and read again at the end: switching off hides this object, it
        // does not free it.
        engine::DisplayObject* g = fantasma();
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->isVisible);
        auto pulsa = [&](const char* tecla) {
            p.pulsa(tecla, 2);
            p.frames(4);
        };
        pulsa("p");
        p.frames(10);
        pulsa("f1");
        p.frames(10);
        // The row's enum value serves as the number of presses, counted from row 0: a value of 3
        // takes three downs. The row is checked before "x" changes anything.
        for (int i = 0; i < PanelOpciones::Fantasma; ++i)
            pulsa("down");
        ASSERT_TRUE(PanelOpciones::actual());
        EXPECT_EQ(PanelOpciones::actual()->fila, PanelOpciones::Fantasma);
        pulsa("x");
        EXPECT_FALSE(online().AJUSTES_ONLINE.fantasma);
        // Leaves the options; the "x" after it acts on the pause panel beneath.
        pulsa("back");
        p.frames(10);
        pulsa("x");
        p.frames(10);
        ASSERT_FALSE(sesion().PAUSA) << "play resumed";
        EXPECT_FALSE(g->isVisible);
    }
    // Read once the game is gone, so the value comes from disk. A missing key makes at() throw,
    // which also fails the test.
    std::ifstream in(docs / "online.json");
    EXPECT_FALSE(nlohmann::json::parse(in).at("ghost").get<bool>());
    fs::remove_all(docs);
}

TEST(Fantasma, ADamagedOnlineSettingsFileIsSetAsideAndTheDefaultsApply) {
    const fs::path docs = carpetaTemporal("online-json");
    engine::Files files(docs);
    // Well-formed JSON with a wrong type: the name is a number, not a string.
    ASSERT_TRUE(files.writeWhole(AjustesOnline::FICHERO, "{\"name\": 7}"));
    AjustesOnline a;
    a.carga(files);
    EXPECT_TRUE(a.fantasma);
    EXPECT_TRUE(a.servidor.empty());
    // A prefix test: "Ninja42" gives 0, "ElNinja" gives npos.
    EXPECT_EQ(a.nombre.rfind("Ninja", 0), 0u) << a.nombre;
    EXPECT_TRUE(fs::exists(docs / (std::string(AjustesOnline::FICHERO) + ".bad")));
    // The secret is made once and kept.
    const std::string s = a.dameSecreto(files);
    EXPECT_EQ(s.size(), 64u);
    AjustesOnline b;
    b.carga(files);
    // A second object sees only what reached the file, so making the secret must also have saved
    // it, along with the default name.
    EXPECT_EQ(b.secreto, s);
    EXPECT_EQ(b.nombre, a.nombre);
    fs::remove_all(docs);
}

TEST(Fantasma, AServerGivenForOneRunIsNotSavedOverTheStoredOne) {
    const fs::path docs = carpetaTemporal("online-url");
    engine::Files files(docs);
    ASSERT_TRUE(files.writeWhole(AjustesOnline::FICHERO, R"({"server": "http://stored:1"})"));
    {
        Partida p("flat", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.scoresUrl = "http://127.0.0.1:9";
        });
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_EQ(online().AJUSTES_ONLINE.servidor, "http://127.0.0.1:9");
        // Saves while the one-run server is in memory, the moment at which it could replace the
        // stored one.
        online().AJUSTES_ONLINE.dameSecreto(files); // the first submission saves the file
    }
    AjustesOnline b;
    b.carga(files);
    EXPECT_EQ(b.servidor, "http://stored:1");
    // Shows that the save took place; otherwise the stored server would be unchanged for lack of
    // any write.
    EXPECT_EQ(b.secreto.size(), 64u);
    fs::remove_all(docs);
}
