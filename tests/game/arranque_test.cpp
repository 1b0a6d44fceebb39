// Start-up, splash, exit dialog and system events, through the real start-up in headless mode.
#include "online/estado_online.hpp"
#include "support/partida.hpp"

#include "engine/font.hpp"
#include "hud/sonido.hpp"
#include "online/servicios.hpp"
#include "player/pj.hpp"

#include <fstream>
#include <sstream>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// Reads the whole settings file afresh on each call, so a test compares what is on disk at that
// moment and not what the session holds. A file that can't be opened gives an empty string, which
// fails the searches made on it.
std::string leeConfig(const Partida& p) {
    std::ifstream in(p.documentos() / "config.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// With no logo on screen this gives an empty string, so a comparison with an expected name fails
// as a normal mismatch instead of dereferencing null.
std::string logoMostrado(Arranque& s) {
    return s.logotipo ? s.logotipo->texture()->name() : std::string();
}

} // namespace

TEST(Arranque, SplashLastsFourSecondsPerLogoAndTheTestBuildSkipsIt) {
    struct Caso {
        const char* build;
        bool test;
        int64_t menu; // first frame whose end finds the book's state
        // Pairs of frame and picture name. They must be in rising frame order, because the check
        // waits for one entry to match before it looks at the next.
        std::vector<std::pair<int64_t, std::string>> logos;
    };
    // One logo ends at frame 120, two at 240. On the phone, frame 119 still shows the first
    // picture and 121 already the second, which pins the change between them.
    const std::vector<Caso> casos = {
        {"console", false, 120, {{1, "img/logoVextaraOUYA.jpg"}, {119, "img/logoVextaraOUYA.jpg"}}},
        {"phone",
         false,
         240,
         {{1, "img/zorvikgames.jpg"}, {119, "img/zorvikgames.jpg"}, {121, "img/logoVextara.jpg"}}},
        {"tablet", false, 240, {{1, "img/zorvikgames.jpg"}, {239, "img/logoVextara.jpg"}}},
        {"console", true, 0, {}},
    };
    for (const auto& c : casos) {
        Partida p("", [&](GameOptions& o) {
            o.build = c.build;
            o.testBuild = c.test;
        });
        // Here the menu must be there as soon as the game is constructed, before a single frame is
        // stepped, so there is no splash to follow.
        if (c.menu == 0) {
            EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
            EXPECT_EQ(p.arranque().fondoBlanco, nullptr);
            continue;
        }
        EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::intro);
        // The scoreboard doubles as a sign of progress: null while the splash runs, present once
        // the menu is reached.
        EXPECT_EQ(sesion().MARCADORES, nullptr);
        ASSERT_NE(p.arranque().fondoBlanco, nullptr);
        // Stays at -1 if the menu is never seen, so the comparison with the expected frame fails.
        int64_t menu = -1;
        size_t logo = 0;
        p.hasta(
            [&] {
                const int64_t f = p.frame() - 1;
                if (logo < c.logos.size() && c.logos[logo].first == f) {
                    EXPECT_EQ(logoMostrado(p.arranque()), c.logos[logo].second) << c.build << " frame " << f;
                    ++logo;
                }
                if (sesion().ESTADO_JUEGO == EstadoJuego::menu) menu = f;
                return menu >= 0;
            },
            400);
        EXPECT_EQ(menu, c.menu) << c.build;
        // Shows that every listed logo was really compared. Without it, a frame that was never
        // matched would skip its check and the test would still pass.
        EXPECT_EQ(logo, c.logos.size());
        EXPECT_EQ(p.arranque().fondoBlanco, nullptr);
        EXPECT_EQ(p.arranque().logotipo, nullptr);
        EXPECT_NE(sesion().MARCADORES, nullptr);
    }
}

TEST(Arranque, ManagersExistAfterInicializaTodoAndTheLaterOnesStayEmpty) {
    Partida p("");
    EXPECT_NE(sesion().BOTON, nullptr);
    EXPECT_NE(sesion().TEXTOS, nullptr);
    EXPECT_NE(sesion().SOUND, nullptr);
    EXPECT_NE(sesion().OVERLAY, nullptr);
    EXPECT_NE(sesion().MARCADORES, nullptr);
    EXPECT_NE(sesion().CONFIG, nullptr);
    EXPECT_NE(sesion().COMIC, nullptr);
    EXPECT_NE(sesion().MENU, nullptr);
    EXPECT_EQ(sesion().OPENFEINT, nullptr);
    EXPECT_NE(lectorJoystick(), nullptr);
    // A first launch writes the defaults, then the file again with launch count 1.
    EXPECT_EQ(sesion().PARTIDAS, 1);
    // Looks for a line holding just 1, anywhere after the first line of the file; it doesn't pin
    // which line that is.
    EXPECT_NE(leeConfig(p).find("\n1\n"), std::string::npos) << leeConfig(p);
}

