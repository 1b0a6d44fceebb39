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

TEST_F(Opciones, ResettingTheControlsBringsBackTheDefaults) {
    std::ofstream(docs_ / "settings.json") << R"({"keys": {"UP": ["i"]}})";
    // By keyboard only (a scripted pad would stand in for the keyboard from then on): open the
    // options from the main menu, go to the last row, reset, close with A, then press w.
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += pulsa(40 + 10 * i, "down");
    s += pulsa(80, "x");
    for (int i = 0; i < 7; ++i)
        s += pulsa(110 + 8 * i, "down");
    s += pulsa(180, "x") + pulsa(200, "z") + pulsa(240, "w");
    const auto t = juega({"--frames", "260"}, s);
    ASSERT_EQ(t.size(), 260u);
    EXPECT_EQ(panel(t[190]), "panelOpciones");
    EXPECT_EQ(t[241].at("joy").at("down"), "0000100000000") << "w presses UP again";
    EXPECT_TRUE(ajustes().at("keys").empty());
}

} // namespace
