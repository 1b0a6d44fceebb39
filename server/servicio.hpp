#pragma once
// The leaderboard's HTTP service, API version 1 (JSON):
//   GET  /v1/levels/NAME/top?n=10           [{"rank": 1, "name": "...", "score": N}, ...]
//   GET  /v1/levels/NAME/players/PLAYER     {"rank": R, "score": N, "runs": K}
//   GET  /v1/levels/NAME/best               the level's best run, a replay (the ghost)
//   POST /v1/levels/NAME/runs               {"id", "name", "secret", "score", "replay"} → {"rank", "score",
//   "runs"}
//   POST /v1/push/tokens, /iphone/tokens.asp   token, appid, language, v (form fields or JSON)
//   POST /v1/events   {"id", "key", "events": [{"name", "count", "day"}, ...]} → {"accepted", "events"}
//                     (a batch whose id came before is not counted again)
//   GET  /v1/events/NAME?day=YYYY-MM-DD        {"name", "day", "count"} (with the analytics key)
//   POST /v1/players/PLAYER/achievements     {"secret", "achievements": [...]} → {"granted", "refused"}
//   GET  /v1/players/PLAYER/achievements     {"granted": [...]}
// A submitted run is played again by a verifier; only the score the game computes is kept.
// Errors answer {"error": "..."} with a status that says which kind.
#include "almacen.hpp"
#include "verificadores.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace bolimo::scores {

struct Ajustes {
    std::string host = "127.0.0.1";
    int puerto = 8080;
    size_t maxCuerpo = 768 * 1024;               // bytes of a request body
    double envios = 2, rafagaEnvios = 10;        // submissions per second per address, and burst
    double lecturas = 100, rafagaLecturas = 200; // other requests per second per address
    int hilos = 8;
    // The game's analytics key: when set, event batches must carry it, and it opens the
    // counts to reading (header X-Analytics-Key). Empty: batches are taken, counts not shown.
    std::string claveAnalitica;
};

// One request, as the HTTP layer hands it over, and its answer: for handling a request in
// this process without a socket.
struct Peticion {
    std::string metodo, ruta; // the path may carry a query ("?n=10")
    std::vector<std::pair<std::string, std::string>> cabeceras;
    std::string cuerpo;
    std::string direccion = "127.0.0.1";
};
struct Contestacion {
    int estado = 0;
    std::string tipo, cuerpo;
};

class Servicio {
  public:
    Servicio(Almacen& almacen, Verificador& verificador, Ajustes ajustes);
    ~Servicio();
    // Binds; false (and a message) when the port cannot be had.
    bool abre(std::string& error);
    // Serves until para().
    void sirve();
    void para();
    int puerto() const { return puerto_; }
    // The request routed and answered as the HTTP server would, without a socket.
    Contestacion atiende(const Peticion& p);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int puerto_ = 0;
};

} // namespace bolimo::scores
