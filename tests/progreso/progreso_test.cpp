// Progress through the real game: the page locks of a first start, what finishing, repeating
// and quitting a level write, records, relics, damaged and unwritable files, the reset.
// In this test program the first tutorial and level 1.1 are short fixture levels (the level
// folder of the tests is searched before the shipped one).
#include "support/partida.hpp"
#include "support/sin_escribir.hpp"

#include "engine/files.hpp"
#include "online/analitica.hpp"
#include "panels/panel.hpp"
#include "panels/panel_puntos_fin_nivel.hpp"
#include "panels/panel_puntos_inicio_nivel.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace bolimo;
using namespace bolimo::test;

namespace {

// flat as the first tutorial; pickups without its spikes as level 1.1 (relic at the start).
void escribeNiveles() {
    // The static initialiser runs once per process, so however many tests call this, the two
    // levels are written a single time; the lambda's return value exists just to give the static
    // something to hold.
    static const bool hecho = [] {
        escribeNivel("NIVEL_00_01", Partida::fixture("flat"));
        Json j = Partida::fixture("pickups");
        Json mask = Json::array();
        // Dropping the KIL masks takes away what kills; the loop below drops the matching
        // pinchos00 pictures from both scroll layers, so nothing is drawn where the run now passes
        // unharmed.
        for (const auto& m : j["mask"])
            if (m["tipo"] != "KIL") mask.push_back(m);
        j["mask"] = mask;
        for (const char* capa : {"scroll3", "scroll4"}) {
            Json l = Json::array();
            for (const auto& e : j[capa])
                if (e["nombre"] != "pinchos00") l.push_back(e);
            j[capa] = l;
        }
        escribeNivel("NIVEL_01_01", j);
        return true;
    }();
    (void)hecho;
}

// A progress folder for one game. Declare it before the Partida that uses it: locals are destroyed
// in reverse order, so the game, which may still write at exit, is gone before the folder is
// removed.
struct Docs {
    fs::path dir = carpetaTemporal("docs");
    ~Docs() {
        std::error_code ec;
        // After a failure the folder stays on disk for inspection. HasFailure covers the whole
        // running test, so a failure in an early loop pass also keeps the folders of later passes.
        // The error_code overload keeps the destructor from throwing.
        if (!::testing::Test::HasFailure()) fs::remove_all(dir, ec);
    }
    std::string lee(const std::string& n) const {
        std::ifstream in(dir / n, std::ios::binary);
        // A file that cannot be opened gives a text no store file contains, so an expectation can
        // tell it from an empty file, which reads as "".
        if (!in) return "<missing>";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void escribe(const std::string& n, const std::string& c) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a game started afterwards reads them. An existing file is replaced, not appended to.
        std::ofstream(dir / n, std::ios::binary) << c;
    }
    // The files of the folder (the folder of kept runs and the event log are not the store's).
    std::set<std::string> ficheros() const {
        // Directory iteration has no fixed order; a set lets the tests compare the names whatever
        // order they come in.
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            if (e.is_regular_file() && n != Analitica::FICHERO && n != Analitica::ANTERIOR) s.insert(n);
        }
        return s;
    }
};

// The shipped start (logos, progress files read) on `docs`, then `nivel` as --level.
std::unique_ptr<Partida> arranca(const Docs& docs, const std::string& nivel,
                                 std::function<void(GameOptions&)> mas = {}) {
    // The fixture levels have to exist before the game is built, since `nivel` may name one of
    // them.
    escribeNiveles();
    auto p = std::make_unique<Partida>(nivel, [&](GameOptions& o) {
        o.testBuild = false;
        o.dataDir = docs.dir.string();
        // The caller's changes come last, so they win over the two settings above.
        if (mas) mas(o);
    });
    // EXPECT and not ASSERT, because ASSERT macros return without a value and this function has
    // one to return. The wait ends as soon as the book's pages exist, or after 400 frames.
    EXPECT_TRUE(p->hasta([] { return sesion().COMIC != nullptr; }, 400));
    return p;
}

