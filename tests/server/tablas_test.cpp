// The leaderboard screen and what feeds it, end to end: the whole game in this process against
// the real bolimo-scores on a loopback port with a real SQLite file. Book levels are stood in
// for by the flat fixture under their own names (the server reads the same records), so a run
// is short and its page, id and achievements are the book's.
#include "online/estado_online.hpp"
#include "servidor.hpp"

#include "support/partida.hpp"
#include "support/registro.hpp"

#include "online/ajustes_online.hpp"
#include "online/cliente_scores.hpp"
#include "online/grabadora.hpp"
#include "online/logros.hpp"
#include "online/openfeint.hpp"
#include "online/tablas.hpp"
#include "panels/panel_puntos_fin_nivel.hpp"
#include "panels/panel_puntos_inicio_nivel.hpp"
#include "panels/panel_tablas.hpp"
#include "shell/comic.hpp"
#include "shell/libro.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using Fase = engine::TouchEvent::Phase;

// A book level played as the flat fixture (written once per process, before any game reads it).
std::string nivelDelLibro(const std::string& modulo) {
    return escribeNivel(modulo, Partida::fixture("flat"));
}

Servidor arrancaServidor(const fs::path& db, const fs::path& niveles = carpetaNiveles()) {
    return Servidor({"--verifiers", "1", "--level-dir", niveles.string(), "--db", db.string()});
}

// Frames until `cond` holds, for at most `segundos` of wall time (answers take real time).
bool hastaRespuesta(Partida& p, const std::function<bool()>& cond, double segundos = 60) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        p.frames(1);
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Every file under `dir` with its bytes. The event log keeps only its level events: the
// launch's own "Inicio Juego" is written out on a timer, whenever its run of repeats ends.
std::map<std::string, std::string> ficheros(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::string bytes = leeFichero(e.path());
        if (e.path().filename() == "eventos.log") {
            std::istringstream in(bytes);
            bytes.clear();
            for (std::string linea; std::getline(in, linea);)
                if (linea.find("\tInicio Juego") == std::string::npos) bytes += linea + "\n";
        }
        out[fs::relative(e.path(), dir).string()] = bytes;
    }
    return out;
}

void toca(Partida& p, double x, double y) {
    p.rt().injectTouch(Fase::Began, 1, x, y);
    p.frames(1);
    p.rt().injectTouch(Fase::Ended, 1, x, y);
    p.frames(1);
}

// A key held for one frame, then a frame to let go.
void tecla(Partida& p, const std::string& k) {
    p.pulsa(k, 1);
    p.frames(1);
}

auto abiertoYListo = [] {
    auto* t = PanelTablas::actual();
    return t && t->estado == Panel::Estado::Abierto && t->tabla.origen != tablas::Origen::Pidiendo;
};

PanelPuntosFinNivel* resultados() {
    for (Panel* p : Panel::abiertos())
        if (auto* r = dynamic_cast<PanelPuntosFinNivel*>(p)) return r;
    return nullptr;
}

// A completed run of `modulo` by the player of `docs` on `s`, accepted with OK: the board has it.
// The player's name and the run's score.
std::pair<std::string, int> completaYEntrega(const std::string& modulo, const fs::path& docs,
                                             const Servidor& s, const std::string& build = "console") {
    Registro log;
    Partida p(modulo, [&](GameOptions& o) {
        o.dataDir = docs.string();
        o.scoresUrl = s.url();
        o.build = build;
    });
    EXPECT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    const int puntos = sesion().MARCADORES->puntos;
    EXPECT_TRUE(hastaRespuesta(p, [&] { return log.contiene("delivered"); }))
        << "the run never reached the board";
    auto* r = resultados();
    EXPECT_NE(r, nullptr);
    if (r) r->respuestaSiguiente();
    p.frames(60);
    return {online().AJUSTES_ONLINE.nombre, puntos};
}

} // namespace

