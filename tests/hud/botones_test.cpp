/*
 * Drives the on-screen buttons and the controller reader on a headless runtime and checks the
 * state they leave in btn, where down means held and hit counts a fresh press down to 0. Touches
 * go in through the runtime, while controller polls are 13-character strings passed to
 * LEEJOYSTICK, which updates JOY_DOWN and JOY_HIT and presses the same btn entries. The session
 * flags are set before the buttons are built, and the buttons are registered in the session before
 * a poll is read.
 */
#include "hud_fixture.hpp"

#include "hud/botones.hpp"
#include "hud/joystick.hpp"

using namespace bolimo;
using Phase = engine::TouchEvent::Phase;

class BotonesTest : public HudTest {
  protected:
    // A touch build with a level running: handlers attached and the buttons shown.
    Botones& crea(const std::string& tipo, bool ouya = false) {
        // Both settings come before construction, because the touch areas, the tablet flag and the
        // help picture all depend on them.
        sesion().OUYA = ouya;
        sesion().TIPO = tipo;
        // The new object is built before the assignment destroys the old one, so tests that call
        // crea in a loop reset botones at the end of each round to avoid having two alive at once.
        botones = std::make_unique<Botones>();
        sesion().BOTON = botones.get();
        botones->reinicia();
        botones->grupo->alpha = 1;
        return *botones;
    }
    void toca(Phase ph, int id, double x, double y) { rt().injectTouch(ph, id, x, y); }
    std::unique_ptr<Botones> botones;
};

