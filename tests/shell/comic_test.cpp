/*
 * Pins down the page table that Comic builds, the way its locks open, and what unlocking and
 * saving leave on disk. The fixture gives each test reset globals and an empty temporary folder,
 * and a test then builds one or more Comic objects over the same Files. Session values that a test
 * needs, such as OUYA or CUENTAS, are set before the Comic is constructed. Checks look at both the
 * pages in memory and the exact text of the datos files.
 */
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"
#include "support/carpeta.hpp"
#include "support/sin_escribir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using namespace bolimo;

namespace {

// The session keeps a pointer to the member textos, so that member has to stay alive for as long
// as a test uses the session.
class ComicTabla : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        // PATHS.data must be set before this line, which builds the texts path from it. The
        // English table is fixed here because the expected page names, such as "Basic Tutorial",
        // are English.
        textos = Textos::carga(FamiliaTextos::Textos, "en", sesion().PATHS.data / "texts");
        sesion().TEXTOS = &textos;
        dir = bolimo::test::carpetaTemporal("comic");
        files.emplace(dir);
    }
    void TearDown() override {
        resetGlobals();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Textos textos;
    fs::path dir;
    // Optional because Files needs its folder, which exists only once SetUp has run.
    std::optional<engine::Files> files;
};

// One expected row of the page table. pag is the index into comic.pagina, nivel the level id (0
// for a page without a level) and sig the id that follows it; modulo is compared with param.nivel.
struct Fila {
    int pag, nivel, sig;
    const char* img;
    int pos;
    bool lock;
    const char* script;
    int boton;
    const char* modulo;
    const char* trofeo;
    const char* nombre;
};

