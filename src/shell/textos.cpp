/*
 * Loads the on-screen texts from JSON tables and picks the font that goes with the language. One
 * macro list yields both the members of Textos and a table of key names with pointers to those
 * members, so loading and lookup by name work from the same keys. Loading goes key by key through
 * the chosen table, then the English one, then the key's own name. The dameTextos functions and
 * eligeFuente read the language from the session, so it must be set before they are called.
 */
#include "shell/textos.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace bolimo {
namespace {

using engine::logError;
using engine::logWarn;
using nlohmann::json;

// Pairs a key's name with the member that holds its text. The name views a string literal made by
// the macro, so it stays valid for the whole run.
struct Campo {
    std::string_view clave;
    std::string Textos::*ptr;
};

// Built on the first call and never changed after, in the order of the macro list. X(panelOK), for
// instance, becomes {"panelOK", &Textos::panelOK}, so a key added to the list needs no further
// entry here.
const std::vector<Campo>& campos() {
    static const std::vector<Campo> tabla = {
#define BOLIMO_TEXTOS_ENTRADA(k) {#k, &Textos::k},
        BOLIMO_TEXTOS_CLAVES(BOLIMO_TEXTOS_ENTRADA)
#undef BOLIMO_TEXTOS_ENTRADA
    };
    return tabla;
}

// The pointer leads into the static table and so stays valid; null means that no key has that
// name.
const Campo* campo(std::string_view clave) {
    for (const auto& c : campos())
        if (c.clave == clave) return &c;
    return nullptr;
}

// Decides by name alone: a new key ending in "Teclado" or "Std" is left out of the touch family
// without further changes.
bool soloConsola(std::string_view clave) {
    return clave == "pasarPagina" || clave == "moverMenu" || clave.ends_with("Teclado") ||
           clave.ends_with("Std");
}

// The file's object, or nullopt with the reason logged under the file's name.
std::optional<json> leeTabla(const std::filesystem::path& file) {
    engine::ReadResult in = engine::readFileBounded(file, kMaxTextBytes);
    if (!in) {
        logError("texts: cannot read " + file.string() + ": " + in.error);
        return std::nullopt;
    }
    json doc;
    try {
        doc = json::parse(in.data);
    } catch (const json::exception& e) { // also out_of_range: a number no double holds
        logError("texts: " + file.string() + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
    // An array or a bare value is valid JSON too, but carga looks texts up by key and needs an
    // object.
    if (!doc.is_object()) {
        logError("texts: " + file.string() + " must hold one object of key: text");
        return std::nullopt;
    }
    return doc;
}

} // namespace

// The reference points into this Textos and lasts as long as it does. A known key that its family
// lacks, such as "pasarPagina" in a touch table, gives its empty member without a warning.
const std::string& Textos::get(std::string_view clave) const {
    if (const Campo* c = campo(clave)) return this->*(c->ptr);
    // Static, because the function returns a reference that must outlive the call.
    static const std::string vacio;
    engine::logOnce(engine::LogLevel::Warn, "textos:" + std::string(clave),
                    "texts: unknown key \"" + std::string(clave) + "\"");
    return vacio;
}

// The whole code must match: "fr" gives "fr", but "fr_FR" or an empty code gives "en".
std::string Textos::idiomaTabla(FamiliaTextos, std::string_view idioma) {
    // Both families hold the six languages. Plain "zh" reads the Chinese table too: it is the
    // code that gives the Chinese font, and English drawn in that font helps nobody.
    if (idioma == "es" || idioma == "ko" || idioma == "ja" || idioma == "fr" || idioma == "zh")
        return std::string(idioma);
    if (idioma == "zh-Hans" || idioma == "zh-Hant") return "zh";
    return "en";
}

// Both lists are built once and returned by reference. The touch list is the full list without the
// keys soloConsola picks out.
const std::vector<std::string_view>& Textos::claves(FamiliaTextos familia) {
    static const std::vector<std::string_view> tactil = [] {
        std::vector<std::string_view> v;
        for (const auto& c : campos())
            if (!soloConsola(c.clave)) v.push_back(c.clave);
        return v;
    }();
    static const std::vector<std::string_view> consola = [] {
        std::vector<std::string_view> v;
        for (const auto& c : campos())
            v.push_back(c.clave);
        return v;
    }();
    return familia == FamiliaTextos::TextosOuya ? consola : tactil;
}

// Only builds the name, such as "textosOuya_fr.json"; whether the file exists shows when it is
// read.
std::filesystem::path Textos::fichero(FamiliaTextos familia, std::string_view idioma,
                                      const std::filesystem::path& dir) {
    const char* prefijo = familia == FamiliaTextos::TextosOuya ? "textosOuya_" : "textos_";
    return dir / (prefijo + std::string(idioma) + ".json");
}

Textos Textos::carga(FamiliaTextos familia, std::string_view idioma, const std::filesystem::path& dir) {
    const auto file = fichero(familia, idioma, dir);
    const std::optional<json> tabla = leeTabla(file);

    // The English table stands in for whatever the chosen one lacks; read only if needed.
    std::optional<std::optional<json>> ingles;
    const auto englishFile = fichero(familia, "en", dir);
    // The outer optional records that the English file was tried, the inner one whether it could
    // be used, so a broken file is read and logged only once per load. The returned pointer leads
    // into `ingles`, which does not change after that. For "en" there is nothing further to fall
    // back on.
    auto deIngles = [&](std::string_view clave) -> const json* {
        if (idioma == "en") return nullptr;
        if (!ingles) ingles = leeTabla(englishFile);
        if (!*ingles) return nullptr;
        auto it = (**ingles).find(std::string(clave));
        return it != (**ingles).end() && it->is_string() ? &*it : nullptr;
    };

    Textos t;
    std::vector<std::string_view> sinTexto;
    const auto& lista = claves(familia);
    for (std::string_view clave : lista) {
        // campo cannot return null here, since the family's keys are taken from the same table.
        std::string& destino = t.*(campo(clave)->ptr);
        // When the whole file failed, leeTabla has logged it already, so there is no warning for
        // each key. An empty string in the file counts as a text and is kept.
        if (tabla) {
            auto it = tabla->find(std::string(clave));
            if (it != tabla->end() && it->is_string()) {
                destino = it->get<std::string>();
                continue;
            }
            logWarn("texts: " + file.string() +
                    (it == tabla->end() ? " lacks key \"" : " has a non-text value for \"") +
                    std::string(clave) + "\"");
        }
        if (const json* en = deIngles(clave)) {
            destino = en->get<std::string>();
        } else {
            // Gathered for one summary after the loop, which names the first five: seven missing
            // keys give five names and ", ...".
            sinTexto.push_back(clave);
            destino = std::string(clave);
        }
    }
    if (!sinTexto.empty()) {
        std::string lista1;
        for (size_t i = 0; i < sinTexto.size() && i < 5; ++i)
            lista1 += (i ? ", " : "") + std::string(sinTexto[i]);
        logError("texts: " + std::to_string(sinTexto.size()) + " keys have no text in " + file.string() +
                 (idioma == "en" ? "" : " nor " + englishFile.string()) + " (" + lista1 +
                 (sinTexto.size() > 5 ? ", ..." : "") + "); showing the keys");
    }
    // Compared with this family's keys, not all keys, so "moverMenu" in a touch file is reported
    // as well.
    if (tabla) {
        for (const auto& [clave, valor] : tabla->items()) {
            if (std::find(lista.begin(), lista.end(), clave) == lista.end())
                logWarn("texts: " + file.string() + ": unknown key \"" + clave + "\" ignored");
        }
    }
    return t;
}

// The argument only changes the logged line; the table is chosen by the session's IDIOMA.
Textos Textos::dameTextos(std::string_view idiomaDispositivo) {
    engine::logInfo("idioma: " + std::string(idiomaDispositivo.empty() ? std::string_view(sesion().IDIOMA)
                                                                       : idiomaDispositivo));
    return carga(FamiliaTextos::Textos, idiomaTabla(FamiliaTextos::Textos, sesion().IDIOMA),
                 sesion().PATHS.data / "texts");
}

// Returns a plain Textos, so callers handle both families through one type.
Textos TextosOuya::dameTextos(std::string_view idiomaDispositivo) {
    engine::logInfo("idioma: " + std::string(idiomaDispositivo.empty() ? std::string_view(sesion().IDIOMA)
                                                                       : idiomaDispositivo));
    return Textos::carga(FamiliaTextos::TextosOuya,
                         Textos::idiomaTabla(FamiliaTextos::TextosOuya, sesion().IDIOMA),
                         sesion().PATHS.data / "texts");
}

Fuente fuentePara(std::string_view idioma) {
    if (idioma == "ko" || idioma == "ja" || idioma == "zh") return {"", 0.75};
    if (idioma == "es") return {"TheRifleman", 0.8};
    return {"TheRifleman", 0.9};
}

// Stores the result in the session, so a later change of IDIOMA has no effect on the font until
// this runs again.
void eligeFuente() {
    Fuente f = fuentePara(sesion().IDIOMA);
    sesion().FUENTE1 = f.nombre;
    sesion().FUENTEESCALA = f.escala;
}

} // namespace bolimo
