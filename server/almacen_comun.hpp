#pragma once
// What the SQLite and PostgreSQL stores share: the tables, the statements, the pool of
// connections each store opens, and the small rules both apply to what they read.
#include "almacen.hpp"
#include "pool.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bolimo::scores::comun {

// The column types and the first statement where the two databases differ.
struct Dialecto {
    const char* antes; // run first (SQLite: the journal; PostgreSQL: one server at a time)
    const char* serie; // a generated id that is the primary key
    const char* entero;
    const char* bytes;
};

// The tables, written for one database.
std::string esquema(const Dialecto& d);

// The statements both stores prepare, with parameters $1, $2, ...
enum Q {
    Q_JUGADOR,
    Q_NUEVO_JUGADOR,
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
    Q_N
};
struct Sentencia {
    const char* nombre; // its name among a connection's prepared statements
    const char* sql;
};
extern const Sentencia SENTENCIAS[Q_N];

// Seconds since the epoch, as the tables keep times.
int64_t ahora();

// Compares secret hashes without stopping at the first difference.
bool iguales(const std::string& a, const std::string& b);

// Appends the next row of a board read in rank order: equal scores share a rank, and
// everyone above is in the list already.
void anadeFila(std::vector<Fila>& filas, std::string nombre, int64_t puntos);

// Connections a store keeps open: one per core, at least 4; a request waits for a free one.
unsigned conexiones();

// Fills `pool` with conexiones() connections made by `nueva`.
template <class C, class F> void llenaPool(Pool<C>& pool, F nueva) {
    for (unsigned i = 0, n = conexiones(); i < n; ++i)
        pool.pon(nueva());
}

} // namespace bolimo::scores::comun
