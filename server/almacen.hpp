#pragma once
// The leaderboard's store: players (a name and the hash of their secret), the runs that were
// proven (each with its replay), the board (each player's best run per level), push tokens
// (one row per install's token) and analytics counts per event name and day. Two kinds: SQLite in one file
// (the default), and PostgreSQL, which several server processes can share. Every query is a prepared
// statement; each kind is safe to use from many threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bolimo::scores {

struct ErrorAlmacen : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Fila {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
};

struct Posicion {
    int64_t rank = 0;
    int64_t score = 0;
    int64_t runs = 0; // proven runs of this player on this level
};

// What the proven runs of a player showed on one level: the fewest deaths in a run and the
// relic picked up (0 none). Achievements are granted from these, never from a claim.
struct Hecho {
    std::string nivel;
    int64_t muertes = 0;
    int64_t trofeo = 0;
};

// Analytics: how many times one event came on one UTC day ("YYYY-MM-DD").
struct CuentaEvento {
    std::string nombre, dia;
    int64_t cuenta = 0;
};

struct Run {
    std::string id; // the submission's id, given by the client: a resend is the same run
    int64_t jugador = 0;
    std::string nivel;
    int64_t puntos = 0;
    int64_t frames = 0;
    std::string replay; // the stored form
};

class Almacen {
  public:
    virtual ~Almacen() = default;
    // The player's id, making the player with this secret hash when the name is free.
    // nullopt: the name is taken and the hash is not its own.
    virtual std::optional<int64_t> jugador(const std::string& nombre, const std::string& hashSecreto,
                                           bool crearSiFalta) = 0;
    virtual bool existeJugador(const std::string& nombre) = 0;
    // Stores a proven run and raises the player's board entry when it beats it. False when a
    // run with this id was stored before (nothing changes).
    virtual bool guardaRun(const Run& run) = 0;
    virtual std::vector<Fila> top(const std::string& nivel, int n) = 0;
    virtual std::optional<Posicion> posicion(const std::string& nivel, const std::string& nombre) = 0;
    // The stored form of the level's best run (the ghost to race).
    virtual std::optional<std::string> mejorReplay(const std::string& nivel) = 0;
    virtual void guardaToken(const std::string& token, const std::string& appid, const std::string& idioma,
                             const std::string& version) = 0;
    // The player of this name, whoever holds it (public reads).
    virtual std::optional<int64_t> idJugador(const std::string& nombre) = 0;
    // Notes what a proven run showed (keeps the fewest deaths and the relic per level).
    virtual void anotaHecho(int64_t jugador, const Hecho& h) = 0;
    // Per level the player has proven a run on.
    virtual std::vector<Hecho> hechos(int64_t jugador) = 0;
    // An achievement granted (once; granting it again changes nothing).
    virtual void guardaLogro(int64_t jugador, const std::string& logro) = 0;
    virtual std::vector<std::string> logros(int64_t jugador) = 0;
    // Adds a batch of counts to the per-name, per-day totals, all of them or none. A batch with
    // an id that was added before changes nothing (false).
    virtual bool sumaEventos(const std::string& id, const std::vector<CuentaEvento>& cuentas) = 0;
    // The total of one event on one day; 0 when none came.
    virtual int64_t cuentaEvento(const std::string& nombre, const std::string& dia) = 0;
};

std::unique_ptr<Almacen> abreSqlite(const std::string& fichero);
std::unique_ptr<Almacen> abrePostgres(const std::string& url);

} // namespace bolimo::scores