// Searches from the highest child index down, so with two results panels in the layer the later
// child is the one returned. Gives null when the layer or the panel does not exist, which lets it
// serve as a wait condition.
PanelPuntosFinNivel* resultados() {
    if (!sesion().CAPA2) return nullptr;
    for (int i = sesion().CAPA2->numChildren() - 1; i >= 0; --i)
        if (auto* r = dynamic_cast<PanelPuntosFinNivel*>(sesion().CAPA2->child(i))) return r;
    return nullptr;
}

// Until the results panel is open and its tally is over.
PanelPuntosFinNivel* hastaResultados(Partida& p) {
    EXPECT_TRUE(p.hasta([] { return resultados() != nullptr; }, 3000));
    PanelPuntosFinNivel* r = resultados();
    if (!r) return nullptr;
    // A fixed wait that covers the opening and the tally; the marks and the OK key are tested
    // after it. The returned panel belongs to the game, so read it before pressing a key that
    // closes it.
    p.frames(110);
    EXPECT_EQ(r->estado, Panel::Estado::Abierto);
    return r;
}

// Builds a level file's eight lines: version, lock, runs, points, extras, deaths, seconds, relic.
// Deaths and seconds are strings because a level without a best holds "nil" there. For example (1,
// 100, 1, "0", "30", "0") gives V1, false, 1, 100, 1, 0, 30, 0, each ended by a newline.
std::string nivelFichero(int jugada, int puntos, int extras, const std::string& muertes,
                         const std::string& segundos, const std::string& trofeo, bool lock = false) {
    return "V1\n" + std::string(lock ? "true" : "false") + "\n" + std::to_string(jugada) + "\n" +
           std::to_string(puntos) + "\n" + std::to_string(extras) + "\n" + muertes + "\n" + segundos + "\n" +
           trofeo + "\n";
}

// Builds the totals file's twelve lines: the version, five sums, then the relic counts, of which
// the tests set just the first. That count is therefore line index 6 when the file is split.
std::string globales(int partidas, int puntos, int extras, int muertes, int segundos, int t1 = 0) {
    std::string s = "V1\n";
    for (int v : {partidas, puntos, extras, muertes, segundos, t1, 0, 0, 0, 0, 0})
        s += std::to_string(v) + "\n";
    return s;
}

// An unlocked level with no run yet: zero runs, points and extras, and nil for the two bests where
// lower is better. In these tests datos1 belongs to pagina[5], datos2 to pagina[6], datos11 to
// pagina[7] and datos12 to pagina[8].
const std::string kNuevo1 = "V1\nfalse\n0\n0\n0\nnil\nnil\n0\n";

struct Jugada {
    int puntos, extras, muertes, segundos;
};
// Copies the counters by value, so the result can still be compared after the level is left or the
// game destroyed. Call it while the run is still there, before the key that leaves it.
Jugada delRun() {
    return {sesion().CUENTAS->puntos, sesion().CUENTAS->extras, sesion().CUENTAS->muertes,
            sesion().CUENTAS->segundos};
}

TEST(Progreso, AFreshFolderOpensTheFirstPagesAndTheCreditsSpreadOnly) {
    Docs d;
    auto p = arranca(d, "");
    // Pages 1 to 5 and 43 to 44 are open, 6 to 42 locked. The loop starts at 1 because pages are
    // numbered from 1; index 0 is not checked.
    for (int n = 1; n <= 44; ++n)
        EXPECT_EQ(sesion().COMIC->pagina[static_cast<size_t>(n)].lock, n >= 6 && n <= 42) << "page " << n;
    EXPECT_EQ(d.lee("datosGlobales.txt"), globales(0, 0, 0, 0, 0));
    // No level file yet: a start writes the settings and the totals, and a level's own file comes
    // later.
    EXPECT_EQ(d.ficheros(), (std::set<std::string>{"config.txt", "datosGlobales.txt"}));
    EXPECT_EQ(sesion().MARCADORES->gpartidas, 0);
}

