/*
 * Keeps the leaderboard in a PostgreSQL database through libpqxx. Opening the store creates the
 * tables over a connection of its own, then fills a pool with connections that each have every
 * statement prepared. Each operation goes through con(), which takes a pooled connection, runs the
 * operation's lambda on it and turns database errors into ErrorAlmacen. Writes run in a pqxx::work
 * and last only once committed; lookups that write nothing use a pqxx::nontransaction. Threads
 * share only the pool, while races between requests or server processes are settled by unique keys
 * and ON CONFLICT in the database.
 */
#include "almacen.hpp"
#include "pool.hpp"

#include <pqxx/pqxx>

#include <ctime>
#include <thread>

namespace bolimo::scores {
namespace {

// Several server processes may set up the same database at once: the lock makes it one by one.
constexpr const char* ESQUEMA = R"(
SELECT pg_advisory_xact_lock(7242);
CREATE TABLE IF NOT EXISTS players (
  id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL UNIQUE, secret_hash TEXT NOT NULL, created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS runs (
  id TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id), level TEXT NOT NULL,
  score BIGINT NOT NULL, frames BIGINT NOT NULL, replay BYTEA NOT NULL, created BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS runs_player ON runs(level, player_id);
CREATE TABLE IF NOT EXISTS board (
  level TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id), score BIGINT NOT NULL,
  frames BIGINT NOT NULL, run_id TEXT NOT NULL, PRIMARY KEY (level, player_id));
CREATE INDEX IF NOT EXISTS board_rank ON board(level, score DESC, frames ASC);
CREATE TABLE IF NOT EXISTS push_tokens (
  token TEXT PRIMARY KEY, appid TEXT NOT NULL, language TEXT NOT NULL, v TEXT NOT NULL, updated BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS events (
  id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, player TEXT NOT NULL, at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS facts (
  player_id BIGINT NOT NULL REFERENCES players(id), level TEXT NOT NULL, deaths BIGINT NOT NULL,
  relic BIGINT NOT NULL, PRIMARY KEY (player_id, level));
CREATE TABLE IF NOT EXISTS achievements (
  player_id BIGINT NOT NULL REFERENCES players(id), achievement TEXT NOT NULL, created BIGINT NOT NULL,
  PRIMARY KEY (player_id, achievement));
CREATE TABLE IF NOT EXISTS event_counts (
  name TEXT NOT NULL, day TEXT NOT NULL, count BIGINT NOT NULL, PRIMARY KEY (name, day));
CREATE TABLE IF NOT EXISTS event_batches (id TEXT PRIMARY KEY, created BIGINT NOT NULL);
)";

int64_t ahora() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Prepared statements belong to one database session, so every connection prepares the full set.
// PostgreSQL checks table and column names when it prepares, so the tables must exist before the
// first Conexion is made.
struct Conexion {
    pqxx::connection c;
    explicit Conexion(const std::string& url) : c(url) {
        // Callers read the columns by position: 0 is the id, 1 the secret hash.
        c.prepare("jugador", "SELECT id, secret_hash FROM players WHERE name = $1");
        c.prepare("nuevo_jugador", "INSERT INTO players(name, secret_hash, created) VALUES ($1, $2, $3) ON "
                                   "CONFLICT(name) DO NOTHING");
        // A known id inserts no row and raises no error; guardaRun() tells a resend by the
        // affected row count of 0.
        c.prepare("run", "INSERT INTO runs(id, player_id, level, score, frames, replay, created) "
                         "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT(id) DO NOTHING");
        // "excluded" is the new run. The WHERE keeps the better one: more points, or the same
        // points in fewer frames. An equal run changes nothing, so the earlier one keeps its
        // place.
        c.prepare("board",
                  "INSERT INTO board(level, player_id, score, frames, run_id) VALUES ($1, $2, $3, $4, $5) "
                  "ON CONFLICT(level, player_id) DO UPDATE SET score = excluded.score, "
                  "frames = excluded.frames, run_id = excluded.run_id WHERE excluded.score > board.score OR "
                  "(excluded.score = board.score AND excluded.frames < board.frames)");
        // run_id settles ties in both score and frames, so the order, and who falls inside the
        // LIMIT, doesn't vary between calls.
        c.prepare(
            "top",
            "SELECT p.name, b.score FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = $1 "
            "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT $2");
        // Rank is one more than the number of strictly higher scores: with 300, 200, 200, 100 on
        // the board, both players at 200 are second and the last is fourth, as top() numbers them.
        c.prepare(
            "posicion",
            "SELECT b.score, (SELECT COUNT(*) FROM board c WHERE c.level = $1 AND c.score > b.score) + 1, "
            "(SELECT COUNT(*) FROM runs r WHERE r.level = $1 AND r.player_id = b.player_id) "
            "FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = $1 AND p.name = $2");
        // Sorted exactly as "top" is, so this replay is the run of the first row listed there.
        // Change the two together.
        c.prepare("mejor", "SELECT r.replay FROM board b JOIN runs r ON r.id = b.run_id WHERE b.level = $1 "
                           "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT 1");
        c.prepare("token",
                  "INSERT INTO push_tokens(token, appid, language, v, updated) VALUES ($1, $2, $3, $4, $5) "
                  "ON CONFLICT(token) DO UPDATE SET appid = excluded.appid, language = excluded.language, "
                  "v = excluded.v, updated = excluded.updated");
        // event_counts.count is the stored total: 5 stored and 3 arriving make 8. The addition
        // happens in the database, so simultaneous batches don't lose counts.
        c.prepare("evento",
                  "INSERT INTO event_counts(name, day, count) VALUES ($1, $2, $3) "
                  "ON CONFLICT(name, day) DO UPDATE SET count = event_counts.count + excluded.count");
        c.prepare("cuenta_evento", "SELECT count FROM event_counts WHERE name = $1 AND day = $2");
        c.prepare("lote",
                  "INSERT INTO event_batches(id, created) VALUES ($1, $2) ON CONFLICT(id) DO NOTHING");
        // Each column keeps its own best, perhaps from different runs: 3 deaths and relic 0
        // stored, then a run with 5 deaths and relic 2, leaves 3 and 2.
        c.prepare("hecho", "INSERT INTO facts(player_id, level, deaths, relic) VALUES ($1, $2, $3, $4) "
                           "ON CONFLICT(player_id, level) DO UPDATE SET "
                           "deaths = LEAST(facts.deaths, excluded.deaths), "
                           "relic = GREATEST(facts.relic, excluded.relic)");
        c.prepare("hechos", "SELECT level, deaths, relic FROM facts WHERE player_id = $1 ORDER BY level");
        c.prepare("logro", "INSERT INTO achievements(player_id, achievement, created) VALUES ($1, $2, $3) "
                           "ON CONFLICT(player_id, achievement) DO NOTHING");
        c.prepare("logros", "SELECT achievement FROM achievements WHERE player_id = $1 ORDER BY achievement");
    }
};

// Goes through all the bytes even after a difference, so the time taken doesn't tell how many
// leading bytes matched. Different lengths return at once.
bool iguales(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

class AlmacenPostgres : public Almacen {
  public:
    explicit AlmacenPostgres(const std::string& url) {
        try {
            {
                // The advisory lock in ESQUEMA lasts until its transaction ends, so a second
                // process waits here until the first has committed its tables. The inner block
                // closes this connection before the pool opens its own.
                pqxx::connection c(url);
                pqxx::work w(c);
                w.exec(ESQUEMA);
                w.commit();
            }
            const unsigned n = std::max(4u, std::thread::hardware_concurrency());
            for (unsigned i = 0; i < n; ++i)
                pool_.pon(std::make_unique<Conexion>(url));
        } catch (const std::exception& e) {
            throw ErrorAlmacen(std::string("cannot use the PostgreSQL database: ") + e.what());
        }
    }

    // Returns whatever f returns. When f throws, its transaction object is destroyed on the way
    // out, which rolls back uncommitted work before the error is translated here. Exceptions other
    // than these two kinds pass on as they are.
    template <class F> auto con(F&& f) {
        auto c = pool_.toma();
        try {
            return f(c->c);
        } catch (const pqxx::broken_connection& e) {
            throw ErrorAlmacen(std::string("database connection lost: ") + e.what());
        } catch (const pqxx::sql_error& e) {
            throw ErrorAlmacen(std::string("database: ") + e.what());
        }
    }

    // Looks the name up, creates it if allowed, then checks the hash whether the row is old or
    // new. nullopt also means an unknown name when crear is false.
    std::optional<int64_t> jugador(const std::string& nombre, const std::string& hash, bool crear) override {
        return con([&](pqxx::connection& c) -> std::optional<int64_t> {
            pqxx::work w(c);
            auto r = w.exec_prepared("jugador", nombre);
            if (r.empty() && crear) {
                w.exec_prepared("nuevo_jugador", nombre, hash, ahora());
                // Read again to get the generated id. If another request took the name in between,
                // the insert did nothing and this finds the other's row, whose hash then decides.
                r = w.exec_prepared("jugador", nombre);
            }
            w.commit();
            if (r.empty() || !iguales(r[0][1].as<std::string>(), hash)) return std::nullopt;
            return r[0][0].as<int64_t>();
        });
    }

    bool existeJugador(const std::string& nombre) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            return !w.exec_prepared("jugador", nombre).empty();
        });
    }

