#include "almacen_comun.hpp"

#include <sqlite3.h>

namespace bolimo::scores {
namespace {

const comun::Dialecto SQLITE{"PRAGMA journal_mode = WAL;", "INTEGER PRIMARY KEY", "INTEGER", "BLOB"};

// The shared statements, then this store's own: a transaction by hand.
enum Q { Q_BEGIN = comun::Q_N, Q_COMMIT, Q_ROLLBACK, Q_N };
constexpr const char* TRANSACCION[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};

// SQLite numbers its parameters ?1, ?2, ...
std::string paraSqlite(const char* sql) {
    std::string s = sql;
    for (auto& c : s)
        if (c == '$') c = '?';
    return s;
}

class Conexion {
  public:
    explicit Conexion(const std::string& fichero) {
        if (sqlite3_open_v2(fichero.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string e = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw ErrorAlmacen("cannot open the database " + fichero + ": " + e);
        }
        sqlite3_busy_timeout(db_, 10000);
        char* err = nullptr;
        if (sqlite3_exec(db_, comun::esquema(SQLITE).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string e = err ? err : "?";
            sqlite3_free(err);
            throw ErrorAlmacen("cannot set up the database " + fichero + ": " + e);
        }
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        for (int i = 0; i < Q_N; ++i) {
            const std::string sql =
                i < comun::Q_N ? paraSqlite(comun::SENTENCIAS[i].sql) : TRANSACCION[i - comun::Q_N];
            if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st_[i], nullptr) !=
                SQLITE_OK)
                throw ErrorAlmacen(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_));
        }
    }
    ~Conexion() {
        for (auto* s : st_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // A statement reset and ready for its parameters.
    sqlite3_stmt* q(int i) {
        sqlite3_stmt* s = st_[i];
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    void texto(sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void blob(sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_blob(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void entero(sqlite3_stmt* s, int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
    // One step; true while a row is there.
    bool paso(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw ErrorAlmacen(std::string("database: ") + sqlite3_errmsg(db_));
    }
    void ejecuta(int i) { paso(q(i)); }
    int cambios() { return sqlite3_changes(db_); }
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
        comun::llenaPool(pool_, [&] { return std::make_unique<Conexion>(fichero); });
    }

    std::optional<int64_t> jugador(const std::string& nombre, const std::string& hash, bool crear) override {
        auto c = pool_.toma();
        for (int intento = 0; intento < 2; ++intento) {
            auto* s = c->q(comun::Q_JUGADOR);
            c->texto(s, 1, nombre);
            if (c->paso(s)) {
                const int64_t id = sqlite3_column_int64(s, 0);
                const std::string suyo = Conexion::col(s, 1);
                sqlite3_reset(s);
                if (!comun::iguales(suyo, hash)) return std::nullopt;
                return id;
            }
            if (!crear) return std::nullopt;
            auto* n = c->q(comun::Q_NUEVO_JUGADOR);
            c->texto(n, 1, nombre);
            c->texto(n, 2, hash);
            c->entero(n, 3, comun::ahora());
            c->paso(n);
        }
        return std::nullopt;
    }

    bool existeJugador(const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_JUGADOR);
        c->texto(s, 1, nombre);
        const bool hay = c->paso(s);
        sqlite3_reset(s);
        return hay;
    }

    bool guardaRun(const Run& run) override {
        auto c = pool_.toma();
        c->ejecuta(Q_BEGIN);
        try {
            auto* s = c->q(comun::Q_RUN);
            c->texto(s, 1, run.id);
            c->entero(s, 2, run.jugador);
            c->texto(s, 3, run.nivel);
            c->entero(s, 4, run.puntos);
            c->entero(s, 5, run.frames);
            c->blob(s, 6, run.replay);
            c->entero(s, 7, comun::ahora());
            c->paso(s);
            if (c->cambios() == 0) {
                c->ejecuta(Q_ROLLBACK);
                return false;
            }
            auto* b = c->q(comun::Q_BOARD);
            c->texto(b, 1, run.nivel);
            c->entero(b, 2, run.jugador);
            c->entero(b, 3, run.puntos);
            c->entero(b, 4, run.frames);
            c->texto(b, 5, run.id);
            c->paso(b);
            c->ejecuta(Q_COMMIT);
            return true;
        } catch (...) {
            c->ejecuta(Q_ROLLBACK);
            throw;
        }
    }

    std::vector<Fila> top(const std::string& nivel, int n) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_TOP);
        c->texto(s, 1, nivel);
        c->entero(s, 2, n);
        std::vector<Fila> out;
        while (c->paso(s))
            comun::anadeFila(out, Conexion::col(s, 0), sqlite3_column_int64(s, 1));
        return out;
    }

    std::optional<Posicion> posicion(const std::string& nivel, const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_POSICION);
        c->texto(s, 1, nivel);
        c->texto(s, 2, nombre);
        if (!c->paso(s)) return std::nullopt;
        Posicion p{sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 2)};
        sqlite3_reset(s);
        return p;
    }

    std::optional<std::string> mejorReplay(const std::string& nivel) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_MEJOR);
        c->texto(s, 1, nivel);
        if (!c->paso(s)) return std::nullopt;
        std::string r = Conexion::col(s, 0);
        sqlite3_reset(s);
        return r;
    }

