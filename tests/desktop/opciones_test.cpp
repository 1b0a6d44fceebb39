// The options panel and the player's bindings, end to end through the headless game: a script
// presses keys, the trace shows the panels and the controller string, and the settings file
// holds what was chosen.
#include "support/carpeta.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Opciones : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* b = std::getenv("BOLIMO_BINARY"))
            binario_ = b;
        else
            binario_ = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
        ASSERT_TRUE(fs::exists(binario_)) << binario_;
        dir_ = bolimo::test::carpetaTemporal("opciones");
        docs_ = dir_ / "docs";
        fs::create_directories(docs_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game headless with `script`; returns the trace, one object per frame.
    std::vector<json> juega(const std::vector<std::string>& args, const std::string& script) {
        const fs::path scr = dir_ / "script.txt", traza = dir_ / "trace.jsonl";
        std::ofstream(scr) << script;
        std::string cmd = "'" + binario_ + "' --headless --test-build --data-dir '" + docs_.string() +
                          "' --script '" + scr.string() + "' --trace '" + traza.string() + "'";
        for (const auto& a : args)
            cmd += " '" + a + "'";
        cmd += " > '" + (dir_ / "out.txt").string() + "' 2>&1";
        const int st = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
        std::vector<json> v;
        std::ifstream in(traza);
        for (std::string l; std::getline(in, l);)
            v.push_back(json::parse(l));
        return v;
    }
    json ajustes() const {
        std::ifstream in(docs_ / "settings.json");
        return json::parse(in);
    }
    static std::string panel(const json& f) {
        return f.at("panel").is_null() ? "" : f.at("panel").get<std::string>();
    }

    std::string binario_;
    fs::path dir_, docs_;
};

// A key press held for two frames at `f`.
std::string pulsa(int f, const std::string& tecla) {
    return std::to_string(f) + " key down " + tecla + "\n" + std::to_string(f + 2) + " key up " + tecla +
           "\n";
}

TEST_F(Opciones, OverThePausePanelF1OpensThemAndTheChoicesAreKept) {
    // Pause in play, F1, music one step down, down to the flashing row, one step on, close with
    // Escape; the pause panel is still there and resumes the level.
    std::string s = pulsa(250, "p") + pulsa(280, "f1") + pulsa(300, "left");
    for (int i = 0; i < 6; ++i)
        s += pulsa(312 + 8 * i, "down");
    s += pulsa(370, "right") + pulsa(385, "back") + pulsa(420, "x");
    const auto t = juega({"--level", "NIVEL_00_01", "--frames", "440"}, s);
    ASSERT_EQ(t.size(), 440u);
    EXPECT_EQ(panel(t[270]), "panelPausa");
    EXPECT_EQ(panel(t[295]), "panelOpciones");
    EXPECT_TRUE(t[295].at("pausa").get<bool>()) << "the level stays frozen under the options";
    EXPECT_EQ(panel(t[410]), "panelPausa") << "closing the options leaves the pause panel";
    EXPECT_FALSE(t[439].at("pausa").get<bool>()) << "the pause panel's own choice still resumes";
    const json a = ajustes();
    EXPECT_EQ(a.at("musicVolume"), 90);
    EXPECT_EQ(a.at("flashing"), "pulse");
    EXPECT_EQ(a.at("effectsVolume"), 100);
}

TEST_F(Opciones, TheMainMenusLastEntryOpensThemAndTheBookComesBack) {
    // Console build: four design entries, then the options.
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += std::to_string(40 + 10 * i) + " pad 0000010000000\n" + std::to_string(42 + 10 * i) +
             " pad 0000000000000\n";
    s += "80 pad 1000000000000\n82 pad 0000000000000\n";
    s += pulsa(130, "back");
    const auto t = juega({"--frames", "180"}, s);
    ASSERT_EQ(t.size(), 180u);
    EXPECT_EQ(panel(t[120]), "panelOpciones");
    EXPECT_EQ(panel(t[179]), "") << "closed, and no exit dialog either";
    EXPECT_EQ(t[179].at("estado"), "menu");
    EXPECT_TRUE(fs::exists(docs_ / "settings.json"));
}

