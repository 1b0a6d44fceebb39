/*
 * Reports finished runs and achievements through the shared leaderboard client. A score named by
 * board id is first mapped to its level module and then takes the same path as one named by
 * module, where it has to match the run the recorder holds. Achievements are merged into the set
 * on disk before they are claimed, and the server's answer later loads that set afresh to mark
 * what it granted. Answers come through a callback, so the client is looked up again there.
 */
#include "online/openfeint.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"
#include "online/ajustes_online.hpp"
#include "online/cliente_scores.hpp"
#include "online/grabadora.hpp"
#include "online/logros.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include <cctype>

namespace bolimo::openfeint {

// Works byte by byte, so a character of several bytes becomes several escapes. A space gives %20
// and a slash %2F, which keeps a name within one path segment.
std::string codificaUrl(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char is undefined input for std::isalnum, and its
    // shifted value would index before the table.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: byte 0xC3 gives hex[12] and hex[3], so %C3.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string nivelDeTabla(const std::string& tabla) {
    // The file that gives the pages their ids: read each time, it is small and seldom asked.
    const auto ruta = sesion().PATHS.data / "tablas_records.json";
    const engine::ReadResult in = engine::readFileBounded(ruta, engine::kMaxSmallFileBytes);
    if (!in) return {};
    // With exceptions off, broken JSON comes back as a discarded value that is_object() refuses,
    // so it ends like an unknown id.
    const auto j = nlohmann::json::parse(in.data, nullptr, false);
    if (!j.is_object()) return {};
    // The file maps module to id, so this searches by value. An id stored as a number is skipped,
    // even if its digits match.
    for (const auto& [modulo, id] : j.items())
        if (id.is_string() && id.get<std::string>() == tabla) return modulo;
    return {};
}

void enviaPuntos(const std::string& tabla, int puntos) {
    engine::logInfo("Open Feint - Envia puntos " + tabla);
    const std::string modulo = nivelDeTabla(tabla);
    if (modulo.empty()) {
        engine::logWarn("Open Feint - no level has the leaderboard id " + tabla + "; nothing sent");
        return;
    }
    enviaPuntosDeNivel(modulo, puntos);
}

void enviaPuntosDeNivel(const std::string& modulo, int puntos) {
    // Returns before the recorder is asked for its run, so watching a replay does not take it.
    if (repeticiones::reproduciendo()) {
        engine::logInfo("Open Feint - a watched run; nothing sent");
        return;
    }
    // The run the recorder holds, once: the score is proven by its replay, not by the number.
    auto run = repeticiones::tomaUltimaCorrida();
    if (!online().SCORES) {
        engine::logInfo("Open Feint - no leaderboard server; the best stays on this device");
        return;
    }
    // Level and score must both be those of the recorded run: one that ended with 1200 points is
    // not sent for a call with 1250.
    if (!run || run->nivel != modulo || run->puntos != puntos) {
        engine::logWarn("Open Feint - no recorded run of " + modulo + " with " + std::to_string(puntos) +
                        " points; nothing sent");
        return;
    }
    if (run->inmune) {
        engine::logInfo("Open Feint - a run of the immune ninja proves nothing; not sent");
        return;
    }
    online().SCORES->encola(*run, online().AJUSTES_ONLINE.nombre,
                            online().AJUSTES_ONLINE.dameSecreto(online().SCORES->documentos()));
}

void enviaLogros() {
    engine::logInfo("Open Feint - Envia logros");
    if (repeticiones::reproduciendo()) return;
    if (!online().SCORES) return; // no server: they are worked out from the store when shown
    engine::Files& docs = online().SCORES->documentos();
    logros::Estado e = logros::carga(docs);
    // The run just completed counts as well, accepted or not: the server has its replay.
    auto hechos = logros::hechosDelComic();
    if (sesion().CUENTAS && sesion().CUENTAS->pagina && !sesion().CUENTAS->pagina->param.nivel.empty())
        hechos.push_back(
            {sesion().CUENTAS->pagina->param.nivel, sesion().CUENTAS->muertes, sesion().CUENTAS->trofeo});
    const auto ganados = logros::cumplidos(hechos);
    // Ids are only added: one earned earlier stays even if the present facts no longer give it.
    e.ganados.insert(ganados.begin(), ganados.end());
    // Saved before the claim goes out, so a refused claim loses nothing: the next call lists the
    // whole set again.
    logros::guarda(docs, e);
    if (e.ganados.empty()) return;
    const nlohmann::json cuerpo = {{"secret", online().AJUSTES_ONLINE.dameSecreto(docs)},
                                   {"achievements", e.ganados}};
    // The claim waits for the run before it in the queue: the server grants from proven runs.
    online().SCORES->publica(
        "/v1/players/" + codificaUrl(online().AJUSTES_ONLINE.nombre) + "/achievements", cuerpo.dump(),
        [](long estado, const std::string& respuesta) {
            if (!online().SCORES) return;
            const auto j = nlohmann::json::parse(respuesta, nullptr, false);
            if (estado != 200 || !j.is_object() || !j.contains("granted") || !j["granted"].is_array()) {
                engine::logInfo("achievements: not granted now (" + std::to_string(estado) + ")");
                return;
            }
            // Loaded again instead of capturing `e`: the file may have been saved since the claim
            // went out, and writing the old copy would undo that.
            logros::Estado ahora = logros::carga(online().SCORES->documentos());
            for (const auto& g : j["granted"])
                if (g.is_string() && logros::conocido(g.get<std::string>()))
                    ahora.confirmados.insert(g.get<std::string>());
            logros::guarda(online().SCORES->documentos(), ahora);
            engine::logInfo("achievements: " + std::to_string(ahora.confirmados.size()) +
                            " granted by the server");
        });
}

} // namespace bolimo::openfeint
