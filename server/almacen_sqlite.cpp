/*
 * Stores players, runs, the leaderboard, push tokens, event counts, per-level facts and
 * achievements in one SQLite file. The store opens a fixed number of connections at start, each
 * with its own set of prepared statements, and keeps them in a pool. A method borrows one
 * connection for its whole call, picks a statement by its enum index, binds parameters, steps it
 * and copies the columns out before the loan ends. Writes that touch several rows run in one
 * explicit transaction; the others rely on SQLite's own commit per statement. Database errors
 * surface as ErrorAlmacen.
 */
#include "almacen.hpp"
#include "pool.hpp"

#include <sqlite3.h>

#include <ctime>
#include <thread>
#include <unordered_map>

namespace bolimo::scores {
namespace {

// Every connection runs this script, so each statement has to be harmless when repeated. The runs
// table keeps each accepted run with its replay, while board keeps one row per level and player
// and points at the run behind it. The board_rank index follows the order in which the top is
// read.
constexpr const char* ESQUEMA = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, secret_hash TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS runs (
  id TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id), level TEXT NOT NULL,
  score INTEGER NOT NULL, frames INTEGER NOT NULL, replay BLOB NOT NULL, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS runs_player ON runs(level, player_id);
CREATE TABLE IF NOT EXISTS board (
  level TEXT NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id), score INTEGER NOT NULL,
  frames INTEGER NOT NULL, run_id TEXT NOT NULL, PRIMARY KEY (level, player_id));
CREATE INDEX IF NOT EXISTS board_rank ON board(level, score DESC, frames ASC);
CREATE TABLE IF NOT EXISTS push_tokens (
  token TEXT PRIMARY KEY, appid TEXT NOT NULL, language TEXT NOT NULL, v TEXT NOT NULL, updated INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, player TEXT NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS facts (
  player_id INTEGER NOT NULL REFERENCES players(id), level TEXT NOT NULL, deaths INTEGER NOT NULL,
  relic INTEGER NOT NULL, PRIMARY KEY (player_id, level));
CREATE TABLE IF NOT EXISTS achievements (
  player_id INTEGER NOT NULL REFERENCES players(id), achievement TEXT NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (player_id, achievement));
CREATE TABLE IF NOT EXISTS event_counts (
  name TEXT NOT NULL, day TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (name, day));
CREATE TABLE IF NOT EXISTS event_batches (id TEXT PRIMARY KEY, created INTEGER NOT NULL);
)";

// The statements, prepared once per connection.
enum Q {
    // The order here must match the SQL array entry by entry, because the value is used directly
    // as the index.
    Q_JUGADOR,
    Q_NUEVO_JUGADOR,
    Q_BEGIN,
    Q_COMMIT,
    Q_ROLLBACK,
    Q_RUN,
    Q_BOARD,
    Q_TOP,
    Q_POSICION,
    Q_MEJOR,
    Q_TOKEN,
    Q_EVENTO,
    Q_CUENTA_EVENTOS,
    Q_HECHO,
    Q_HECHOS,
    Q_LOGRO,
    Q_LOGROS,
    Q_LOTE,
    // Not a statement: it is the number of them, and sizes both the SQL array and each
    // connection's statement array.
    Q_N
};
constexpr const char* SQL[Q_N] = {
    "SELECT id, secret_hash FROM players WHERE name = ?1",
    "INSERT INTO players(name, secret_hash, created) VALUES (?1, ?2, ?3) ON CONFLICT(name) DO NOTHING",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "INSERT INTO runs(id, player_id, level, score, frames, replay, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
    "?7) "
    "ON CONFLICT(id) DO NOTHING",
    "INSERT INTO board(level, player_id, score, frames, run_id) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(level, player_id) DO UPDATE SET score = excluded.score, frames = excluded.frames, "
    "run_id = excluded.run_id WHERE excluded.score > board.score OR "
    "(excluded.score = board.score AND excluded.frames < board.frames)",
    "SELECT p.name, b.score FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = ?1 "
    "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT ?2",
    "SELECT b.score, (SELECT COUNT(*) FROM board c WHERE c.level = ?1 AND c.score > b.score) + 1, "
    "(SELECT COUNT(*) FROM runs r WHERE r.level = ?1 AND r.player_id = b.player_id) "
    "FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = ?1 AND p.name = ?2",
    "SELECT r.replay FROM board b JOIN runs r ON r.id = b.run_id WHERE b.level = ?1 "
    "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT 1",
    "INSERT INTO push_tokens(token, appid, language, v, updated) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(token) DO UPDATE SET appid = excluded.appid, language = excluded.language, v = excluded.v, "
    "updated = excluded.updated",
    "INSERT INTO event_counts(name, day, count) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(name, day) DO UPDATE SET count = event_counts.count + excluded.count",
    "SELECT count FROM event_counts WHERE name = ?1 AND day = ?2",
    "INSERT INTO facts(player_id, level, deaths, relic) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(player_id, level) DO UPDATE SET deaths = MIN(deaths, excluded.deaths), "
    "relic = MAX(relic, excluded.relic)",
    "SELECT level, deaths, relic FROM facts WHERE player_id = ?1 ORDER BY level",
    "INSERT INTO achievements(player_id, achievement, created) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(player_id, achievement) DO NOTHING",
    "SELECT achievement FROM achievements WHERE player_id = ?1 ORDER BY achievement",
    "INSERT INTO event_batches(id, created) VALUES (?1, ?2) ON CONFLICT(id) DO NOTHING",
};

// Seconds since the Unix epoch, for the created and updated columns.
int64_t ahora() {
    return static_cast<int64_t>(std::time(nullptr));
}

// One SQLite handle with its statements. It carries cursor and binding state between calls, so
// only one thread may use it at a time.
class Conexion {
  public:
    explicit Conexion(const std::string& fichero) {
        // NOMUTEX drops SQLite's own locking of the handle; the pool's one-borrower rule takes its
        // place.
        if (sqlite3_open_v2(fichero.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. The handle is
            // null only if SQLite could not allocate it.
            std::string e = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw ErrorAlmacen("cannot open the database " + fichero + ": " + e);
        }
        // Waits up to 10 seconds for a lock held by another connection instead of failing at once.
        // It comes before the schema because that script may already need a lock.
        sqlite3_busy_timeout(db_, 10000);
        char* err = nullptr;
        if (sqlite3_exec(db_, ESQUEMA, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string e = err ? err : "?";
            // SQLite allocated this text, so it is released with sqlite3_free once copied.
            sqlite3_free(err);
            throw ErrorAlmacen("cannot set up the database " + fichero + ": " + e);
        }
        // This setting belongs to the connection, not the file. With WAL, a power cut may lose the
        // latest commits but does not corrupt the database. The result is ignored, so a failure
        // here leaves the default in force.
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // Preparing needs the tables to exist, hence after the schema.
        for (int i = 0; i < Q_N; ++i)
            if (sqlite3_prepare_v3(db_, SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &st_[i], nullptr) != SQLITE_OK)
                throw ErrorAlmacen(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_));
    }
    // Statements go first: sqlite3_close refuses to close a handle that still has some. Finalizing
    // a null entry does nothing.
    ~Conexion() {
        for (auto* s : st_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // A statement reset and ready for its parameters.
    sqlite3_stmt* q(Q i) {
        sqlite3_stmt* s = st_[i];
        // Reset alone keeps the old bindings, so both calls are needed; a parameter left unbound
        // is then NULL rather than a value from an earlier call. The result of reset is ignored
        // because it only repeats the previous step's error.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string
    // may die before the step.
    void texto(sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void blob(sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_blob(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void entero(sqlite3_stmt* s, int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
    // One step; true while a row is there.
    bool paso(sqlite3_stmt* s) {
        // Anything but a row or the end throws, including a lock that outlasted the busy timeout
        // and a broken constraint.
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw ErrorAlmacen(std::string("database: ") + sqlite3_errmsg(db_));
    }
    // For statements with no parameters and no rows to read, such as BEGIN and COMMIT.
    void ejecuta(Q i) { paso(q(i)); }
    // Rows changed by the latest insert, update or delete on this connection. After an insert that
    // hit DO NOTHING it is 0, which is how callers spot duplicates; read it before the next write.
    int cambios() { return sqlite3_changes(db_); }
    // Column indexes start at 0, unlike parameters. The length comes from SQLite, so zero bytes
    // inside a replay survive. NULL and zero-length values both give an empty string.
    static std::string col(sqlite3_stmt* s, int i) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_[Q_N]{};
};

class AlmacenSqlite : public Almacen {
  public:
    explicit AlmacenSqlite(const std::string& fichero) {
        // hardware_concurrency may return 0, so the floor also covers that: 2 threads give 4
        // connections, 16 give 16.
        const unsigned n = std::max(4u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            pool_.pon(std::make_unique<Conexion>(fichero));
    }

    // Gives the player's id if the stored hash equals the one passed. A wrong hash and an unknown
    // name without crear both give nullopt, so the caller cannot tell them apart.
    std::optional<int64_t> jugador(const std::string& nombre, const std::string& hash, bool crear) override {
        auto c = pool_.toma();
        // The first pass may insert the name and the second reads it back. If another connection
        // inserted it in between, DO NOTHING keeps that row, and the second pass checks our hash
        // against it.
        for (int intento = 0; intento < 2; ++intento) {
            auto* s = c->q(Q_JUGADOR);
            c->texto(s, 1, nombre);
            if (c->paso(s)) {
                const int64_t id = sqlite3_column_int64(s, 0);
                const std::string suyo = Conexion::col(s, 1);
                // A statement stopped on a row keeps its read transaction open, so it is reset
                // before the connection goes back. The hash was copied first, since reset
                // invalidates column memory.
                sqlite3_reset(s);
                if (!iguales(suyo, hash)) return std::nullopt;
                return id;
            }
            if (!crear) return std::nullopt;
            auto* n = c->q(Q_NUEVO_JUGADOR);
            c->texto(n, 1, nombre);
            c->texto(n, 2, hash);
            c->entero(n, 3, ahora());
            c->paso(n);
        }
        return std::nullopt;
    }

    bool existeJugador(const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_JUGADOR);
        c->texto(s, 1, nombre);
        const bool hay = c->paso(s);
        sqlite3_reset(s);
        return hay;
    }

    // Stores the run and updates the board together or not at all. Returns false, changing
    // nothing, when the run id is already stored.
    bool guardaRun(const Run& run) override {
        auto c = pool_.toma();
        // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
        // halfway through. It sits outside the try because a failed BEGIN leaves nothing to roll
        // back.
        c->ejecuta(Q_BEGIN);
        try {
            auto* s = c->q(Q_RUN);
            c->texto(s, 1, run.id);
            c->entero(s, 2, run.jugador);
            c->texto(s, 3, run.nivel);
            c->entero(s, 4, run.puntos);
            c->entero(s, 5, run.frames);
            c->blob(s, 6, run.replay);
            c->entero(s, 7, ahora());
            c->paso(s);
            if (c->cambios() == 0) {
                c->ejecuta(Q_ROLLBACK);
                return false;
            }
            // The upsert replaces the player's row only for a higher score, or an equal one in
            // fewer frames. With 500 points in 900 frames stored, 500 in 850 replaces it; 500 in
            // 950 leaves it, yet the run is still kept.
            auto* b = c->q(Q_BOARD);
            c->texto(b, 1, run.nivel);
            c->entero(b, 2, run.jugador);
            c->entero(b, 3, run.puntos);
            c->entero(b, 4, run.frames);
            c->texto(b, 5, run.id);
            c->paso(b);
            c->ejecuta(Q_COMMIT);
            return true;
        } catch (...) {
            // Ends the transaction before the connection returns to the pool, where the next
            // borrower's BEGIN would fail inside an open one.
            c->ejecuta(Q_ROLLBACK);
            throw;
        }
    }

    std::vector<Fila> top(const std::string& nivel, int n) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_TOP);
        c->texto(s, 1, nivel);
        c->entero(s, 2, n);
        std::vector<Fila> out;
        // Running until paso returns false finishes the statement, so no reset is needed
        // afterwards. Scores 900, 900, 700 get ranks 1, 1, 3.
        while (c->paso(s)) {
            Fila f;
            f.name = Conexion::col(s, 0);
            f.score = sqlite3_column_int64(s, 1);
            // Equal scores share a rank; everyone above is in the list already.
            f.rank = !out.empty() && out.back().score == f.score ? out.back().rank
                                                                 : static_cast<int64_t>(out.size()) + 1;
            out.push_back(std::move(f));
        }
        return out;
    }

    // The rank is one plus the number of strictly higher scores on the level, so ties share it
    // just as in top. Gives nullopt if the player has no board row there.
    std::optional<Posicion> posicion(const std::string& nivel, const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_POSICION);
        c->texto(s, 1, nivel);
        c->texto(s, 2, nombre);
        if (!c->paso(s)) return std::nullopt;
        // The query yields score, rank, run count, while Posicion takes the rank first; hence
        // columns 1, 0, 2.
        Posicion p{sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 2)};
        sqlite3_reset(s);
        return p;
    }

    // Follows the leading board row to its run. Ties go to fewer frames, then to the lower run id,
    // the same order as top.
    std::optional<std::string> mejorReplay(const std::string& nivel) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_MEJOR);
        c->texto(s, 1, nivel);
        if (!c->paso(s)) return std::nullopt;
        std::string r = Conexion::col(s, 0);
        sqlite3_reset(s);
        return r;
    }

    void guardaToken(const std::string& token, const std::string& appid, const std::string& idioma,
                     const std::string& version) override {
        auto c = pool_.toma();
        // A known token has its other columns overwritten, so there is one row per token.
        auto* s = c->q(Q_TOKEN);
        c->texto(s, 1, token);
        c->texto(s, 2, appid);
        c->texto(s, 3, idioma);
        c->texto(s, 4, version);
        c->entero(s, 5, ahora());
        c->paso(s);
    }

    // Adds a batch of counts in one transaction. Returns false if a batch with this id was already
    // added, so a resend is not counted twice.
    bool sumaEventos(const std::string& id, const std::vector<CuentaEvento>& cuentas) override {
        auto c = pool_.toma();
        c->ejecuta(Q_BEGIN);
        try {
            // An empty id skips the duplicate check, and such a batch is added each time it
            // arrives.
            if (!id.empty()) {
                auto* l = c->q(Q_LOTE);
                c->texto(l, 1, id);
                c->entero(l, 2, ahora());
                c->paso(l);
                if (c->cambios() == 0) {
                    c->ejecuta(Q_ROLLBACK);
                    return false;
                }
            }
            for (const auto& e : cuentas) {
                // Adds to the stored count: 5 stored plus 3 here gives 8. The same name and day
                // twice in one batch also add up.
                auto* s = c->q(Q_EVENTO);
                c->texto(s, 1, e.nombre);
                c->texto(s, 2, e.dia);
                c->entero(s, 3, e.cuenta);
                c->paso(s);
            }
            c->ejecuta(Q_COMMIT);
            return true;
        } catch (...) {
            c->ejecuta(Q_ROLLBACK);
            throw;
        }
    }

    int64_t cuentaEvento(const std::string& nombre, const std::string& dia) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_CUENTA_EVENTOS);
        c->texto(s, 1, nombre);
        c->texto(s, 2, dia);
        // No row for that name and day counts as 0.
        const int64_t n = c->paso(s) ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_reset(s);
        return n;
    }

