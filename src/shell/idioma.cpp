/*
 * Picks the language a desktop run starts in. A stored code is tried first, then the locale
 * variables, then English; idiomaDeLocale cuts a locale name down to its language and indiceIdioma
 * decides whether the table holds it. The choice is returned with its origin.
 */
#include "shell/idioma.hpp"

#include "engine/log.hpp"

#include <cctype>

namespace bolimo {

int indiceIdioma(std::string_view codigo) {
    if (codigo == "zh-Hans" || codigo == "zh-Hant") codigo = "zh";
    for (int i = 0; i < NUM_IDIOMAS; ++i)
        if (codigo == IDIOMAS[i].codigo) return i;
    return -1;
}

std::string idiomaDeLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t fin = locale.find_first_of("_.@-");
    std::string lengua(locale.substr(0, fin));
    for (char& c : lengua)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lengua.size() < 2 || lengua.size() > 3 || lengua == "c" || lengua == "posix") return {};
    return indiceIdioma(lengua) >= 0 ? lengua : std::string();
}

EleccionIdioma idiomaEscritorio(std::string_view guardado, const LeeEntorno& entorno) {
    if (!guardado.empty()) {
        // indiceIdioma takes "zh-Hans" as "zh", so the dash test is what keeps the returned code
        // one of the table's own.
        if (indiceIdioma(guardado) >= 0 && guardado.find('-') == std::string_view::npos)
            return {std::string(guardado), "settings"};
        std::string validos;
        for (const auto& i : IDIOMAS)
            validos += std::string(validos.empty() ? "" : ", ") + i.codigo;
        engine::logWarn("settings: language \"" + std::string(guardado.substr(0, 40)) + "\" is not one of " +
                        validos + "; ignored");
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = entorno ? entorno(var) : nullptr;
        if (!v || !*v) continue;
        std::string idioma = idiomaDeLocale(v);
        // An unsupported language ends the search as well: LC_ALL=de_DE.UTF-8 with LANG=fr_FR
        // gives English.
        if (idioma.empty()) return {"en", "default"};
        return {std::move(idioma), std::string("locale ") + var};
    }
    return {"en", "default"};
}

} // namespace bolimo
