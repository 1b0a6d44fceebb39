// Every test executable starts here: SDL runs without a screen or a sound card.
#include "shell/globals.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef BOLIMO_BINARY_PATH
    setenv("BOLIMO_BINARY", BOLIMO_BINARY_PATH, 0);
#endif
    // The game the in-process cases play on this thread.
    bolimo::Juego juego;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
