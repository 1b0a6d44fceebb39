// End to end: the game binary (BOLIMO_BINARY) in headless mode with a script and a trace.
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

// One finished run of the game. codigo keeps -1 unless the process exits normally, so a test that
// expects 0 or 1 also fails when the game dies abnormally.
struct Ejecucion {
    int codigo = -1;
    std::string traza;  // the trace file's bytes
    std::string salida; // stdout and stderr
    // Parses each trace line as its own JSON document. A malformed line makes json::parse throw,
    // which fails the test that asked for it.
    std::vector<json> lineas() const {
        std::vector<json> v;
        std::istringstream in(traza);
        for (std::string l; std::getline(in, l);)
            v.push_back(json::parse(l));
        return v;
    }
};

// Binary mode keeps the bytes untouched for the trace comparison. A file that was never written
// reads as an empty string, so callers check for content themselves.
std::string leeTodo(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Juego : public ::testing::Test {
  protected:
    void SetUp() override {
        // BOLIMO_BINARY names the game; a build tree also has it beside the tests folder.
        if (const char* b = std::getenv("BOLIMO_BINARY"))
            binario_ = b;
        else
            binario_ = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
        // A fatal failure in SetUp skips the test body, so no test tries to launch a missing
        // binary.
        ASSERT_TRUE(fs::exists(binario_))
            << "set BOLIMO_BINARY to the game binary (not found: " << binario_ << ")";
        dir_ = bolimo::test::carpetaTemporal("e2e");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game with a fresh documents folder; `script` lines are written to a file.
    Ejecucion juega(const std::vector<std::string>& args, const std::string& script = {}) {
        // The counter lasts for the whole process, so two runs within one test get separate
        // folders and files, and the second cannot pick up what the first one saved.
        static int n = 0;
        const std::string id = std::to_string(n++);
        const fs::path docs = dir_ / ("docs" + id), traza = dir_ / ("trace" + id + ".jsonl"),
                       sal = dir_ / ("out" + id + ".txt"), scr = dir_ / ("script" + id + ".txt");
        std::string cmd = "'" + binario_ + "' --headless --data-dir '" + docs.string() + "' --trace '" +
                          traza.string() + "' --level-dir '" + std::string(BOLIMO_TEST_LEVELS_DIR) + "'";
        if (!script.empty()) {
            // The temporary stream is closed at the end of this statement, so the script is
            // complete on disk before the game starts.
            std::ofstream(scr) << script;
            cmd += " --script '" + scr.string() + "'";
        }
        for (const auto& a : args)
            cmd += " '" + a + "'";
        // The order matters: stdout goes to the file first, then stderr follows it there.
        cmd += " > '" + sal.string() + "' 2>&1";
        Ejecucion e;
        const int st = std::system(cmd.c_str());
        // system() waits for the game and returns a wait status, not the exit code, so it has to
        // be unpacked before comparing it with 0 or 1.
        e.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        e.traza = leeTodo(traza);
        e.salida = leeTodo(sal);
        return e;
    }

    std::string binario_;
    fs::path dir_;
};

// Jumps, a slide, strikes and a charge on the long level.
const char* kScript = R"(# frame event args
215 key down space
218 key up space
260 key down space
275 key up space
277 key down space
279 key up space
330 key down down
360 key up down
400 key down x
402 key up x
450 key down z
452 key up z
520 pad 1000100000000
524 pad 0000000000000
600 touch began 1 700 500
603 touch ended 1 700 500
)";

} // namespace

TEST_F(Juego, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    const std::vector<std::string> args = {"--test-build", "--level", "long", "--frames",
                                           "900",          "--seed",  "11"};
    const Ejecucion a = juega(args, kScript), b = juega(args, kScript);
    ASSERT_EQ(a.codigo, 0) << a.salida.substr(0, 2000);
    ASSERT_EQ(b.codigo, 0);
    // Two empty traces would also compare equal, so this has to hold before the comparison means
    // anything.
    ASSERT_FALSE(a.traza.empty());
    EXPECT_EQ(a.lineas().size(), 900u);
    // Compared as a bool so that a failure prints one sentence and not two traces of 900 lines.
    EXPECT_TRUE(a.traza == b.traza) << "the two traces differ";
    // The seed matters: another one draws another level track.
    const Ejecucion c =
        juega({"--test-build", "--level", "long", "--frames", "400", "--seed", "12"}, kScript);
    ASSERT_EQ(c.codigo, 0);
    // The second seed ran 400 frames against 900, so only the same length of the first trace is
    // compared; otherwise the lengths alone would make them differ.
    EXPECT_NE(a.traza.substr(0, c.traza.size()), c.traza);
}

