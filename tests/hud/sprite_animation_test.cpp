/*
 * Checks which sheet frame a sprite shows after each step of a SpriteAnimation, and how its
 * sequences are read from JSON tables. A test builds a player on one shared sprite, names a
 * sequence, runs frames and reads the sprite back. Later tests add a temporary data folder, where
 * tables are written, loaded through the running game and played by a level object. The last test
 * reads the game's own tables instead.
 */
#include "hud_fixture.hpp"

#include "engine/display.hpp"
#include "level/animacion.hpp"
#include "level/decorado.hpp"
#include "level/fichas.hpp"
#include "level/level_data.hpp"
#include "level/sprite_animation.hpp"
#include "support/carpeta.hpp"

#include <filesystem>
#include <fstream>
#include <numeric>

using namespace bolimo;

namespace {
// Frames 1..n, so the sheet frame shown is the position.
std::vector<int> posiciones(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}
} // namespace

class AnimacionTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        sprite =
            sesion().CAPA0->add<engine::Sprite>(engine::loadSheet("img/hud_test_sheet.png", 40, 8, 8), 0);
    }
    // The assignment destroys the player of the previous call, so a reference kept from that call
    // must not be used again. The sprite is not reset and goes on showing its last frame.
    SpriteAnimation& jugador(std::vector<Secuencia> secuencias) {
        ani = std::make_unique<SpriteAnimation>(CartaRodaje{std::move(secuencias)}, sprite);
        return *ani;
    }
    // The frames the sprite shows on the next n steps.
    std::vector<int> muestra(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            // Step first, read after: the frame on show when the call is made is not in the list.
            frames(1);
            out.push_back(sprite->frame());
        }
        return out;
    }
    engine::Sprite* sprite = nullptr;
    std::unique_ptr<SpriteAnimation> ani;
};

