/*
 * Builds the SQL that creates the leaderboard's tables and holds the statements that read and
 * write them, with the small rules applied around them. The tables are written once with
 * placeholder words for the column types, and esquema() turns them into the SQL of one database.
 * The statements are picked by their Q index and use only syntax that SQLite and PostgreSQL both
 * accept. Ranking is worked out in two places, in the posicion statement and in anadeFila(), and
 * the two must give a player the same rank.
 */
#include "almacen_comun.hpp"

#include <algorithm>
#include <ctime>
#include <thread>

namespace bolimo::scores::comun {

// The text opens with d.antes, so that runs before any table is made. SERIE, ENTERO and BYTES
// stand for types: with d.entero as BIGINT, "score ENTERO NOT NULL" becomes "score BIGINT NOT
// NULL". Every table and index is IF NOT EXISTS, so running it on a database already set up keeps
// its rows.
std::string esquema(const Dialecto& d) {
    std::string s = std::string(d.antes) + R"(
CREATE TABLE IF NOT EXISTS players (
  id SERIE, name TEXT NOT NULL UNIQUE, secret_hash TEXT NOT NULL, created ENTERO NOT NULL);
CREATE TABLE IF NOT EXISTS runs (
  id TEXT PRIMARY KEY, player_id ENTERO NOT NULL REFERENCES players(id), level TEXT NOT NULL,
  score ENTERO NOT NULL, frames ENTERO NOT NULL, replay BYTES NOT NULL, created ENTERO NOT NULL);
CREATE INDEX IF NOT EXISTS runs_player ON runs(level, player_id);
CREATE TABLE IF NOT EXISTS board (
  level TEXT NOT NULL, player_id ENTERO NOT NULL REFERENCES players(id), score ENTERO NOT NULL,
  frames ENTERO NOT NULL, run_id TEXT NOT NULL, PRIMARY KEY (level, player_id));
CREATE INDEX IF NOT EXISTS board_rank ON board(level, score DESC, frames ASC);
CREATE TABLE IF NOT EXISTS push_tokens (
  token TEXT PRIMARY KEY, appid TEXT NOT NULL, language TEXT NOT NULL, v TEXT NOT NULL, updated ENTERO NOT NULL);
CREATE TABLE IF NOT EXISTS events (
  id SERIE, name TEXT NOT NULL, player TEXT NOT NULL, at ENTERO NOT NULL);
CREATE TABLE IF NOT EXISTS facts (
  player_id ENTERO NOT NULL REFERENCES players(id), level TEXT NOT NULL, deaths ENTERO NOT NULL,
  relic ENTERO NOT NULL, PRIMARY KEY (player_id, level));
CREATE TABLE IF NOT EXISTS achievements (
  player_id ENTERO NOT NULL REFERENCES players(id), achievement TEXT NOT NULL, created ENTERO NOT NULL,
  PRIMARY KEY (player_id, achievement));
CREATE TABLE IF NOT EXISTS event_counts (
  name TEXT NOT NULL, day TEXT NOT NULL, count ENTERO NOT NULL, PRIMARY KEY (name, day));
CREATE TABLE IF NOT EXISTS event_batches (id TEXT PRIMARY KEY, created ENTERO NOT NULL);
)";
    const std::pair<std::string, const char*> tipos[] = {
        {"SERIE", d.serie}, {"ENTERO", d.entero}, {"BYTES", d.bytes}};
    // The search is case-sensitive and covers the whole text, d.antes included, so these words
    // can't be used there or in a table or column name. Moving on by the length of the inserted
    // type keeps the loop from finding a word inside what it has just written.
    for (const auto& [palabra, tipo] : tipos)
        for (size_t i = 0; (i = s.find(palabra, i)) != std::string::npos;
             i += std::char_traits<char>::length(tipo))
            s.replace(i, palabra.size(), tipo);
    return s;
}

