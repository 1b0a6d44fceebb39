#pragma once
// What the leaderboard screen shows of one level's board: the top ten, the player's place
// and where that came from. Asked of the server through the score client (never waiting);
// each answer is kept in "tablas.json" of the documents folder (atomic save), so with the
// server out of reach the last answer shows, marked as such. A damaged file is reported and
// set aside. With no server configured nothing is asked: the screen shows the local bests.
#include "online/repeticion.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bolimo::tablas {

struct Fila {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
};

enum class Origen {
    Pidiendo, // asked, no answer yet
    Servidor, // the server's answer just now
    Cache,    // the server could not be reached: its last answer
    Local,    // no server, or no answer ever: the bests on this device
};

struct Tabla {
    std::string nivel;
    Origen origen = Origen::Local;
    std::vector<Fila> top;
    std::optional<int64_t> rango, puntos; // the player's place and best on the board
    int64_t cuando = 0;                   // when the server gave it (seconds since the epoch)
};

inline constexpr const char* FICHERO = "tablas.json";

// What is known now (the cache, or Local), and asks the server for the rest: `alCambiar` is
// called between frames with each new state (never after the game's client is gone).
Tabla pide(const std::string& nivel, std::function<void(const Tabla&)> alCambiar);
// The last kept answer for the level, if any.
std::optional<Tabla> deCache(const std::string& nivel);

// The level's best run on the board, downloaded; nullopt and the reason when there is none,
// or it is not a sound replay of this level and version of the game.
void pideMejor(const std::string& nivel,
               std::function<void(std::optional<Repeticion>, const std::string& error)> alLlegar);

} // namespace bolimo::tablas
