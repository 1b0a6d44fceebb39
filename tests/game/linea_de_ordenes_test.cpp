// The command line, the input script and the run's outputs, through the real binary: bad
// numbers are refused with one line, files that are not files never hang or flood the
// game, and an output that cannot be written ends the run with an error.
#include "support/binario.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo::test;

namespace {

// Each test works in its own temporary folder, which holds the scripts, documents folders and
// captured outputs of its runs. The folder goes at the end whether the test passed or not, so
// failure messages carry the run's output with them.
class LineaDeOrdenes : public ::testing::Test {
  protected:
    void SetUp() override { dir = carpetaTemporal("cli"); }
    void TearDown() override {
        // With an error code passed in, a removal that fails is ignored instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A headless run with a fresh documents folder.
    Resultado juega(std::vector<std::string> args, int limite = 120) {
        // The counter is shared with guion(), so names within a test never repeat: a script
        // written first is script0.txt, and the run that reads it uses docs1 and out1.txt.
        const std::string id = std::to_string(n++);
        std::vector<std::string> todo = {"--headless", "--data-dir", (dir / ("docs" + id)).string()};
        todo.insert(todo.end(), args.begin(), args.end());
        return ejecuta(todo, dir / ("out" + id + ".txt"), limite);
    }
    fs::path guion(const std::string& texto) {
        const fs::path p = dir / ("script" + std::to_string(n++) + ".txt");
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // game is started to read it.
        std::ofstream(p) << texto;
        return p;
    }
    fs::path dir;
    int n = 0;
};

// The PNG's width and height from its header.
std::pair<int, int> tamanoPng(const std::string& bytes) {
    // Width and height end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, then 4
    // each. "PNG" starts at offset 1, after a non-text byte. A missing or cut file gives {0, 0},
    // which fails the caller's comparison instead of reading past the end.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        // PNG stores numbers with the highest byte first: 00 00 03 C0 is 3 × 256 + 192 = 960.
        // Without the casts, a signed char C0 would widen to -64 and its sign bits would swamp the
        // other bytes.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be(16), be(20)};
}

} // namespace

// Each bad command line must exit with 2, a code kept apart from the 1 that the tests below expect
// when a script or an output fails.
TEST_F(LineaDeOrdenes, UsageErrorsExitWithTwoAndStartNothing) {
    struct Caso {
        std::vector<std::string> args;
        const char* nombra; // the output names what was wrong
    };
    // The two powers of two are each one past the largest value of their type: unsigned 64 bits
    // for the seed, signed 64 bits for the frames.
    const std::vector<Caso> casos = {
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"}, // 2^64
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames", "9223372036854775808"}, "--frames"}, // 2^63
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--shot", "5"}, "--shot"},
        {{"--shot", "x:a.png"}, "--shot"},
        {{"--shot", "5:"}, "--shot"},
        {{"--shot", "99999999999999999999:a.png"}, "--shot"},
        {{"--relic", "9"}, "--relic"},
        {{"--build", "toaster"}, "--build"},
        {{"--no-such-switch"}, "--no-such-switch"},
    };
    for (const auto& c : casos) {
        std::vector<std::string> args = c.args;
        // The trace file is the witness that a game started. All cases share one path, so a trace
        // left behind by one case fails the later ones too.
        args.insert(args.end(), {"--trace", (dir / "trace.jsonl").string()});
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        const Resultado r = juega(args, 30);
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 2) << r.salida;
        const auto avisos = r.avisos();
        // This has to stop the test, since the next line reads the first element.
        ASSERT_FALSE(avisos.empty());
        EXPECT_NE(avisos[0].find(c.nombra), std::string::npos) << avisos[0];
        EXPECT_FALSE(fs::exists(dir / "trace.jsonl")) << "the game started";
    }
    // The extremes themselves are fine.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--seed", "18446744073709551615", "--frames", "3"}, {"--seed", "0", "--frames", "0"}}) {
        // This seed is 2^64 - 1, one below the refused value. A run of zero frames counts as a
        // success.
        const Resultado r = juega(args, 60);
        EXPECT_EQ(r.codigo, 0) << r.salida;
    }
    // Help is not an error.
    EXPECT_EQ(juega({"--help"}, 30).codigo, 0);
}