TEST(Progreso, TheFirstFinishStampsFourRecordsAndSavesTheRunAndTheTotals) {
    Docs d;
    auto p = arranca(d, "NIVEL_00_01");
    ASSERT_TRUE(p->hastaConstruido(300));
    EXPECT_EQ(d.lee("datos1.txt"), kNuevo1) << "the level's file exists once it is played";
    EXPECT_EQ(sesion().CUENTAS->pagina, &sesion().COMIC->pagina[5]);
    PanelPuntosFinNivel* r = hastaResultados(*p);
    ASSERT_NE(r, nullptr);
    const Jugada run = delRun();
    EXPECT_GT(run.puntos, 0);
    // Full opacity and natural size show that the stamping animation has ended, not merely begun.
    for (engine::Text* m : r->marcas) {
        EXPECT_TRUE(m->isVisible);
        EXPECT_DOUBLE_EQ(m->alpha, 1);
        EXPECT_DOUBLE_EQ(m->xScale, 1);
    }
    EXPECT_EQ(r->lineas[0]->text(), sesion().TEXTOS->panelScore + std::to_string(run.puntos));
    EXPECT_EQ(d.lee("datos1.txt"), kNuevo1) << "nothing is saved before OK";
    p->pulsa("x", 2); // O
    ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
    EXPECT_EQ(d.lee("datos1.txt"), nivelFichero(1, run.puntos, run.extras, std::to_string(run.muertes),
                                                std::to_string(run.segundos), "0"));
    // In a fresh folder the totals after one accepted run equal that run's own numbers, with a run
    // count of 1.
    EXPECT_EQ(d.lee("datosGlobales.txt"), globales(1, run.puntos, run.extras, run.muertes, run.segundos));
    EXPECT_EQ(sesion().NIVEL, nullptr);
    // traza() ends the run, so the checks on the live session stand before it. The last traced
    // frame must show no panel.
    EXPECT_EQ(p->traza().back()["panel"], nullptr);
}

TEST(Progreso, ALevelOutsideTheBookStampsEveryRecordAndSavesNothing) {
    // Each key gets a new folder and a new game, so the second pass cannot inherit anything from
    // the first.
    for (const char* tecla : {"x", "y"}) { // OK, repeat
        SCOPED_TRACE(tecla);
        Docs d;
        auto p = arranca(d, "flat");
        PanelPuntosFinNivel* r = hastaResultados(*p);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->pagina, nullptr);
        for (engine::Text* m : r->marcas)
            EXPECT_TRUE(m->isVisible);
        p->pulsa(tecla, 2);
        // A fixed wait rather than a wait for a state, as the two keys need not lead to the same
        // one.
        p->frames(40);
        EXPECT_EQ(d.ficheros(), (std::set<std::string>{"config.txt", "datosGlobales.txt"}));
        EXPECT_EQ(d.lee("datosGlobales.txt"), globales(0, 0, 0, 0, 0));
        EXPECT_EQ(sesion().MARCADORES->gpartidas, 0);
    }
}

TEST(Progreso, AcceptingUnlocksTheNextPageAndCreatesItsFile) {
    Docs d;
    auto p = arranca(d, "NIVEL_00_01");
    if (!sesion().MENU) GTEST_SKIP() << "the book unlocks pages; this build has none";
    ASSERT_NE(hastaResultados(*p), nullptr);
    // Checked with the results still open: finishing the level alone must not unlock the page,
    // accepting does.
    EXPECT_TRUE(sesion().COMIC->pagina[6].lock);
    p->pulsa("x", 2);
    ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
    EXPECT_FALSE(sesion().COMIC->pagina[6].lock);
    EXPECT_EQ(d.lee("datos2.txt"), "V1\nfalse\n0\n0\n0\nnil\nnil\n0\n");
}