TEST(Tablas, ACompletedRunReachesItsModulesBoardWithItsRankAndItsAchievementsAreGranted) {
    const std::string modulo = nivelDelLibro("NIVEL_02_03");
    const fs::path docs = carpetaTemporal("tablas-envio");
    Servidor s = arrancaServidor(docs / "s.db");
    ASSERT_GT(s.puerto(), 0) << s.errores();

    Registro log;
    Partida p(modulo, [&](GameOptions& o) {
        o.dataDir = docs.string();
        o.scoresUrl = s.url();
    });
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    const int puntos = sesion().MARCADORES->puntos;
    const std::string yo = online().AJUSTES_ONLINE.nombre;

    // An id that no level has sends nothing, though a recorded run is there to send.
    openfeint::enviaPuntos("999999", puntos);
    EXPECT_TRUE(log.contiene("no level has the leaderboard id 999999"));
    EXPECT_EQ(online().SCORES->pendientes(), 0u);
    ASSERT_NE(repeticiones::ultimaCorrida(), nullptr);

    // The results panel's own submission, by the page's id, goes to the module's board.
    ASSERT_TRUE(hastaRespuesta(p, [&] { return log.contiene("delivered"); })) << s.errores();
    EXPECT_TRUE(
        log.contiene("Open Feint - Envia puntos", sesion().COMIC->paginaDeNivel(modulo)->tablaRecords));
    const Json top = Json::parse(s.cliente()->Get("/v1/levels/" + modulo + "/top")->body);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["rank"], 1);
    EXPECT_EQ(top[0]["name"], yo);
    EXPECT_EQ(top[0]["score"], puntos);

    // A deathless run of a book level: "flawless", granted from the replay the server played.
    ASSERT_TRUE(hastaRespuesta(p, [&] { return log.contiene("granted by the server"); }));
    const Json granted =
        Json::parse(s.cliente()->Get("/v1/players/" + openfeint::codificaUrl(yo) + "/achievements")->body);
    EXPECT_EQ(granted["granted"], Json::array({"flawless"}));
    const Json local = Json::parse(leeFichero(docs / logros::FICHERO));
    EXPECT_EQ(local["earned"], Json::array({"flawless"}));
    EXPECT_EQ(local["granted"], Json::array({"flawless"}));

    // The server grants nothing it cannot check: claims are tied to the proven runs.
    const std::string ruta = "/v1/players/" + openfeint::codificaUrl(yo) + "/achievements";
    const std::string secreto = Json::parse(leeFichero(docs / AjustesOnline::FICHERO))["secret"];
    struct Pedido {
        Json cuerpo;
        int estado;
        Json rechazados; // ids refused, for a 200
    };
    const Pedido pedidos[] = {
        {{{"secret", secreto}, {"achievements", {"relics", "all_levels", "flawless", "bogus"}}},
         200,
         {"relics", "all_levels", "bogus"}},
        {{{"secret", std::string(64, 'a')}, {"achievements", {"flawless"}}}, 403, {}},
        {{{"secret", secreto}, {"achievements", "flawless"}}, 400, {}},
        {{{"achievements", {"flawless"}}}, 400, {}},
    };
    for (const Pedido& q : pedidos) {
        SCOPED_TRACE(q.cuerpo.dump());
        auto r = s.cliente()->Post(ruta, q.cuerpo.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, q.estado) << r->body;
        if (q.estado != 200) continue;
        const Json a = Json::parse(r->body);
        EXPECT_EQ(a["granted"], Json::array({"flawless"}));
        Json ids = Json::array();
        for (const auto& x : a["refused"])
            ids.push_back(x["id"]);
        EXPECT_EQ(ids, q.rechazados);
    }

    // R1 on the console's results panel: the screen of this level, with the controller.
    p.frames(10);
    tecla(p, "e");
    ASSERT_NE(PanelTablas::actual(), nullptr);
    EXPECT_TRUE(mandos().JOY_PANEL);
    ASSERT_TRUE(hastaRespuesta(p, abiertoYListo));
    PanelTablas& t = *PanelTablas::actual();
    EXPECT_EQ(t.nivel, modulo);
    EXPECT_EQ(t.tabla.origen, tablas::Origen::Servidor);
    ASSERT_EQ(t.tabla.top.size(), 1u);
    EXPECT_EQ(t.tabla.rango, 1);
    EXPECT_EQ(t.rangos[0]->text() + t.filas[0]->text() + " " + t.puntos[0]->text(),
              "1." + yo + " " + std::to_string(puntos));
    EXPECT_EQ(t.filas[1]->text(), "");
    EXPECT_EQ(t.logrosTxt[1]->text(), "[x] Untouchable (online)");
    EXPECT_EQ(t.logrosTxt[0]->text().rfind("[ ]", 0), 0u);
    EXPECT_EQ(t.btnMirar, nullptr) << "no watching over a level that waits for its result";

    // The results panel beneath waits: O is the screen's, not an OK.
    tecla(p, "x");
    ASSERT_NE(resultados(), nullptr);
    EXPECT_EQ(resultados()->opcion, PanelPuntosFinNivel::Opcion::Ninguna);
    tecla(p, "z");
    p.frames(15);
    EXPECT_EQ(PanelTablas::actual(), nullptr);
    EXPECT_FALSE(mandos().JOY_PANEL) << "given back as it was found";
    // And the controller is the results panel's again.
    tecla(p, "x");
    EXPECT_EQ(resultados()->opcion, PanelPuntosFinNivel::Opcion::Siguiente);
}

