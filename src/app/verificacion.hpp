#pragma once
// Playing a replay again with the game itself: the leaderboard server's proof of a score and
// the game's --replay. Each replay plays in a game of its own (a fresh Juego on the calling
// thread); what the layers still keep outside it is reset before and after each.
#include "engine/runtime.hpp"
#include "online/repeticion.hpp"
#include "shell/linea_de_ordenes.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bolimo {

// Why this game cannot play `r` as it was made: another version, an unknown level, or
// another record of the level. nullopt when it can.
std::optional<std::string> compruebaRepeticion(const Repeticion& r);

struct Veredicto {
    bool terminada = false;             // the run reached the finish within its length
    int puntos = 0;                     // the score the game computed
    int frames = 0;                     // frames from the run's start to its finish
    int muertes = 0;                    // deaths during the run
    int trofeo = 0;                     // the relic picked up in it (0 none)
    std::string error;                  // why it was not played or did not finish
    std::vector<PasoFantasma> fantasma; // the track the run made (for a ghost)
};

// Plays `r` headless from a fresh start in this process, on the level records found through
// PATHS, and says how the run ended. `documentos`: a scratch documents folder (a watched
// run writes nothing there but a missing settings file). It plays in a game of its own; the caller's game is
// left as it was.
Veredicto juegaRepeticion(const Repeticion& r, const std::filesystem::path& documentos);

// Back to a fresh start: the globals and every hidden piece of state a game leaves behind.
void reiniciaTodo();

// --replay FILE: reads and checks the file, sets the options for its level, build and
// character, and has the game play it. False after a message on stderr.
bool preparaRepeticion(GameOptions& o);
// While the game runs a --replay: says how the run ended, on stdout; headless, it also ends
// the program a second later (exit code 1 when the run never reached the finish).
void vigilaRepeticion(engine::Runtime& r);

} // namespace bolimo