TEST_F(ComicTabla, PagesAreAsTabledOnAFreshFolder) {
    sesion().OUYA = false;
    Comic comic(false, *files);
    ASSERT_EQ(comic.numPaginas(), 44);
    // One more than the number of pages: slot 0 is not a page, so page numbers index the vector
    // directly.
    ASSERT_EQ(comic.pagina.size(), 45u);
    // A sample taken at the ends and joints of the table. Level ids are not consecutive: the
    // regular ones are ten times the world plus the level, so page 12 holds 16 (level 1.6) and its
    // sig jumps to 21 (level 2.1) on page 13.
    const Fila filas[] = {
        {1, 0, 0, "pagMesaIzq.jpg", Comic::IZQ, false, "_menuMainMenu", 0, "", "", ""},
        {2, 0, 0, "pagPortada.jpg", Comic::DCH, false, "_menuPasaPagina", 0, "", "", ""},
        {3, 0, 0, "pagSelecChica.jpg", Comic::IZQ, false, "_menuSelecPj", B_L1, "", "", ""},
        {4, 0, 0, "pagSelecAfro.jpg", Comic::DCH, false, "_menuSelecPj", B_R1, "", "", ""},
        {5, 1, 2, "pag01.jpg", Comic::IZQ, false, "_menuLoadLevel", B_L1, "NIVEL_00_01", "0",
         "Basic Tutorial"},
        {6, 2, 11, "pag02.jpg", Comic::DCH, true, "_menuLoadLevel", B_R1, "NIVEL_00_02", "0",
         "Advanced Tutorial"},
        {7, 11, 12, "pag11.jpg", Comic::IZQ, true, "_menuLoadLevel", B_L1, "NIVEL_01_01", "-1", "Level 1.1"},
        {12, 16, 21, "pag16.jpg", Comic::DCH, true, "_menuLoadLevel", B_R1, "NIVEL_01_06", "-1", "Level 1.6"},
        {13, 21, 22, "pag21.jpg", Comic::IZQ, true, "_menuLoadLevel", B_L1, "NIVEL_02_01", "-2", "Level 2.1"},
        {21, 33, 34, "pag33.jpg", Comic::IZQ, true, "_menuLoadLevel", B_L1, "NIVEL_03_03", "-3", "Level 3.3"},
        {42, 66, Comic::NIVEL_CREDITOS, "pag66.jpg", Comic::DCH, true, "_menuLoadLevel", B_R1, "NIVEL_06_06",
         "-6", "Level 6.6"},
        {43, Comic::NIVEL_CREDITOS, 0, "pagCreditosIzq.jpg", Comic::IZQ, false, "_menuCreditos", B_L1,
         "NIVEL_creditos", "0", "Credits"},
        {44, Comic::NIVEL_OCULTO, 0, "pagCreditosDch.jpg", Comic::DCH, false, "_menuOculto", B_R1,
         "NIVEL_oculto", "0", "Relics Recovered"},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE("page " + std::to_string(f.pag));
        const ComicPage& p = comic.pagina[static_cast<size_t>(f.pag)];
        EXPECT_EQ(p.nivel, f.nivel);
        EXPECT_EQ(p.sig, f.sig);
        EXPECT_EQ(p.img, f.img);
        EXPECT_EQ(p.pos, f.pos);
        EXPECT_EQ(p.lock, f.lock);
        EXPECT_EQ(p.script, f.script);
        EXPECT_EQ(p.param.boton, f.boton);
        EXPECT_EQ(p.param.nivel, f.modulo);
        EXPECT_EQ(p.trofeo, f.trofeo);
        EXPECT_EQ(p.nombre, f.nombre);
        EXPECT_FALSE(p.jugada.has_value());
    }
    const ComicPage& chica = comic.pagina[3];
    EXPECT_EQ(chica.param.pj, "chica");
    EXPECT_EQ(chica.param.px, 245);
    EXPECT_EQ(chica.param.py, 370);
    EXPECT_EQ(chica.param.tx, 240);
    EXPECT_EQ(chica.param.ty, 90);
    const ComicPage& afro = comic.pagina[4];
    EXPECT_EQ(afro.param.pj, "afro");
    EXPECT_EQ(afro.param.px, 700);
    EXPECT_EQ(afro.param.py, 365);
    EXPECT_EQ(afro.param.tx, 720);
    EXPECT_EQ(afro.param.ty, 90);

    // Opening locks, every level a leaderboard of its own, the sig chain runs through every level.
    std::set<std::string> tablas;
    for (int n = 1; n <= 44; ++n) {
        const ComicPage& p = comic.pagina[static_cast<size_t>(n)];
        EXPECT_EQ(p.lock, n >= 6 && n <= 42) << "page " << n;
        // Pages 1 to 4 have no level and no leaderboard, which leaves 40 pages for the count of
        // distinct tables below.
        if (p.nivel == 0) continue;
        EXPECT_FALSE(p.tablaRecords.empty()) << "page " << n;
        tablas.insert(p.tablaRecords);
        // The chain stops being checked at page 42, whose sig is the credits. Elsewhere the next
        // id must sit on the very next page: page 6 has sig 11, found on page 7.
        if (p.sig != 0 && p.sig != Comic::NIVEL_CREDITOS) {
            ASSERT_NE(comic.paginaDeId(p.sig), nullptr) << "page " << n;
            // paginaDeId returns a pointer into the vector, so subtracting the first element gives
            // the page number.
            EXPECT_EQ(comic.paginaDeId(p.sig) - &comic.pagina[0], n + 1);
        }
    }
    // The set drops repeats, so 40 entries from 40 level pages means no two levels share a table.
    EXPECT_EQ(tablas.size(), 40u);
    // World 4 starts at page 7 + 6 * 3 = 25, so its second level is page 26.
    EXPECT_EQ(comic.paginaDeNivel("NIVEL_04_02"), &comic.pagina[26]);
    EXPECT_EQ(comic.paginaDeNivel("flat"), nullptr);
    EXPECT_TRUE(comic.alcanzada(5));
    EXPECT_FALSE(comic.alcanzada(7));
    // Page 43 has lock false and still counts as not reached, so the lock alone does not answer
    // this question.
    EXPECT_FALSE(comic.alcanzada(43)) << "credits are reached by finishing 6.6";
    EXPECT_FALSE(comic.creditosAbiertos());
    EXPECT_FALSE(comic.ocultoAbierto());
    // Nothing is written just by starting.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ComicTabla, ConsoleBuildUsesItsOwnCoverAndCreditsPictures) {
    sesion().OUYA = true;
    Comic comic(false, *files);
    EXPECT_EQ(comic.pagina[2].img, "pagPortadaOUYA.jpg");
    EXPECT_EQ(comic.pagina[43].img, "pagCreditosIzqOUYA.jpg");
    EXPECT_EQ(comic.pagina[44].img, "pagCreditosDchOUYA.jpg");
    EXPECT_EQ(comic.pagina[5].img, "pag01.jpg");
}

