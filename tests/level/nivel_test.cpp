// The level runner, driven through the real start-up, ninja and scoreboard in headless mode.
#include "support/peligros.hpp"

#include "hazards/obj_trofeo.hpp"
#include "hud/mensaje.hpp"
#include "level/decorado.hpp"
#include "level/kinds.hpp"
#include "shell/textos.hpp"

#include <cmath>

using namespace bolimo;
using namespace bolimo::test;
using nlohmann::json;

namespace {

std::vector<std::string> nombresDecorados(engine::Group& capa) {
    std::vector<std::string> v;
    for (int i = 0; i < capa.numChildren(); ++i) {
        if (auto* d = dynamic_cast<Decorado*>(capa.child(i)))
            v.push_back(d->nombre);
        else if (dynamic_cast<Pj*>(capa.child(i)))
            v.push_back("PJ");
    }
    return v;
}

int negativos(engine::Group& capa) {
    int n = 0;
    for (int i = 0; i < capa.numChildren(); ++i)
        if (zDe(capa.child(i)) < 0) ++n;
    return n;
}

// Registers a panel opener for the length of a test.
struct PanelEspia {
    std::string nombre;
    std::vector<std::pair<std::string, std::string>> abiertos; // argument, game state at opening
    AbrePanel previo;                                          // the real panel, back in the table afterwards
    explicit PanelEspia(std::string n) : nombre(std::move(n)) {
        previo = Tipos::get().reemplazaPanel(nombre, [this](const std::string& a) {
            abiertos.emplace_back(a, nombreEstado(sesion().ESTADO_JUEGO));
        });
    }
    ~PanelEspia() { Tipos::get().reemplazaPanel(nombre, previo); }
};

} // namespace

TEST(Nivel, BuildsOneSecondAfterNewThenCountsDownThreeTwoOneGo) {
    Partida p("flat");
    std::vector<std::pair<int64_t, std::string>> msgs;
    observaMensajes([&](const std::string& t) { msgs.emplace_back(engine::rt().frame(), t); });

    // `new` returns before the build: no layers yet, the state stays "menu".
    ASSERT_NE(sesion().NIVEL, nullptr);
    EXPECT_FALSE(sesion().NIVEL->construido());
    EXPECT_EQ(sesion().NIVEL->estado().scroll[3], nullptr);
    p.frames(29);
    EXPECT_FALSE(sesion().NIVEL->construido());
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
    ASSERT_TRUE(p.hastaConstruido(2));
    const int64_t b = p.frame() - 1; // the frame that ran the build
    EXPECT_EQ(b, 30);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelIniciando);
    EXPECT_EQ(sesion().MARCADORES->segundos, -6);

    std::vector<std::pair<int64_t, bool>> musica; // frame, musicaPlay after it
    int64_t juego = -1;
    ASSERT_TRUE(p.hasta([&] {
        musica.emplace_back(p.frame() - 1, sesion().NIVEL->estado().musicaPlay);
        if (sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando) juego = p.frame() - 1;
        return juego >= 0;
    }));
    const std::vector<std::pair<int64_t, std::string>> esperados = {
        {b + 90, "3"}, {b + 120, "2"}, {b + 150, "1"}, {b + 180, sesion().TEXTOS->cuentaGo}};
    EXPECT_EQ(msgs, esperados);
    EXPECT_EQ(juego, b + 180);
    EXPECT_EQ(sesion().MARCADORES->segundos, 0);
    // The level music starts with the "3", not before.
    for (const auto& [f, on] : musica)
        EXPECT_EQ(on, f >= b + 90) << "frame " << f;
    observaMensajes({});
}

