/*
 * Fetches a level's board in two chained queries, the top ten and then the player's place, and
 * hands the result to the caller's callback after the second. If the top ten fails, the callback
 * gets the last kept board or an empty local one. Kept boards share one JSON object keyed by level
 * module, which is read and rewritten whole for each save. The level's best run is a separate
 * download that is checked before it is handed over and is not cached here.
 */
#include "online/tablas.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"
#include "online/ajustes_online.hpp"
#include "online/cliente_scores.hpp"
#include "online/openfeint.hpp"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <memory>

namespace bolimo::tablas {
namespace {

using Json = nlohmann::json;

// The whole cache file; an empty object when there is none. A damaged one is set aside.
Json leeCache(engine::Files& docs) {
    if (!docs.exists(FICHERO)) return Json::object();
    const auto texto = docs.readAll(FICHERO);
    // An unreadable file gives a null value and a failed parse a discarded one; neither is an
    // object, so both are handled as damage.
    Json j = texto ? Json::parse(*texto, nullptr, false) : Json();
    if (j.is_object()) return j;
    std::error_code ec;
    // With an error code the rename does not throw if it fails. Moving the file away keeps the
    // next save from writing over the damaged data.
    std::filesystem::rename(docs.dir() / FICHERO, docs.dir() / (std::string(FICHERO) + ".bad"), ec);
    engine::logWarn(std::string("boards: ") + FICHERO + " is damaged; set aside as " + FICHERO + ".bad");
    return Json::object();
}

// One bad row among those read refuses the whole board, while a bad rank, score or time is just
// left out. Server answers pass through here too, so pide has to change `origen` afterwards.
std::optional<Tabla> deJson(const std::string& nivel, const Json& e) {
    if (!e.is_object() || !e.contains("top") || !e["top"].is_array()) return std::nullopt;
    Tabla t;
    t.nivel = nivel;
    t.origen = Origen::Cache;
    for (const auto& f : e["top"]) {
        if (!f.is_object() || !f.contains("rank") || !f["rank"].is_number_integer() || !f.contains("name") ||
            !f["name"].is_string() || !f.contains("score") || !f["score"].is_number_integer())
            return std::nullopt;
        t.top.push_back({f["rank"].get<int64_t>(), f["name"].get<std::string>(), f["score"].get<int64_t>()});
        // Rows past the tenth are not even checked.
        if (t.top.size() == 10) break;
    }
    if (e.contains("rank") && e["rank"].is_number_integer()) t.rango = e["rank"].get<int64_t>();
    if (e.contains("score") && e["score"].is_number_integer()) t.puntos = e["score"].get<int64_t>();
    if (e.contains("t") && e["t"].is_number_integer()) t.cuando = e["t"].get<int64_t>();
    return t;
}

void guardaCache(engine::Files& docs, const Tabla& t) {
    // Read afresh so the other levels' entries survive the rewrite. This level's entry is replaced
    // whole, so a place that the new answer lacks disappears from the cache as well.
    Json j = leeCache(docs);
    Json top = Json::array();
    for (const auto& f : t.top)
        top.push_back({{"rank", f.rank}, {"name", f.name}, {"score", f.score}});
    Json e = {{"top", top}, {"t", t.cuando}};
    if (t.rango) e["rank"] = *t.rango;
    if (t.puntos) e["score"] = *t.puntos;
    j[t.nivel] = e;
    docs.writeWhole(FICHERO, j.dump(1));
}

// Without an answer: the last one kept, else nothing but the local bests.
Tabla sinRespuesta(const std::string& nivel) {
    if (auto c = deCache(nivel)) return *c;
    Tabla t;
    t.nivel = nivel;
    t.origen = Origen::Local;
    return t;
}

} // namespace

std::optional<Tabla> deCache(const std::string& nivel) {
    // The cache is reached through the client's documents folder, so without a client there is no
    // cached board even if the file exists.
    if (!online().SCORES) return std::nullopt;
    const Json j = leeCache(online().SCORES->documentos());
    auto it = j.find(nivel);
    if (it == j.end()) return std::nullopt;
    return deJson(nivel, *it);
}

// The result already holds the cached rows, if any, though it is marked Pidiendo. With no client
// `alCambiar` is not called at all, so the returned value is the final one.
Tabla pide(const std::string& nivel, std::function<void(const Tabla&)> alCambiar) {
    Tabla ahora = sinRespuesta(nivel);
    if (!online().SCORES) return ahora;
    ahora.origen = Origen::Pidiendo;
    // Shared because both callbacks need the same callable, the second being made inside the
    // first. It may be empty, hence the test before each call.
    auto fn = std::make_shared<std::function<void(const Tabla&)>>(std::move(alCambiar));
    online().SCORES->consulta(
        "/v1/levels/" + nivel + "/top?n=10", [nivel, fn](long estado, const std::string& cuerpo) {
            const Json a = estado == 200 ? Json::parse(cuerpo, nullptr, false) : Json();
            // The server sends a bare array; wrapping it as "top" lets deJson apply the same
            // checks as for a cached entry.
            auto t = a.is_array() ? deJson(nivel, Json{{"top", a}}) : std::nullopt;
            if (!t) {
                engine::logInfo("boards: the board of " + nivel + " could not be read (" +
                                (estado ? "status " + std::to_string(estado) : cuerpo) + ")");
                if (*fn) (*fn)(sinRespuesta(nivel));
                return;
            }
            t->origen = Origen::Servidor;
            t->cuando = static_cast<int64_t>(std::time(nullptr));
            if (!online().SCORES) return;
            // Then the player's own place, which the top ten may not show.
            online().SCORES->consulta(
                "/v1/levels/" + nivel + "/players/" + openfeint::codificaUrl(online().AJUSTES_ONLINE.nombre),
                [t = *t, fn](long estadoRango, const std::string& cuerpoRango) mutable {
                    const Json p = estadoRango == 200 ? Json::parse(cuerpoRango, nullptr, false) : Json();
                    // The score is read only beside a valid rank, so the two optionals never show
                    // a best without a place.
                    if (p.is_object() && p.contains("rank") && p["rank"].is_number_integer()) {
                        t.rango = p["rank"].get<int64_t>();
                        if (p.contains("score") && p["score"].is_number_integer())
                            t.puntos = p["score"].get<int64_t>();
                    }
                    // 404: no run of this player there; anything else: the place stays unknown.
                    if (online().SCORES && (estadoRango == 200 || estadoRango == 404))
                        guardaCache(online().SCORES->documentos(), t);
                    // The top ten is delivered even when the place query failed. With a status
                    // such as 500 it is shown but not saved, so the entry kept before, with its
                    // place, stays.
                    if (*fn) (*fn)(t);
                });
        });
    return ahora;
}

void pideMejor(const std::string& nivel,
               std::function<void(std::optional<Repeticion>, const std::string&)> alLlegar) {
    // Here `alLlegar` runs before pideMejor returns, so the caller must be ready for it when
    // making the call.
    if (!online().SCORES) {
        alLlegar(std::nullopt, "no leaderboard server");
        return;
    }
    online().SCORES->consulta("/v1/levels/" + nivel + "/best", [nivel, alLlegar = std::move(alLlegar)](
                                                                   long estado, const std::string& cuerpo) {
        if (estado != 200) {
            alLlegar(std::nullopt,
                     estado == 404 ? "no run on this board yet" : "the best run could not be downloaded");
            return;
        }
        std::string error;
        auto r = decodifica(cuerpo, error);
        if (!r) return alLlegar(std::nullopt, "the downloaded run is " + error);
        if (r->nivel != nivel) return alLlegar(std::nullopt, "the downloaded run is of " + r->nivel);
        // Compared for exact equality, so a run of an older version is refused just like one of a
        // newer.
        if (r->version != VERSION_JUEGO)
            return alLlegar(std::nullopt, "the downloaded run is of version " + r->version);
        alLlegar(std::move(r), "");
    });
}

} // namespace bolimo::tablas
