#include "hud_fixture.hpp"

#include "hud/botones.hpp"
#include "hud/joystick.hpp"
#include "online/my_test.hpp"

#include <cstdio>
#include <fstream>

#include <unistd.h>

using namespace bolimo;

TEST_F(HudTest, KeyboardFollowsTheDocumentedLayout) {
    // Key → position in the string (1 O, 2 U, 3 Y, 4 A, 5 up, 6 down, 7 left, 8 right,
    // 9 L1, 10 R1, 11 L2, 12 R2, 13 START).
    const std::vector<std::pair<std::string, int>> teclas = {
        {"up", 5},    {"w", 5}, {"space", 5}, {"down", 6}, {"s", 6},  {"left", 7},   {"a", 7},
        {"right", 8}, {"d", 8}, {"x", 1},     {"j", 1},    {"c", 2},  {"l", 2},      {"z", 4},
        {"k", 4},     {"y", 3}, {"tab", 3},   {"q", 9},    {"e", 10}, {"enter", 13}, {"p", 13}};
    EXPECT_EQ(myTest::leeControles(), "0000000000000");
    for (const auto& [tecla, pos] : teclas) {
        SCOPED_TRACE(tecla);
        rt().injectKey({engine::KeyEvent::Phase::Down, tecla});
        std::string esperado(13, '0');
        esperado[static_cast<size_t>(pos - 1)] = '1';
        EXPECT_EQ(myTest::leeControles(), esperado);
        rt().injectKey({engine::KeyEvent::Phase::Up, tecla});
    }
    EXPECT_EQ(std::size(myTest::TECLADO), teclas.size()) << "every key of the table is documented";
    rt().injectKey({engine::KeyEvent::Phase::Down, "x"});
    rt().injectKey({engine::KeyEvent::Phase::Down, "enter"});
    EXPECT_EQ(myTest::leeControles(), "1000000000001");
}

class PollTest : public HudTest {
  protected:
    engine::RuntimeOptions opciones() override {
        guion = ::testing::TempDir() + "bolimo-pad-" + std::to_string(::getpid()) + ".txt";
        std::ofstream(guion)
            << "# O held from the start, released at frame 3\n0 pad 1000000000000\n3 pad 0000000000000\n";
        engine::RuntimeOptions o;
        o.scriptPath = guion;
        return o;
    }
    void TearDown() override {
        HudTest::TearDown();
        std::remove(guion.c_str());
    }
    std::string guion;
};

TEST_F(PollTest, ScriptedPadReachesTheReaderOncePerFrame) {
    Botones botones;
    sesion().BOTON = &botones;
    defineLectoresJoystick();
    rt().timer(1000.0 / 240, leeMando, 0);
    std::vector<int> hits, ataque;
    for (int f = 0; f < 5; ++f) {
        frames(1);
        hits.push_back(mandos().JOY_HIT[B_O]);
        ataque.push_back(botones.btn[BTN_ATACAR].hit);
    }
    // Frame 0 is before the first tick; then 1 for one poll, 2 while held, 0 on release.
    EXPECT_EQ(hits, (std::vector<int>{0, 1, 2, 0, 0}));
    // The poll runs before the frame listeners, so the buttons' update has already counted
    // the press down once by the end of that frame.
    EXPECT_EQ(ataque, (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(myTest::estadoMando(), "0000000000000");
    myTest::callChartbootAsync([] { FAIL() << "no advert on the desktop"; });
}
