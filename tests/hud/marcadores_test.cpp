// The scoreboard inside the real start-up (test build) in headless mode.
#include "support/partida.hpp"

#include "hud/mensaje.hpp"
#include "level/kinds.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <algorithm>
#include <map>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// Swaps the opener of one named panel for a recorder and keeps the argument of each opening. The
// recorder holds a pointer to this object, so the destructor must put the previous opener back, or
// a later opening would write into a dead object.
struct PanelEspia {
    std::string nombre;
    std::vector<std::string> abiertos;
    AbrePanel previo; // the real panel, back in the table afterwards
    explicit PanelEspia(std::string n) : nombre(std::move(n)) {
        previo = Tipos::get().reemplazaPanel(nombre, [this](const std::string& a) { abiertos.push_back(a); });
    }
    ~PanelEspia() { Tipos::get().reemplazaPanel(nombre, previo); }
};

// The book as the scoreboard sees it, counting the spreads it is asked to jump to.
struct LibroEspia : Libro {
    std::vector<int> paginas;
    void pausa(bool) override {}
    void cargaAcciones() override {}
    void liberaAcciones() override {}
    void liberaComic(ComicPage&) override {}
    void recargaComic(bool) override {}
    // The one call that is recorded; the other overrides exist to satisfy the interface.
    void pasaMenu(int p) override { paginas.push_back(p); }
    void pasaMenu2(int) override {}
    void buscaPaginaInicial() override {}
    ComicPage* tablaPagina() override { return nullptr; }
    bool psLiberada() const override { return false; }
    int paginaActual() const override { return 1; }
};

} // namespace

TEST(Marcadores, ClockShowsMinutesAndSecondsWithoutAnUpperLimit) {
    Partida p("");
    Marcadores& m = *sesion().MARCADORES;
    struct Caso {
        int antes;
        const char* muestra;
    };
    // timer adds one second and then writes the text, so 59 gives "01:00". From 5999 it reaches
    // 6000, which shows as "100:00": the minutes grow to three digits and do not turn into hours.
    for (const Caso& c :
         {Caso{0, "00:01"}, Caso{58, "00:59"}, Caso{59, "01:00"}, Caso{60, "01:01"}, Caso{5999, "100:00"}}) {
        m.segundos = c.antes;
        m.tiempo = true;
        m.timer();
        EXPECT_EQ(m.txtTiempo->text(), c.muestra) << c.antes;
    }
    // Paused, a step changes nothing.
    m.tiempo = false;
    m.timer();
    // 6000 is the value left by the last case above.
    EXPECT_EQ(m.segundos, 6000);
}

TEST(Marcadores, TickCountsOnceASecondAndPausingHoldsTheValue) {
    Partida p("");
    Marcadores& m = *sesion().MARCADORES;
    m.reinicia();
    m.iniciaTiempo();
    m.iniciaTiempo(); // a second start replaces the tick: still one count per second
    std::vector<int64_t> cambios;
    // Runs n frames one by one and notes the frame number of each change in the count, checking
    // that a change is a single second.
    auto corre = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const int antes = m.segundos;
            p.frames(1);
            if (m.segundos != antes) {
                EXPECT_EQ(m.segundos, antes + 1);
                cambios.push_back(p.frame());
            }
        }
    };
    corre(100);
    // With 30 frames to the second, 100 frames hold three ticks, and the gaps below show they are
    // exactly 30 frames apart.
    ASSERT_EQ(cambios.size(), 3u);
    EXPECT_EQ(cambios[1] - cambios[0], 30);
    EXPECT_EQ(cambios[2] - cambios[1], 30);
    m.pausaTiempo();
    corre(90);
    EXPECT_EQ(cambios.size(), 3u);
    // Restored, it goes on at the tick's next firing: the first second may be shorter.
    m.restauraTiempo();
    corre(30);
    ASSERT_EQ(cambios.size(), 4u);
    // A multiple of 30 shows that the tick kept its rhythm through the pause: pausaTiempo holds
    // the count without restarting the timer.
    EXPECT_EQ((cambios[3] - cambios[0]) % 30, 0);
    m.paraTiempo();
    corre(60);
    EXPECT_EQ(cambios.size(), 4u);
    EXPECT_FALSE(m.tiempo);
}

TEST(Marcadores, ResetClearsOneLifeAndReiniciaTheWholeAttempt) {
    Partida p("");
    Marcadores& m = *sesion().MARCADORES;
    m.reinicia();
    m.puntua2(120);
    m.cogeExtra();
    m.cogeExtra();
    m.cogeSushi();
    m.muerte();
    m.trofeo = 4;
    m.segundos = 33;
    EXPECT_EQ(m.txtPuntos->text(), "120");
    EXPECT_EQ(m.txtExtras->text(), "2");
    EXPECT_EQ(m.txtMuertes->text(), "1");
    // The gauge shows one frame more than the sushi held, so one piece gives frame 2.
    EXPECT_EQ(m.sprSushi->frame(), 2);

    // Clears what belongs to one life, points, extras and sushi, together with their displays.
    // Deaths, time and trofeo must survive it.
    m.reset();
    EXPECT_EQ(m.puntos, 0);
    EXPECT_EQ(m.extras, 0);
    EXPECT_EQ(m.sushi, 0);
    EXPECT_EQ(m.txtPuntos->text(), "0");
    EXPECT_EQ(m.txtExtras->text(), "0");
    EXPECT_EQ(m.sprSushi->frame(), 1);
    EXPECT_EQ(m.muertes, 1);
    EXPECT_EQ(m.segundos, 33);
    EXPECT_EQ(m.trofeo, 4);

    m.reinicia();
    EXPECT_EQ(m.muertes, 0);
    EXPECT_EQ(m.trofeo, 0);
    // The count starts below zero and the text shows "00:00" for it; at one step a second it takes
    // six ticks to reach 0.
    EXPECT_EQ(m.segundos, -6);
    EXPECT_EQ(m.txtMuertes->text(), "0");
    EXPECT_EQ(m.txtTiempo->text(), "00:00");

    const auto r = m.damePuntuaciones();
    EXPECT_EQ(r.partidas, 1);
    EXPECT_EQ(r.titulo, sesion().TEXTOS->panelLevelComplete);
    EXPECT_EQ(m.dameGlobales().titulo, sesion().TEXTOS->menuGlobals);
}

