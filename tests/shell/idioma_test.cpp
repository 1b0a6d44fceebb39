// The desktop's language: stored choice, then the locale, then English.
#include "shell/idioma.hpp"

#include "support/registro.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace bolimo;
using bolimo::test::Registro;

namespace {

TEST(Idioma, DesktopLanguageFromTheStoredChoiceTheLocaleOrEnglish) {
    struct Case {
        const char* guardado;
        std::map<std::string, std::string> entorno;
        const char* idioma;
        const char* origen;
        bool aviso; // the stored value is reported as ignored
    } cases[] = {
        // The stored choice wins over any locale.
        {"ja", {{"LANG", "fr_FR.UTF-8"}}, "ja", "settings", false},
        {"zh", {}, "zh", "settings", false},
        // No choice: the locale, in the C library's order.
        {"", {{"LANG", "fr_FR.UTF-8"}}, "fr", "locale LANG", false},
        {"", {{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, "es", "locale LC_MESSAGES", false},
        {"",
         {{"LANG", "ko_KR"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "ja_JP.eucJP"}},
         "ja",
         "locale LC_ALL",
         false},
        {"", {{"LC_ALL", ""}, {"LANG", "zh_TW.Big5"}}, "zh", "locale LANG", false}, // empty is unset
        {"", {{"LANG", "de_DE.UTF-8@euro"}}, "en", "default", false},               // no German table
        {"", {{"LANG", "fr"}}, "fr", "locale LANG", false},
        {"", {{"LANG", "FR_fr"}}, "fr", "locale LANG", false},
        // "C" decides (no language) rather than passing on to the next variable.
        {"", {{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "en", "default", false},
        {"", {{"LC_ALL", "POSIX"}}, "en", "default", false},
        {"", {{"LANG", "C.UTF-8"}}, "en", "default", false},
        {"", {}, "en", "default", false},
        // A stored value that is not one of the six: reported, and the locale decides.
        {"de", {{"LANG", "ko_KR.UTF-8"}}, "ko", "locale LANG", true},
        {"zh-Hans", {}, "en", "default", true},
        {"FR", {}, "en", "default", true},
        {"english", {{"LANG", "es_MX"}}, "es", "locale LANG", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.guardado + "\", " + ::testing::PrintToString(c.entorno));
        Registro log;
        const EleccionIdioma e = idiomaEscritorio(c.guardado, [&](const char* v) -> const char* {
            auto it = c.entorno.find(v);
            return it == c.entorno.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(e.idioma, c.idioma);
        EXPECT_EQ(e.origen, c.origen);
        EXPECT_EQ(log.contiene(std::string("\"") + c.guardado + "\"", "ignored"), c.aviso)
            << ::testing::PrintToString(log.lineas);
    }
}

TEST(Idioma, EveryLanguageHasItsOwnName) {
    // The options panel cycles through these; each code is found again by its index.
    ASSERT_EQ(NUM_IDIOMAS, 6);
    for (int i = 0; i < NUM_IDIOMAS; ++i)
        EXPECT_EQ(indiceIdioma(IDIOMAS[i].codigo), i);
    EXPECT_EQ(indiceIdioma("zh-Hant"), indiceIdioma("zh"));
    EXPECT_EQ(indiceIdioma("de"), -1);
    EXPECT_EQ(indiceIdioma(""), -1);
}

} // namespace