TEST(Tablas, OfflineTheScreenShowsTheLastBoardKeptThenTheLocalBestsAndSaysSo) {
    const std::string modulo = nivelDelLibro("NIVEL_02_04");
    const fs::path docs = carpetaTemporal("tablas-cache");
    Servidor s = arrancaServidor(docs / "s.db");
    ASSERT_GT(s.puerto(), 0) << s.errores();
    const auto [yo, suyos] = completaYEntrega(modulo, docs, s);
    const std::string puntos = std::to_string(suyos);
    {
        // Read once online: kept.
        Partida p("", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.scoresUrl = s.url();
        });
        p.frames(5);
        // Opened over the main menu (console): RIGHT and LEFT go through the book's levels.
        PanelTablas::create(PanelTablas::Desde::Menu, modulo);
        ASSERT_TRUE(hastaRespuesta(p, abiertoYListo));
        tecla(p, "right");
        EXPECT_EQ(PanelTablas::actual()->nivel, "NIVEL_02_05");
        tecla(p, "left");
        ASSERT_EQ(PanelTablas::actual()->nivel, modulo);
        ASSERT_TRUE(hastaRespuesta(p, abiertoYListo));
        EXPECT_EQ(PanelTablas::actual()->tabla.origen, tablas::Origen::Servidor);
        EXPECT_EQ(PanelTablas::actual()->tabla.top.size(), 1u);
        // A closes it and the menu's page actions come back.
        tecla(p, "z");
        p.frames(15);
        EXPECT_EQ(PanelTablas::actual(), nullptr);
    }
    ASSERT_TRUE(fs::exists(docs / tablas::FICHERO));
    s.para();

    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        bool conServidor;
        tablas::Origen origen;
        std::string estado;
    };
    const Caso casos[] = {
        {"server down: the kept board", [] {}, true, tablas::Origen::Cache,
         "Offline: the board as last seen"},
        {"kept board damaged: set aside, local best",
         [&] { std::ofstream(docs / tablas::FICHERO) << "{not json"; }, true, tablas::Origen::Local,
         "Offline: your best on this device"},
        {"no server configured: local best",
         [&] {
             // The address given on the command line was kept with the settings.
             Json a = Json::parse(leeFichero(docs / AjustesOnline::FICHERO));
             a["server"] = "";
             std::ofstream(docs / AjustesOnline::FICHERO) << a.dump();
         },
         false, tablas::Origen::Local, "No leaderboard server: your best on this device"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        Registro log;
        Partida p("", [&](GameOptions& o) {
            o.dataDir = docs.string();
            if (c.conServidor) o.scoresUrl = s.url();
        });
        p.frames(5);
        PanelTablas::create(PanelTablas::Desde::Inicio, modulo);
        ASSERT_TRUE(hastaRespuesta(p, abiertoYListo, 30));
        const PanelTablas& t = *PanelTablas::actual();
        EXPECT_EQ(t.tabla.origen, c.origen);
        EXPECT_EQ(t.estadoTxt->text(), c.estado);
        // The kept board, or the device's own best: the same run either way.
        EXPECT_EQ(t.rangos[0]->text() + t.filas[0]->text() + " " + t.puntos[0]->text(),
                  "1." + yo + " " + puntos);
        if (c.origen == tablas::Origen::Cache) {
            EXPECT_EQ(t.tabla.rango, 1);
        }
    }
    EXPECT_TRUE(fs::exists(docs / (std::string(tablas::FICHERO) + ".bad")));
    fs::remove_all(docs);
}