TEST(Marcadores, SushiGaugeShowsOneFrameMoreThanTheSushiHeldUpToThree) {
    Partida p("");
    Marcadores& m = *sesion().MARCADORES;
    m.reset();
    // The fourth pick-up finds the gauge full: sushi stays at 3 and the frame at 4.
    const std::vector<int> frames = {2, 3, 4, 4};
    for (int f : frames) {
        m.cogeSushi();
        EXPECT_EQ(m.sprSushi->frame(), f);
    }
    EXPECT_EQ(m.sushi, 3);
    m.quitaSushi();
    EXPECT_EQ(m.sushi, 2);
    EXPECT_EQ(m.sprSushi->frame(), 3);
}

TEST(Marcadores, PuntuaShowsTheRisingPointsAndFlashesWhenAsked) {
    // A level has to be built first, because the flash checked below belongs to the level's state.
    Partida p("flat");
    ASSERT_TRUE(p.hastaConstruido());
    std::vector<std::string> msgs;
    // The observer writes into the local vector, so it has to be removed before the test returns.
    observaMensajes([&](const std::string& t) { msgs.push_back(t); });
    Marcadores& m = *sesion().MARCADORES;
    m.puntua(50, 300, 200);
    EXPECT_EQ(m.puntos, 50);
    EXPECT_EQ(m.txtPuntos->text(), "50");
    EXPECT_EQ(msgs, std::vector<std::string>{"50"});
    // Returns the highest flash alpha seen over twelve frames, since a flash may already have
    // faded by the last of them.
    auto mayor = [&] {
        double x = 0;
        for (int i = 0; i < 12; ++i) {
            p.frames(1);
            x = std::max(x, sesion().NIVEL->estado().flash->alpha);
        }
        return x;
    };
    EXPECT_DOUBLE_EQ(mayor(), 0); // no flash unless asked
    m.puntua(100, 300, 200, true);
    EXPECT_NEAR(mayor(), 0.75, 1e-9);
    EXPECT_EQ(m.puntos, 150);
    observaMensajes({});
}

TEST(Marcadores, StartOrYOpensThePauseInPlayAndYTurnsTheBookOnTheMenu) {
    // The spy and the book are declared before the Partida and so are destroyed after it; the
    // session points at the book while the game runs.
    PanelEspia pausa("_panelPausa");
    LibroEspia libro;
    Partida p("");
    sesion().MENU = &libro;
    Marcadores& m = *sesion().MARCADORES;
    struct Caso {
        bool enJuego;
        int boton;
        size_t pausas, paginas;
    };
    // Keys reach the controller string through the bridge: Enter START, Y Y, X O.
    const std::vector<Caso> casos = {{true, B_START, 1, 0},
                                     {true, B_Y, 1, 0},
                                     {true, B_O, 0, 0},
                                     {false, B_Y, 0, 1},
                                     {false, B_START, 0, 0}};
    const std::map<int, std::string> tecla = {{B_START, "enter"}, {B_Y, "y"}, {B_O, "x"}};
    for (const auto& c : casos) {
        pausa.abiertos.clear();
        libro.paginas.clear();
        if (c.enJuego)
            m.activaGfxJuego();
        else
            m.activaGfxMenu();
        p.rt().injectKey({engine::KeyEvent::Phase::Down, tecla.at(c.boton)});
        // Three frames with the key down show that holding it does not open the panel or turn the
        // page again.
        p.frames(3); // held: one new press only
        p.rt().injectKey({engine::KeyEvent::Phase::Up, tecla.at(c.boton)});
        p.frames(1);
        EXPECT_EQ(pausa.abiertos.size(), c.pausas) << c.enJuego << " " << c.boton;
        EXPECT_EQ(libro.paginas.size(), c.paginas) << c.enJuego << " " << c.boton;
        if (c.paginas) {
            EXPECT_EQ(libro.paginas[0], 1);
        }
    }
}

TEST(Marcadores, ThePauseButtonActsWhenTheTouchEndsAndOnlyOffTheConsole) {
    {
        // This start-up sits in its own block so that it is torn down before the phone one is
        // built; both use the same session.
        Partida consola("");
        EXPECT_EQ(sesion().MARCADORES->btnPausa, nullptr);
    }
    PanelEspia pausa("_panelPausa");
    Partida p("", [](GameOptions& o) { o.build = "phone"; });
    Marcadores& m = *sesion().MARCADORES;
    ASSERT_NE(m.btnPausa, nullptr);
    m.activaGfxJuego();
    p.rt().injectTouch(engine::TouchEvent::Phase::Began, 1, 915, 82);
    // The touch only enlarges the button at first; the panel opens when the finger lifts, and the
    // scale goes back to 1.
    EXPECT_DOUBLE_EQ(m.btnPausa->xScale, 1.125);
    EXPECT_TRUE(pausa.abiertos.empty());
    p.rt().injectTouch(engine::TouchEvent::Phase::Ended, 1, 915, 82);
    EXPECT_DOUBLE_EQ(m.btnPausa->xScale, 1);
    EXPECT_EQ(pausa.abiertos.size(), 1u);
}