TEST(Nivel, StreamsAnEntryExactlyAtTheLimitAndNotOneUnitBeyond) {
    // flat.json: layer 4 holds exactly two entries, at x 1260 and 1261.
    Partida p("flat");
    ASSERT_TRUE(p.hastaConstruido());
    engine::Group& capa4 = *sesion().NIVEL->estado().scroll[4];
    EXPECT_EQ(capa4.numChildren(), 1);
    EXPECT_EQ(sesion().NIVEL->estado().obj[4], 2u);
    // Nothing scrolls during the countdown, so nothing more appears.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    EXPECT_EQ(capa4.numChildren(), 1);
    // Streaming runs before scrolling: the frame that first moves the world still sees the
    // old limit; the next one creates 1261.
    ASSERT_TRUE(p.hasta([&] { return capa4.x < -480; }, 5));
    EXPECT_EQ(capa4.numChildren(), 1);
    p.frames(1);
    EXPECT_EQ(capa4.numChildren(), 2);
    // The cursor now stands on the end marker: this layer neither creates nor destroys any more.
    EXPECT_EQ(sesion().NIVEL->estado().obj[4], sesion().NIVEL->estado().nivel->scroll4.size());
}

TEST(Nivel, CreatesWhatLiesWithinTheWindowAtARestartAndNothingBeyond) {
    struct Caso {
        std::vector<double> xs;
        size_t creados;
    };
    const std::vector<Caso> casos = {
        {{1259, 1260, 1261}, 2},
        {{1260, 1260}, 2}, // two entries at the same x both appear
        {{1261, 5000}, 0}, // a level whose entries all lie further right creates nothing
        {{}, 0},           // an empty list is valid
    };
    int k = 0;
    for (const auto& c : casos) {
        json j = Partida::fixture("flat");
        j["scroll4"] = json::array();
        for (double x : c.xs)
            j["scroll4"].push_back(entrada("DEC", "poste", x));
        const std::string nombre = escribeNivel("ventana" + std::to_string(k++), j);
        Partida p(nombre);
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_EQ(static_cast<size_t>(sesion().NIVEL->estado().scroll[4]->numChildren()), c.creados)
            << nombre;
    }
}

TEST(Nivel, OrdersLayerObjectsByListPlaceWithTheNinjaInFront) {
    json j = Partida::fixture("flat");
    // Earlier in the list is drawn in front; the runner creates by increasing x.
    j["scroll3"] = json::array({entrada("DEC", "A", 600), entrada("DEC", "B", 600), entrada("DEC", "C", 650),
                                entrada("DEC", "D", 300)});
    escribeNivel("orden", j);
    Partida p("orden");
    ASSERT_TRUE(p.hastaConstruido());
    EXPECT_EQ(nombresDecorados(*sesion().NIVEL->estado().scroll[3]),
              (std::vector<std::string>{"D", "C", "B", "A", "PJ"}));
}

TEST(Nivel, CameraEnlargesAroundTheRunnerAndKeepsTheGroundLine) {
    Partida p("flat");
    ASSERT_TRUE(p.hastaConstruido());
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().zoom, 1.5);
    // A layer-3 point drawn at (240, 527) at zoom 1 is drawn at (320, 530.5) at zoom 1.5.
    const auto q = sesion().NIVEL->estado().scroll[3]->worldTransform().apply({240, 527});
    EXPECT_NEAR(q.x, 320, 1e-9);
    EXPECT_NEAR(q.y, 530.5, 1e-9);
    // During play the camera eases back to 1.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    p.frames(120);
    EXPECT_NEAR(sesion().NIVEL->estado().zoom, 1, 1e-4);
    const auto r = sesion().NIVEL->estado().scroll[3]->worldTransform().apply(
        {-sesion().NIVEL->estado().scroll[3]->x - 240, 527});
    EXPECT_NEAR(r.x, 240, 1e-2);
    EXPECT_NEAR(r.y, 527, 1e-2);
}

