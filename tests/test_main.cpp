// Every test executable starts here: SDL runs without a screen or a sound card.
#include "level/fichas.hpp"
#include "shell/globals.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef BOLIMO_BINARY_PATH
    setenv("BOLIMO_BINARY", BOLIMO_BINARY_PATH, 0);
#endif
    // The game the in-process cases play on this thread.
    bolimo::Juego juego;
    // The kinds' records are the game's data, whatever data folder a case plays with.
    std::string error;
    auto fichas = bolimo::Fichas::carga(std::string(BOLIMO_DEFAULT_DATA_DIR) + "/tipos.json", error);
    if (!fichas) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bolimo::ponFichas(std::move(*fichas));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
