// The tutorial card, opened by the real runner at the "salto" trigger of the fixture level.
#include "support/partida.hpp"

#include "level/kinds.hpp"
#include "panels/panel_tutorial.hpp"
#include "shell/textos.hpp"

using namespace bolimo;
using namespace bolimo::test;

namespace {

PanelTutorial* panel() {
    if (!sesion().CAPA2) return nullptr;
    for (int i = sesion().CAPA2->numChildren() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<PanelTutorial*>(sesion().CAPA2->child(i))) return p;
    return nullptr;
}

// Plays the fixture until the card is there (the frame that opened it has run).
PanelTutorial* hastaTutorial(Partida& p) {
    EXPECT_TRUE(p.juega(0));
    EXPECT_TRUE(p.hasta([] { return panel() != nullptr; }, 600));
    return panel();
}

bool musicaEnPausa() {
    return engine::rt().audio().musicPaused();
}

void toca(Partida& p, engine::TouchEvent::Phase fase, int id, double x, double y) {
    p.rt().injectTouch(fase, id, x, y);
}

} // namespace

TEST(PanelTutorial, FreezesPlayUntilOAfterTheSlideInThenResumesAndStaysShownAfterADeath) {
    Partida p("tutorial"); // console build: the controller closes it
    ASSERT_TRUE(p.juega(0));
    // O held as the ninja reaches the trigger: the press under way when the card opens.
    ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= 1080; }));
    p.tecla("x", true);
    ASSERT_TRUE(p.hasta([] { return panel() != nullptr; }, 30));
    PanelTutorial* c = panel();
    const int64_t abre = p.frame() - 1;
    EXPECT_EQ(c->tipo, "salto");
    EXPECT_EQ(c->titulo->text(), sesion().TEXTOS->tutoNombre1);
    EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto1Teclado) << "O came from the keyboard's X";
    EXPECT_EQ(c->ok->text(), sesion().TEXTOS->tutoOK);
    EXPECT_EQ(c->hoja.modulo, "botones_tutorial_teclado");
    EXPECT_EQ(c->demo->numFrames(), 5);
    EXPECT_TRUE(sesion().PAUSA);
    EXPECT_FALSE(mandos().JOY_ACTIVO);
    EXPECT_FALSE(sesion().MARCADORES->tiempo);
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
    EXPECT_TRUE(musicaEnPausa());
    EXPECT_DOUBLE_EQ(c->y, -640);

    const double x = p.pj()->x, scroll = sesion().NIVEL->estado().scroll[3]->x;
    const int segundos = sesion().MARCADORES->segundos, puntos = sesion().MARCADORES->puntos;
    p.frames(3);
    p.tecla("x", false);
    p.frames(2);
    p.pulsa("x", 2); // a second press, still sliding in
    ASSERT_TRUE(p.hasta([&] { return c->estado == PanelTutorial::Estado::Abierto; }, 10));
    EXPECT_EQ(p.frame() - 1 - abre, 8); // 250 ms, tween completions after the frame step
    EXPECT_DOUBLE_EQ(c->y, 0);
    EXPECT_TRUE(mandos().JOY_ACTIVO);

    // Open as long as nobody answers; the game stands still, the demo loops.
    bool salto = false;
    for (int i = 0; i < 90; ++i) {
        p.frames(1);
        salto = salto || c->demo->frame() == 2;
    }
    EXPECT_TRUE(salto);
    ASSERT_EQ(panel(), c);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Abierto);
    EXPECT_DOUBLE_EQ(p.pj()->x, x);
    EXPECT_DOUBLE_EQ(sesion().NIVEL->estado().scroll[3]->x, scroll);
    EXPECT_EQ(sesion().MARCADORES->segundos, segundos);
    EXPECT_EQ(sesion().MARCADORES->puntos, puntos);
    EXPECT_TRUE(sesion().PAUSA);

    // O: away downwards, removed once below the screen; then play goes on.
    const int64_t cierra = p.pulsa("x", 2);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Saliendo);
    EXPECT_FALSE(c->fondo->hasTouchListener());
    ASSERT_TRUE(p.hasta([] { return panel() == nullptr; }, 20));
    const int64_t quita = p.frame() - 1;
    EXPECT_GE(quita - cierra, 8);
    EXPECT_LE(quita - cierra, 9);
    EXPECT_FALSE(sesion().PAUSA);
    EXPECT_TRUE(sesion().MARCADORES->tiempo);
    EXPECT_TRUE(sesion().MARCADORES->gfxJuego->isVisible);
    EXPECT_FALSE(musicaEnPausa());
    EXPECT_FALSE(mandos().JOY_PANEL);
    p.frames(10);
    EXPECT_GT(p.pj()->x, x);

    // The spikes kill; after the restart the ninja passes the trigger again with no card.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando, 600));
    ASSERT_TRUE(p.hasta([&] { return p.pj()->x > 1250; }, 600));
    EXPECT_EQ(sesion().MARCADORES->muertes, 1);
    EXPECT_FALSE(sesion().PAUSA);

    const auto& t = p.traza();
    int eventos = 0, botones = 0;
    for (const auto& l : t) {
        eventos += suena(l, "snd_event");
        botones += suena(l, "snd_button"); // snd_boton's file
    }
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(botones, 1);
    EXPECT_TRUE(t[static_cast<size_t>(abre)]["pausa"].get<bool>());
    EXPECT_FALSE(t[static_cast<size_t>(abre - 1)]["pausa"].get<bool>());
}

