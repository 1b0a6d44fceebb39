// Crash safety of every save: a process saving over and over is killed with SIGKILL at
// many moments; each time, every file on disk is whole (the old version or the new one)
// and the game reads it without setting anything aside.
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/comic.hpp"
#include "shell/config.hpp"
#include "shell/cuentas.hpp"
#include "shell/globals.hpp"
#include "support/carpeta.hpp"
#include "support/matar.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using namespace bolimo;

namespace {

// Shared ground for the kill tests: a temporary folder that outlives each killed process, and a
// log sink that swallows the messages of the many saves.
class Guardados : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        dir = bolimo::test::carpetaTemporal("kill");
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        engine::setLogSink({});
        resetGlobals();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Reads the raw bytes in binary mode. A missing file gives an empty string, which none of the
    // patterns below match, so a lost file fails like a cut one.
    std::string lee(const std::string& nombre) {
        std::ifstream in(dir / nombre, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // No file was set aside as damaged.
    void nadaApartado() {
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    }
    fs::path dir;
};

} // namespace

TEST_F(Guardados, TheSettingsFileIsAlwaysWholeAfterAKill) {
    {
        // The block ends the life of this Files and Config before the killing starts. What remains
        // is the file with its defaults and the session values that load filled in.
        engine::Files files(dir);
        Config c(files);
        c.load(); // writes the defaults
    }
    // Only the count may vary. A cut file, or a mix of two versions that broke the line structure,
    // would not match as a whole.
    const std::regex entero("chica\ntrue\ntrue\n[0-9]+\nfalse\nfalse\nfalse\n");
    bolimo::test::mataDuranteGuardados(
        60, 15,
        [&](long i) {
            // Static, so the objects are built on the first call and later calls go straight to
            // saving. This Config never loads: it writes the session values left by the load
            // above.
            static engine::Files files(dir);
            static Config c(files);
            // The remainder keeps the long counter within the range of int.
            sesion().PARTIDAS = static_cast<int>(i % 100000);
            c.save();
        },
        [&](int k) {
            const std::string s = lee("config.txt");
            ASSERT_TRUE(std::regex_match(s, entero)) << "kill " << k << ": \"" << s << "\"";
            engine::Files files(dir);
            Config c(files);
            bolimo::test::Registro log;
            c.load();
            // Exactly one such line shows that load took the file as it was, where the defaults
            // alone would not prove it.
            EXPECT_EQ(log.cuenta("config: loaded"), 1) << "kill " << k;
        });
}

TEST_F(Guardados, TheStoreFilesAreAlwaysWholeAfterAKill) {
    Cuentas cuentas;
    // Comic reads the run's figures through this pointer, so it must be set before the saves. It
    // is cleared at the end because it points to a local.
    sesion().CUENTAS = &cuentas;
    engine::Files files(dir);
    int pagina = 0, idNivel = 0;
    {
        Comic comic(false, files);
        comic.cargaGlobales();
        // Stops at the first page that has a level. Pages 1 to 4 have none, so this finds page 5
        // with level 1.
        for (int n = 1; n <= comic.numPaginas() && !pagina; ++n)
            if (comic.pagina[static_cast<size_t>(n)].nivel > 0) pagina = n;
        ASSERT_GT(pagina, 0);
        idNivel = comic.pagina[static_cast<size_t>(pagina)].nivel;
        comic.cargaNivel(comic.pagina[static_cast<size_t>(pagina)]);
    }
    const std::string nivel = Comic::fichero(idNivel);
    // The file must be there before the first kill, or the checks could not tell a lost file from
    // one not yet created.
    ASSERT_TRUE(fs::exists(dir / nivel));
    bolimo::test::mataDuranteGuardados(
        60, 25,
        [&](long i) {
            // A run after a run: the level's bests and the lifetime totals, both rewritten.
            static Comic comic(false, files);
            // The initialiser of a static runs once, so globals and level are loaded on the first
            // call only, ahead of the first guardaNivel.
            static bool cargado = [&] {
                comic.cargaGlobales();
                comic.cargaNivel(comic.pagina[static_cast<size_t>(pagina)]);
                return true;
            }();
            (void)cargado;
            // The four figures change with different periods, so successive versions of the files
            // differ: i = 1005 gives 105 points, 5 extras, 4 deaths and 45 seconds.
            cuentas.puntos = static_cast<int>(100 + i % 1000);
            cuentas.extras = static_cast<int>(i % 50);
            cuentas.muertes = static_cast<int>(i % 7);
            cuentas.segundos = static_cast<int>(30 + i % 90);
            comic.guardaNivel(comic.pagina[static_cast<size_t>(pagina)]);
            comic.guardaGlobales();
        },
        [&](int k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            // Eight lines. The two that may say nil hold no number until there is a value, and the
            // last may be negative, as in a file that ends in -1.
            const std::regex fichNivel(
                "V1\n(true|false)\n[0-9]+\n[0-9]+\n[0-9]+\n([0-9]+|nil)\n([0-9]+|nil)\n-?[0-9]+\n");
            // Twelve lines: the version mark and eleven numbers, none of them negative.
            const std::regex fichGlobales("V1\n([0-9]+\n){11}");
            ASSERT_TRUE(std::regex_match(lee(nivel), fichNivel)) << lee(nivel);
            ASSERT_TRUE(std::regex_match(lee(Comic::GLOBALES), fichGlobales)) << lee(Comic::GLOBALES);
            // And the store reads them as they are.
            Comic comic(false, files);
            comic.cargaGlobales();
            const ComicPage& p = comic.pagina[static_cast<size_t>(pagina)];
            EXPECT_TRUE(p.jugada.has_value());
            nadaApartado();
        });
    sesion().CUENTAS = nullptr;
}
