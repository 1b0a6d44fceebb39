#pragma once
// The online layer's state in one game: the online settings in force (start-up loads them
// at start-up) and the documents folder they are written to (nullptr when nothing may be
// written), the services' hosts and keys, and the leaderboard client in use (set by start-up
// when a server is configured, else nullptr).
#include "online/ajustes_online.hpp"
#include "online/servicios.hpp"
#include "shell/globals.hpp"

namespace bolimo {

namespace engine {
class Files;
}
class ClienteScores;

struct EstadoOnline {
    AjustesOnline AJUSTES_ONLINE;
    engine::Files* DOCUMENTOS_ONLINE = nullptr;
    AjustesServicios SERVICIOS;
    ClienteScores* SCORES = nullptr;
};

inline EstadoOnline& online() {
    return Juego::actual().modulo<EstadoOnline>();
}

} // namespace bolimo
