#include "online/openfeint.hpp"

#include "engine/log.hpp"

namespace bolimo::openfeint {

void enviaPuntos(const std::string& tabla, int puntos) {
    engine::logInfo("OpenFeint: score " + std::to_string(puntos) + " to leaderboard " + tabla +
                    " (no leaderboard service on this platform)");
}

void enviaLogros() {
    engine::logInfo("OpenFeint: achievements (no leaderboard service on this platform)");
}

} // namespace bolimo::openfeint
