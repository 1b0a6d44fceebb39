#pragma once
// The language a desktop game speaks. The design's shipped build always speaks English; on a
// desktop the player chooses instead: the language stored in settings.json, else the system's
// locale, else English, among the six languages the game has texts for. --lang (development)
// still wins over both, and the test build keeps its English so that its runs do not depend
// on the machine.
#include <functional>
#include <string>
#include <string_view>

namespace bolimo {

struct IdiomaJuego {
    const char* codigo;
    const char* nombre; // in its own language, as the options panel shows it
};
// The options panel's order.
inline constexpr IdiomaJuego IDIOMAS[] = {{"en", "English"}, {"es", "Español"}, {"fr", "Français"},
                                          {"ko", "한국어"},  {"ja", "日本語"},  {"zh", "中文"}};
inline constexpr int NUM_IDIOMAS = static_cast<int>(sizeof(IDIOMAS) / sizeof(IDIOMAS[0]));

// Index in IDIOMAS of a language code ("zh-Hans" and "zh-Hant" count as "zh"); -1 for others.
int indiceIdioma(std::string_view codigo);

// The game language of a POSIX locale name ("fr_FR.UTF-8" -> "fr", "zh_TW" -> "zh"); empty for
// "C", "POSIX", an empty name and languages the game has no texts for.
std::string idiomaDeLocale(std::string_view locale);

struct EleccionIdioma {
    std::string idioma;
    std::string origen; // "settings", "locale" (with the variable's name) or "default"
};
// Reads an environment variable; nullptr when it is not set.
using LeeEntorno = std::function<const char*(const char*)>;
// The desktop's language from the stored choice (empty: none) and the environment. The
// locale is the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty, as the C library
// takes it: "C" there means no language (English), not a look at the next variable. A stored
// value that is not one of the six is logged and left aside.
EleccionIdioma idiomaEscritorio(std::string_view guardado, const LeeEntorno& entorno);

// Putting a language into effect while the game runs is the session's CAMBIA_IDIOMA
// (shell/globals.hpp).

} // namespace bolimo