// Bindings from the settings file reach the controller string the game reads: the new key
// presses the action, the replaced defaults no longer do, other actions keep theirs.
TEST_F(Opciones, RemappedKeysPressTheirActionsAndReplaceTheDefaults) {
    std::ofstream(docs_ / "settings.json") << R"({"keys": {"UP": ["i"], "R1": ["space"]}})";
    const std::string s = pulsa(20, "i") + pulsa(40, "space") + pulsa(60, "w") + pulsa(80, "c");
    const auto t = juega({"--frames", "100"}, s);
    ASSERT_EQ(t.size(), 100u);
    auto held = [&](int f) { return t[static_cast<size_t>(f)].at("joy").at("down").get<std::string>(); };
    EXPECT_EQ(held(21), "0000100000000") << "i presses UP";
    EXPECT_EQ(held(41), "0000000001000") << "space now presses R1, and no longer UP";
    EXPECT_EQ(held(61), "0000000000000") << "w was an UP key by default, replaced";
    EXPECT_EQ(held(81), "0100000000000") << "c keeps U";
}

// The options' row of the name (rows: music, effects, display, picture, scaling, rumble,
// flashing, controls, language, name, ghost, sharing).
constexpr int kFilaNombre = 9;

// From the main menu by keyboard (a scripted pad would stand in for the keyboard from then on):
// the options open at frame ~110, then `n` rows down and O on that row.
std::string aLaFila(int n, int desde = 110) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += pulsa(40 + 10 * i, "down");
    s += pulsa(80, "x");
    for (int i = 0; i < n; ++i)
        s += pulsa(desde + 8 * i, "down");
    return s + pulsa(desde + 8 * n + 4, "x");
}
// The controls panel open by frame ~200 (first row, keyboard column).
std::string alPanelDeControles() {
    return aLaFila(7);
}

TEST_F(Opciones, ResettingTheControlsBringsBackTheDefaults) {
    std::ofstream(docs_ / "settings.json") << R"({"keys": {"UP": ["i"]}, "pad": {"O": ["north"]}})";
    // The controls panel, down to its last row, reset, close it and the options with A, press w.
    std::string s = alPanelDeControles();
    for (int i = 0; i < 13; ++i)
        s += pulsa(200 + 6 * i, "down");
    // Back in the options, UP to the flashing row and RIGHT: the book beneath does not turn.
    s += pulsa(290, "x") + pulsa(300, "z") + pulsa(314, "up") + pulsa(322, "right") + pulsa(335, "z") +
         pulsa(370, "w");
    const auto t = juega({"--frames", "390"}, s);
    ASSERT_EQ(t.size(), 390u);
    EXPECT_EQ(panel(t[190]), "panelControles");
    EXPECT_EQ(panel(t[320]), "panelOpciones") << "closing the controls goes back to the options";
    EXPECT_EQ(t[360].at("page"), t[190].at("page")) << "the book stayed on its page";
    EXPECT_EQ(panel(t[365]), "");
    EXPECT_EQ(t[371].at("joy").at("down"), "0000100000000") << "w presses UP again";
    EXPECT_TRUE(ajustes().at("keys").empty());
    EXPECT_TRUE(ajustes().at("pad").empty());
    EXPECT_EQ(ajustes().at("flashing"), "pulse");
}

// Rebinding UP's first key in the panel, by keyboard: the new key jumps in play, the key it
// replaced does nothing, the other keys of UP still work, and all of it holds after a restart.
TEST_F(Opciones, AKeyRemappedInThePanelActsInPlayAndAfterARestart) {
    // Pause in play, F1, the controls row, the UP row, wait, press i; close the controls, the
    // options (Escape) and resume.
    std::string s = pulsa(250, "p") + pulsa(280, "f1");
    for (int i = 0; i < 7; ++i)
        s += pulsa(300 + 8 * i, "down");
    s += pulsa(360, "x");
    for (int i = 0; i < 4; ++i)
        s += pulsa(390 + 8 * i, "down");
    s += pulsa(430, "x") + pulsa(440, "i") + pulsa(460, "z") + pulsa(490, "back") + pulsa(520, "x");
    s += pulsa(555, "i") + pulsa(700, "up");
    // A level of play with no tutorial panel to open on the way; nothing kills.
    const auto t = juega({"--level", "NIVEL_01_01", "--immune", "--frames", "760"}, s);
    ASSERT_EQ(t.size(), 760u);
    EXPECT_EQ(panel(t[420]), "panelControles");
    EXPECT_FALSE(t[550].at("pausa").get<bool>()) << "back in play";
    auto sube = [&](int desde) {
        for (int f = desde; f < desde + 12; ++f)
            if (t[static_cast<size_t>(f)].at("pj").at("vely").get<double>() < 0) return true;
        return false;
    };
    EXPECT_EQ(t[556].at("joy").at("down"), "0000100000000");
    EXPECT_TRUE(sube(555)) << "i jumps";
    EXPECT_EQ(t[701].at("joy").at("down"), "0000000000000");
    EXPECT_FALSE(sube(700)) << "the arrow key it replaced does nothing";
    const json a = ajustes();
    EXPECT_EQ(a.at("keys").at("UP"), json({"i", "w", "space"}));

    // The next start reads the file: i presses UP, the arrow does not.
    const auto t2 = juega({"--frames", "100"}, pulsa(20, "i") + pulsa(40, "up") + pulsa(60, "space"));
    ASSERT_EQ(t2.size(), 100u);
    EXPECT_EQ(t2[21].at("joy").at("down"), "0000100000000");
    EXPECT_EQ(t2[41].at("joy").at("down"), "0000000000000");
    EXPECT_EQ(t2[61].at("joy").at("down"), "0000100000000");
}