    void guardaToken(const std::string& token, const std::string& appid, const std::string& idioma,
                     const std::string& version) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_TOKEN);
        c->texto(s, 1, token);
        c->texto(s, 2, appid);
        c->texto(s, 3, idioma);
        c->texto(s, 4, version);
        c->entero(s, 5, comun::ahora());
        c->paso(s);
    }

    bool sumaEventos(const std::string& id, const std::vector<CuentaEvento>& cuentas) override {
        auto c = pool_.toma();
        c->ejecuta(Q_BEGIN);
        try {
            if (!id.empty()) {
                auto* l = c->q(comun::Q_LOTE);
                c->texto(l, 1, id);
                c->entero(l, 2, comun::ahora());
                c->paso(l);
                if (c->cambios() == 0) {
                    c->ejecuta(Q_ROLLBACK);
                    return false;
                }
            }
            for (const auto& e : cuentas) {
                auto* s = c->q(comun::Q_EVENTO);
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
        auto* s = c->q(comun::Q_CUENTA_EVENTOS);
        c->texto(s, 1, nombre);
        c->texto(s, 2, dia);
        const int64_t n = c->paso(s) ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_reset(s);
        return n;
    }

    std::optional<int64_t> idJugador(const std::string& nombre) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_JUGADOR);
        c->texto(s, 1, nombre);
        if (!c->paso(s)) return std::nullopt;
        const int64_t id = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        return id;
    }

    void anotaHecho(int64_t jugador, const Hecho& h) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_HECHO);
        c->entero(s, 1, jugador);
        c->texto(s, 2, h.nivel);
        c->entero(s, 3, h.muertes);
        c->entero(s, 4, h.trofeo);
        c->paso(s);
    }

    std::vector<Hecho> hechos(int64_t jugador) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_HECHOS);
        c->entero(s, 1, jugador);
        std::vector<Hecho> out;
        while (c->paso(s))
            out.push_back({Conexion::col(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)});
        return out;
    }

    void guardaLogro(int64_t jugador, const std::string& logro) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_LOGRO);
        c->entero(s, 1, jugador);
        c->texto(s, 2, logro);
        c->entero(s, 3, comun::ahora());
        c->paso(s);
    }

    std::vector<std::string> logros(int64_t jugador) override {
        auto c = pool_.toma();
        auto* s = c->q(comun::Q_LOGROS);
        c->entero(s, 1, jugador);
        std::vector<std::string> out;
        while (c->paso(s))
            out.push_back(Conexion::col(s, 0));
        return out;
    }

  private:
    Pool<Conexion> pool_;
};

} // namespace

std::unique_ptr<Almacen> abreSqlite(const std::string& fichero) {
    return std::make_unique<AlmacenSqlite>(fichero);
}

} // namespace bolimo::scores