// Stored bests against a second, identical run (the game is deterministic).
TEST(Progreso, RecordsAreStrictAndEachBestKeepsItsOwnDirection) {
    // This first game measures what a run on the fixture yields. The inner block destroys it
    // before the cases start their own games, since all of them share the one global session;
    // `run` outlives it as a copy.
    Docs d0;
    Jugada run{};
    {
        auto p = arranca(d0, "NIVEL_00_01");
        ASSERT_NE(hastaResultados(*p), nullptr);
        run = delRun();
    }
    // The third case stores a best time of 1 second and expects it to stand, which requires this
    // run to take longer than that.
    ASSERT_GT(run.segundos, 1);
    const std::string S = std::to_string(run.segundos);
    struct Caso {
        const char* que;
        std::string guardado;
        std::array<bool, 4> records;
        std::string despues;
    };
    // Points and extras are beaten by a higher value, deaths and seconds by a lower one, and a tie
    // beats nothing. In the third case the stored 500 extra points, 1 extra pickup and 1 second
    // all stand, while 0 deaths beat 2, so the new file mixes old and new bests. The run count
    // rises by one with or without a record.
    const Caso casos[] = {
        {"equal bests are no record",
         nivelFichero(1, run.puntos, run.extras, "0", S, "0"),
         {false, false, false, false},
         nivelFichero(2, run.puntos, run.extras, "0", S, "0")},
        {"one point more is a record",
         nivelFichero(1, run.puntos - 1, run.extras, "0", S, "0"),
         {true, false, false, false},
         nivelFichero(2, run.puntos, run.extras, "0", S, "0")},
        {"fewer deaths with a longer time keep the old time",
         nivelFichero(3, run.puntos + 500, run.extras + 1, "2", "1", "0"),
         {false, false, true, false},
         nivelFichero(4, run.puntos + 500, run.extras + 1, "0", "1", "0")},
        {"a file with no bests yet",
         nivelFichero(0, 0, 0, "nil", "nil", "0"),
         {true, true, true, true},
         nivelFichero(1, run.puntos, run.extras, "0", S, "0")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Docs d;
        d.escribe("datos1.txt", c.guardado);
        auto p = arranca(d, "NIVEL_00_01");
        PanelPuntosFinNivel* r = hastaResultados(*p);
        ASSERT_NE(r, nullptr);
        // The order points, extras, deaths, seconds must match that of r->marcas, which the loop
        // below indexes with the same i.
        const std::array<bool, 4> got{r->records.puntos, r->records.extras, r->records.muertes,
                                      r->records.segundos};
        EXPECT_EQ(got, c.records);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(r->marcas[i]->isVisible, c.records[i]) << i;
        p->pulsa("x", 2);
        ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
        EXPECT_EQ(d.lee("datos1.txt"), c.despues);
    }
}

TEST(Progreso, ARelicFoundOnceTurnsItsStateAndCountsOnce) {
    Docs d;
    // Both passes use the same folder, so the second start reads the relic state that the first
    // one saved.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        auto p = arranca(d, "NIVEL_01_01");
        ASSERT_TRUE(p->hastaConstruido(300));
        // -1 means the relic is still to be found, 1 that an earlier run found it.
        EXPECT_EQ(sesion().NIVEL->estado().trofeo, vez == 1 ? -1 : 1)
            << "the runner gets the page's relic state";
        PanelPuntosFinNivel* r = hastaResultados(*p);
        ASSERT_NE(r, nullptr);
        // The panel's value is about this run, not about the page: it is 1 on the pass that picks
        // the relic up and 0 on the next, although the file says found both times.
        EXPECT_EQ(r->trofeo, vez == 1 ? 1 : 0);
        // Stamped in on the first find only: the level no longer hides it afterwards.
        EXPECT_DOUBLE_EQ(r->reliquia->alpha, vez == 1 ? 1 : 0);
        EXPECT_EQ(r->reliquia->frame(), vez == 1 ? 2 : 1);
        p->pulsa("x", 2);
        ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
        // Started while its page is locked: the file keeps the lock.
        const std::string f = d.lee("datos11.txt");
        // The first eight characters are the version and lock lines, the last two the relic line.
        // The lines between hold the run's numbers, which this test leaves unchecked.
        EXPECT_EQ(f.substr(0, 8), "V1\ntrue\n");
        EXPECT_EQ(f.substr(f.size() - 2), "1\n") << f;
        EXPECT_EQ(sesion().MARCADORES->gtrofeos[0], 1);
        EXPECT_EQ(d.lee("datosGlobales.txt").substr(0, 3), "V1\n");
    }
    // Read after the loop, when both games have been destroyed. Index 1 is the run count, so 2
    // runs stand beside 1 relic.
    std::istringstream g(d.lee("datosGlobales.txt"));
    std::vector<std::string> l;
    for (std::string s; std::getline(g, s);)
        l.push_back(s);
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[1], "2");
    EXPECT_EQ(l[6], "1") << "relic 1 counted once";

    // An explicit --relic wins over the page's state.
    auto p = arranca(d, "NIVEL_01_01", [](GameOptions& o) { o.relic = -1; });
    // The file now says found, so a -1 here can come from the option alone.
    ASSERT_TRUE(p->hastaConstruido(300));
    EXPECT_EQ(sesion().NIVEL->estado().trofeo, -1);
}

