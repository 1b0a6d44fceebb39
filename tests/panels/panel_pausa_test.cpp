// The pause panel, opened from play in the real runner on the "flat" fixture level.
#include "support/partida.hpp"

#include "hud/overlay.hpp"
#include "level/kinds.hpp"
#include "panels/panel_pausa.hpp"
#include "shell/textos.hpp"

using namespace bolimo;
using namespace bolimo::test;

namespace {

PanelPausa* panel() {
    if (!sesion().CAPA2) return nullptr;
    for (int i = sesion().CAPA2->numChildren() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<PanelPausa*>(sesion().CAPA2->child(i))) return p;
    return nullptr;
}

bool musicaEnPausa() {
    return engine::rt().audio().musicPaused();
}

// Presses `tecla` for two frames in play; the panel is there once the press has been read.
PanelPausa* abreCon(Partida& p, const std::string& tecla) {
    EXPECT_TRUE(p.juega());
    p.tecla(tecla, true);
    EXPECT_TRUE(p.hasta([] { return panel() != nullptr; }, 5));
    p.frames(1);
    p.tecla(tecla, false);
    return panel();
}

bool abierto(Partida& p, PanelPausa* c) {
    return p.hasta([&] { return c->estado == PanelPausa::Estado::Abierto; }, 10);
}

void toca(Partida& p, engine::TouchEvent::Phase fase, double x, double y) {
    p.rt().injectTouch(fase, 0, x, y);
}

} // namespace

TEST(PanelPausa, StartFreezesPlayAndOResumesWhereItStood) {
    Partida p("flat");
    PanelPausa* c = abreCon(p, "enter");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->titulo->text(), sesion().TEXTOS->panelPausa);
    // Opened from the keyboard's Enter: the lines name the keys.
    EXPECT_EQ(c->txt1->text(), sesion().TEXTOS->panelTxt1Teclado);
    EXPECT_EQ(c->txt2->text(), sesion().TEXTOS->panelTxt2Teclado);
    EXPECT_EQ(c->txt3->text(), sesion().TEXTOS->panelTxt3Teclado);
    EXPECT_EQ(c->btnJugar->text(), sesion().TEXTOS->panelPlay);
    EXPECT_EQ(c->btnRepetir->text(), sesion().TEXTOS->panelRepeat);
    EXPECT_EQ(c->btnSalir->text(), sesion().TEXTOS->panelQuit);
    EXPECT_TRUE(sesion().PAUSA);
    EXPECT_FALSE(mandos().JOY_ACTIVO);
    EXPECT_FALSE(sesion().MARCADORES->tiempo);
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
    EXPECT_TRUE(musicaEnPausa());
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelJugando); // the state is not the panel's

    ASSERT_TRUE(abierto(p, c));
    EXPECT_DOUBLE_EQ(c->y, 0);
    EXPECT_TRUE(mandos().JOY_ACTIVO);
    const double x = p.pj()->x, scroll = sesion().NIVEL->estado().scroll[3]->x;
    const int segundos = sesion().MARCADORES->segundos;
    p.frames(90);
    ASSERT_EQ(panel(), c);
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Ninguna); // START does not choose on the console
    EXPECT_DOUBLE_EQ(p.pj()->x, x);
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().scroll[3]->x, scroll);
    EXPECT_EQ(sesion().MARCADORES->segundos, segundos);

    p.pulsa("x", 2);
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Jugar);
    EXPECT_FALSE(sesion().PAUSA);
    EXPECT_TRUE(sesion().MARCADORES->tiempo);
    EXPECT_TRUE(sesion().MARCADORES->gfxJuego->isVisible);
    EXPECT_FALSE(musicaEnPausa());
    p.pulsa("z", 2); // one choice only
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Jugar);
    EXPECT_NE(sesion().NIVEL, nullptr);
    ASSERT_TRUE(p.hasta([] { return panel() == nullptr; }, 12));
    EXPECT_FALSE(mandos().JOY_PANEL);
    p.frames(40);
    EXPECT_GT(p.pj()->x, x);
    EXPECT_GT(sesion().MARCADORES->segundos, segundos);

    int eventos = 0, botones = 0;
    for (const auto& l : p.traza()) {
        eventos += suena(l, "snd_event");
        botones += suena(l, "snd_button");
    }
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(botones, 2); // the scoreboard opening it, then resume
}

