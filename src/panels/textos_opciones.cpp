/*
 * Looks up a label by key and then by language, and falls back to the English the caller passes.
 * The parsed table is kept with the current game and tied to the path it came from, so a changed
 * data folder leads to a new lookup. A failed read or parse ends as an empty table, so the lookup
 * needs no error path of its own.
 */
#include "panels/textos_opciones.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "shell/leidos.hpp"
#include "shell/textos.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>

namespace bolimo {
namespace {

using nlohmann::json;

// The file's object, looked up once per game and data folder (tests point PATHS.data
// elsewhere); a file read well is parsed once per process while it is unchanged.
struct TablaOpciones {
    std::filesystem::path leido;
    std::shared_ptr<const json> doc;
};
Leidos<json>& leidas() {
    static Leidos<json> l;
    return l;
}
const json& tabla() {
    // Bound by reference, so the assignments to leido and doc below update the game's own cache.
    auto& [leido, doc] = Juego::actual().modulo<TablaOpciones>();
    const std::filesystem::path file = sesion().PATHS.data / "texts" / "opciones.json";
    if (doc && leido == file) return *doc;
    leido = file;
    doc = leidas().lee(file, [](const std::filesystem::path& f) -> std::optional<json> {
        const engine::ReadResult in = engine::readFileBounded(f, kMaxTextBytes);
        if (!in) {
            engine::logError("texts: cannot read " + f.string() + ": " + in.error + "; options in English");
            return std::nullopt;
        }
        try {
            json j = json::parse(in.data);
            if (j.is_object()) return j;
            engine::logError("texts: " + f.string() +
                             " must hold one object of key: {language: text}; "
                             "options in English");
        } catch (const json::exception& e) {
            engine::logError("texts: " + f.string() + " is not valid JSON: " + e.what() +
                             "; options in English");
        }
        return std::nullopt;
    });
    // The empty object keeps doc non-null, so later calls for the same path return above without
    // trying the file again.
    if (!doc) doc = std::make_shared<const json>(json::object());
    return *doc;
}

} // namespace

std::string textoOpcion(const char* clave, const char* ingles) {
    const std::string idioma = Textos::idiomaTabla(FamiliaTextos::Textos, sesion().IDIOMA);
    const json& t = tabla();
    auto k = t.find(clave);
    if (k != t.end() && k->is_object()) {
        auto v = k->find(idioma);
        if (v != k->end() && v->is_string()) return v->get<std::string>();
    }
    // A broken file said so once already.
    if (!t.empty() && (idioma != "en" || k != t.end()))
        engine::logOnce(engine::LogLevel::Warn, "opciones:" + idioma + ":" + clave,
                        "texts: opciones.json has no \"" + idioma + "\" text for \"" + clave + "\"");
    // Reached without a warning when the language is English and the whole key is absent; an entry
    // that exists but lacks a string for the language is warned about in English too.
    return ingles;
}

} // namespace bolimo