TEST(Progreso, RepeatAndQuitCountTheRunWithoutItsPointsAndLeaveTheLevelFileAlone) {
    for (const bool desdePausa : {false, true}) {
        SCOPED_TRACE(desdePausa ? "quit from the pause panel" : "repeat from the results panel");
        Docs d;
        auto p = arranca(d, "NIVEL_00_01");
        Jugada run{};
        int64_t fPausa = -1;
        if (desdePausa) {
            ASSERT_TRUE(p->juega(30));
            p->pulsa("y", 2); // Y pauses
            ASSERT_TRUE(p->hasta([] { return Panel::abierto() == "panelPausa"; }, 5));
            p->frames(15);
            // The newest frame already traced is one less than the frame counter. It is kept to
            // look up the paused frame once the run has ended.
            fPausa = p->frame() - 1;
            run = delRun();
            p->pulsa("z", 2); // A quits
            ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
            EXPECT_EQ(sesion().NIVEL, nullptr);
        } else {
            ASSERT_NE(hastaResultados(*p), nullptr);
            run = delRun();
            p->pulsa("y", 2); // Y repeats
            ASSERT_TRUE(p->hastaEstado(EstadoJuego::nivelIniciando, 60));
        }
        // With zero seconds the totals check below could not tell time that was added from time
        // that was left out.
        EXPECT_GT(run.segundos, 0);
        // Giving up adds one run with its deaths and seconds, while points and extras stay at 0.
        EXPECT_EQ(d.lee("datosGlobales.txt"), globales(1, 0, 0, run.muertes, run.segundos));
        EXPECT_EQ(d.lee("datos1.txt"), kNuevo1);
        if (desdePausa) {
            const auto& t = p->traza();
            EXPECT_EQ(t[static_cast<size_t>(fPausa)]["panel"], "panelPausa");
            EXPECT_EQ(t[static_cast<size_t>(fPausa)]["musicPaused"], true);
            // Two separate fields: `music` still names the track during the pause, and
            // `musicPaused` says that it is held.
            EXPECT_NE(t[static_cast<size_t>(fPausa)]["music"], nullptr) << "music keeps its meaning";
            EXPECT_EQ(t.back()["musicPaused"], false);
        }
    }
}