    bool guardaRun(const Run& run) override {
        return con([&](pqxx::connection& c) {
            pqxx::work w(c);
            // Marks the replay as raw bytes for the BYTEA column; sent as plain text, its
            // backslashes would be read as escapes.
            const pqxx::binarystring replay(run.replay);
            auto r = w.exec_prepared("run", run.id, run.jugador, run.nivel, run.puntos, run.frames, replay,
                                     ahora());
            // The run was stored before, so the board is left alone and a resend can't count
            // twice.
            if (r.affected_rows() == 0) {
                w.abort();
                return false;
            }
            // In the same transaction as the run, because "mejor" joins board.run_id to runs: a
            // board entry never appears without its replay. The result is true even when the run
            // doesn't beat the player's best.
            w.exec_prepared("board", run.nivel, run.jugador, run.puntos, run.frames, run.id);
            w.commit();
            return true;
        });
    }

    std::vector<Fila> top(const std::string& nivel, int n) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared("top", nivel, n);
            std::vector<Fila> out;
            for (const auto& row : r) {
                Fila f;
                f.name = row[0].as<std::string>();
                f.score = row[1].as<int64_t>();
                // An equal score copies the rank above, otherwise the rank is the place in the
                // list. This relies on the rows arriving highest score first.
                f.rank = !out.empty() && out.back().score == f.score ? out.back().rank
                                                                     : static_cast<int64_t>(out.size()) + 1;
                out.push_back(std::move(f));
            }
            return out;
        });
    }

    std::optional<Posicion> posicion(const std::string& nivel, const std::string& nombre) override {
        return con([&](pqxx::connection& c) -> std::optional<Posicion> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared("posicion", nivel, nombre);
            if (r.empty()) return std::nullopt;
            // The statement gives score, rank, runs, while Posicion starts with rank, hence
            // columns 1, 0, 2.
            return Posicion{r[0][1].as<int64_t>(), r[0][0].as<int64_t>(), r[0][2].as<int64_t>()};
        });
    }

    std::optional<std::string> mejorReplay(const std::string& nivel) override {
        return con([&](pqxx::connection& c) -> std::optional<std::string> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared("mejor", nivel);
            if (r.empty()) return std::nullopt;
            // Decodes the BYTEA column back into the bytes guardaRun() was given.
            const pqxx::binarystring b(r[0][0]);
            return b.str();
        });
    }

    void guardaToken(const std::string& token, const std::string& appid, const std::string& idioma,
                     const std::string& version) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared("token", token, appid, idioma, version, ahora());
            w.commit();
            return 0;
        });
    }

    bool sumaEventos(const std::string& id, const std::vector<CuentaEvento>& cuentas) override {
        return con([&](pqxx::connection& c) {
            pqxx::work w(c);
            // The batch id is stored first, in the same transaction as the counts, so a failure
            // undoes both and the batch can be sent again. Returning here without a commit rolls
            // back. An empty id skips this check, and its counts are added each time.
            if (!id.empty() && w.exec_prepared("lote", id, ahora()).affected_rows() == 0) return false;
            // One statement per entry, so a name and day listed twice, with 2 and 3, simply adds
            // 5.
            for (const auto& e : cuentas)
                w.exec_prepared("evento", e.nombre, e.dia, e.cuenta);
            w.commit();
            return true;
        });
    }

    int64_t cuentaEvento(const std::string& nombre, const std::string& dia) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared("cuenta_evento", nombre, dia);
            return r.empty() ? int64_t{0} : r[0][0].as<int64_t>();
        });
    }

    // Shares the statement of jugador() but ignores the hash and never creates a player.
    std::optional<int64_t> idJugador(const std::string& nombre) override {
        return con([&](pqxx::connection& c) -> std::optional<int64_t> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared("jugador", nombre);
            if (r.empty()) return std::nullopt;
            return r[0][0].as<int64_t>();
        });
    }

    // The player must exist: the foreign key refuses an unknown id, which reaches the caller as
    // ErrorAlmacen.
    void anotaHecho(int64_t jugador, const Hecho& h) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared("hecho", jugador, h.nivel, h.muertes, h.trofeo);
            w.commit();
            return 0;
        });
    }

    std::vector<Hecho> hechos(int64_t jugador) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            std::vector<Hecho> out;
            // Columns come in the order of Hecho's fields: level, deaths, relic.
            for (const auto& row : w.exec_prepared("hechos", jugador))
                out.push_back({row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<int64_t>()});
            return out;
        });
    }

    // Granting again keeps the first row and its time.
    void guardaLogro(int64_t jugador, const std::string& logro) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared("logro", jugador, logro, ahora());
            w.commit();
            return 0;
        });
    }

    std::vector<std::string> logros(int64_t jugador) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            std::vector<std::string> out;
            for (const auto& row : w.exec_prepared("logros", jugador))
                out.push_back(row[0].as<std::string>());
            return out;
        });
    }

  private:
    // Filled once by the constructor; afterwards con() is the only place that takes from it.
    Pool<Conexion> pool_;
};

} // namespace

// Throws ErrorAlmacen when the database can't be used; it never returns null.
std::unique_ptr<Almacen> abrePostgres(const std::string& url) {
    return std::make_unique<AlmacenPostgres>(url);
}

} // namespace bolimo::scores