TEST(Tablas, TheBoardsBestRunIsDownloadedFromTheMenuAndWatchedWithoutWritingAnything) {
    const std::string modulo = nivelDelLibro("NIVEL_02_05");
    const fs::path otro = carpetaTemporal("tablas-otro"), docs = carpetaTemporal("tablas-mira");
    Servidor s = arrancaServidor(otro / "s.db");
    ASSERT_GT(s.puerto(), 0) << s.errores();
    completaYEntrega(modulo, otro, s, "phone"); // someone else's best

    Registro log;
    Partida p("", [&](GameOptions& o) {
        o.dataDir = docs.string();
        o.scoresUrl = s.url();
        o.build = "phone";
    });
    p.frames(70);
    const std::string personaje = sesion().PERSONAJE;
    // The main menu's leaderboard icon, by touch: the chooser starts at the first level.
    toca(p, 352, 428);
    ASSERT_NE(PanelTablas::actual(), nullptr) << "the icon did not open the screen";
    EXPECT_TRUE(log.contiene("OF"));
    ASSERT_TRUE(hastaRespuesta(p, abiertoYListo));
    EXPECT_EQ(PanelTablas::actual()->nivel, logros::nivelesDelLibro().front());
    // The arrow through the book to the level, then its best run arrives and is offered.
    while (PanelTablas::actual()->nivel != modulo) {
        toca(p, sesion().SW - 195, Panel::TITULO_Y);
        ASSERT_NE(PanelTablas::actual()->nivel, logros::nivelesDelLibro().front()) << "went round the book";
    }
    ASSERT_TRUE(hastaRespuesta(p, [] {
        auto* t = PanelTablas::actual();
        return t->btnMirar && t->btnMirar->isVisible && t->tabla.origen != tablas::Origen::Pidiendo;
    })) << PanelTablas::actual()->sinMejor;
    ASSERT_EQ(PanelTablas::actual()->tabla.top.size(), 1u);

    const int64_t suyos = PanelTablas::actual()->tabla.top[0].score;
    const auto antes = ficheros(docs);
    toca(p, Panel::BOTON_DCH, Panel::BOTON_Y);
    EXPECT_TRUE(repeticiones::mirandoEnJuego());
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    ASSERT_TRUE(repeticiones::final());
    EXPECT_EQ(repeticiones::final()->puntos, suyos) << "the board's run, played again";
    // Touch builds place OK after 4 s; the player's touch is theirs again once the run is over.
    p.frames(130);
    EXPECT_TRUE(log.contiene("a watched run; nothing sent"));
    toca(p, Panel::BOTON_DCH, Panel::BOTON_Y);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::menu));
    p.frames(40);
    EXPECT_FALSE(repeticiones::mirandoEnJuego());
    EXPECT_EQ(sesion().PERSONAJE, personaje);
    EXPECT_EQ(online().SCORES->pendientes(), 0u);
    EXPECT_EQ(ficheros(docs), antes) << "a watched run wrote to the documents folder";
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(docs);
        fs::remove_all(otro);
    }
}