TEST(PanelTutorial, ATouchThatBeganOnTheCardClosesItWhenItEnds) {
    Partida p("tutorial", [](GameOptions& o) { o.build = "phone"; });
    // A finger already down (on the jump area) when the card opens does not close it.
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= 1080; }));
    toca(p, engine::TouchEvent::Phase::Began, 1, 100, 600);
    PanelTutorial* c = hastaTutorial(p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->hoja.modulo, "botonesTactiles");
    p.frames(10);
    toca(p, engine::TouchEvent::Phase::Ended, 1, 100, 600);
    p.frames(1);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Abierto);

    // Touch down: the OK grows; touch up anywhere on the card: it goes.
    toca(p, engine::TouchEvent::Phase::Began, 0, 200, 300);
    EXPECT_DOUBLE_EQ(c->ok->xScale, 1.125);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Abierto);
    p.frames(1);
    toca(p, engine::TouchEvent::Phase::Ended, 0, 700, 200);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Saliendo);
    EXPECT_DOUBLE_EQ(c->ok->xScale, 1);
    ASSERT_TRUE(p.hasta([] { return panel() == nullptr; }, 12));
    EXPECT_FALSE(sesion().PAUSA);
}

TEST(PanelTutorial, TheDemoSheetFollowsTheDeviceAndSushiStandsOnFrameOne) {
    struct Caso {
        const char* build;
        const char* modelo;
        const char* hoja;
    };
    for (const Caso& k :
         {Caso{"console", "", "botones_tutorial"}, Caso{"phone", "", "botonesTactiles"},
          Caso{"tablet", "", "botonesTactilesiPad"}, Caso{"console", "iPad", "botonesTactilesiPad"}}) {
        SCOPED_TRACE(std::string(k.build) + "/" + k.modelo);
        Partida p("tutorial", [&](GameOptions& o) {
            o.build = k.build;
            o.deviceModel = k.modelo;
        });
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(abrePanel("_panelTutorial", "sushi"));
        PanelTutorial* c = panel();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->hoja.modulo, k.hoja);
        EXPECT_EQ(c->titulo->text(), sesion().TEXTOS->tutoNombre11);
        EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto11);
        for (int i = 0; i < 60; ++i) {
            p.frames(1);
            ASSERT_EQ(c->demo->frame(), 1);
        }
        // A tap closes it; closing before the slide-in ends still leaves the controller on.
        ASSERT_TRUE(abrePanel("_panelTutorial", "sushi"));
        PanelTutorial* d = panel();
        ASSERT_NE(d, c);
        p.frames(2);
        toca(p, engine::TouchEvent::Phase::Began, 0, 480, 40); // on the part already in
        toca(p, engine::TouchEvent::Phase::Ended, 0, 480, 40);
        EXPECT_EQ(d->estado, PanelTutorial::Estado::Saliendo);
        EXPECT_EQ(c->estado, PanelTutorial::Estado::Abierto); // the top card took the touch
        ASSERT_TRUE(p.hasta([&] { return panel() == c; }, 12));
        if (sesion().OUYA || sesion().JOYSTICKStandar) {
            EXPECT_TRUE(mandos().JOY_ACTIVO);
        }
    }
}

// The card names what the player presses: the keys after a key press, the controller's
// buttons once a controller is used, live while it is shown; a controller's UP does not
// close it.
TEST(PanelTutorial, NamesTheKeysOrTheButtonsOfTheLastDeviceUsed) {
    Partida p("tutorial");
    ASSERT_TRUE(p.juega(0));
    p.pulsa("left"); // a key with no use in play
    PanelTutorial* c = hastaTutorial(p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto1Teclado);
    EXPECT_NE(sesion().TEXTOS->tutoTexto1Teclado, sesion().TEXTOS->tutoTexto1);
    EXPECT_EQ(c->hoja.modulo, "botones_tutorial_teclado") << "the keys drawn too";
    ASSERT_TRUE(p.hasta([&] { return c->estado == PanelTutorial::Estado::Abierto; }, 20));

    // A controller's L1 (the script's pad stands for the controller, and from now on it is
    // all the game reads): the buttons again.
    p.rt().injectPad("0000000010000");
    p.frames(2);
    p.rt().injectPad("0000000000000");
    p.frames(1);
    EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto1);
    // The keyboard is still watched for which device came last.
    p.pulsa("left");
    p.frames(1);
    EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto1Teclado);
    p.rt().injectPad("0000100000000");
    p.frames(3);
    EXPECT_EQ(c->texto->text(), sesion().TEXTOS->tutoTexto1);
    p.rt().injectPad("0000000000000");
    p.frames(2);
    EXPECT_EQ(c->estado, PanelTutorial::Estado::Abierto) << "UP on a controller does not close it";
}

// On the keyboard Space and Enter close the card too; held on, the key gives no jump (nor
// anything else) once play is back.
TEST(PanelTutorial, SpaceOrEnterCloseTheCardWithoutAJump) {
    for (const char* tecla : {"space", "enter"}) {
        SCOPED_TRACE(tecla);
        Partida p("tutorial");
        PanelTutorial* c = hastaTutorial(p);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(p.hasta([&] { return c->estado == PanelTutorial::Estado::Abierto; }, 20));
        p.tecla(tecla, true);
        p.frames(2);
        EXPECT_EQ(c->estado, PanelTutorial::Estado::Saliendo);
        ASSERT_TRUE(p.hasta([] { return panel() == nullptr && !sesion().PAUSA; }, 20));
        for (int i = 0; i < 6; ++i) {
            p.frames(1);
            EXPECT_FALSE(p.pj()->saltando()) << "no jump, frame " << i;
            EXPECT_TRUE(Panel::abiertos().empty()) << "no pause panel, frame " << i;
        }
        p.tecla(tecla, false);
    }
}
