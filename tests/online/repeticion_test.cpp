// Replays: the stored form, the recorder at the game's two input places, and playing a run
// again from a fresh start in the same process.
#include "support/binario.hpp"
#include "support/corridas.hpp"
#include "support/registro.hpp"

#include "app/verificacion.hpp"
#include "engine/texture.hpp"
#include "hud/joystick.hpp"
#include "online/grabadora.hpp"
#include "online/repeticion.hpp"
#include "shell/globals.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;

namespace {

// The tests below start from this replay and spoil one thing at a time, so it has to pass each
// check of decodifica. They rely on its layout: eventos[1] is the touch and fantasma has three
// steps. Event frames run 0, 900, 1800, the last equal to frames, so an event on the closing frame
// is still valid.
Repeticion ejemplo() {
    Repeticion r;
    // The top bit is set, so a seed narrowed to 32 bits on the way would not compare equal.
    r.semilla = 0xfedcba9876543210ULL;
    r.build = "tablet";
    r.personaje = "afro";
    r.nivel = "NIVEL_03_02";
    r.trofeo = -4;
    r.huella = "0123456789abcdef";
    r.ang = 1234.5;
    r.frames = 1800;
    r.puntos = 98765;
    EventoRepeticion pad;
    pad.tipo = EventoRepeticion::Tipo::Pad;
    pad.frame = 0;
    pad.pad = "1000000000001";
    r.eventos.push_back(pad);
    EventoRepeticion toque;
    toque.tipo = EventoRepeticion::Tipo::Toque;
    toque.frame = 900;
    toque.fase = 1;
    toque.id = 3;
    toque.x = 123.456789;
    toque.y = -0.25;
    r.eventos.push_back(toque);
    // push_back copied pad, so reusing it here leaves the first event at frame 0.
    pad.frame = 1800;
    pad.pad = "0000000000000";
    r.eventos.push_back(pad);
    // Positions are multiples of 1/8, the step a track is stored in: 120.125 is 961/8 and -12.875
    // is -103/8. They come back unchanged, where 0.1 would be rounded and fail the equality test.
    r.fantasma = {{100.5, 477, 3}, {120.125, -12.875, 4}, {119, 470, 30}};
    return r;
}

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string leeTodo(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(Repeticion, StoredFormReadsBackExactly) {
    const Repeticion r = ejemplo();
    std::string error;
    const auto leida = decodifica(codifica(r), error);
    ASSERT_TRUE(leida) << error;
    EXPECT_EQ(*leida, r);
    EXPECT_LT(codifica(r).size(), 160u) << "a few events take a few bytes";
}

// Each n gives two bad copies: the first n bytes alone, starting with none at all, and the full
// length with byte n altered. The intact string is never tried, as n stops short of b.size().
TEST(Repeticion, EveryCutAndEveryDamagedByteIsRefused) {
    const std::string b = codifica(ejemplo());
    std::string error;
    for (size_t n = 0; n < b.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(decodifica(std::string_view(b).substr(0, n), error));
        std::string d = b;
        // Flipping one bit changes the byte whatever its value; writing a fixed character could
        // leave it as it was.
        d[n] = static_cast<char>(d[n] ^ 0x20);
        EXPECT_FALSE(decodifica(d, error));
        // Only the altered copy must give this message; for a cut, being refused is enough.
        EXPECT_NE(error.find("not a sound replay"), std::string::npos) << error;
    }
}

TEST(Repeticion, OutOfBoundsContentIsRefusedWithItsReason) {
    // Each of these writes fine but must not read back.
    struct Caso {
        const char* que;
        std::function<void(Repeticion&)> cambia;
        // A fragment to find in the error, not the whole message.
        const char* razon;
    };
    // The change is made to the struct before encoding, so the bytes themselves are sound and the
    // refusal has to come from the check on that content. Each case aims at one limit: 100 frames
    // leaves the touch at 900 outside the run, while the three ghost steps still fit; the ghost
    // case makes 1802 steps for 1800 frames.
    const std::vector<Caso> casos = {
        {"unknown build", [](Repeticion& r) { r.build = "arcade"; }, "unknown build"},
        {"no level", [](Repeticion& r) { r.nivel.clear(); }, "no level name"},
        {"long text", [](Repeticion& r) { r.personaje.assign(65, 'a'); }, "too long"},
        {"control character", [](Repeticion& r) { r.nivel = "NIVEL\n01"; }, "not printable"},
        {"relic", [](Repeticion& r) { r.trofeo = 7; }, "relic is out of range"},
        {"length", [](Repeticion& r) { r.frames = Repeticion::MAX_FRAMES + 1; }, "length is out of range"},
        {"event after the end", [](Repeticion& r) { r.frames = 100; }, "after the run's end"},
        {"touch phase", [](Repeticion& r) { r.eventos[1].fase = 9; }, "unknown touch phase"},
        {"touch far away", [](Repeticion& r) { r.eventos[1].x = 1e9; }, "far off the screen"},
        {"not a number", [](Repeticion& r) { r.eventos[1].y = std::nan(""); }, "not a finite number"},
        {"ghost too long", [](Repeticion& r) { r.fantasma.resize(static_cast<size_t>(r.frames) + 2); },
         "longer than the run"},
        {"ghost far away", [](Repeticion& r) { r.fantasma[1].y = 1e12; }, "leaves the level"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh copy per case, so one change never hides behind an earlier one.
        Repeticion r = ejemplo();
        c.cambia(r);
        std::string error;
        EXPECT_FALSE(decodifica(codifica(r), error));
        EXPECT_NE(error.find(c.razon), std::string::npos) << error;
    }
    std::string error;
    // These bytes are no replay either, yet the reason must be the size: the length is tested
    // before the content is read.
    EXPECT_FALSE(decodifica(std::string(Repeticion::MAX_BYTES + 1, 'B'), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(Repeticion, ARunPlaysAgainToTheSameScoreInTheSameProcess) {
    // Jumps and strikes along the flat level: a run with input in it.
    const auto r = grabaCorrida(
        "flat", {{60, "up", 8}, {110, "x"}, {150, "up", 3}, {160, "up", 3}, {220, "up"}, {250, "x"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nivel, "flat");
    EXPECT_FALSE(r->eventos.empty());
    EXPECT_GT(r->puntos, 0);
    // All the replays below share this folder, so what one leaves in it is there for the next.
    const fs::path docs = carpetaTemporal("verifica");
    // Twice, and once more after another game: nothing of a game leaks into the next.
    for (int i = 0; i < 2; ++i) {
        const Veredicto v = juegaRepeticion(*r, docs);
        // The score and length are compared only for a run that reached its end.
        ASSERT_TRUE(v.terminada) << v.error;
        EXPECT_EQ(v.puntos, r->puntos);
        EXPECT_EQ(v.frames, r->frames);
        // What the replay's game set up outside it is gone with it.
        EXPECT_EQ(repeticiones::actual(), nullptr);
        EXPECT_EQ(lectorJoystick(), nullptr);
    }
    const auto otra = grabaCorrida("flat", {{40, "down", 30}});
    ASSERT_TRUE(otra);
    const Veredicto v = juegaRepeticion(*r, docs);
    EXPECT_TRUE(v.terminada) << v.error;
    EXPECT_EQ(v.puntos, r->puntos);
    // A changed input is another run: the claim no longer holds.
    Repeticion cambiada = *r;
    // Drops the second half of the events: of 12, the first 6 stay. With a single event size / 2
    // is 0 and it goes too, so the input always changes, given that the list was checked not to be
    // empty.
    cambiada.eventos.erase(cambiada.eventos.begin() + static_cast<long>(cambiada.eventos.size() / 2),
                           cambiada.eventos.end());
    const Veredicto w = juegaRepeticion(cambiada, docs);
    // The shortened run may still finish, or match one figure by chance; only all three together
    // would confirm the claim.
    EXPECT_FALSE(w.terminada && w.puntos == r->puntos && w.frames == r->frames);
    // The config file shows that the replayed game did write into docs, which gives the missing
    // best run on the next line its meaning.
    EXPECT_TRUE(fs::exists(docs / "config.txt"));
    EXPECT_FALSE(fs::exists(repeticiones::rutaMejorRun(docs, "flat"))) << "a played replay keeps nothing";
    fs::remove_all(docs);
}

TEST(Repeticion, AShippedLevelsRunPlaysAgainInOneProcessAsTheGameRecordedIt) {
    // The level tool's reference run, played by the game binary with the real pictures, then
    // one game after another here, as a verifier does with what it keeps between games.
    const fs::path dir = carpetaTemporal("verifica-nivel");
    const std::string nivel = "NIVEL_01_01";
    const fs::path fuente = fs::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();
    // The quotes keep paths with spaces in one piece. Only standard output is dropped, so the
    // tool's errors still show in the test's log.
    const std::string herramienta = "python3 '" + (fuente / "tools/levels/niveles.py").string() +
                                    "' --check " + nivel + " --guiones '" + (dir / "scripts").string() +
                                    "' > /dev/null";
    ASSERT_EQ(std::system(herramienta.c_str()), 0) << "the level tool could not write the reference run";
    const Resultado juego =
        ejecuta({"--headless", "--level", nivel, "--frames", "2000", "--script",
                 (dir / "scripts" / (nivel + ".script")).string(), "--data-dir", (dir / "docs").string()},
                dir / "salida.txt");
    ASSERT_TRUE(juego.limpio() && juego.codigo == 0) << juego.salida;
    std::string error;
    // The game binary keeps its best run under its data folder; that file is the only thing
    // carried over from its process to this one.
    const auto r = repeticiones::leeFichero(repeticiones::rutaMejorRun(dir / "docs", nivel).string(), error);
    ASSERT_TRUE(r) << error;
    ASSERT_FALSE(r->fantasma.empty());
    // The binary found its own paths, but this process must be given them before the first replay.
    // setAssetRoot comes last because it reads the assets path set here.
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.assets = BOLIMO_DEFAULT_ASSET_DIR;
    sesion().PATHS.levelDirs.clear();
    engine::setAssetRoot(sesion().PATHS.assets.string());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const Veredicto v = juegaRepeticion(*r, dir / "verifica");
        ASSERT_TRUE(v.terminada) << v.error;
        EXPECT_EQ(v.puntos, r->puntos);
        EXPECT_EQ(v.frames, r->frames);
        // The track as it is kept (to 1/8 unit): what the server stores as the ghost.
        Repeticion propia = *r;
        // v.fantasma has not been through storage, while r's track was read from a file. Encoding
        // and decoding puts both on the same 1/8 grid; compared directly, 100.55 against a kept
        // 100.5 would count as a difference.
        propia.fantasma = v.fantasma;
        const auto guardada = decodifica(codifica(propia), error);
        ASSERT_TRUE(guardada) << error;
        EXPECT_TRUE(guardada->fantasma == r->fantasma) << "the ninja's track differs from the recorded one";
    }
    fs::remove_all(dir);
}

TEST(Repeticion, AReplayOfAnotherRecordOrVersionIsNotPlayed) {
    auto j = Partida::fixture("flat");
    const std::string nombre = escribeNivel("flat_propio", j);
    const auto r = grabaCorrida(nombre, {});
    ASSERT_TRUE(r);
    // An empty result means the replay can be played; otherwise it holds the reason.
    EXPECT_FALSE(compruebaRepeticion(*r));

    Repeticion otra = *r;
    otra.huella = huellaDe("another record");
    const auto e1 = compruebaRepeticion(otra);
    ASSERT_TRUE(e1);
    EXPECT_NE(e1->find("another record of level flat_propio"), std::string::npos) << *e1;

    // Starts again from the good replay, so the version is the only thing wrong and the
    // fingerprint set above cannot be the cause.
    otra = *r;
    otra.version = "0.9";
    const auto e2 = compruebaRepeticion(otra);
    ASSERT_TRUE(e2);
    EXPECT_NE(e2->find("version 0.9"), std::string::npos) << *e2;

    otra = *r;
    otra.nivel = "NIVEL_99_99";
    ASSERT_TRUE(compruebaRepeticion(otra));
}

TEST(Repeticion, OnlyABetterRunReplacesTheKeptOneAndADamagedFileIsSetAside) {
    const fs::path docs = carpetaTemporal("mejor");
    engine::Files files(docs / CARPETA_REPETICIONES);
    // What repeticiones holds outlives a test in this process, so it is cleared before being
    // pointed at this folder.
    repeticiones::olvida();
    repeticiones::configura(docs);
    Repeticion buena = ejemplo();
    buena.nivel = "flat";
    ASSERT_TRUE(files.writeWhole(ficheroMejorRun("flat"), codifica(buena)));
    ASSERT_TRUE(repeticiones::mejorRun("flat"));
    EXPECT_EQ(repeticiones::mejorRun("flat")->puntos, buena.puntos);

    {
        Registro log;
        // The good run has already been handed out by mejorRun, so the next call must notice the
        // changed file and not answer from memory.
        ASSERT_TRUE(files.writeWhole(ficheroMejorRun("flat"), "BNRP garbage"));
        EXPECT_FALSE(repeticiones::mejorRun("flat"));
        EXPECT_TRUE(log.contiene(ficheroMejorRun("flat"), "set aside"));
        EXPECT_TRUE(fs::exists(docs / CARPETA_REPETICIONES / (ficheroMejorRun("flat") + ".bad")));
        EXPECT_FALSE(fs::exists(repeticiones::rutaMejorRun(docs, "flat")));
        // Reported once: the file is out of the way.
        EXPECT_FALSE(repeticiones::mejorRun("flat"));
        EXPECT_EQ(log.cuenta("set aside"), 1);
    }
    repeticiones::olvida();

    // In the game: the next run is kept where the damaged one was, and a run replaces the
    // kept one only when it scores more.
    ASSERT_TRUE(files.writeWhole(ficheroMejorRun("flat"), "BNRP garbage"));
    // These receive each run's own score, whereas grabaCorrida returns the kept replay, which may
    // be an earlier one.
    int pa = 0, pb = 0;
    const auto a = grabaCorrida("flat", {{220, "up"}, {250, "x"}}, docs, &pa);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->puntos, pa);
    const auto b = grabaCorrida("flat", {}, docs, &pb);
    ASSERT_TRUE(b);
    ASSERT_NE(pa, pb) << "the two runs must score apart for this to show anything";
    // If the first run made 500 and this one 300, the kept replay must still say 500; the other
    // way round, it is replaced.
    EXPECT_EQ(b->puntos, std::max(pa, pb));
    fs::remove_all(docs);
}

TEST(Repeticion, AWatchedRunChangesNoFile) {
    const auto r = grabaCorrida("flat", {{70, "up", 6}});
    ASSERT_TRUE(r);
    const fs::path docs = carpetaTemporal("mirada");
    // The character here differs from the replay's "afro", so saving the watched one would alter
    // the file.
    std::ofstream(docs / "config.txt") << "chica\ntrue\ntrue\n41\nfalse\nfalse\nfalse\n";
    Repeticion conAfro = *r;
    conAfro.personaje = "afro";
    const std::string fichero = (docs / "run.bnr").string();
    // The unnamed stream closes at the end of the statement, so the whole replay is on disk before
    // the binary opens it.
    std::ofstream(fichero, std::ios::binary) << codifica(conAfro);
    const std::string antes = leeTodo(docs / "config.txt");
    const char* bin = std::getenv("BOLIMO_BINARY");
    ASSERT_TRUE(bin);
    // The order of the redirections matters: 2>&1 after the file sends errors there too. Each run
    // empties out.txt first, so the searches below see only the latest output.
    const std::string cmd = std::string(bin) + " --headless --frames 3000 --replay " + fichero +
                            " --data-dir " + docs.string() + " --level-dir " + BOLIMO_TEST_LEVELS_DIR +
                            " > " + (docs / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << leeTodo(docs / "out.txt");
    EXPECT_NE(
        leeTodo(docs / "out.txt").find("replay: flat finished with " + std::to_string(r->puntos) + " points"),
        std::string::npos)
        << leeTodo(docs / "out.txt");
    EXPECT_EQ(leeTodo(docs / "config.txt"), antes) << "not the launch count, not the character";
    EXPECT_FALSE(fs::exists(repeticiones::rutaMejorRun(docs, "flat")));

    // A replay this game cannot play says why and plays nothing.
    conAfro.huella = huellaDe("x");
    // Written over the same path, so the same command plays the changed replay.
    std::ofstream(fichero, std::ios::binary | std::ios::trunc) << codifica(conAfro);
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(leeTodo(docs / "out.txt").find("another record of level flat"), std::string::npos)
        << leeTodo(docs / "out.txt");
    std::ofstream(fichero, std::ios::binary | std::ios::trunc) << "not a replay";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(leeTodo(docs / "out.txt").find("not a sound replay"), std::string::npos)
        << leeTodo(docs / "out.txt");
    fs::remove_all(docs);
}