TEST_F(AnimacionTest, ModesShowTheExpectedFrames) {
    struct Caso {
        const char* nombre;
        Secuencia seq;
        std::vector<int> esperado;
    };
    // The lists fit a position that starts at 1, gains vel each step and is rounded to pick the
    // entry. In the loop of 10, step 16 reaches 9.89 and shows 10; step 17 would reach 10.44, so
    // the position goes back to exactly 1 and step 18 gives 1.56, shown as 2. Pingpong is held at
    // the limit before it turns: 2.8, 3, 2.4.
    const std::vector<Caso> casos = {
        {"loop of 10 wraps on its 17th step",
         {"a", "loop", 0.5555333333333333, posiciones(10)},
         {2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 7, 8, 8, 9, 9, 10, 1, 2, 2}},
        {"pingpong turns at both ends", {"a", "pingpong", 0.6, posiciones(3)}, {2, 2, 3, 3, 2, 2, 1, 1, 2}},
        {"reverse ends at once on its first listed frame", {"a", "reverse", 0.5, {7, 8, 9}}, {7, 7, 7}},
        {"reverseloop shows its last frame, then counts down",
         {"a", "reverseloop", 1, {7, 8, 9}},
         {9, 8, 7, 9, 8}},
        {"speed below 0.5 first shows position 1", {"a", "loop", 0.49, {5, 6}}, {5, 6, 5}},
        {"speed 0 stays on the first position", {"a", "loop", 0, {4, 5, 6}}, {4, 4, 4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sprite->setFrame(30);
        auto& a = jugador({c.seq});
        a.sequence("a");
        EXPECT_EQ(sprite->frame(), 30) << "sequence() must not change the shown frame";
        EXPECT_EQ(muestra(static_cast<int>(c.esperado.size())), c.esperado);
    }
}

// A normal sequence ends on the first step that passes its last position. With 23 positions, step
// 158 reaches 1 + 158 * 0.13888 = 22.94 and step 159 would reach 23.08. With one position the
// first step ends it.
TEST_F(AnimacionTest, NormalSequenceEndsOnItsStep) {
    struct Caso {
        int posiciones;
        double vel;
        int pasoFinal;
    };
    // "final" of the characters, a strike, and a one-position sequence.
    for (const Caso c : {Caso{23, 0.13888333333333333, 159}, Caso{7, 0.41665, 15}, Caso{1, 0.8333, 1}}) {
        SCOPED_TRACE(c.posiciones);
        auto& a = jugador({{"s", "normal", c.vel, posiciones(c.posiciones)}});
        a.sequence("s");
        frames(c.pasoFinal - 1);
        // The sprite cannot tell the end: 22.94 already rounds to 23, so only playing marks the
        // final step.
        EXPECT_TRUE(a.playing);
        frames(1);
        EXPECT_FALSE(a.playing);
        EXPECT_EQ(sprite->frame(), c.posiciones);
        EXPECT_DOUBLE_EQ(a.frame, c.posiciones);
        frames(3);
        EXPECT_EQ(sprite->frame(), c.posiciones);
    }
}

// One player goes through all the calls, so each expected list rests on the position left by the
// earlier ones. At speed 1 the first step after a start shows position 2.
TEST_F(AnimacionTest, OperationsKeepOrResetThePosition) {
    auto& a = jugador(
        {{"uno", "loop", 1, {1, 2, 3, 4, 5}}, {"dos", "loop", 1, {10, 11, 12}}, {"uno", "loop", 1, {20}}});
    // Before any sequence it is idle; an unknown name keeps it so.
    a.sequence("nada");
    sprite->setFrame(33);
    frames(2);
    EXPECT_FALSE(a.playing);
    EXPECT_EQ(a.getSequence(), "");
    EXPECT_EQ(sprite->frame(), 33);

    a.sequence("uno"); // the first of that name counts
    EXPECT_EQ(muestra(2), (std::vector<int>{2, 3}));
    a.sequence("nada"); // unknown: the current one goes on
    EXPECT_EQ(a.getSequence(), "uno");
    EXPECT_EQ(muestra(1), (std::vector<int>{4}));
    a.sequence("uno"); // asking again restarts it
    EXPECT_EQ(muestra(1), (std::vector<int>{2}));

    a.pause();
    EXPECT_EQ(muestra(2), (std::vector<int>{2, 2}));
    a.play();
    EXPECT_EQ(muestra(1), (std::vector<int>{3}));

    a.stop(); // keeps the last frame, then play resumes from position 1
    EXPECT_EQ(muestra(1), (std::vector<int>{3}));
    a.play();
    EXPECT_EQ(a.getSequence(), "uno");
    EXPECT_EQ(muestra(1), (std::vector<int>{2}));

    // ani still owns the player, so calling it stays valid, but neither frames nor forcePlaying()
    // may move the sprite now.
    a.elimina();
    EXPECT_EQ(muestra(2), (std::vector<int>{2, 2}));
    a.forcePlaying();
    EXPECT_EQ(sprite->frame(), 2);
}

// Three steps reach 2.67, shown as 3. The fraction must survive the pause: the forced steps go on
// with 3.22, 3.78, 4.33, 4.89, 5.44 and 6.00, and the two normal ones with 6.56 and 7.11.
TEST_F(AnimacionTest, PauseFreezesAndForcePlayingStepsAtNormalSpeed) {
    auto& a = jugador({{"a", "loop", 0.5555333333333333, posiciones(10)}});
    a.sequence("a");
    frames(3);
    sesion().PAUSA = true;
    EXPECT_EQ(muestra(5), (std::vector<int>{3, 3, 3, 3, 3}));
    // A panel calling forcePlaying once a frame animates as if nothing were paused.
    std::vector<int> forzado;
    for (int i = 0; i < 6; ++i) {
        // The paused frame adds no step of its own; two steps a turn would start the list with 4.
        frames(1);
        a.forcePlaying();
        forzado.push_back(sprite->frame());
    }
    EXPECT_EQ(forzado, (std::vector<int>{3, 4, 4, 5, 5, 6}));
    sesion().PAUSA = false;
    EXPECT_EQ(muestra(2), (std::vector<int>{7, 7}));
}

// ------------------------------------------------------------------ tables and level objects

class CartaTest : public AnimacionTest {
  protected:
    void SetUp() override {
        AnimacionTest::SetUp();
        dir = test::carpetaTemporal("hud");
        std::filesystem::create_directories(dir / "sheets");
        // Set this before a test asks for its first table, because a game keeps what it has read,
        // even an empty result.
        sesion().PATHS.data = dir;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        AnimacionTest::TearDown();
    }
    void escribe(const std::string& modulo, const std::string& texto) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the caller goes on.
        std::ofstream(dir / "sheets" / (modulo + ".json")) << texto;
    }
    std::filesystem::path dir;
};

TEST_F(CartaTest, TablesLoadAndBadFilesGiveAnEmptyTableWithAMessage) {
    escribe("bueno", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":0.41665,"frames":[1,2,3,4]},
                                    {"nombre":"otra","tipo":"normal","vel":1,"frames":[2]}]})");
    escribe("roto", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":0.4,"frames":[1,2)");
    escribe("sinvel", R"({"sequences":[{"nombre":"ani","tipo":"loop","frames":[1]}]})");
    auto& log = capturaLog();

    CartaRodaje c = getCartaRodaje("bueno");
    ASSERT_EQ(c.secuencias.size(), 2u);
    EXPECT_EQ(c.secuencias[0].tipo, "loop");
    EXPECT_DOUBLE_EQ(c.secuencias[0].vel, 0.41665);
    EXPECT_EQ(c.secuencias[0].frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.maxFrame(), 4);

    // roto is cut off in mid-JSON, sinvel lacks vel and falta was never written. Each gives one
    // message with its file name, and asking again in the same game adds none.
    for (const char* m : {"roto", "sinvel", "falta"}) {
        SCOPED_TRACE(m);
        log.clear();
        EXPECT_TRUE(getCartaRodaje(m).secuencias.empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(std::string(m) + ".json"), std::string::npos) << log[0];
        getCartaRodaje(m);
        EXPECT_EQ(log.size(), 1u) << "logged once";
    }
}