TEST(Nivel, ParallaxLayersWrapOnTheFirstFrameBeyondTheirPeriod) {
    Partida p("flat"); // speeds 3, 7, 20, 40
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    p.frames(60);
    Nivel& n = *sesion().NIVEL;
    const EstadoNivel& e = n.estado();
    ASSERT_NEAR(e.vel, 1, 1e-9);
    p.pj()->vel = 1; // exact steps for the table (it is within a few hundredths of 1 by now)
    const double w = e.scroll5ancho;
    ASSERT_GT(w, 0);
    struct Caso {
        int capa;
        double desde;
        std::vector<double> luego;
    };
    const std::vector<Caso> casos = {
        {1, -1500, {-1503, -480, -483}}, // below -1504 only on the second step
        {1, -1501, {-1504, -480}},       // exactly -1504 is not below it
        {2, -2520, {-2527, -480}},       // below -2528 on the second step
        {2, -2514, {-2521, -2528, -480}},
        {5, -(w + 960) + 40, {-(w + 960), 960}}, // the overlay strip enters again from the right
    };
    for (const auto& c : casos) {
        engine::Group& g = *e.scroll[static_cast<size_t>(c.capa)];
        g.x = c.desde;
        for (double esperado : c.luego) {
            n.actualizaScrolls();
            EXPECT_DOUBLE_EQ(g.x, esperado) << "layer " << c.capa << " from " << c.desde;
        }
    }
    EXPECT_DOUBLE_EQ(e.scroll[5]->alpha, 0.6);
    EXPECT_DOUBLE_EQ(e.scroll[4]->x, e.scroll[3]->x);
    EXPECT_DOUBLE_EQ(e.scroll[0]->x, -480);
}

TEST(Nivel, RestartsFromTheBeginningAfterADeathWithoutACountdown) {
    Partida p("wall");
    ASSERT_TRUE(p.hastaConstruido());
    const int alInicio = negativos(*sesion().NIVEL->estado().scroll[3]);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 600)) << "the ninja should run into the wall";
    // The ninja ends its fall with "pjMuerto"; the runner, updating after it in the same
    // frame, restarts at once.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando, 200));
    const int segundos = sesion().MARCADORES->segundos;
    EXPECT_GT(segundos, 0);
    for (auto* g : sesion().NIVEL->estado().scroll)
        EXPECT_DOUBLE_EQ(g->x, -480);
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().zoom, 1.5);
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().vel, 0);
    EXPECT_EQ(negativos(*sesion().NIVEL->estado().scroll[3]),
              alInicio); // the level's objects, fresh; no dust left
    EXPECT_EQ(sesion().MARCADORES->muertes, 1);
    EXPECT_EQ(sesion().MARCADORES->puntos, 0);
    EXPECT_TRUE(sesion().NIVEL->estado().musicaPlay); // the music goes on
    p.frames(1);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelJugando);
    EXPECT_EQ(sesion().MARCADORES->segundos, segundos);
}

TEST(Nivel, ATutorialTriggerOpensOncePerFullRestartHoweverOftenTheNinjaDies) {
    PanelEspia tutorial("_panelTutorial");
    Partida p("tutorial"); // a "salto" trigger before spikes
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    for (int muerte = 1; muerte <= 2; ++muerte) {
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando, 600)); // restarted after the death
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando, 5));
        EXPECT_EQ(sesion().MARCADORES->muertes, muerte);
    }
    ASSERT_EQ(tutorial.abiertos.size(), 1u);
    EXPECT_EQ(tutorial.abiertos[0].first, "salto");
    EXPECT_EQ(tutorial.abiertos[0].second, "nivelJugando");
    // A restart from a panel shows it again.
    sesion().MARCADORES->reinicia();
    sesion().NIVEL->reinicia(true);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando, 400));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 600));
    EXPECT_EQ(tutorial.abiertos.size(), 2u);
}

