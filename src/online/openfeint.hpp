#pragma once
// The online leaderboard service, as the results panel calls it. The desktop has no
// service: each call logs what it would send and returns; nothing waits for an answer.
#include <string>

namespace bolimo::openfeint {

// Sends a completed run's score to the leaderboard `tabla` (a string of decimal digits).
void enviaPuntos(const std::string& tabla, int puntos);
// Sends the achievements the player may have earned.
void enviaLogros();

} // namespace bolimo::openfeint
