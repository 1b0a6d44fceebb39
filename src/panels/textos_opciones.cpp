#include "panels/textos_opciones.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace bolimo {
namespace {

using nlohmann::json;

// The file's object, read once per data folder (tests point PATHS.data elsewhere).
const json& tabla() {
    static std::filesystem::path leido;
    static std::optional<json> doc;
    const std::filesystem::path file = sesion().PATHS.data / "texts" / "opciones.json";
    if (doc && leido == file) return *doc;
    leido = file;
    doc = json::object();
    const engine::ReadResult in = engine::readFileBounded(file, kMaxTextBytes);
    if (!in) {
        engine::logError("texts: cannot read " + file.string() + ": " + in.error + "; options in English");
        return *doc;
    }
    try {
        json j = json::parse(in.data);
        if (j.is_object()) {
            doc = std::move(j);
        } else {
            engine::logError("texts: " + file.string() +
                             " must hold one object of key: {language: text}; "
                             "options in English");
        }
    } catch (const json::exception& e) {
        engine::logError("texts: " + file.string() + " is not valid JSON: " + e.what() +
                         "; options in English");
    }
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
    return ingles;
}

} // namespace bolimo