TEST(Nivel, FinishRunsOutThenOpensTheResultsAndPauses) {
    PanelEspia resultados("_panelPuntosFinNivel");
    Partida p("flat");
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::llegaFinal, 600));
    const int64_t meta = p.frame() - 1;
    EXPECT_TRUE(p.hastaEstado(EstadoJuego::pausa, 400));
    const int64_t fin = p.frame() - 1;
    // The results open from "finalizado", set when the 159-frame "final" sequence ends.
    ASSERT_EQ(resultados.abiertos.size(), 1u);
    EXPECT_EQ(resultados.abiertos[0].second, "finalizado");
    EXPECT_EQ(fin - meta, 159);
    EXPECT_TRUE(sesion().PAUSA);
    EXPECT_FALSE(sesion().MARCADORES->tiempo);
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
    // The run-out: the level speed settles towards 20/39, the overlay towards about 0.79,
    // the camera towards 1.25.
    EXPECT_NEAR(sesion().NIVEL->estado().vel, 20.0 / 39.0, 1e-3);
    EXPECT_NEAR(sesion().NIVEL->estado().scroll[5]->alpha, 1 - 0.4 * 20.0 / 39.0, 1e-3);
    EXPECT_NEAR(sesion().NIVEL->estado().zoom, 1.25, 1e-3);
    // Paused: nothing of the level moves any more.
    const double x3 = sesion().NIVEL->estado().scroll[3]->x;
    p.frames(30);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::pausa);
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().scroll[3]->x, x3);
}

TEST(Nivel, TheFinishOpensOneResultsPanel) {
    Registro log;
    Partida p("flat");
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa, 1000));
    p.frames(5);
    EXPECT_EQ(log.cuenta("panelPuntosFinNivel: open"), 1);
    EXPECT_EQ(p.traza().back()["panel"], "panelPuntosFinNivel");
}

TEST(Nivel, AnUnknownKindIsLoggedOncePerLevelAndCreatesNothing) {
    json j = Partida::fixture("flat");
    j["scroll3"] =
        json::array({entrada("ENE", "nadie", 600), entrada("ENE", "nadie", 700), entrada("OBJ", "nada", 800),
                     entrada("XYZ", "otro", 900), entrada("DEC", "poste", 1000)});
    j["scroll4"] = json::array();
    j["fx"] = "FX_ninguno";
    escribeNivel("desconocidos", j);
    Registro log;
    Partida p("desconocidos");
    ASSERT_TRUE(p.hastaConstruido());
    EXPECT_EQ(nombresDecorados(*sesion().NIVEL->estado().scroll[3]),
              (std::vector<std::string>{"poste", "PJ"}));
    EXPECT_EQ(sesion().NIVEL->estado().scroll[3]->numChildren(), 2);
    EXPECT_TRUE(sesion().NIVEL->estado().enemigos.empty());
    EXPECT_TRUE(sesion().NIVEL->estado().objetos.empty());
    EXPECT_EQ(sesion().NIVEL->estado().fx, nullptr);
    EXPECT_EQ(sesion().NIVEL->tiposDesconocidos(),
              (std::set<std::string>{"ENE_nadie", "FX_ninguno", "OBJ_nada", "XYZ_otro"}));
    // Streamed again by a restart: still one line each. A tag no record knows is a kind
    // without a record like any other.
    sesion().NIVEL->reinicia(true);
    for (const char* k : {"no kind ENE_nadie", "no kind OBJ_nada", "no kind FX_ninguno", "no kind XYZ_otro"})
        EXPECT_EQ(log.cuenta(k), 1) << k;
    // A new runner for the same level tells again.
    sesion().NIVEL->elimina();
    EXPECT_EQ(sesion().NIVEL, nullptr);
    p.frames(1);
    Nivel::create("desconocidos", 0);
    ASSERT_TRUE(p.hastaConstruido());
    EXPECT_EQ(log.cuenta("no kind ENE_nadie"), 2);
}