// A key or button another action had is swapped, never shared; a swap that would leave an
// action with no key at all is refused.
TEST_F(Opciones, TakenKeysAndButtonsAreSwappedAndNoActionIsLeftWithout) {
    std::ofstream(docs_ / "settings.json") << R"({"keys": {"START": ["p"]}})";
    std::string s = alPanelDeControles();
    // O's keys take c (U's first key): U gets x back.
    s += pulsa(210, "x") + pulsa(220, "c");
    // O's controller button becomes north (Y's): Y gets south.
    s += pulsa(240, "right") + pulsa(250, "j") + "260 button down north\n264 button up north\n";
    // L2 has no key; START's only key p cannot go to it.
    for (int i = 0; i < 10; ++i)
        s += pulsa(280 + 6 * i, "down");
    s += pulsa(345, "left") + pulsa(355, "j") + pulsa(365, "p");
    s += pulsa(380, "z") + pulsa(410, "z");
    // In the book: the new bindings act (O last, as it opens the chapter selection).
    s += "440 button down south\n442 button up south\n" + pulsa(450, "x") + pulsa(500, "c");
    const auto t = juega({"--frames", "550"}, s);
    ASSERT_EQ(t.size(), 550u);
    const json a = ajustes();
    EXPECT_EQ(a.at("keys").at("O"), json({"c", "j"}));
    EXPECT_EQ(a.at("keys").at("U"), json({"x", "l"}));
    EXPECT_EQ(a.at("pad").at("O"), json({"north"}));
    EXPECT_EQ(a.at("pad").at("Y"), json({"south"}));
    EXPECT_EQ(a.at("keys").at("START"), json({"p"}));
    EXPECT_EQ(a.at("keys").at("L2"), json::array());
    // Nothing bound twice.
    for (const char* tabla : {"keys", "pad"}) {
        std::set<std::string> vistos;
        for (const auto& [accion, lista] : a.at(tabla).items())
            for (const auto& n : lista)
                EXPECT_TRUE(vistos.insert(n.get<std::string>()).second) << tabla << ": " << n << " twice";
    }
    auto held = [&](int f) { return t[static_cast<size_t>(f)].at("joy").at("down").get<std::string>(); };
    EXPECT_EQ(held(441), "0010000000000") << "south presses Y";
    EXPECT_EQ(held(451), "0100000000000") << "x presses U";
    EXPECT_EQ(panel(t[506]), "panelSeleccionCapitulo") << "c chooses as O";
}

// The wait for a press ends by Escape or after five seconds without one, and changes nothing;
// Escape then does not reach the exit dialog.
TEST_F(Opciones, WaitingForAKeyEndsByEscapeOrByTimeAndChangesNothing) {
    std::string s = alPanelDeControles();
    s += pulsa(210, "x") + pulsa(220, "back");
    s += pulsa(240, "x"); // a wait that runs out at ~390
    s += pulsa(420, "i") + pulsa(440, "z") + pulsa(470, "z");
    const auto t = juega({"--frames", "500"}, s);
    ASSERT_EQ(t.size(), 500u);
    EXPECT_EQ(panel(t[235]), "panelControles") << "Escape ended the wait, not the panel";
    EXPECT_EQ(panel(t[430]), "panelControles");
    EXPECT_EQ(panel(t[499]), "") << "no exit dialog, no panel";
    EXPECT_EQ(t[499].at("estado"), "menu");
    EXPECT_TRUE(ajustes().at("keys").empty()) << "i came after the wait had run out";
}