// A game reads a table once and keeps it; another game reads the file as it is now (parsed
// once for all while it is unchanged), and a missing one is looked for again.
TEST_F(CartaTest, AGameKeepsTheTableItReadAnotherReadsTheFileAsItIsNow) {
    escribe("cambia", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":0.5,"frames":[1,2]}]})");
    EXPECT_EQ(getCartaRodaje("cambia").busca("ani")->frames, (std::vector<int>{1, 2}));
    EXPECT_TRUE(getCartaRodaje("luego").secuencias.empty());
    escribe("cambia", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":0.5,"frames":[3,4,5]}]})");
    escribe("luego", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":1,"frames":[6]}]})");
    EXPECT_EQ(getCartaRodaje("cambia").busca("ani")->frames, (std::vector<int>{1, 2}));
    // The file exists by now, but this game looked once, found nothing and keeps the empty table.
    EXPECT_TRUE(getCartaRodaje("luego").secuencias.empty());
    {
        // While otro lives, sesion() means that game. It gets the same folder, so the new answers
        // come from its own fresh reading; after the block the first game is current again, with
        // its old table.
        Juego otro(sesion().PATHS);
        EXPECT_EQ(getCartaRodaje("cambia").busca("ani")->frames, (std::vector<int>{3, 4, 5}));
        ASSERT_NE(getCartaRodaje("luego").busca("ani"), nullptr);
        EXPECT_EQ(getCartaRodaje("luego").busca("ani")->frames, (std::vector<int>{6}));
    }
    EXPECT_EQ(getCartaRodaje("cambia").busca("ani")->frames, (std::vector<int>{1, 2}));
}