TEST(PanelPausa, ControllerChoicesFollowTheBuildAndOnlyAfterTheSlideIn) {
    struct Caso {
        const char* build;
        const char* tecla;
        PanelPausa::Opcion opcion;
    };
    using O = PanelPausa::Opcion;
    for (const Caso& k :
         {Caso{"console", "x", O::Jugar}, Caso{"console", "y", O::Repetir}, Caso{"console", "z", O::Salir},
          Caso{"console", "c", O::Ninguna}, Caso{"console-std", "enter", O::Jugar},
          Caso{"console-std", "y", O::Jugar}, Caso{"console-std", "x", O::Jugar},
          Caso{"console-std", "c", O::Repetir}, Caso{"console-std", "z", O::Salir}}) {
        SCOPED_TRACE(std::string(k.build) + " " + k.tecla);
        Partida p("flat", [&](GameOptions& o) { o.build = k.build; });
        // Y opens it; pressed again while it slides in, nothing is read.
        PanelPausa* c = abreCon(p, "y");
        ASSERT_NE(c, nullptr);
        p.pulsa(k.tecla, 2);
        EXPECT_EQ(c->opcion, O::Ninguna);
        ASSERT_TRUE(abierto(p, c));
        p.pulsa(k.tecla, 2);
        EXPECT_EQ(c->opcion, k.opcion);
    }
    // A Y that opened the panel and is still held when it has slid in is a new press.
    Partida p("flat");
    ASSERT_TRUE(p.juega());
    p.tecla("y", true);
    ASSERT_TRUE(p.hasta([] { return panel() != nullptr; }, 5));
    PanelPausa* c = panel();
    ASSERT_TRUE(p.hasta([&] { return c->opcion != PanelPausa::Opcion::Ninguna; }, 12));
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Repetir);
}

TEST(PanelPausa, RepeatStartsTheLevelOverWithACountdown) {
    Partida p("flat");
    ASSERT_TRUE(p.juega(60));
    const double inicio = sesion().NIVEL->estado().inix;
    PanelPausa* c = abreCon(p, "y");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(abierto(p, c));
    p.pulsa("y", 1);
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Repetir);
    EXPECT_FALSE(sesion().PAUSA);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelIniciando);
    EXPECT_EQ(sesion().MARCADORES->segundos, -6);
    EXPECT_EQ(sesion().MARCADORES->muertes, 0);
    EXPECT_TRUE(sesion().MARCADORES->tiempo);
    EXPECT_TRUE(sesion().MARCADORES->gfxJuego->isVisible);
    EXPECT_FALSE(musicaEnPausa());
    EXPECT_LE(p.pj()->x, inicio + 1);
    ASSERT_TRUE(p.hasta([] { return panel() == nullptr; }, 12));
    EXPECT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando, 7 * 30));
    EXPECT_EQ(sesion().MARCADORES->segundos, 0);
}

TEST(PanelPausa, QuitDestroysTheLevelAndReachesTheMenuASecondLater) {
    Partida p("flat");
    PanelPausa* c = abreCon(p, "y");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(abierto(p, c));
    const int64_t sale = p.pulsa("z", 1);
    EXPECT_EQ(sesion().NIVEL, nullptr);
    EXPECT_TRUE(sesion().OVERLAY->loading->isVisible);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelJugando);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::menu, 40));
    EXPECT_EQ(p.frame() - 1 - sale, 30); // 1000 ms
    EXPECT_FALSE(sesion().OVERLAY->loading->isVisible);
    EXPECT_FALSE(sesion().MARCADORES->tiempo);
    EXPECT_EQ(panel(), nullptr);
    p.frames(10);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
}