// By mouse or touch: a touch on a key cell waits for the key, a second touch cancels the wait.
TEST_F(Opciones, ATouchOnACellWaitsForItsKeyAndAnotherTouchCancels) {
    auto toca = [](int f, int x, int y) {
        const std::string p = " 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(f) + " touch began" + p + std::to_string(f + 2) + " touch ended" + p;
    };
    std::string s = alPanelDeControles();
    s += toca(210, 545, 258) + toca(220, 545, 258) + pulsa(230, "i"); // U's keys: cancelled, i does nothing
    s += toca(250, 545, 258) + pulsa(260, "i");                       // U's first key becomes i
    s += pulsa(280, "z") + pulsa(310, "z") + pulsa(340, "i") + pulsa(350, "c");
    const auto t = juega({"--frames", "370"}, s);
    ASSERT_EQ(t.size(), 370u);
    EXPECT_EQ(t[231].at("joy").at("down"), "0000000000000") << "the cancelled wait bound nothing";
    EXPECT_EQ(ajustes().at("keys").at("U"), json({"i", "l"}));
    EXPECT_EQ(t[341].at("joy").at("down"), "0100000000000");
    EXPECT_EQ(t[351].at("joy").at("down"), "0000000000000") << "c was the key i replaced";
}

// The player's name by controller: the on-screen keyboard refuses an empty name and one that
// begins with a space, then takes "BO"; it goes to online.json.
TEST_F(Opciones, TheNameIsTypedByControllerAndBadNamesAreRefused) {
    auto pad = [](int f, const std::string& p) {
        return std::to_string(f) + " pad " + p + "\n" + std::to_string(f + 2) + " pad 0000000000000\n";
    };
    const std::string O = "1000000000000", U = "0100000000000", A = "0001000000000", UP = "0000100000000",
                      DOWN = "0000010000000", LEFT = "0000001000000", RIGHT = "0000000100000",
                      START = "0000000000001";
    std::string s;
    int f = 40;
    auto sigue = [&](const std::string& p, int n = 1) {
        for (int i = 0; i < n; ++i, f += 6)
            s += pad(f, p);
    };
    sigue(DOWN, 4);
    sigue(O);
    f = 110;
    sigue(DOWN, kFilaNombre);
    sigue(O); // the name keyboard
    f += 20;
    sigue(U, 12); // the generated name deleted
    sigue(START); // refused: empty
    const int vacio = f + 10;
    sigue(LEFT);
    sigue(DOWN, 2);
    sigue(O);     // a space
    sigue(START); // refused: space at the start
    const int espacio = f + 10;
    sigue(U);
    sigue(UP, 2);
    sigue(RIGHT, 2);
    sigue(O); // B
    sigue(DOWN);
    sigue(RIGHT, 3);
    sigue(O); // O
    sigue(START);
    const int aceptado = f + 20;
    f = aceptado;
    sigue(A); // the options close
    const auto t = juega({"--frames", std::to_string(f + 40)}, s);
    ASSERT_EQ(t.size(), static_cast<size_t>(f + 40));
    EXPECT_EQ(panel(t[static_cast<size_t>(vacio)]), "panelNombre") << "an empty name is not taken";
    EXPECT_EQ(panel(t[static_cast<size_t>(espacio)]), "panelNombre") << "a leading space is not taken";
    EXPECT_EQ(panel(t[static_cast<size_t>(aceptado)]), "panelOpciones");
    EXPECT_EQ(panel(t.back()), "");
    std::ifstream in(docs_ / "online.json");
    const json o = json::parse(in);
    EXPECT_EQ(o.at("name"), "BO");
    EXPECT_EQ(o.at("secret"), "") << "no secret is made by naming";
}

// By a physical keyboard: typed text, with what a name cannot hold left out and the length
// capped at what the server takes; Enter accepts, Escape leaves the old name.
TEST_F(Opciones, TheNameIsTypedOnTheKeyboardWithinTheServersRule) {
    std::string s = aLaFila(kFilaNombre);
    for (int i = 0; i < 12; ++i)
        s += pulsa(220 + 4 * i, "deleteBack");
    s += "280 text Zo!e_7.\n";
    s += "290 text abcdefghijklmnopqrstuvwxyz\n";
    s += pulsa(300, "enter") + pulsa(330, "back");
    const auto t = juega({"--frames", "360"}, s);
    ASSERT_EQ(t.size(), 360u);
    EXPECT_EQ(panel(t[285]), "panelNombre");
    EXPECT_EQ(panel(t[350]), "");
    std::ifstream in(docs_ / "online.json");
    const json o = json::parse(in);
    EXPECT_EQ(o.at("name"), "Zoe_7.abcdefghijklmnopqr") << "24 characters, no '!'";

    // Opened again and left with Escape: the name stays.
    const auto t2 = juega({"--frames", "300"}, aLaFila(kFilaNombre) + "230 text Other\n" +
                                                   pulsa(240, "back") + pulsa(270, "back"));
    std::ifstream in2(docs_ / "online.json");
    EXPECT_EQ(json::parse(in2).at("name"), "Zoe_7.abcdefghijklmnopqr");
}

} // namespace