TEST_F(BotonesTest, TouchMoveOf50KeepsTheButtonAnd51ReleasesIt) {
    auto& b = crea("TELEFONO");
    struct Caso {
        double dx, dy;
        bool sigue;
    };
    // The limit holds for each axis and not for the distance: (-50, 50) is about 70.7 away and
    // keeps the button, while (-51, 10) loses it on x alone. Every moved point stays between 149
    // and 251 on both axes, still inside the jump area, so a release comes from the offset and not
    // from leaving the area.
    for (const Caso c : {Caso{50, 0, true}, Caso{0, 50, true}, Caso{-50, 50, true}, Caso{51, 0, false},
                         Caso{0, -51, false}, Caso{-51, 10, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        toca(Phase::Began, 1, 200, 200); // jump area: left half, upper
        ASSERT_TRUE(b.btn[BTN_SALTAR].down);
        toca(Phase::Moved, 1, 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(b.btn[BTN_SALTAR].down, c.sigue);
        EXPECT_EQ(b.btn[BTN_SALTAR].hit, HIT_PULSADO) << "moving leaves hit alone";
        toca(Phase::Ended, 1, 200 + c.dx, 200 + c.dy);
        EXPECT_FALSE(b.btn[BTN_SALTAR].down);
    }
}

TEST_F(BotonesTest, AreasFollowTheFingersOfThePhoneLayout) {
    auto& b = crea("TELEFONO");
    struct Caso {
        double x, y;
        int boton; // 0: none
    };
    // The points sit just either side of the dividing lines, 479 and 481 across, 359 and 361 down.
    // The last one, at y 40, lies above the areas and must press nothing.
    for (const Caso c : {Caso{10, 100, BTN_SALTAR}, Caso{479, 359, BTN_SALTAR}, Caso{10, 361, BTN_RASA},
                         Caso{481, 100, BTN_EMBESTIR}, Caso{900, 600, BTN_ATACAR}, Caso{300, 40, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        toca(Phase::Began, 1, c.x, c.y);
        // Buttons are numbered from 1, so the loop includes NBTN and leaves out index 0. Checking
        // all of them also catches a touch that presses a second button.
        for (int i = 1; i <= NBTN; ++i)
            EXPECT_EQ(b.btn[static_cast<size_t>(i)].down, i == c.boton) << i;
        toca(Phase::Ended, 1, c.x, c.y);
    }
    // Two fingers hold two buttons; a finger sliding onto another area and lifting there
    // releases only that second area's button.
    toca(Phase::Began, 1, 100, 200);
    toca(Phase::Began, 2, 700, 500);
    EXPECT_TRUE(b.btn[BTN_SALTAR].down);
    EXPECT_TRUE(b.btn[BTN_ATACAR].down);
    // The finger goes 300 down, far past the limit of 50, yet the jump button stays held: the
    // limit is not applied once the finger is over another area.
    toca(Phase::Moved, 1, 120, 500);
    toca(Phase::Ended, 1, 120, 500);
    EXPECT_TRUE(b.btn[BTN_SALTAR].down);
    EXPECT_FALSE(b.btn[BTN_RASA].down);
    EXPECT_TRUE(b.btn[BTN_ATACAR].down);
}

TEST_F(BotonesTest, HitCountsFramesAndPausaDetaches) {
    auto& b = crea("TELEFONO");
    toca(Phase::Began, 1, 700, 200);
    // A press sets hit to 2 and each frame takes one off until it rests at 0, while down stays
    // true for as long as the finger holds.
    EXPECT_EQ(b.btn[BTN_EMBESTIR].hit, 2);
    frames(1);
    EXPECT_EQ(b.btn[BTN_EMBESTIR].hit, 1) << "a press between frames is still new on the next frame";
    frames(1);
    EXPECT_EQ(b.btn[BTN_EMBESTIR].hit, 0);
    frames(1);
    EXPECT_EQ(b.btn[BTN_EMBESTIR].hit, 0);
    EXPECT_TRUE(b.btn[BTN_EMBESTIR].down);

    b.pausa();
    EXPECT_FALSE(b.btn[BTN_EMBESTIR].down);
    EXPECT_DOUBLE_EQ(b.grupo->alpha, 0);
    EXPECT_DOUBLE_EQ(b.ayuda->alpha, 0);
    // The group is made visible again so that an alpha of 0 cannot be what keeps the next press
    // out.
    b.grupo->alpha = 1;
    toca(Phase::Began, 1, 700, 200);
    EXPECT_FALSE(b.btn[BTN_EMBESTIR].down) << "no handler after pausa";
    b.reinicia();
    // Touch 1 was begun and never ended, so the press after reattaching uses an id that is not
    // still held.
    toca(Phase::Began, 3, 700, 200);
    EXPECT_TRUE(b.btn[BTN_EMBESTIR].down);
}

TEST_F(BotonesTest, ReleasesFadeTheButtonsDownToAFloorOf02) {
    for (const char* tipo : {"TELEFONO", "TABLETA"}) {
        SCOPED_TRACE(tipo);
        auto& b = crea(tipo);
        EXPECT_EQ(b.tableta, std::string(tipo) == "TABLETA");
        // Press and release on the attack button (phone rectangle / tablet image centre).
        auto pulsa = [&] {
            toca(Phase::Began, 1, 760, 465);
            toca(Phase::Ended, 1, 760, 465);
        };
        // Each release takes 0.1 off: the first leaves 0.9, six more leave 0.3, the eighth reaches
        // 0.2, and twenty further ones change nothing.
        pulsa();
        EXPECT_NEAR(b.grupo->alpha, 0.9, 1e-9);
        for (int i = 0; i < 6; ++i)
            pulsa();
        EXPECT_NEAR(b.grupo->alpha, 0.3, 1e-9);
        pulsa();
        EXPECT_NEAR(b.grupo->alpha, 0.2, 1e-9);
        for (int i = 0; i < 20; ++i)
            pulsa();
        EXPECT_NEAR(b.grupo->alpha, 0.2, 1e-9);
        EXPECT_GT(b.grupo->alpha, 0.19);
        botones.reset();
    }
}

TEST_F(BotonesTest, HelpPictureShowsOnPhonesAndTheConsoleOnly) {
    struct Caso {
        const char* tipo;
        bool ouya;
        const char* imagen;
        bool muestra;
    };
    // The console flag picks the file and TIPO decides whether it is shown, so a tablet has a
    // picture too but ponAyuda leaves it at alpha 0.
    for (const Caso c : {Caso{"TELEFONO", false, "img/botones.jpg", true},
                         Caso{"TELEFONO", true, "img/botonesOuya.jpg", true},
                         Caso{"TABLETA", false, "img/botones.jpg", false},
                         Caso{"TABLETA", true, "img/botonesOuya.jpg", false}}) {
        SCOPED_TRACE(testing::Message() << c.tipo << " ouya " << c.ouya);
        auto& b = crea(c.tipo, c.ouya);
        EXPECT_EQ(b.ayuda->texture()->name(), c.imagen);
        EXPECT_DOUBLE_EQ(b.ayuda->alpha, 0);
        b.ponAyuda();
        if (!c.muestra) {
            // A few frames pass so that a delayed appearance would also be noticed. This branch
            // skips the end of the loop body, so it has to reset botones itself.
            frames(5);
            EXPECT_DOUBLE_EQ(b.ayuda->alpha, 0);
            botones.reset();
            continue;
        }
        EXPECT_DOUBLE_EQ(b.ayuda->alpha, 1);
        EXPECT_DOUBLE_EQ(b.ayuda->xScale, 1.11);
        // At 30 frames a second, 89 frames are about 2967 ms, so a little of the shrink is left
        // and the scale is compared with a tolerance of 0.002.
        frames(89); // almost 3000 ms: shrunk nearly to 1.05, still fully shown
        EXPECT_NEAR(b.ayuda->xScale, 1.05, 0.002);
        EXPECT_DOUBLE_EQ(b.ayuda->alpha, 1);
        // In all 107 frames, about 3567 ms, have now run, which is past 3000 + 500. The burst ends
        // with different scales across and down, 4 and 8.
        frames(18); // the 500 ms burst is over
        EXPECT_NEAR(b.ayuda->alpha, 0, 1e-9);
        EXPECT_NEAR(b.ayuda->xScale, 4, 1e-9);
        EXPECT_NEAR(b.ayuda->yScale, 8, 1e-9);
        botones.reset();
    }
}

TEST_F(BotonesTest, ConsoleHasNoTouchAreasButTheControllerDrivesTheButtons) {
    auto& b = crea("TELEFONO", true);
    for (int i = 1; i <= NBTN; ++i)
        EXPECT_EQ(b.btn[static_cast<size_t>(i)].area, nullptr);
    toca(Phase::Began, 1, 200, 200);
    EXPECT_FALSE(b.btn[BTN_SALTAR].down);
    // LEEJOYSTICK does nothing until the readers are defined, so this has to come before the poll.
    defineLectoresJoystick();
    // The fifth character is "up", which presses the jump button and gives it the same hit of 2 as
    // a touch.
    LEEJOYSTICK("0000100000000");
    EXPECT_TRUE(b.btn[BTN_SALTAR].down);
    EXPECT_EQ(b.btn[BTN_SALTAR].hit, 2);
}

// ------------------------------------------------------------------ controller reader

class JoystickTest : public BotonesTest {
  protected:
    void SetUp() override {
        // The base set-up goes first because it resets the globals and forgets the readers, which
        // would undo the two steps below.
        BotonesTest::SetUp();
        crea("TELEFONO", true);
        defineLectoresJoystick();
    }
    // Builds one poll with the given buttons held. Button constants count from 1 and characters
    // from 0, so pad({B_O}) is "1000000000000"; an empty list is a poll with everything released.
    static std::string pad(std::initializer_list<int> held) {
        std::string s(13, '0');
        for (int b : held)
            s[static_cast<size_t>(b - 1)] = '1';
        return s;
    }
};

TEST_F(JoystickTest, HitIsOneForOnePollThenTwoWhileHeld) {
    // JOY_HIT runs the other way from the buttons' hit: it rises from 1 on the first poll to 2
    // while held, and a poll with the button up returns it to 0, so the next press counts as new.
    const std::vector<std::pair<std::string, int>> polls = {{pad({B_Y}), 1}, {pad({B_Y}), 2}, {pad({B_Y}), 2},
                                                            {pad({}), 0},    {pad({B_Y}), 1}, {pad({}), 0}};
    for (size_t k = 0; k < polls.size(); ++k) {
        SCOPED_TRACE(k);
        LEEJOYSTICK(polls[k].first);
        EXPECT_EQ(mandos().JOY_HIT[B_Y], polls[k].second);
        EXPECT_EQ(mandos().JOY_DOWN[B_Y], polls[k].second > 0 ? 1 : 0);
        EXPECT_EQ(mandos().JOY_HIT[B_O], 0);
    }
    // Reading off clears both arrays; a button still held when it comes back is a new press.
    LEEJOYSTICK(pad({B_START}));
    // The second poll takes the hit to 2, so the 0 checked below can only come from switching the
    // reading off.
    LEEJOYSTICK(pad({B_START}));
    DESACTIVAJOYSTICK();
    EXPECT_FALSE(mandos().JOY_ACTIVO);
    EXPECT_EQ(mandos().JOY_HIT[B_START], 0);
    LEEJOYSTICK(pad({B_START}));
    EXPECT_EQ(mandos().JOY_DOWN[B_START], 0);
    EXPECT_EQ(mandos().JOY_HIT[B_START], 0);
    ACTIVAJOYSTICK();
    LEEJOYSTICK(pad({B_START}));
    EXPECT_EQ(mandos().JOY_HIT[B_START], 1);
}

TEST_F(JoystickTest, UAndABothChargeButOnlyAHoldsIt) {
    auto& emb = botones->btn[BTN_EMBESTIR];
    LEEJOYSTICK(pad({B_U}));
    EXPECT_EQ(emb.hit, 2);
    EXPECT_FALSE(emb.down);
    // Two frames bring hit from 2 down to 0; without them a repeated press by the held U could not
    // be told from the first one.
    frames(2);
    LEEJOYSTICK(pad({B_U}));
    EXPECT_EQ(emb.hit, 0) << "held U gives one press";
    // U is still held, but A is new in this poll, so the button gets a second press and is now
    // held as well.
    LEEJOYSTICK(pad({B_U, B_A}));
    EXPECT_EQ(emb.hit, 2);
    EXPECT_TRUE(emb.down);
    LEEJOYSTICK(pad({B_A}));
    EXPECT_TRUE(emb.down);
    LEEJOYSTICK(pad({B_U}));
    EXPECT_FALSE(emb.down);

    struct Caso {
        int boton, juego;
    };
    for (const Caso c : {Caso{B_UP, BTN_SALTAR}, Caso{B_DOWN, BTN_RASA}, Caso{B_O, BTN_ATACAR}}) {
        // A released poll clears down and two frames clear hit, so nothing carries over from the
        // case before.
        LEEJOYSTICK(pad({}));
        frames(2);
        LEEJOYSTICK(pad({c.boton}));
        for (int i = 1; i <= NBTN; ++i) {
            EXPECT_EQ(botones->btn[static_cast<size_t>(i)].down, i == c.juego) << c.boton << " → " << i;
            EXPECT_EQ(botones->btn[static_cast<size_t>(i)].hit, i == c.juego ? 2 : 0)
                << c.boton << " → " << i;
        }
    }
    // Y, the directions, shoulders and START press no game button.
    LEEJOYSTICK(pad({}));
    frames(2);
    LEEJOYSTICK(pad({B_Y, B_LEFT, B_RIGHT, B_L1, B_R1, B_L2, B_R2, B_START}));
    for (int i = 1; i <= NBTN; ++i)
        EXPECT_EQ(botones->btn[static_cast<size_t>(i)].hit, 0);
}

TEST_F(JoystickTest, BadOrShortStringsLeaveThoseButtonsAsTheyWere) {
    LEEJOYSTICK(pad({B_O}));
    ASSERT_TRUE(botones->btn[BTN_ATACAR].down);
    // The first character, which belongs to O, is neither 0 nor 1, and the last nine are absent. O
    // therefore counts as still held, and START, the thirteenth, stays unpressed.
    LEEJOYSTICK("x000");
    EXPECT_EQ(mandos().JOY_HIT[B_O], 2) << "1 still becomes 2";
    EXPECT_TRUE(botones->btn[BTN_ATACAR].down);
    LEEJOYSTICK("x000");
    EXPECT_EQ(mandos().JOY_HIT[B_O], 2);
    EXPECT_EQ(mandos().JOY_HIT[B_START], 0) << "missing characters are not presses";
    LEEJOYSTICK(pad({}));
    EXPECT_EQ(mandos().JOY_HIT[B_O], 0);
    EXPECT_FALSE(botones->btn[BTN_ATACAR].down);
}

TEST_F(JoystickTest, TouchBuildsAndPollsBeforeStartUpReadNothing) {
    // The set-up has already defined the readers, so they are forgotten here to get back to the
    // state before start-up.
    olvidaLectoresJoystick();
    EXPECT_EQ(lectorJoystick(), nullptr);
    leeMando();              // no reader passed: the bridge does nothing
    LEEJOYSTICK(pad({B_O})); // not defined yet: nothing
    EXPECT_EQ(mandos().JOY_DOWN[B_O], 0);

    sesion().OUYA = false;
    // The readers are defined again after the console flag is cleared: they now exist but do
    // nothing, so even DESACTIVAJOYSTICK leaves JOY_ACTIVO true.
    defineLectoresJoystick();
    ASSERT_NE(lectorJoystick(), nullptr);
    LEEJOYSTICK(pad({B_O}));
    DESACTIVAJOYSTICK();
    EXPECT_EQ(mandos().JOY_DOWN[B_O], 0);
    EXPECT_EQ(mandos().JOY_HIT[B_O], 0);
    EXPECT_TRUE(mandos().JOY_ACTIVO) << "empty operations in a touch build";
}

// The help picture speaks the shown language (the table's: a language without a table shows
// the English one), and on the console names the keys when the keyboard was used last.
TEST_F(BotonesTest, HelpPictureFollowsTheLanguageAndTheDevice) {
    struct Caso {
        bool ouya;
        const char* idioma;
        bool teclado;
        const char* imagen;
    };
    // "de" falls back to the file without a suffix. The "ja" case has the keyboard flag set and
    // still shows the touch picture, since the device matters on the console alone.
    for (const Caso c :
         {Caso{false, "es", false, "img/botones_es.jpg"}, Caso{false, "ja", true, "img/botones_ja.jpg"},
          Caso{true, "es", false, "img/botonesOuya_es.jpg"},
          Caso{true, "es", true, "img/botonesTeclado_es.jpg"},
          Caso{true, "fr", true, "img/botonesTeclado_fr.jpg"},
          Caso{true, "zh", false, "img/botonesOuya_zh.jpg"},
          Caso{true, "de", true, "img/botonesTeclado.jpg"}}) {
        SCOPED_TRACE(testing::Message() << c.idioma << " ouya " << c.ouya << " keyboard " << c.teclado);
        sesion().IDIOMA = c.idioma;
        auto& b = crea("TELEFONO", c.ouya);
        // The flag is set after the buttons are built, because ponAyuda looks at it on each call;
        // the second call below relies on that.
        mandos().TECLADO_ACTIVO = c.teclado;
        b.ponAyuda();
        EXPECT_EQ(b.ayuda->texture()->name(), c.imagen);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BOLIMO_DEFAULT_ASSET_DIR) / c.imagen));
        EXPECT_DOUBLE_EQ(b.ayuda->alpha, 1);
        // Switching device between two shows hides the other form.
        mandos().TECLADO_ACTIVO = !c.teclado;
        b.ponAyuda();
        if (c.ouya) {
            EXPECT_NE(b.ayuda->texture()->name(), c.imagen);
        }
        int vistas = 0;
        // Either pointer may be null, so it is tested before its alpha is read.
        for (engine::Image* i : {b.ayudaMando, b.ayudaTeclado})
            vistas += i && i->alpha > 0;
        EXPECT_EQ(vistas, 1);
        botones.reset();
    }
    sesion().IDIOMA = "en";
    mandos().TECLADO_ACTIVO = false;
}