TEST(Nivel, PlacesTheRelicOnlyWhileHiddenAndNotYetPickedUp) {
    json j = Partida::fixture("flat");
    j["scroll3"] = json::array({entrada("OBJ", "trofeo", 700)});
    escribeNivel("reliquia", j);
    // The relics in layer 3, by their number.
    auto reliquias = [] {
        std::vector<int> v;
        for (const OBJ_trofeo* o : todos<OBJ_trofeo>(*sesion().NIVEL->estado().scroll[3]))
            v.push_back(o->trofeo);
        return v;
    };
    struct Caso {
        int codigo; // the level's relic state: -k hidden, +k found, 0 none
        int cogido; // the scoreboard's trofeo at the next restart
        std::vector<int> alConstruir, trasReiniciar;
    };
    const std::vector<Caso> casos = {
        {-3, 0, {3}, {3}},
        {-3, 3, {3}, {}}, // picked up in this attempt: not placed again
        {3, 0, {}, {}},   // found in an earlier game
        {0, 0, {}, {}},   // a level without a relic
    };
    for (const auto& c : casos) {
        Partida p("reliquia", [&](GameOptions& o) { o.relic = c.codigo; });
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_EQ(reliquias(), c.alConstruir) << c.codigo;
        EXPECT_EQ(sesion().NIVEL->estado().objetos.size(), c.alConstruir.size());
        sesion().MARCADORES->trofeo = c.cogido;
        sesion().NIVEL->reinicia(false);
        EXPECT_EQ(reliquias(), c.trasReiniciar) << c.codigo << "/" << c.cogido;
    }
}

TEST(Nivel, FlashGoesUpIn100msAndBackIn200ms) {
    Partida p("flat");
    ASSERT_TRUE(p.hastaConstruido());
    sesion().NIVEL->ponFlash(0.75);
    std::vector<double> a; // the opacity on each frame it is not 0
    for (int i = 0; i < 15; ++i) {
        p.frames(1);
        if (sesion().NIVEL->estado().flash->alpha > 0) a.push_back(sesion().NIVEL->estado().flash->alpha);
    }
    // Three frames up (100 ms), six frames down (200 ms) from the top.
    const std::vector<double> esperado = {0.25, 0.5, 0.75, 0.625, 0.5, 0.375, 0.25, 0.125};
    ASSERT_EQ(a.size(), esperado.size()) << ::testing::PrintToString(a);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], esperado[i], 1e-9) << i;
}

TEST(Nivel, EliminaRemovesTheLevelAndClearsNivel) {
    Partida p("long");
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando, 400));
    p.frames(60);
    engine::Group* capa0 = sesion().CAPA0;
    // The level and the book, which holds nothing while the level runs.
    const int antes = capa0->numChildren();
    sesion().NIVEL->elimina();
    EXPECT_EQ(sesion().NIVEL, nullptr);
    EXPECT_EQ(capa0->numChildren(), antes - 1);
    p.frames(3); // freed at the end of the frame; nothing of it runs any more
}

TEST(Nivel, ABadRecordStopsTheLevelWithAMessageNamingTheFile) {
    std::ofstream(carpetaNiveles() / "roto.json") << "{ \"vel1\": 3, ";
    Registro log;
    Partida p("roto");
    p.frames(40);
    EXPECT_EQ(sesion().NIVEL, nullptr);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
    EXPECT_GE(log.cuenta("roto.json"), 1);
    EXPECT_TRUE(p.rt().quitting()); // started with --level: the program ends
}

// Records are kept by the file they came from: a game after the file was rewritten plays the
// new record, not the one an earlier game read.
TEST(Nivel, ARewrittenRecordIsReadAgainByTheNextGame) {
    json j = Partida::fixture("flat");
    for (double vel1 : {3.0, 5.0}) {
        j["vel1"] = vel1;
        escribeNivel("reescrito", j);
        Partida p("reescrito");
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_EQ(sesion().NIVEL->estado().vel1, vel1);
    }
}