TEST_F(LineaDeOrdenes, ABadScriptIsRefusedWithOneLineNamingFileAndLine) {
    struct Caso {
        const char* texto;
        const char* dice;
    };
    // Besides malformed words, these cover numbers that parse but do not fit: 99999999999 is
    // beyond 32 bits, 1e999 overflows a double, and nan is read as a number by the usual parsers
    // yet is no place on a screen. Dialog answers count from 1, so 0 is refused.
    const std::vector<Caso> casos = {
        {"99999999999999999999 quit\n", "frame number"}, // beyond 64 bits
        {"18446744073709551616 quit\n", "frame number"},
        {"-1 quit\n", "frame number"},
        {"1.5 quit\n", "frame number"},
        {"5 dialog 99999999999\n", "dialog"},
        {"5 dialog 0\n", "dialog"},
        {"5 dialog two\n", "dialog"},
        {"5 touch began 99999999999 10 10\n", "touch"},
        {"5 touch began 1 1e999 10\n", "touch"},
        {"5 touch began 1 nan 10\n", "touch"},
        {"5 pad 01\n", "pad"},
        {"5 text\n", "text"},
        {"5 button down triangle\n", "button"},
        {"5 button press south\n", "button"},
        {"5 button down\n", "button"},
        {"5 jump\n", "unknown event"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const fs::path s = guion(std::string("# first line\n1 key down x\n") + c.texto);
        const Resultado r = juega({"--frames", "10", "--script", s.string()}, 60);
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 1);
        const auto avisos = r.avisos();
        ASSERT_EQ(avisos.size(), 1u) << r.salida;
        EXPECT_NE(avisos[0].find(s.string() + ":3:"), std::string::npos) << avisos[0];
        EXPECT_NE(avisos[0].find(c.dice), std::string::npos) << avisos[0];
    }
    // The largest frame there is, and a dialog answer with no dialog open, are fine.
    const fs::path ok = guion("9223372036854775807 quit\n2 dialog 2147483647\n3 text two words\n"
                              "4 button down back\n");
    // The run ends by its five frames, long before the quit at 2^63 - 1. That event comes first in
    // the script, so this also shows that events need not be in frame order.
    EXPECT_EQ(juega({"--frames", "5", "--script", ok.string()}, 60).codigo, 0);
}

TEST_F(LineaDeOrdenes, AScriptOrSettingsFileThatIsNotAFileNeitherHangsNorFloods) {
    // Nobody ever writes to this FIFO, so a plain blocking open for reading would wait forever;
    // /dev/zero is the opposite case, input that never ends.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const std::string& s : {std::string("/dev/zero"), (dir / "fifo").string()}) {
        SCOPED_TRACE(s);
        const Resultado r = juega({"--frames", "10", "--script", s}, 60);
        ASSERT_FALSE(r.colgado);
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.salida.find("not a regular file"), std::string::npos) << r.salida;
        // The peak is in KB, so the limit is 1 GB.
        EXPECT_LT(r.maxRssKb, 1024 * 1024) << "it read the device";
    }
}

TEST_F(LineaDeOrdenes, ScreenshotsAreWrittenAndAFailedOneEndsTheRun) {
    const fs::path a = dir / "a.png", b = dir / "b.png";
    // Eighty frames leave room for both shots, at 10 and 70, in a single run.
    const Resultado r = juega({"--test-build", "--level-dir", BOLIMO_TEST_LEVELS_DIR, "--level", "flat",
                               "--frames", "80", "--shot", "10:" + a.string(), "--shot", "70:" + b.string()});
    ASSERT_TRUE(r.limpio()) << r.salida;
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(tamanoPng(leeFichero(a)), std::make_pair(960, 640));
    EXPECT_EQ(tamanoPng(leeFichero(b)), std::make_pair(960, 640));
    EXPECT_NE(leeFichero(a), leeFichero(b)); // the level is on screen by frame 70

    // The parent folder is deliberately absent: the game must report the path, not create the
    // folder.
    const fs::path sinCarpeta = dir / "no-such-folder" / "c.png";
    const Resultado f = juega({"--frames", "40", "--shot", "5:" + sinCarpeta.string()});
    ASSERT_TRUE(f.limpio()) << f.salida;
    EXPECT_EQ(f.codigo, 1);
    EXPECT_NE(f.salida.find(sinCarpeta.string()), std::string::npos) << f.salida;
}