TEST(PanelPausa, EachButtonActsWhenItsTouchEnds) {
    using Ph = engine::TouchEvent::Phase;
    struct Caso {
        double x;
        PanelPausa::Opcion opcion;
    };
    for (const Caso& k : {Caso{675, PanelPausa::Opcion::Jugar}, Caso{480, PanelPausa::Opcion::Repetir},
                          Caso{290, PanelPausa::Opcion::Salir}}) {
        SCOPED_TRACE(k.x);
        Partida p("flat", [](GameOptions& o) { o.build = "phone"; });
        // Paused during the countdown: the clock stands at its value.
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando));
        p.frames(40);
        ASSERT_TRUE(abrePanel("_panelPausa"));
        PanelPausa* c = panel();
        ASSERT_NE(c, nullptr);
        const int segundos = sesion().MARCADORES->segundos;
        ASSERT_LT(segundos, 0);
        ASSERT_TRUE(abierto(p, c));
        p.frames(60);
        EXPECT_EQ(sesion().MARCADORES->segundos, segundos);

        engine::Text* b = k.x == 675 ? c->btnJugar : k.x == 480 ? c->btnRepetir : c->btnSalir;
        toca(p, Ph::Began, k.x, 510);
        EXPECT_DOUBLE_EQ(b->xScale, 1.125);
        EXPECT_EQ(c->opcion, PanelPausa::Opcion::Ninguna);
        p.frames(1);
        toca(p, Ph::Ended, k.x, 510);
        EXPECT_EQ(c->opcion, k.opcion);
        EXPECT_DOUBLE_EQ(b->xScale, 1);
        // A second tap while it slides away does nothing.
        p.frames(2);
        toca(p, Ph::Began, 480, 300);
        toca(p, Ph::Ended, 480, 300);
        EXPECT_EQ(c->opcion, k.opcion);
        ASSERT_TRUE(p.hasta([] { return panel() == nullptr; }, 12));
        if (k.opcion == PanelPausa::Opcion::Jugar) {
            ASSERT_TRUE(p.hasta([&] { return sesion().MARCADORES->segundos > segundos; }, 31));
            EXPECT_FALSE(sesion().PAUSA);
        }
    }
}

// A finger that slides off its button before lifting changes its mind: nothing is chosen,
// not even the button it ends on, and the panel waits for a real tap.
TEST(PanelPausa, ATouchLiftedOffItsButtonChoosesNothing) {
    using Ph = engine::TouchEvent::Phase;
    Partida p("flat", [](GameOptions& o) { o.build = "phone"; });
    ASSERT_TRUE(p.juega());
    ASSERT_TRUE(abrePanel("_panelPausa"));
    PanelPausa* c = panel();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(abierto(p, c));
    for (const auto& [x, y] : {std::pair{480.0, 300.0}, std::pair{290.0, 510.0}}) {
        toca(p, Ph::Began, 675, 510);
        p.frames(1);
        toca(p, Ph::Moved, x, y);
        p.frames(1);
        toca(p, Ph::Ended, x, y);
        p.frames(1);
        EXPECT_EQ(c->opcion, PanelPausa::Opcion::Ninguna) << "lifted at " << x << ", " << y;
        EXPECT_EQ(c->estado, PanelPausa::Estado::Abierto);
        EXPECT_DOUBLE_EQ(c->btnJugar->xScale, 1);
    }
    toca(p, Ph::Began, 675, 510);
    p.frames(1);
    toca(p, Ph::Ended, 675, 510);
    EXPECT_EQ(c->opcion, PanelPausa::Opcion::Jugar);
}

// The clock stops at the finish line. Paused and resumed during the run-out, it stays
// stopped: the time the results record is the time to the line.
TEST(PanelPausa, ResumingDuringTheRunOutLeavesTheClockStopped) {
    Partida p("flat");
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::llegaFinal));
    p.frames(10);
    const int segundos = sesion().MARCADORES->segundos;
    p.tecla("enter", true);
    ASSERT_TRUE(p.hasta([] { return panel() != nullptr; }, 5));
    p.frames(1);
    p.tecla("enter", false);
    PanelPausa* c = panel();
    ASSERT_TRUE(abierto(p, c));
    p.frames(60);
    p.pulsa("x", 2);
    ASSERT_EQ(c->opcion, PanelPausa::Opcion::Jugar);
    EXPECT_FALSE(sesion().MARCADORES->tiempo);
    ASSERT_TRUE(p.hasta([] { return sesion().ESTADO_JUEGO != EstadoJuego::llegaFinal; }, 300));
    p.frames(120);
    EXPECT_EQ(sesion().MARCADORES->segundos, segundos);
}

