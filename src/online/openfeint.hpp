#pragma once
// openfeint keeps its design name: it is the online-services component. On this platform it
// is the front of our own services, as the results panel calls it: a completed run's score
// goes to the leaderboard client (cliente_scores), the recorder's replay with it, and the
// achievements (logros) after it. With no leaderboard server configured each call logs and
// returns, and the game keeps its local bests only. Nothing waits for an answer. The
// leaderboard screen itself is panels/panel_tablas; OPENFEINT stays empty.
#include <string>

namespace bolimo::openfeint {

// Sends a completed run's score to the leaderboard `tabla` (a string of decimal digits). The
// board is the level's data module, found for the id in data/tablas_records.json; an unknown
// id sends nothing.
void enviaPuntos(const std::string& tabla, int puntos);
// The same for a level known by its data module (one outside the book has no id).
void enviaPuntosDeNivel(const std::string& modulo, int puntos);
// Works out the achievements from the progress store, keeps them on the device and, with a
// server, claims them there.
void enviaLogros();

// A path segment as a URL carries it (a player's name may hold spaces).
std::string codificaUrl(const std::string& s);
// The level module of a leaderboard id ("" when the file has no such id).
std::string nivelDeTabla(const std::string& tabla);

} // namespace bolimo::openfeint