TEST_F(LineaDeOrdenes, ATraceThatCannotBeWrittenEndsTheRunWithAnError) {
    struct Caso {
        std::string traza;
        const char* frames;
    };
    // /dev/full opens normally and refuses what is written to it, while the last path cannot even
    // be opened. Both kinds of failure must give the same message and exit code.
    const std::vector<Caso> casos = {
        {"/dev/full", "3"},    // fails at the end, when the last lines go out
        {"/dev/full", "3000"}, // fails in the middle of the run
        {(dir / "no-such-folder" / "t.jsonl").string(), "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.traza + " " + c.frames);
        const Resultado r = juega({"--frames", c.frames, "--trace", c.traza});
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.salida.find("cannot write trace file " + c.traza), std::string::npos) << r.salida;
    }
}

TEST_F(LineaDeOrdenes, FrameStatisticsTellEachFrameAndWhatTheGameWasDoing) {
    const fs::path f = dir / "frames.txt";
    const Resultado r = juega({"--level", "NIVEL_00_01", "--frames", "200", "--frame-stats", f.string()});
    ASSERT_TRUE(r.limpio()) << r.salida;
    ASSERT_EQ(r.codigo, 0) << r.salida;
    std::ifstream in(f);
    std::string linea;
    // Goes up by one per data line, so it checks that frames run from 0 without gaps and ends as
    // the number of lines. A file that could not be opened leaves it at 0 and fails the count
    // after the loop.
    int64_t esperado = 0;
    long decodes = 0, uploads = 0;
    int cargando = 0;
    std::string primeroConstruido;
    while (std::getline(in, linea)) {
        if (linea.rfind('#', 0) == 0) continue;
        std::istringstream ss(linea);
        int64_t frame = -1;
        double inicio, pared, cpu, entrada, timers, listeners, dibujo;
        long d = -1, u = -1;
        std::string tag, resto;
        ss >> frame >> inicio >> pared >> cpu >> entrada >> timers >> listeners >> dibujo >> d >> u >> tag;
        ASSERT_FALSE(ss.fail()) << linea;
        // An extraction that still succeeds means a twelfth field, or a tag with a space in it;
        // either would break readers that split on blanks.
        EXPECT_FALSE(ss >> resto) << linea;
        EXPECT_EQ(frame, esperado++) << linea;
        // The steps are parts of the frame; the totals only grow.
        EXPECT_LE(entrada + timers + listeners + dibujo, pared + 0.01) << linea;
        EXPECT_GE(d, decodes) << linea;
        EXPECT_GE(u, uploads) << linea;
        decodes = d;
        uploads = u;
        if (tag == "loading") ++cargando;
        // Takes the first tag after loading has been seen; tags from before it are ignored.
        if (tag != "loading" && cargando > 0 && primeroConstruido.empty()) primeroConstruido = tag;
    }
    EXPECT_EQ(esperado, 200);
    // Pictures are decoded even without a window, so this total must move while the uploads stay
    // at zero.
    EXPECT_GT(decodes, 0);
    EXPECT_EQ(uploads, 0); // headless: no window to upload to
    // The runner waits a second of the game's clock, then the countdown starts from -6.
    EXPECT_EQ(cargando, 30);
    EXPECT_EQ(primeroConstruido, "nivelIniciando/-6");
}

TEST_F(LineaDeOrdenes, FrameStatisticsThatCannotBeWrittenEndTheRunWithAnError) {
    for (const std::string& destino :
         {std::string("/dev/full"), (dir / "no-such-folder" / "f.txt").string()}) {
        // One destination fails on writing and the other on opening, as with the trace.
        SCOPED_TRACE(destino);
        const Resultado r = juega({"--frames", "3", "--frame-stats", destino});
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.salida.find("cannot write frame statistics " + destino), std::string::npos) << r.salida;
    }
}