TEST(Progreso, AGarbledOrTornFileIsKeptAsideAndTheLevelStartsAfresh) {
    const std::string garbled[] = {
        "",                                    // empty
        "V1\nfa",                              // torn
        "V1\nfalse\n0\n0\n0\nnil\nnil\n",      // seven lines
        "V1\nfalse\nuno\n0\n0\nnil\nnil\n0\n", // runs not a number
        "V1\nfalse\n1\n0\n0\nnull\n3\n0\n",    // deaths neither a number nor nil
        "V1\nfalse\n1\n0\n0\n0\n3\n-1x\n",     // relic not a number
    };
    for (const std::string& g : garbled) {
        SCOPED_TRACE(g);
        Docs d;
        d.escribe("datos1.txt", g);
        // With bad-1 already taken, the damaged file must go to the next free number, 2, and the
        // earlier copy must not be overwritten.
        d.escribe("datos1.txt.bad-1", "earlier");
        // Level 1.1's garbled file still unlocks its page.
        d.escribe("datos11.txt", "V1\nfalse\n2\n");
        // Just two lines instead of twelve, so the totals are set aside as well and start again
        // from zero.
        d.escribe("datosGlobales.txt", "V1\n3\n");
        Registro log;
        auto p = arranca(d, "NIVEL_00_01");
        // Waiting for the built level matters: the fresh datos1.txt appears when the level is
        // played.
        ASSERT_TRUE(p->hastaConstruido(300));
        EXPECT_EQ(d.lee("datos1.txt.bad-1"), "earlier");
        EXPECT_EQ(d.lee("datos1.txt.bad-2"), g);
        EXPECT_EQ(d.lee("datos1.txt"), kNuevo1);
        EXPECT_EQ(d.lee("datos11.txt.bad-1"), "V1\nfalse\n2\n");
        EXPECT_FALSE(sesion().COMIC->pagina[7].lock);
        // The lock line was readable and is honoured, but the run count of 2 is not taken over
        // from a file cut short.
        EXPECT_FALSE(sesion().COMIC->pagina[7].jugada.has_value());
        EXPECT_EQ(d.lee("datosGlobales.txt.bad-1"), "V1\n3\n");
        EXPECT_EQ(d.lee("datosGlobales.txt"), globales(0, 0, 0, 0, 0));
        EXPECT_EQ(log.cuenta("kept aside as datos1.txt.bad-2"), 1);
    }
}

TEST(Progreso, AFileThatCannotBeWrittenStaysInMemoryAndIsWrittenAtTheNextChance) {
    Docs d;
    // Every save of datos1.txt fails, as on a full disk.
    d.escribe("datos1.txt", kNuevo1);
    // Saves of this one file fail for as long as the object lives. Holding it by unique_ptr lets
    // the test lift the block midway, while the game is still running.
    auto lleno = std::make_unique<SinEscribir>("datos1.txt");
    Registro log;
    auto p = arranca(d, "NIVEL_00_01");
    ASSERT_NE(hastaResultados(*p), nullptr);
    const Jugada run = delRun();
    p->pulsa("x", 2);
    ASSERT_TRUE(p->hastaEstado(EstadoJuego::menu, 60));
    EXPECT_EQ(d.lee("datos1.txt"), kNuevo1) << "the old file stays";
    EXPECT_EQ(log.cuenta("saved datos1.txt"), 0);
    // The run is counted in memory although the disk refused it, and the book remembers that a
    // save is still owed.
    EXPECT_EQ(sesion().COMIC->pagina[5].jugada, "1");
    EXPECT_TRUE(sesion().COMIC->hayPendientes());
    // Opening the level again keeps what memory holds, not the older file.
    sesion().COMIC->cargaNivel(sesion().COMIC->pagina[5]);
    // Reading the old file back would give "0" and lose the run.
    EXPECT_EQ(sesion().COMIC->pagina[5].jugada, "1");
    // Each file is saved on its own: the failure of the level's file does not hold back the
    // totals.
    EXPECT_EQ(d.lee("datosGlobales.txt"), globales(1, run.puntos, run.extras, run.muertes, run.segundos));
    // Once it can be written: at exit.
    lleno.reset();
    // Ending the run is the next chance to save, so the block has to be lifted before this call.
    p->traza();
    EXPECT_EQ(d.lee("datos1.txt"), nivelFichero(1, run.puntos, run.extras, std::to_string(run.muertes),
                                                std::to_string(run.segundos), "0"));
}