TEST(Arranque, DeviceKindIsTabletOnlyForAModelNamedExactlyIPad) {
    struct Caso {
        const char* build;
        const char* modelo;
        const char* tipo;
    };
    // "iPad Pro" on the phone build stays TELEFONO, so a prefix match would fail here. The tablet
    // build gives TABLETA even with an empty model.
    for (const Caso& c :
         {Caso{"phone", "iPad", "TABLETA"}, Caso{"phone", "iPad Pro", "TELEFONO"},
          Caso{"phone", "", "TELEFONO"}, Caso{"tablet", "", "TABLETA"}, Caso{"console", "", "TELEFONO"}}) {
        Partida p("", [&](GameOptions& o) {
            o.build = c.build;
            o.deviceModel = c.modelo;
        });
        EXPECT_EQ(sesion().TIPO, c.tipo) << c.build << " " << c.modelo;
    }
}

TEST(Arranque, BackKeyAsksBeforeClosingAndYesSavesTheSettings) {
    Partida p("");
    p.frames(2);
    p.rt().injectKey({engine::KeyEvent::Phase::Down, "back"});
    ASSERT_TRUE(p.rt().dialogOpen());
    // Taken while the dialog is open, to show that answering "No" leaves the state as it was.
    const EstadoJuego estado = sesion().ESTADO_JUEGO;
    p.rt().answerDialog(2); // "No"
    p.frames(2);
    EXPECT_FALSE(p.rt().quitting());
    EXPECT_EQ(sesion().ESTADO_JUEGO, estado);
    EXPECT_FALSE(sesion().PAUSA);

    // Changed in memory alone, so finding it in the file afterwards proves that the "Yes" answer
    // wrote the settings.
    sesion().PERSONAJE = "afro";
    // The key is still down from the first press, so it is released before being pressed again.
    p.rt().injectKey({engine::KeyEvent::Phase::Up, "back"});
    p.rt().injectKey({engine::KeyEvent::Phase::Down, "back"});
    ASSERT_TRUE(p.rt().dialogOpen());
    p.rt().answerDialog(1); // "Yes"
    EXPECT_TRUE(p.rt().quitting());
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // means "the file begins with afro".
    EXPECT_EQ(leeConfig(p).rfind("afro\n", 0), 0u) << leeConfig(p);
}

TEST(Arranque, VolumeKeysAreLeftToTheSystemAndEveryOtherKeyIsHandled) {
    Partida p("");
    std::vector<std::string> despues; // keys that reach a handler registered after start-up's
    p.rt().onKey([&](const engine::KeyEvent& e) {
        despues.push_back(e.name);
        return true;
    });
    // Each key goes down and up, yet the expected list holds each volume name once: one of the two
    // phases reaches the later handler, not both.
    for (const char* k : {"volumeUp", "volumeDown", "a", "space"}) {
        p.rt().injectKey({engine::KeyEvent::Phase::Down, k});
        p.rt().injectKey({engine::KeyEvent::Phase::Up, k});
    }
    EXPECT_EQ(despues, (std::vector<std::string>{"volumeUp", "volumeDown"}));
    EXPECT_FALSE(p.rt().dialogOpen());
}

TEST(Arranque, AngRisesTwoEveryFrameWhateverThePause) {
    Partida p("");
    const double ang = sesion().ANG;
    sesion().PAUSA = true;
    p.frames(30);
    sesion().PAUSA = false;
    p.frames(30);
    // 30 paused frames and 30 running ones, at 2 each, make 120. Had the pause stopped it, the
    // rise would be 60.
    EXPECT_DOUBLE_EQ(sesion().ANG, ang + 120);
}

TEST(Arranque, SuspendSavesTheSettingsEvenDuringTheSplash) {
    // The test build skips the splash, so it is turned off here to have one to interrupt.
    Partida p("", [](GameOptions& o) { o.testBuild = false; });
    p.frames(10);
    // Confirms that the managers don't exist yet, so the save below has to work without them.
    ASSERT_EQ(sesion().SOUND, nullptr);
    sesion().PERSONAJE = "afro";
    p.rt().injectApp(engine::AppEvent::Suspend);
    p.rt().injectApp(engine::AppEvent::Resume);
    EXPECT_EQ(leeConfig(p).rfind("afro\n", 0), 0u);
    // A different name from the one saved on suspend, so the earlier write can't satisfy this
    // check.
    sesion().PERSONAJE = "chica";
    p.rt().injectApp(engine::AppEvent::Exit);
    EXPECT_EQ(leeConfig(p).rfind("chica\n", 0), 0u);
}

