#include "almacen_comun.hpp"

#include <pqxx/pqxx>

namespace bolimo::scores {
namespace {

// Several server processes may set up the same database at once: the lock makes it one by one.
const comun::Dialecto POSTGRES{"SELECT pg_advisory_xact_lock(7242);", "BIGSERIAL PRIMARY KEY", "BIGINT",
                               "BYTEA"};

const char* sentencia(comun::Q q) {
    return comun::SENTENCIAS[q].nombre;
}

struct Conexion {
    pqxx::connection c;
    explicit Conexion(const std::string& url) : c(url) {
        for (const auto& s : comun::SENTENCIAS)
            c.prepare(s.nombre, s.sql);
    }
};

class AlmacenPostgres : public Almacen {
  public:
    explicit AlmacenPostgres(const std::string& url) {
        try {
            {
                pqxx::connection c(url);
                pqxx::work w(c);
                w.exec(comun::esquema(POSTGRES));
                w.commit();
            }
            comun::llenaPool(pool_, [&] { return std::make_unique<Conexion>(url); });
        } catch (const std::exception& e) {
            throw ErrorAlmacen(std::string("cannot use the PostgreSQL database: ") + e.what());
        }
    }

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

    std::optional<int64_t> jugador(const std::string& nombre, const std::string& hash, bool crear) override {
        return con([&](pqxx::connection& c) -> std::optional<int64_t> {
            pqxx::work w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_JUGADOR), nombre);
            if (r.empty() && crear) {
                w.exec_prepared(sentencia(comun::Q_NUEVO_JUGADOR), nombre, hash, comun::ahora());
                r = w.exec_prepared(sentencia(comun::Q_JUGADOR), nombre);
            }
            w.commit();
            if (r.empty() || !comun::iguales(r[0][1].as<std::string>(), hash)) return std::nullopt;
            return r[0][0].as<int64_t>();
        });
    }

    bool existeJugador(const std::string& nombre) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            return !w.exec_prepared(sentencia(comun::Q_JUGADOR), nombre).empty();
        });
    }

    bool guardaRun(const Run& run) override {
        return con([&](pqxx::connection& c) {
            pqxx::work w(c);
            const pqxx::binarystring replay(run.replay);
            auto r = w.exec_prepared(sentencia(comun::Q_RUN), run.id, run.jugador, run.nivel, run.puntos,
                                     run.frames, replay, comun::ahora());
            if (r.affected_rows() == 0) {
                w.abort();
                return false;
            }
            w.exec_prepared(sentencia(comun::Q_BOARD), run.nivel, run.jugador, run.puntos, run.frames,
                            run.id);
            w.commit();
            return true;
        });
    }

    std::vector<Fila> top(const std::string& nivel, int n) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_TOP), nivel, n);
            std::vector<Fila> out;
            for (const auto& row : r)
                comun::anadeFila(out, row[0].as<std::string>(), row[1].as<int64_t>());
            return out;
        });
    }

    std::optional<Posicion> posicion(const std::string& nivel, const std::string& nombre) override {
        return con([&](pqxx::connection& c) -> std::optional<Posicion> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_POSICION), nivel, nombre);
            if (r.empty()) return std::nullopt;
            return Posicion{r[0][1].as<int64_t>(), r[0][0].as<int64_t>(), r[0][2].as<int64_t>()};
        });
    }

    std::optional<std::string> mejorReplay(const std::string& nivel) override {
        return con([&](pqxx::connection& c) -> std::optional<std::string> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_MEJOR), nivel);
            if (r.empty()) return std::nullopt;
            const pqxx::binarystring b(r[0][0]);
            return b.str();
        });
    }

    void guardaToken(const std::string& token, const std::string& appid, const std::string& idioma,
                     const std::string& version) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared(sentencia(comun::Q_TOKEN), token, appid, idioma, version, comun::ahora());
            w.commit();
            return 0;
        });
    }

    bool sumaEventos(const std::string& id, const std::vector<CuentaEvento>& cuentas) override {
        return con([&](pqxx::connection& c) {
            pqxx::work w(c);
            if (!id.empty() &&
                w.exec_prepared(sentencia(comun::Q_LOTE), id, comun::ahora()).affected_rows() == 0)
                return false;
            for (const auto& e : cuentas)
                w.exec_prepared(sentencia(comun::Q_EVENTO), e.nombre, e.dia, e.cuenta);
            w.commit();
            return true;
        });
    }

    int64_t cuentaEvento(const std::string& nombre, const std::string& dia) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_CUENTA_EVENTOS), nombre, dia);
            return r.empty() ? int64_t{0} : r[0][0].as<int64_t>();
        });
    }

    std::optional<int64_t> idJugador(const std::string& nombre) override {
        return con([&](pqxx::connection& c) -> std::optional<int64_t> {
            pqxx::nontransaction w(c);
            auto r = w.exec_prepared(sentencia(comun::Q_JUGADOR), nombre);
            if (r.empty()) return std::nullopt;
            return r[0][0].as<int64_t>();
        });
    }

    void anotaHecho(int64_t jugador, const Hecho& h) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared(sentencia(comun::Q_HECHO), jugador, h.nivel, h.muertes, h.trofeo);
            w.commit();
            return 0;
        });
    }

    std::vector<Hecho> hechos(int64_t jugador) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            std::vector<Hecho> out;
            for (const auto& row : w.exec_prepared(sentencia(comun::Q_HECHOS), jugador))
                out.push_back({row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<int64_t>()});
            return out;
        });
    }

    void guardaLogro(int64_t jugador, const std::string& logro) override {
        con([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_prepared(sentencia(comun::Q_LOGRO), jugador, logro, comun::ahora());
            w.commit();
            return 0;
        });
    }

    std::vector<std::string> logros(int64_t jugador) override {
        return con([&](pqxx::connection& c) {
            pqxx::nontransaction w(c);
            std::vector<std::string> out;
            for (const auto& row : w.exec_prepared(sentencia(comun::Q_LOGROS), jugador))
                out.push_back(row[0].as<std::string>());
            return out;
        });
    }

  private:
    Pool<Conexion> pool_;
};

} // namespace

std::unique_ptr<Almacen> abrePostgres(const std::string& url) {
    return std::make_unique<AlmacenPostgres>(url);
}

} // namespace bolimo::scores