TEST_F(ComicTabla, AllOpenOpensEveryPageAndReadsNoFile) {
    // A stored run for level 1, which is page 5. The page's jugada staying empty below shows that
    // the file was not read.
    ASSERT_TRUE(files->writeWhole("datos1.txt", "V1\nfalse\n4\n100\n2\n0\n30\n0\n"));
    Comic comic(true, *files);
    for (int n = 1; n <= 44; ++n)
        EXPECT_FALSE(comic.pagina[static_cast<size_t>(n)].lock) << n;
    EXPECT_FALSE(comic.pagina[5].jugada.has_value());
    EXPECT_TRUE(comic.alcanzada(43));
}

} // namespace

namespace {

TEST_F(ComicTabla, UnlockingCreatesTheFileOnceAndOnlyForALockedPage) {
    Cuentas c;
    sesion().CUENTAS = &c;
    Comic comic(false, *files);
    // The argument is a level id, not a page number: level 2 is page 6, and its file is
    // datos2.txt.
    EXPECT_TRUE(comic.desbloqueaPagina(2));
    EXPECT_FALSE(comic.pagina[6].lock);
    EXPECT_EQ(files->readAll("datos2.txt"), "V1\nfalse\n0\n0\n0\nnil\nnil\n0\n");
    // A marker text, so that a second write of the file would show.
    ASSERT_TRUE(files->writeWhole("datos2.txt", "changed"));
    EXPECT_FALSE(comic.desbloqueaPagina(2)) << "already open";
    EXPECT_FALSE(comic.desbloqueaPagina(99)) << "no such level";
    EXPECT_EQ(files->readAll("datos2.txt"), "changed");
    EXPECT_FALSE(files->exists("datos99.txt"));

    // A page that cannot be written is still unlocked, and written at the next save.
    auto lleno = std::make_unique<bolimo::test::SinEscribir>("datos11.txt");
    EXPECT_TRUE(comic.desbloqueaPagina(11));
    EXPECT_FALSE(comic.pagina[7].lock);
    EXPECT_TRUE(comic.hayPendientes());
    // Writing has to work again before guardaGlobales, which is the call that writes the pending
    // page.
    lleno.reset();
    comic.guardaGlobales();
    EXPECT_FALSE(comic.hayPendientes());
    EXPECT_EQ(files->readAll("datos11.txt"), "V1\nfalse\n0\n0\n0\nnil\nnil\n-1\n");
}

TEST_F(ComicTabla, TheCreditsOpenWithTheFirstRunOfTheLastLevelAndTheHiddenLevelWithAllRelics) {
    Cuentas c;
    sesion().CUENTAS = &c;
    Comic comic(false, *files);
    ComicPage& ultimo = comic.pagina[42];
    // The last level's sig is the credits id, and it cannot be unlocked before that level has a
    // saved run.
    EXPECT_FALSE(comic.desbloqueaPagina(ultimo.sig));
    comic.cargaNivel(ultimo);
    comic.guardaNivel(ultimo);
    EXPECT_TRUE(comic.creditosAbiertos());
    EXPECT_TRUE(comic.alcanzada(43));
    EXPECT_TRUE(comic.desbloqueaPagina(ultimo.sig)) << "the book searches again after the first run";
    comic.guardaNivel(ultimo);
    EXPECT_FALSE(comic.desbloqueaPagina(ultimo.sig)) << "only the first run opens them";

    EXPECT_FALSE(comic.ocultoAbierto());
    for (int k = 1; k <= 6; ++k) {
        // The first page of each world: k = 3 gives 7 + 12 = 19, level 3.1. One relic per world is
        // saved, and the hidden level must open at the sixth and not earlier.
        ComicPage& p = comic.pagina[static_cast<size_t>(7 + 6 * (k - 1))];
        comic.cargaNivel(p);
        c.trofeo = k;
        comic.guardaNivel(p);
        EXPECT_EQ(comic.ocultoAbierto(), k == 6) << k;
    }
    EXPECT_EQ(c.gtrofeos, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    // Read back by the next start.
    Comic otra(false, *files);
    EXPECT_TRUE(otra.creditosAbiertos());
    EXPECT_TRUE(otra.ocultoAbierto());
}

} // namespace