// Outside play (here the death fall; during play the pause panel takes the music over).
TEST(Arranque, SuspendAndResumePauseAndResumeTheMusic) {
    Partida p("wall");
    // The level pointer is tested first because it may still be null while frames pass.
    ASSERT_TRUE(p.hasta([] { return sesion().NIVEL && sesion().NIVEL->estado().musicaPlay; }, 200));
    if (!sesion().SONIDO) GTEST_SKIP() << "sound is off in the settings";
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera));
    p.rt().injectApp(engine::AppEvent::Suspend);
    EXPECT_TRUE(p.rt().audio().musicPaused());
    p.rt().injectApp(engine::AppEvent::Resume);
    EXPECT_FALSE(p.rt().audio().musicPaused());
}

TEST(Arranque, LevelOptionResetsTheScoreboardAndStartsTheRunnerWithTheRelic) {
    Partida p("flat", [](GameOptions& o) { o.relic = -2; });
    ASSERT_NE(sesion().NIVEL, nullptr);
    EXPECT_EQ(sesion().NIVEL->estado().nombreNivel, "flat");
    EXPECT_EQ(sesion().NIVEL->estado().trofeo, -2);
    EXPECT_EQ(sesion().MARCADORES->segundos, -6);
    // No frame has been stepped, so these are the values start-up itself leaves: the level already
    // exists while the state is still menu.
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::menu);
}

TEST(Arranque, PushEventsRegisterTheTokenOrShowTheNotification) {
    // Declared before the game, so it is there during start-up and is destroyed after it.
    Registro log;
    Partida p("");
    push::entrega({"remoteRegistration", "tok", {}});
    EXPECT_FALSE(p.rt().dialogOpen());
    EXPECT_GE(log.cuenta(online().SERVICIOS.pushPath), 1);
    push::entrega({"remote", "", {{"alert", "hola"}}});
    EXPECT_TRUE(p.rt().dialogOpen());
}

// The Chinese table is drawn in the game font; the name must then stand for a file with
// Chinese glyphs. Every other table keeps the game's own font file.
TEST(Arranque, TheGameFontCanDrawTheTableItShows) {
    namespace fs = std::filesystem;
    // Only the font table is written here, not the font files it names: the test compares the
    // paths that names resolve to and draws nothing.
    const fs::path dir = carpetaTemporal("assets");
    fs::create_directories(dir / "fonts");
    std::ofstream(dir / "fonts" / "fonts.json")
        << R"({"TheRifleman": "rifle.otf", "default": "sans.ttf", "cjk": "cjk.ttc"})";
    struct Caso {
        const char* build;
        const char* idioma;
        const char* fuente;  // file behind "TheRifleman"
        const char* defecto; // file behind the platform's default font
    };
    // The two fonts vary separately: "zh-Hans" changes the game font alone, "ja" the default
    // alone, "zh" both, and "fr" neither.
    for (const Caso& c :
         {Caso{"phone", "zh-Hans", "cjk.ttc", "sans.ttf"}, Caso{"phone", "zh-Hant", "cjk.ttc", "sans.ttf"},
          Caso{"console", "zh-Hans", "cjk.ttc", "sans.ttf"}, Caso{"phone", "zh", "cjk.ttc", "cjk.ttc"},
          Caso{"phone", "ja", "rifle.otf", "cjk.ttc"}, Caso{"phone", "fr", "rifle.otf", "sans.ttf"}}) {
        SCOPED_TRACE(std::string(c.build) + " " + c.idioma);
        Partida p("", [&](GameOptions& o) {
            o.build = c.build;
            o.lang = c.idioma;
            engine::setAssetRoot(dir.string());
        });
        EXPECT_EQ(engine::fontFile("TheRifleman"), (dir / "fonts" / c.fuente).string());
        EXPECT_EQ(engine::fontFile(""), (dir / "fonts" / c.defecto).string());
    }
    // The asset root outlives each game, so it is put back before the folder goes; later tests
    // would otherwise look for their files in a deleted place.
    engine::setAssetRoot(BOLIMO_DEFAULT_ASSET_DIR);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// What a game leaves in its modules is gone after resetGlobals (Partida runs it at its end),
// so the next test starts as a fresh program does.
TEST(Arranque, AFreshStartForgetsWhatTheLastGameLeftBehind) {
    {
        // The inner block ends this game before the checks below. The assertions inside it show
        // that the values really had changed, since a game that never set them would pass those
        // checks too.
        Partida p("flat", "afro");
        ASSERT_TRUE(p.hastaConstruido());
        ASSERT_EQ(Pj::OFFSET, -10);
        ASSERT_TRUE(Pj::ESPADA);
        ASSERT_TRUE(analytics::iniciado());
        ASSERT_NE(lectorJoystick(), nullptr);
    }
    EXPECT_EQ(Pj::OFFSET, 0);
    EXPECT_FALSE(Pj::ESPADA);
    EXPECT_EQ(Pj::FXGOLPE, "");
    EXPECT_FALSE(analytics::iniciado());
    EXPECT_EQ(lectorJoystick(), nullptr);
    // Start-up is gone, and its notification listener with it.
    push::entrega({"remote", "", {{"alert", "hola"}}});
}