TEST(Progreso, TheResetLeavesNoProgressButWhatWasKeptAside) {
    Docs d;
    d.escribe("datos1.txt", nivelFichero(2, 100, 1, "0", "30", "0"));
    d.escribe("datos11.txt", nivelFichero(1, 100, 1, "0", "30", "1"));
    d.escribe("datos12.txt", nivelFichero(0, 0, 0, "nil", "nil", "-1"));
    d.escribe("datosGlobales.txt", globales(5, 500, 3, 2, 90, 1));
    d.escribe("datos13.txt.bad-1", "kept");
    auto p = arranca(d, "");
    // Shows that the stored progress was really loaded; otherwise the checks after the reset would
    // pass on a game that had read nothing.
    EXPECT_FALSE(sesion().COMIC->pagina[8].lock);
    EXPECT_EQ(sesion().MARCADORES->gpartidas, 5);
    sesion().COMIC->borraTodo();
    // The level files are deleted, while the totals file is rewritten with zeros. A set-aside file
    // is not progress and stays.
    EXPECT_EQ(d.ficheros(), (std::set<std::string>{"config.txt", "datosGlobales.txt", "datos13.txt.bad-1"}));
    EXPECT_EQ(d.lee("datosGlobales.txt"), globales(0, 0, 0, 0, 0));
    EXPECT_EQ(sesion().MARCADORES->gpartidas, 0);
    EXPECT_EQ(sesion().MARCADORES->gtrofeos[0], 0);
    for (int n = 1; n <= 44; ++n) {
        // Memory must match a fresh start at once, without a restart: the same locked range and no
        // run on any page.
        const ComicPage& pg = sesion().COMIC->pagina[static_cast<size_t>(n)];
        EXPECT_EQ(pg.lock, n >= 6 && n <= 42) << n;
        EXPECT_FALSE(pg.jugada.has_value()) << n;
    }
    EXPECT_EQ(sesion().COMIC->pagina[7].trofeo, "-1") << "a found relic can be found again";
}