// The order must follow enum Q, as an entry is found by its index alone. In board, "excluded" is
// the new run: against a stored 500 points in 900 frames, 500 in 850 replaces it, while 500 in 900
// or 490 in 100 leaves it. The rank in posicion is one more than the number of higher scores. top
// and mejor sort alike, with run_id as the last tie-break, so the best replay belongs to the first
// row of the board.
const Sentencia SENTENCIAS[Q_N] = {
    {"jugador", "SELECT id, secret_hash FROM players WHERE name = $1"},
    {"nuevo_jugador",
     "INSERT INTO players(name, secret_hash, created) VALUES ($1, $2, $3) ON CONFLICT(name) DO NOTHING"},
    {"run", "INSERT INTO runs(id, player_id, level, score, frames, replay, created) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT(id) DO NOTHING"},
    {"board", "INSERT INTO board(level, player_id, score, frames, run_id) VALUES ($1, $2, $3, $4, $5) "
              "ON CONFLICT(level, player_id) DO UPDATE SET score = excluded.score, frames = excluded.frames, "
              "run_id = excluded.run_id WHERE excluded.score > board.score OR "
              "(excluded.score = board.score AND excluded.frames < board.frames)"},
    {"top", "SELECT p.name, b.score FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = $1 "
            "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT $2"},
    {"posicion",
     "SELECT b.score, (SELECT COUNT(*) FROM board c WHERE c.level = $1 AND c.score > b.score) + 1, "
     "(SELECT COUNT(*) FROM runs r WHERE r.level = $1 AND r.player_id = b.player_id) "
     "FROM board b JOIN players p ON p.id = b.player_id WHERE b.level = $1 AND p.name = $2"},
    {"mejor", "SELECT r.replay FROM board b JOIN runs r ON r.id = b.run_id WHERE b.level = $1 "
              "ORDER BY b.score DESC, b.frames ASC, b.run_id ASC LIMIT 1"},
    {"token", "INSERT INTO push_tokens(token, appid, language, v, updated) VALUES ($1, $2, $3, $4, $5) "
              "ON CONFLICT(token) DO UPDATE SET appid = excluded.appid, language = excluded.language, "
              "v = excluded.v, updated = excluded.updated"},
    {"evento", "INSERT INTO event_counts(name, day, count) VALUES ($1, $2, $3) "
               "ON CONFLICT(name, day) DO UPDATE SET count = event_counts.count + excluded.count"},
    {"cuenta_evento", "SELECT count FROM event_counts WHERE name = $1 AND day = $2"},
    // The fewest deaths and the relic found: written with CASE, which both databases have.
    {"hecho", "INSERT INTO facts(player_id, level, deaths, relic) VALUES ($1, $2, $3, $4) "
              "ON CONFLICT(player_id, level) DO UPDATE SET "
              "deaths = CASE WHEN excluded.deaths < facts.deaths THEN excluded.deaths ELSE facts.deaths END, "
              "relic = CASE WHEN excluded.relic > facts.relic THEN excluded.relic ELSE facts.relic END"},
    {"hechos", "SELECT level, deaths, relic FROM facts WHERE player_id = $1 ORDER BY level"},
    {"logro", "INSERT INTO achievements(player_id, achievement, created) VALUES ($1, $2, $3) "
              "ON CONFLICT(player_id, achievement) DO NOTHING"},
    {"logros", "SELECT achievement FROM achievements WHERE player_id = $1 ORDER BY achievement"},
    {"lote", "INSERT INTO event_batches(id, created) VALUES ($1, $2) ON CONFLICT(id) DO NOTHING"},
};

int64_t ahora() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Differences gather in d, which stays 0 only when every byte matches. Only a different length
// ends it early.
bool iguales(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// Rows must come from the top of the board, highest score first. Scores 300, 200, 200, 100 get
// ranks 1, 2, 2, 4: a tie copies the rank above, and the next lower score takes its place in the
// list.
void anadeFila(std::vector<Fila>& filas, std::string nombre, int64_t puntos) {
    Fila f;
    f.name = std::move(nombre);
    f.score = puntos;
    f.rank = !filas.empty() && filas.back().score == puntos ? filas.back().rank
                                                            : static_cast<int64_t>(filas.size()) + 1;
    filas.push_back(std::move(f));
}

// hardware_concurrency() may return 0 when the count is unknown; the minimum of 4 covers that too.
unsigned conexiones() {
    return std::max(4u, std::thread::hardware_concurrency());
}

} // namespace bolimo::scores::comun
