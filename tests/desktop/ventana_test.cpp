// The game in a real window (SDL's offscreen window driver): the picture keeps its shape inside
// bars unless the player stretches it, and the window's size is remembered between runs.
#include "support/carpeta.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test launches the built game as a child process through the shell, then judges it by what
// it leaves on disk: a picture of the window and the settings file. SetUp finds the program and
// makes a temporary folder, which TearDown deletes. The data folder inside it is the only state
// passed from one run to the next within a test, so settings have to be written before the run
// meant to read them.
class Ventana : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the variable, the game is looked for one folder above the test program's own:
        // /b/tests/t leads to /b/bolimo.
        if (const char* b = std::getenv("BOLIMO_BINARY"))
            binario_ = b;
        else
            binario_ = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
        ASSERT_TRUE(fs::exists(binario_)) << binario_;
        dir_ = bolimo::test::carpetaTemporal("ventana");
        docs_ = dir_ / "docs";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A windowed run of a few frames that keeps a picture of the window at frame 20.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> juega(const std::vector<std::string>& args) {
        // The counter gives each run its own file name, so a run that writes no picture cannot be
        // mistaken for an earlier one that did.
        static int n = 0;
        const fs::path png = dir_ / ("window" + std::to_string(n++) + ".png");
        // 24 frames take the run past frame 20, where the picture is taken. Paths and arguments
        // sit in single quotes for the shell, so they must not contain one.
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binario_ +
                          "' --windowed --test-build --frames 24 --data-dir '" + docs_.string() +
                          "' --window-shot 20:'" + png.string() + "'";
        for (const auto& a : args)
            cmd += " '" + a + "'";
        cmd += " > '" + (dir_ / "out.txt").string() + "' 2>&1";
        const int st = std::system(cmd.c_str());
        // EXPECT rather than ASSERT, because ASSERT can only return from a void function. The
        // caller therefore still gets a pointer, null if no picture loads, and must check it.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
        return {IMG_Load(png.string().c_str()), SDL_FreeSurface};
    }

    // Gives 0xRRGGBB without alpha, so black is 0 whatever the file's pixel format. Coordinates
    // are not checked against the surface.
    static uint32_t pixel(SDL_Surface* s, int x, int y) {
        const auto* fila = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        uint32_t p = 0;
        std::memcpy(&p, fila + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        uint8_t r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }
    // Share of non-black pixels in the columns [x0, x1).
    static double encendido(SDL_Surface* s, int x0, int x1) {
        int on = 0, all = 0;
        // One row in three is enough for a share: 720 rows give 240 samples per column.
        for (int y = 0; y < s->h; y += 3)
            for (int x = x0; x < x1; ++x, ++all)
                on += pixel(s, x, y) != 0;
        return all ? double(on) / all : 0;
    }

    void ajustes(const std::string& json) {
        fs::create_directories(docs_);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(docs_ / "settings.json") << json;
    }

    std::string binario_;
    fs::path dir_, docs_;
};

TEST_F(Ventana, AWideWindowShowsBarsBesideAnUnstretchedPicture) {
    auto s = juega({"--geometry", "1280x720"});
    ASSERT_TRUE(s) << IMG_GetError();
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);
    // 960x640 scaled by 720/640 is 1080 wide: 100 pixels of bar on each side.
    EXPECT_EQ(encendido(s.get(), 0, 99), 0.0) << "left bar";
    // The picture covers columns 100 to 1179. The ranges stop a pixel or two short of its edges,
    // leaving room for rounding there.
    EXPECT_EQ(encendido(s.get(), 1181, 1280), 0.0) << "right bar";
    EXPECT_GT(encendido(s.get(), 102, 1178), 0.5) << "the picture itself";
}

TEST_F(Ventana, StretchingFillsTheWholeWindow) {
    ajustes(R"({"keepAspect": false})");
    auto s = juega({"--geometry", "1280x720"});
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_GT(encendido(s.get(), 0, 99), 0.5);
    EXPECT_GT(encendido(s.get(), 1181, 1280), 0.5);
}

TEST_F(Ventana, TheWindowSizeIsRememberedAndTheCommandLineWins) {
    auto a = juega({"--geometry", "1024x768"});
    ASSERT_TRUE(a);
    std::ifstream in(docs_ / "settings.json");
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j.at("windowW"), 1024);
    EXPECT_EQ(j.at("windowH"), 768);
    EXPECT_EQ(j.at("fullscreen"), false);
    // With no --geometry, the size can only come from what the first run saved.
    auto b = juega({});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->w, 1024);
    EXPECT_EQ(b->h, 768);
    // A tall window: bars above and below instead.
    auto c = juega({"--geometry", "960x800"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->h, 800);
    // At 960x800 the picture keeps its 640 rows, leaving (800 - 640) / 2 = 80 above it; row 40 is
    // the middle of that bar.
    int arriba = 0;
    for (int x = 0; x < c->w; x += 4)
        arriba += pixel(c.get(), x, 40) != 0;
    EXPECT_EQ(arriba, 0) << "top bar";
}

} // namespace

namespace {

// --geometry: a size a window can take, or one line on stderr and exit status 2.
TEST(Geometria, ABadSizeIsAUsageError) {
    std::string binario;
    if (const char* b = std::getenv("BOLIMO_BINARY"))
        binario = b;
    else
        binario = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
    const fs::path dir = bolimo::test::carpetaTemporal("geometria");
    struct Caso {
        const char* valor;
        int codigo;
    };
    // 160 is accepted and 100 refused, which brackets the lower limit without fixing its exact
    // value.
    for (const Caso c :
         {Caso{"1280x720", 0}, Caso{"160x160", 0}, Caso{"1280x", 2}, Caso{"x720", 2}, Caso{"1280*720", 2},
          Caso{"100x720", 2}, Caso{"1280x99999", 2}, Caso{"-1280x720", 2}, Caso{"12a0x720", 2}}) {
        SCOPED_TRACE(c.valor);
        const fs::path err = dir / "err.txt";
        const std::string cmd = "'" + binario + "' --headless --frames 1 --data-dir '" +
                                (dir / "docs").string() + "' --geometry '" + c.valor + "' > /dev/null 2> '" +
                                err.string() + "'";
        const int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), c.codigo);
        if (c.codigo == 2) {
            std::ifstream in(err);
            std::string primera, resto;
            std::getline(in, primera);
            EXPECT_NE(primera.find("--geometry"), std::string::npos) << primera;
            // After a single line ending in a newline nothing is left to read, so this second
            // getline fails; even an empty extra line would make it succeed.
            EXPECT_FALSE(std::getline(in, resto)) << "one line only, got also: " << resto;
        }
    }
    fs::remove_all(dir);
}

} // namespace