TEST_F(CartaTest, AnimationAndDecorationCarryTheirPlacement) {
    escribe("manoMono", R"({"sequences":[{"nombre":"ani","tipo":"loop","vel":0.5,"frames":[1,1,2,2]}]})");
    engine::Group* capa = sesion().CAPA0->add<engine::Group>();
    Placement p;
    p.tipo = "ANI";
    p.nombre = "manoMono";
    p.x = 300, p.y = 200, p.tamx = 2, p.tamy = 0.5, p.ang = 30, p.alfa = 0.7, p.z = -12;

    Animacion* a = Animacion::create(p, *fichas().busca("ANI"), *capa);
    ASSERT_EQ(capa->numChildren(), 1);
    EXPECT_EQ(capa->child(0), a);
    EXPECT_DOUBLE_EQ(zDe(a), -12);
    EXPECT_EQ(a->tipo, "ANI");
    EXPECT_DOUBLE_EQ(a->x, 300);
    EXPECT_DOUBLE_EQ(a->yScale, 0.5);
    EXPECT_DOUBLE_EQ(a->rotation, 30);
    EXPECT_DOUBLE_EQ(a->alpha, 0.7);
    EXPECT_EQ(a->ani->getSequence(), "ani");
    EXPECT_GE(a->hoja.numFrames(), 2) << "stand-in frames cover the table";
    // The placement goes on the object itself; an offset on the inner sprite would be added to it.
    EXPECT_DOUBLE_EQ(a->sprite->x, 0);
    std::vector<int> vistos;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        vistos.push_back(a->sprite->frame());
    }
    // At 0.5 a step the position runs 1.5, 2, 2.5, 3, 3.5. Halves round up, so entries 2, 2, 3, 3,
    // 4 are shown.
    EXPECT_EQ(vistos, (std::vector<int>{1, 1, 2, 2, 2}));
    a->elimina();
    // A second call must change nothing. The object is still there to be called, but must not be
    // touched after the frames below.
    a->elimina();
    EXPECT_EQ(capa->numChildren(), 0);
    frames(2); // freed at the end of the frame; its player must not step afterwards

    p.tipo = "DEC";
    p.nombre = "arbol";
    Decorado* d = Decorado::create(p, *fichas().busca("DEC"), *capa);
    EXPECT_EQ(d->tipo, "DEC");
    EXPECT_DOUBLE_EQ(zDe(d), -12);
    EXPECT_DOUBLE_EQ(d->anchorX, 0.5);
    EXPECT_DOUBLE_EQ(d->anchorY, 0.5);
    EXPECT_DOUBLE_EQ(d->xScale, 2);
    EXPECT_DOUBLE_EQ(d->alpha, 0.7);
    EXPECT_EQ(d->texture()->name(), "img/arbol.png");
    d->elimina();
    EXPECT_EQ(capa->numChildren(), 0);
}

TEST(CartasDelJuego, AnimatedDecorationsLoopAtTheirSpeeds) {
    Juego juego;
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    struct Caso {
        const char* modulo;
        double vel;
        size_t posiciones;
        int maxFrame;
    };
    // Positions and sheet frames differ where a table repeats frames: objResplando has 29
    // positions but no frame above 2.
    for (const Caso c : {Caso{"burbujas", 0.41665, 4, 4}, Caso{"burbujasAgua", 0.208325, 4, 4},
                         Caso{"fuego", 0.41665, 5, 5}, Caso{"fuegoVerde", 0.41665, 4, 4},
                         Caso{"objResplando", 0.41665, 29, 2}, Caso{"pandaBueno", 0.208325, 4, 4},
                         Caso{"humoColumna", 0.27776666666666666, 5, 5}, Caso{"manoMono", 0.208325, 5, 2}}) {
        SCOPED_TRACE(c.modulo);
        const CartaRodaje carta = getCartaRodaje(c.modulo);
        const Secuencia* ani = carta.busca("ani");
        ASSERT_NE(ani, nullptr);
        EXPECT_EQ(ani->tipo, "loop");
        EXPECT_DOUBLE_EQ(ani->vel, c.vel);
        EXPECT_EQ(ani->frames.size(), c.posiciones);
        EXPECT_EQ(*std::max_element(ani->frames.begin(), ani->frames.end()), c.maxFrame);
    }
    EXPECT_EQ(getCartaRodaje("manoMono").busca("ani")->frames, (std::vector<int>{1, 1, 1, 2, 2}));
}