// Losing the window during play pauses the game as the pause button would: the level
// stands still while the player is away (no death at the wall ahead), and coming back
// leaves the panel up and the music paused until the player resumes.
TEST(PanelPausa, ASuspendDuringPlayOpensThePanelAndNothingHappensWhileAway) {
    for (const bool cuentaAtras : {false, true}) {
        SCOPED_TRACE(cuentaAtras ? "during the countdown" : "while running");
        Partida p("wall");
        if (cuentaAtras) {
            ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando));
            p.frames(100);
        } else {
            ASSERT_TRUE(p.juega(10));
            ASSERT_FALSE(musicaEnPausa());
        }
        const double x = p.pj()->x;
        p.rt().injectApp(engine::AppEvent::Suspend);
        p.frames(1);
        PanelPausa* c = panel();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(sesion().PAUSA);
        EXPECT_TRUE(musicaEnPausa());
        p.frames(300);
        p.rt().injectApp(engine::AppEvent::Resume);
        p.frames(30);
        EXPECT_EQ(panel(), c) << "the panel stays";
        EXPECT_TRUE(musicaEnPausa()) << "the panel holds the music";
        EXPECT_EQ(sesion().MARCADORES->muertes, 0);
        EXPECT_DOUBLE_EQ(p.pj()->x, x);
        p.pulsa("x", 2);
        EXPECT_EQ(c->opcion, PanelPausa::Opcion::Jugar);
        if (!cuentaAtras) {
            EXPECT_FALSE(musicaEnPausa());
        }
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 300)) << "play goes on to the wall";
    }
}

// Elsewhere a suspend only pauses the music, and the resume gives it back: the death fall,
// the finish run-out, and a panel that is already up (which keeps the music after resume).
TEST(PanelPausa, ASuspendOutsidePlayOpensNothing) {
    {
        Partida p("wall");
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera));
        p.rt().injectApp(engine::AppEvent::Suspend);
        p.frames(2);
        EXPECT_EQ(panel(), nullptr);
        p.rt().injectApp(engine::AppEvent::Resume);
        p.frames(2);
        EXPECT_EQ(panel(), nullptr);
    }
    {
        Partida p("flat");
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::llegaFinal));
        p.rt().injectApp(engine::AppEvent::Suspend);
        p.frames(2);
        EXPECT_EQ(panel(), nullptr);
    }
    {
        Partida p("flat");
        PanelPausa* c = abreCon(p, "enter");
        ASSERT_TRUE(abierto(p, c));
        p.rt().injectApp(engine::AppEvent::Suspend);
        p.frames(2);
        p.rt().injectApp(engine::AppEvent::Resume);
        p.frames(2);
        int paneles = 0;
        for (int i = 0; i < sesion().CAPA2->numChildren(); ++i)
            paneles += dynamic_cast<PanelPausa*>(sesion().CAPA2->child(i)) != nullptr;
        EXPECT_EQ(paneles, 1);
        EXPECT_TRUE(musicaEnPausa());
    }
}

// The lines name what the player holds: the console's buttons, the standard controller's
// (U restarts there), or the keys on the keyboard; the touch builds name the on-screen
// buttons and follow no device.
TEST(PanelPausa, ItsLinesNameTheButtonsOfTheBuildOrTheKeys) {
    struct Caso {
        const char* build;
        bool teclado;
        std::string Textos::*txt1, Textos::*txt2;
    };
    for (const Caso& k :
         {Caso{"console", false, &Textos::panelTxt1, &Textos::panelTxt2},
          Caso{"console", true, &Textos::panelTxt1Teclado, &Textos::panelTxt2Teclado},
          Caso{"console-std", false, &Textos::panelTxt1Std, &Textos::panelTxt2Std},
          Caso{"console-std", true, &Textos::panelTxt1StdTeclado, &Textos::panelTxt2StdTeclado},
          Caso{"phone", true, &Textos::panelTxt1, &Textos::panelTxt2}}) {
        SCOPED_TRACE(std::string(k.build) + (k.teclado ? " keyboard" : " controller"));
        Partida p("flat", [&](GameOptions& o) { o.build = k.build; });
        ASSERT_TRUE(p.juega());
        if (k.teclado) {
            p.pulsa("left");
        } else {
            p.rt().injectPad("0000000010000");
            p.frames(2);
        }
        ASSERT_TRUE(abrePanel("_panelPausa"));
        PanelPausa* c = panel();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->txt1->text(), sesion().TEXTOS->*k.txt1);
        EXPECT_EQ(c->txt2->text(), sesion().TEXTOS->*k.txt2);
        EXPECT_FALSE(c->txt2->text().empty());
    }
    EXPECT_NE(TextosOuya::dameTextos().panelTxt2Std, TextosOuya::dameTextos().panelTxt2);
}
