/*
 * Turns the progress store's cleared levels into earned achievement ids, and keeps those ids in a
 * small JSON file. hechosDelComic reduces the comic's pages to one plain record per finished
 * level, and cumplidos applies the rules to such records without touching the session, so the
 * rules work on records from any source. carga and guarda move an Estado between memory and the
 * documents folder. Nothing here merges newly earned ids into a loaded Estado; that is left to the
 * caller.
 */
#include "online/logros.hpp"

#include "engine/log.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

namespace bolimo::logros {
namespace {

// The whole string must be a number: "12" gives 12, while "12a", " 12", an empty string or a value
// too big for long give nullopt.
std::optional<long> numero(const std::optional<std::string>& s) {
    if (!s || s->empty()) return std::nullopt;
    long v = 0;
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec != std::errc() || p != s->data() + s->size()) return std::nullopt;
    return v;
}

} // namespace

const std::vector<std::string>& nivelesDelLibro() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n{"NIVEL_00_01", "NIVEL_00_02"};
        // Six chapters of six levels after the two tutorial ones make 38 names, from NIVEL_01_01
        // to NIVEL_06_06.
        for (int c = 1; c <= 6; ++c)
            for (int l = 1; l <= 6; ++l)
                n.push_back("NIVEL_0" + std::to_string(c) + "_0" + std::to_string(l));
        return n;
    }();
    return v;
}

bool conocido(const std::string& id) {
    return std::any_of(TODOS.begin(), TODOS.end(), [&](const Logro& l) { return id == l.id; });
}

std::vector<std::string> cumplidos(const std::vector<Hecho>& hechos) {
    // Sets, so the same relic or level reported twice counts once.
    std::set<long> reliquias;
    std::set<std::string> niveles;
    bool sinMuertes = false;
    for (const Hecho& h : hechos) {
        if (h.trofeo >= 1 && h.trofeo <= 6) reliquias.insert(h.trofeo);
        niveles.insert(h.nivel);
        // Only a level of the book counts: a made-up one proves nothing about the game.
        const auto& libro = nivelesDelLibro();
        if (h.muertes == 0 && std::find(libro.begin(), libro.end(), h.nivel) != libro.end())
            sinMuertes = true;
    }
    const auto& libro = nivelesDelLibro();
    const bool todos =
        std::all_of(libro.begin(), libro.end(), [&](const std::string& n) { return niveles.count(n) > 0; });
    std::vector<std::string> out;
    if (reliquias.size() == 6) out.emplace_back("relics");
    if (sinMuertes) out.emplace_back("flawless");
    if (todos) out.emplace_back("all_levels");
    return out;
}

std::vector<Hecho> hechosDelComic() {
    std::vector<Hecho> out;
    if (!sesion().COMIC) return out;
    const auto& libro = nivelesDelLibro();
    // Pages are counted from 1, so element 0 of `pagina` is never read.
    for (int n = 1; n <= sesion().COMIC->numPaginas(); ++n) {
        const ComicPage& p = sesion().COMIC->pagina[static_cast<size_t>(n)];
        if (std::find(libro.begin(), libro.end(), p.param.nivel) == libro.end()) continue;
        const auto jugadas = numero(p.jugada);
        if (!jugadas || *jugadas < 1) continue;
        const auto trofeo = numero(p.trofeo);
        // An unreadable death count becomes 1, not 0, so that missing data cannot earn "flawless".
        out.push_back({p.param.nivel, numero(p.muertes).value_or(1), trofeo && *trofeo > 0 ? *trofeo : 0});
    }
    return out;
}

Estado carga(engine::Files& docs) {
    Estado e;
    if (!docs.exists(FICHERO)) return e;
    const auto texto = docs.readAll(FICHERO);
    // With exceptions off, bad JSON gives a discarded value that is no object, so it fails in
    // `lista` like an unreadable file.
    const auto j = texto ? nlohmann::json::parse(*texto, nullptr, false) : nlohmann::json();
    auto lista = [&](const char* k, std::set<std::string>& a) {
        if (!j.is_object() || !j.contains(k) || !j[k].is_array()) return false;
        for (const auto& x : j[k])
            if (x.is_string() && conocido(x.get<std::string>())) a.insert(x.get<std::string>());
        return true;
    };
    if (!lista("earned", e.ganados) || !lista("granted", e.confirmados)) {
        std::error_code ec;
        std::filesystem::rename(docs.dir() / FICHERO, docs.dir() / (std::string(FICHERO) + ".bad"), ec);
        engine::logWarn(std::string("achievements: ") + FICHERO + " is damaged; set aside as " + FICHERO +
                        ".bad");
        // Not `e`, which may already hold the ids of "earned" when only "granted" is bad.
        return {};
    }
    return e;
}

bool guarda(engine::Files& docs, const Estado& e) {
    const nlohmann::json j = {{"earned", e.ganados}, {"granted", e.confirmados}};
    return docs.writeWhole(FICHERO, j.dump(1));
}

} // namespace bolimo::logros