TEST(Tablas, ADownloadedBestRunOfAnotherRecordOfTheLevelIsNotOffered) {
    const std::string modulo = nivelDelLibro("NIVEL_02_06");
    const fs::path docs = carpetaTemporal("tablas-record"), otros = docs / "niveles";
    fs::create_directories(otros);
    // The server's record of the level has one more coin than this game's.
    auto j = Partida::fixture("flat");
    j["scroll3"].push_back(entrada("OBJ", "moneda", 900, 420));
    std::ofstream(otros / (modulo + ".json")) << j.dump();
    Servidor s = arrancaServidor(docs / "s.db", otros);
    ASSERT_GT(s.puerto(), 0) << s.errores();
    // A game that has the server's record plays it to the board.
    const std::string guion = (docs / "ok.txt").string();
    std::ofstream(guion) << "400 pad 1000000000000\n402 pad 0000000000000\n";
    const std::string cmd = std::string(std::getenv("BOLIMO_BINARY")) +
                            " --headless --test-build --frames 900 --level " + modulo + " --level-dir " +
                            otros.string() + " --data-dir " + (docs / "suyos").string() + " --scores-url " +
                            s.url() + " --script " + guion + " > " + (docs / "juego.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << leeFichero(docs / "juego.txt");
    ASSERT_EQ(Json::parse(s.cliente()->Get("/v1/levels/" + modulo + "/top")->body).size(), 1u)
        << leeFichero(docs / "juego.txt");

    Registro log;
    Partida p("", [&](GameOptions& o) {
        o.dataDir = (docs / "mios").string();
        o.scoresUrl = s.url();
    });
    p.frames(5);
    bool mirado = false;
    PanelTablas::create(PanelTablas::Desde::Inicio, modulo, [&](Repeticion) { mirado = true; });
    ASSERT_TRUE(hastaRespuesta(p, [] {
        auto* t = PanelTablas::actual();
        return t && t->sinMejor != "asked";
    }));
    EXPECT_NE(PanelTablas::actual()->sinMejor.find("another record of level " + modulo), std::string::npos)
        << PanelTablas::actual()->sinMejor;
    EXPECT_EQ(PanelTablas::actual()->btnMirar, nullptr);
    tecla(p, "x");
    tecla(p, "c");
    EXPECT_FALSE(mirado);
    EXPECT_NE(PanelTablas::actual(), nullptr) << "nothing to watch: the screen stays";
    if (!::testing::Test::HasFailure()) fs::remove_all(docs);
}

TEST(Tablas, TheStartPanelWatchesTheKeptBestRunByUOnlyWhenThereIsOne) {
    const std::string modulo = nivelDelLibro("NIVEL_03_01");
    const fs::path docs = carpetaTemporal("tablas-inicio");
    auto abreInicio = [&](Partida& p) {
        p.frames(5);
        if (sesion().MENU) sesion().MENU->liberaAcciones();
        auto* panel = PanelPuntosInicioNivel::create(*sesion().COMIC->paginaDeNivel(modulo));
        p.frames(15);
        return panel;
    };
    {
        // No kept run: U does nothing and nothing new shows.
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
        auto* panel = abreInicio(p);
        EXPECT_EQ(panel->btnMirar, nullptr);
        tecla(p, "c");
        EXPECT_EQ(panel->opcion, PanelPuntosInicioNivel::Opcion::Ninguna);
    }
    {
        Partida p(modulo, [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        resultados()->respuestaSiguiente();
        p.frames(60);
    }
    ASSERT_TRUE(fs::exists(repeticiones::rutaMejorRun(docs, modulo)));
    Registro log;
    Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
    auto* panel = abreInicio(p);
    ASSERT_NE(panel->btnMirar, nullptr);
    EXPECT_EQ(panel->btnMirar->text(), "U: watch best run");
    const auto antes = ficheros(docs);
    tecla(p, "c");
    EXPECT_EQ(panel->opcion, PanelPuntosInicioNivel::Opcion::Mirar);
    EXPECT_TRUE(repeticiones::mirandoEnJuego());
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    ASSERT_TRUE(repeticiones::final());
    EXPECT_EQ(std::to_string(repeticiones::final()->puntos), *sesion().COMIC->paginaDeNivel(modulo)->puntos);
    p.frames(15);
    tecla(p, "x"); // the console's OK, the player's own press once the run is over
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::menu));
    p.frames(40);
    EXPECT_FALSE(repeticiones::mirandoEnJuego());
    EXPECT_EQ(ficheros(docs), antes) << "a watched run wrote to the documents folder";
    fs::remove_all(docs);
}

TEST(Tablas, AnImmuneRunIsNeverSent) {
    const fs::path docs = carpetaTemporal("tablas-inmune");
    Servidor s = arrancaServidor(docs / "s.db");
    ASSERT_GT(s.puerto(), 0) << s.errores();
    Registro log;
    Partida p("flat", [&](GameOptions& o) {
        o.dataDir = docs.string();
        o.scoresUrl = s.url();
        o.immune = true;
    });
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    p.frames(30);
    EXPECT_TRUE(log.contiene("immune ninja proves nothing; not sent"));
    EXPECT_EQ(online().SCORES->pendientes(), 0u);
    EXPECT_EQ(online().SCORES->entregados(), 0);
    fs::remove_all(docs);
}

TEST(Tablas, WatchingFromTheScreenOverTheStartPanelLeavesNoPanelHoldingTheController) {
    const std::string modulo = nivelDelLibro("NIVEL_03_02");
    const fs::path otro = carpetaTemporal("tablas-otro2"), docs = carpetaTemporal("tablas-inicio2");
    Servidor s = arrancaServidor(otro / "s.db");
    ASSERT_GT(s.puerto(), 0) << s.errores();
    completaYEntrega(modulo, otro, s);

    Partida p("", [&](GameOptions& o) {
        o.dataDir = docs.string();
        o.scoresUrl = s.url();
    });
    p.frames(5);
    if (sesion().MENU) sesion().MENU->liberaAcciones();
    auto* inicio = PanelPuntosInicioNivel::create(*sesion().COMIC->paginaDeNivel(modulo));
    p.frames(15);
    EXPECT_EQ(inicio->btnMirar, nullptr) << "no run of this level on this device";
    tecla(p, "e"); // R1 on the console
    ASSERT_TRUE(hastaRespuesta(p, [] { return PanelTablas::actual() && PanelTablas::actual()->mejor; }));
    p.frames(10);
    tecla(p, "x");
    EXPECT_EQ(inicio->opcion, PanelPuntosInicioNivel::Opcion::Mirar);
    p.frames(20);
    EXPECT_TRUE(Panel::abiertos().empty());
    EXPECT_FALSE(mandos().JOY_PANEL);
    EXPECT_TRUE(repeticiones::mirandoEnJuego());
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(docs);
        fs::remove_all(otro);
    }
}