// A save killed at its worst moment (the new file complete, not yet renamed) leaves the old
// file whole, and the next start reads it.
TEST(ProgresoDeathTest, AKillDuringASaveLeavesTheOldFileWhole) {
    Docs d;
    const std::string viejo = globales(4, 40, 1, 2, 20);
    d.escribe("datosGlobales.txt", viejo);
    d.escribe("datos1.txt", nivelFichero(1, 10, 0, "3", "20", "0"));
    // EXPECT_EXIT runs this in a child process. The kill and the changed globals stay there, but
    // its file writes land in the shared folder, where the parent can check them.
    auto guarda = [&] {
        resetGlobals();
        engine::Files f(d.dir);
        Cuentas c;
        // Points the session at a local, which is fine here because the process is killed before
        // the lambda returns.
        sesion().CUENTAS = &c;
        Comic comic(false, f);
        comic.cargaGlobales();
        // Values that differ from the stored totals, so a save that did get through would show in
        // the file.
        c.puntos = 99;
        c.segundos = 5;
        // Set after loading, right before the saves. The process dies at the first rename either
        // call reaches, so both files must still hold their old text.
        engine::Files::setBeforeRenameHookForTests([] { std::raise(SIGKILL); });
        comic.guardaNivel(comic.pagina[5]);
        comic.guardaGlobales();
    };
    // Passes just when the child dies by this signal; a normal return, which would mean that no
    // rename was reached, fails the test.
    EXPECT_EXIT(guarda(), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(d.lee("datos1.txt"), nivelFichero(1, 10, 0, "3", "20", "0"));
    EXPECT_EQ(d.lee("datosGlobales.txt"), viejo);
    // A new start in the same folder must cope with whatever the killed save left behind and read
    // the old numbers.
    auto p = arranca(d, "");
    EXPECT_EQ(sesion().MARCADORES->gpartidas, 4);
    EXPECT_EQ(sesion().COMIC->pagina[5].jugada, "1");
}

// The book's side of a level, as the panels call it: a spy that records the calls.
struct LibroEspia : Libro {
    // The calls in the order they came, each with its argument as text, so a test compares one
    // whole list. The plain queries and buscaPaginaInicial below are not recorded and cannot upset
    // that comparison.
    std::vector<std::string> llamadas;
    // The page last passed to liberaComic, null until then; tablaPagina hands it back.
    ComicPage* pagina = nullptr;
    void pausa(bool b) override { llamadas.push_back(std::string("pausa ") + (b ? "1" : "0")); }
    void cargaAcciones() override { llamadas.emplace_back("cargaAcciones"); }
    void liberaAcciones() override { llamadas.emplace_back("liberaAcciones"); }
    void liberaComic(ComicPage& p) override {
        pagina = &p;
        llamadas.push_back("liberaComic " + std::to_string(p.nivel));
    }
    void recargaComic(bool b) override { llamadas.push_back(std::string("recargaComic ") + (b ? "1" : "0")); }
    void pasaMenu(int n) override { llamadas.push_back("pasaMenu " + std::to_string(n)); }
    void pasaMenu2(int n) override { llamadas.push_back("pasaMenu2 " + std::to_string(n)); }
    void buscaPaginaInicial() override {}
    ComicPage* tablaPagina() override { return pagina; }
    bool psLiberada() const override { return true; }
    // The same page index that the tests open, pagina[5].
    int paginaActual() const override { return 5; }
};

// Points MENU at the spy for one game, and back.
// The game's own book lets go of its spread first, so its page actions (the main menu reads
// the same keys) stay out of the way and only the spy answers the panels.
struct ConEspia {
    LibroEspia libro;
    ComicPage fuera;
    // Member initialisers run before the constructor body, so this holds the game's own book and
    // not the spy.
    Libro* antes = sesion().MENU;
    ConEspia() {
        // Done before MENU is switched, so this release goes to the real book and does not appear
        // in the spy's list.
        if (antes) antes->liberaComic(fuera);
        sesion().MENU = &libro;
    }
    // Declare a ConEspia after its Partida: it is then destroyed first, and the game shuts down
    // with its own book back in MENU instead of a pointer to a dead spy.
    ~ConEspia() { sesion().MENU = antes; }
};

TEST(ProgresoLibro, TheBookIsReleasedForTheLevelAndRebuiltWithTheUnlockOnlyAfterOK) {
    struct Caso {
        const char* que;
        std::function<void(Partida&)> sale;
        std::vector<std::string> llamadas;
    };
    // Every list starts with "pausa 1" from opening the start panel. Entering the level adds the
    // release, and leaving it adds the rebuild, with 1 when the run was accepted and 0 when it was
    // quit. Turning back on the start panel releases nothing, so the book just gets its actions
    // back and is unpaused.
    const Caso casos[] = {
        {"OK on the results",
         [](Partida& p) {
             // An ASSERT inside a lambda leaves just the lambda; the comparison of the calls below
             // still runs.
             ASSERT_NE(hastaResultados(p), nullptr);
             EXPECT_EQ(resultados()->pagina, &sesion().COMIC->pagina[5]);
             p.pulsa("x", 2);
         },
         {"pausa 1", "liberaComic 1", "recargaComic 1"}},
        {"quit from the pause panel",
         [](Partida& p) {
             ASSERT_TRUE(p.juega(10));
             p.pulsa("y", 2);
             p.frames(15);
             p.pulsa("z", 2);
         },
         {"pausa 1", "liberaComic 1", "recargaComic 0"}},
        {"back to the book from the start panel",
         [](Partida& p) { p.pulsa("z", 2); },
         {"pausa 1", "cargaAcciones", "pausa 0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        escribeNiveles();
        Partida p("");
        ConEspia espia;
        // Opened directly and after the spy is in place, so the panel's first call to the book is
        // recorded too.
        PanelPuntosInicioNivel::create(sesion().COMIC->pagina[5]);
        p.frames(10);
        // X starts the level from the start panel. The third case skips it, because its own key
        // has to reach the panel while that is still open.
        if (std::string(c.que) != "back to the book from the start panel") p.pulsa("x", 2);
        c.sale(p);
        // Gives the closing panel time to finish, since the rebuild and the change to the menu
        // state are checked straight after.
        p.frames(40);
        EXPECT_EQ(espia.libro.llamadas, c.llamadas);
        EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
    }
}

TEST(ProgresoLibro, ALevelOutsideTheBookRebuildsItWithoutAnUnlock) {
    Partida p("flat");
    ConEspia espia;
    ASSERT_NE(hastaResultados(p), nullptr);
    p.pulsa("x", 2);
    p.frames(40);
    // The level was started without the start panel, so there is no pause and no release to
    // record. With no page behind the run there is nothing to unlock, hence the 0 even though OK
    // was pressed.
    EXPECT_EQ(espia.libro.llamadas, (std::vector<std::string>{"recargaComic 0"}));
}

} // namespace