TEST_F(Juego, TraceCarriesTheRunnerFieldsAndTheCountdown) {
    const Ejecucion e = juega({"--test-build", "--level", "flat", "--frames", "260"});
    ASSERT_EQ(e.codigo, 0) << e.salida.substr(0, 2000);
    const auto ls = e.lineas();
    ASSERT_EQ(ls.size(), 260u);
    for (const char* k : {"estado", "pausa", "pj", "m", "zoom", "scroll", "objs", "msg", "joy"})
        EXPECT_TRUE(ls[0].contains(k)) << k;
    EXPECT_TRUE(ls[0]["zoom"].is_null()); // no level yet
    const json& l = ls[40];
    EXPECT_EQ(l["scroll"].size(), 6u);
    EXPECT_EQ(l["objs"].size(), 2u);
    for (const char* k : {"puntos", "extras", "muertes", "segundos", "sushi", "trofeo"})
        EXPECT_TRUE(l["m"].contains(k)) << k;
    std::vector<std::pair<int, std::string>> msgs;
    // Stays -1 until the first line in nivelJugando; the test below for a negative value keeps
    // later lines from overwriting that frame.
    int juego = -1;
    for (const auto& j : ls) {
        for (const auto& t : j["msg"])
            msgs.emplace_back(j["f"].get<int>(), t.get<std::string>());
        if (juego < 0 && j["estado"] == "nivelJugando") juego = j["f"].get<int>();
    }
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[0], (std::pair<int, std::string>{120, "3"}));
    EXPECT_EQ(msgs[1], (std::pair<int, std::string>{150, "2"}));
    EXPECT_EQ(msgs[2], (std::pair<int, std::string>{180, "1"}));
    // The fourth message is checked by its frame only, 30 after the "1" like the steps before it,
    // and play must begin on that same frame.
    EXPECT_EQ(msgs[3].first, 210);
    EXPECT_EQ(juego, 210);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the track name open.
    EXPECT_EQ(ls[120]["music"].get<std::string>().rfind("music/music_nivel", 0), 0u);
    EXPECT_TRUE(ls[119]["music"].is_null());
}

TEST_F(Juego, ConsoleBuildReachesTheLevelAfterItsLogo) {
    const Ejecucion e = juega({"--level", "flat", "--frames", "200"});
    ASSERT_EQ(e.codigo, 0) << e.salida.substr(0, 2000);
    const auto ls = e.lineas();
    // Checking both 119 and 120 pins the exact frame on which the intro gives way to the menu.
    EXPECT_EQ(ls[119]["estado"], "intro");
    EXPECT_EQ(ls[120]["estado"], "menu");
    EXPECT_EQ(ls[150]["estado"], "nivelIniciando"); // built 1000 ms after the start
}

TEST_F(Juego, BackKeyAndYesEndTheProgram) {
    // Answer 2 at frame 12 leaves the game running, and the key is released at 20 so that 30 is a
    // new press. Answer 1 at 32 ends it.
    const Ejecucion e =
        juega({"--test-build", "--frames", "300"}, "10 key down back\n12 dialog 2\n20 key up back\n"
                                                   "30 key down back\n32 dialog 1\n");
    EXPECT_EQ(e.codigo, 0) << e.salida.substr(0, 2000);
    const auto ls = e.lineas();
    ASSERT_FALSE(ls.empty());
    // The last traced frame is the one with the answer, far short of the 300 requested, which
    // shows that the dialog ended the run and not the frame limit.
    EXPECT_EQ(ls.back()["f"], 32);
}

TEST_F(Juego, ALevelThatCannotBeReadEndsWithAMessageNamingIt) {
    const Ejecucion e = juega({"--test-build", "--level", "no_such_level", "--frames", "100"});
    // Exactly 1 tells a reported error from an abnormal end, which would give -1.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_NE(e.salida.find("no_such_level"), std::string::npos) << e.salida.substr(0, 2000);
}