    // Looks the player up by name alone, without checking a hash.
    std::optional<int64_t> idJugador(const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_JUGADOR);
        c->texto(s, 1, nombre);
        if (!c->paso(s)) return std::nullopt;
        const int64_t id = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        return id;
    }

    void anotaHecho(int64_t jugador, const Hecho& h) override {
        auto c = pool_.toma();
        // Keeps the best of each value separately, even from different runs: 5 deaths and relic 0
        // stored, then 7 and 1, leaves 5 and 1.
        auto* s = c->q(Q_HECHO);
        c->entero(s, 1, jugador);
        c->texto(s, 2, h.nivel);
        c->entero(s, 3, h.muertes);
        c->entero(s, 4, h.trofeo);
        c->paso(s);
    }

    std::vector<Hecho> hechos(int64_t jugador) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_HECHOS);
        c->entero(s, 1, jugador);
        std::vector<Hecho> out;
        while (c->paso(s))
            out.push_back({Conexion::col(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)});
        return out;
    }

    void guardaLogro(int64_t jugador, const std::string& logro) override {
        auto c = pool_.toma();
        // Repeating an achievement is a no-op, so created keeps the time of the first one.
        auto* s = c->q(Q_LOGRO);
        c->entero(s, 1, jugador);
        c->texto(s, 2, logro);
        c->entero(s, 3, ahora());
        c->paso(s);
    }

    std::vector<std::string> logros(int64_t jugador) override {
        auto c = pool_.toma();
        auto* s = c->q(Q_LOGROS);
        c->entero(s, 1, jugador);
        std::vector<std::string> out;
        while (c->paso(s))
            out.push_back(Conexion::col(s, 0));
        return out;
    }

  private:
    // Compares without stopping at the first difference.
    static bool iguales(const std::string& a, const std::string& b) {
        // Only the length check returns early; it also keeps the loop within both strings.
        if (a.size() != b.size()) return false;
        // Collects the differing bits of all byte pairs. Once set, a bit stays set, so d is 0 only
        // if every pair matched.
        unsigned char d = 0;
        for (size_t i = 0; i < a.size(); ++i)
            d |= static_cast<unsigned char>(a[i] ^ b[i]);
        return d == 0;
    }
    // No method calls another while holding a connection. Nesting loans could leave threads
    // waiting on each other once the pool is empty.
    Pool<Conexion> pool_;
};

} // namespace

std::unique_ptr<Almacen> abreSqlite(const std::string& fichero) {
    return std::make_unique<AlmacenSqlite>(fichero);
}

} // namespace bolimo::scores
