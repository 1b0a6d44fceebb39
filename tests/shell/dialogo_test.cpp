// The dialog drawn in the game where the system cannot show one: it holds the game, reads
// only its own keys and clicks, and the press that closes it goes no further.
#include "support/partida.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace bolimo;
using namespace bolimo::test;

namespace {

void tecla(SDL_Keycode k, bool abajo) {
    SDL_Event e{};
    e.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}
void clic(int x, int y, bool abajo) {
    SDL_Event e{};
    e.type = abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

struct EnElJuego {
    EnElJuego() { engine::Runtime::setInGameDialogsForTests(true); }
    ~EnElJuego() { engine::Runtime::setInGameDialogsForTests(false); }
};

TEST(DialogoEnElJuego, HoldsTheGameAndAnswersWithItsOwnKeys) {
    struct Caso {
        const char* que;
        std::vector<std::pair<SDL_Keycode, bool>> teclas;
        bool sale; // "Yes" (1) quits, "No" (2) does nothing
    };
    const Caso casos[] = {
        {"Enter chooses the first button", {{SDLK_RETURN, true}}, true},
        {"RIGHT then O chooses the second", {{SDLK_RIGHT, true}, {SDLK_RIGHT, false}, {SDLK_x, true}}, false},
        {"RIGHT, LEFT, then Enter is the first again",
         {{SDLK_RIGHT, true},
          {SDLK_RIGHT, false},
          {SDLK_LEFT, true},
          {SDLK_LEFT, false},
          {SDLK_RETURN, true}},
         true},
        {"A picks the last", {{SDLK_z, true}}, false},
        {"Escape picks the last", {{SDLK_ESCAPE, true}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EnElJuego forzado;
        Partida p("");
        p.frames(3);
        p.pulsa("back");
        ASSERT_TRUE(p.rt().inGameDialogOpen());
        const int64_t f = p.frame();
        const double ang = sesion().ANG;
        p.frames(10);
        EXPECT_EQ(p.frame(), f) << "no frame passes while it is up";
        EXPECT_EQ(sesion().ANG, ang);
        // Back does nothing more than pick the last button, and the game's keys are not read.
        for (const auto& [k, abajo] : c.teclas) {
            tecla(k, abajo);
            p.frames(1);
        }
        EXPECT_FALSE(p.rt().inGameDialogOpen());
        p.frames(1);
        EXPECT_EQ(p.rt().quitting(), c.sale);
        EXPECT_FALSE(p.rt().isKeyDown("x")) << "the closing press is not passed on";
        if (!c.sale) {
            EXPECT_EQ(p.frame(), f + 1);
            EXPECT_FALSE(p.rt().dialogOpen());
        }
    }
}

TEST(DialogoEnElJuego, AClickOnAButtonChoosesItAndAClickBesideItDoesNothing) {
    EnElJuego forzado;
    Partida p("");
    p.frames(3);
    p.pulsa("back");
    ASSERT_TRUE(p.rt().inGameDialogOpen());
    // Buttons sit at y 400 in a 960 x 640 window: "Yes" left of the centre, "No" right of it.
    clic(480, 400, true);
    clic(480, 400, false);
    p.frames(2);
    EXPECT_TRUE(p.rt().inGameDialogOpen());
    clic(590, 400, true);
    clic(590, 400, false);
    p.frames(2);
    EXPECT_FALSE(p.rt().inGameDialogOpen());
    EXPECT_FALSE(p.rt().quitting());
}

} // namespace
