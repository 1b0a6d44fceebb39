// The options panel's own words, from data/texts/opciones.json in the current language.
#include "panels/textos_opciones.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "shell/idioma.hpp"
#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace bolimo;
using bolimo::test::Registro;

namespace {

// Checks how textoOpcion finds a word by key and current language, and how it falls back to the
// English given in the call. Each test starts from fresh globals and an empty temporary folder; a
// test writes its own opciones.json there, or points the data path at the shipped one, then sets
// the language and asks.
class TextosOpciones : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        // Messages that are logged once stay silent afterwards, so without this an earlier test
        // could use up the line a later one counts.
        engine::resetLogOnce();
        dir_ = bolimo::test::carpetaTemporal("opciones");
        fs::create_directories(dir_ / "texts");
    }
    void TearDown() override {
        resetGlobals();
        engine::resetLogOnce();
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void escribe(const std::string& contenido) {
        std::ofstream(dir_ / "texts" / "opciones.json") << contenido;
        sesion().PATHS.data = dir_;
    }
    fs::path dir_;
};

// The shipped file: every key in every one of the six languages.
TEST_F(TextosOpciones, TheShippedFileSpeaksTheSixLanguages) {
    // Parsed directly, because textoOpcion would hide a gap behind its English fallback.
    std::ifstream in(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "texts" / "opciones.json");
    const auto j = nlohmann::json::parse(in);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j.contains("optLanguage"));
    for (const auto& [clave, textos] : j.items()) {
        ASSERT_TRUE(textos.is_object()) << clave;
        // An equal count, together with the check of each code below, also rules out entries for
        // other languages.
        EXPECT_EQ(textos.size(), static_cast<size_t>(NUM_IDIOMAS)) << clave;
        for (const auto& i : IDIOMAS) {
            // Stops here on a gap, since reading a missing or non-string entry below would not be
            // valid.
            ASSERT_TRUE(textos.contains(i.codigo) && textos[i.codigo].is_string())
                << clave << " " << i.codigo;
            EXPECT_FALSE(textos[i.codigo].get<std::string>().empty()) << clave << " " << i.codigo;
        }
    }
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().IDIOMA = "fr";
    EXPECT_EQ(textoOpcion("optMusic", "Music"), "Musique");
    sesion().IDIOMA = "zh-Hans";
    EXPECT_EQ(textoOpcion("optMusic", "Music"), "音乐");
}

TEST_F(TextosOpciones, GapsGiveTheEnglishOfTheCallAndSaySoOnce) {
    escribe(R"({"optMusic": {"en": "Music!", "fr": "Musique"}, "optTitle": "not an object"})");
    sesion().IDIOMA = "fr";
    EXPECT_EQ(textoOpcion("optMusic", "Music"), "Musique");
    // Starts after the successful lookup, so only the gaps are recorded.
    Registro log;
    EXPECT_EQ(textoOpcion("optEffects", "Effects"), "Effects");
    EXPECT_EQ(textoOpcion("optEffects", "Effects"), "Effects");
    EXPECT_EQ(textoOpcion("optTitle", "- OPTIONS -"), "- OPTIONS -");
    sesion().IDIOMA = "ko";
    // The fallback is the English of the call, "Music", and not the file's own "Music!".
    EXPECT_EQ(textoOpcion("optMusic", "Music"), "Music");
    EXPECT_EQ(log.cuenta("optEffects"), 1) << ::testing::PrintToString(log.lineas);
    EXPECT_EQ(log.cuenta("\"ko\" text for \"optMusic\""), 1) << ::testing::PrintToString(log.lineas);
}

TEST_F(TextosOpciones, AMissingOrBrokenFileIsLoggedOnceAndTheTextsAreEnglish) {
    struct Caso {
        const char* nombre;
        const char* contenido; // null: no file
        const char* motivo;
    } casos[] = {
        {"missing", nullptr, "cannot read"},
        {"cut short", R"({"optMusic": {"fr": "Musique")", "not valid JSON"},
        {"not an object", R"(["Musique"])", "must hold one object"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir_ / "texts");
        fs::create_directories(dir_ / "texts");
        // Another folder first, so the file is read again.
        sesion().PATHS.data = dir_ / "otro";
        sesion().IDIOMA = "en";
        (void)textoOpcion("optMusic", "Music");
        // Without contents only the path is set; the folder was just emptied, so there is no file
        // to read.
        if (c.contenido)
            escribe(c.contenido);
        else
            sesion().PATHS.data = dir_;
        sesion().IDIOMA = "fr";
        Registro log;
        // The cut short file does hold "Musique" for French, yet nothing is taken from a file that
        // fails to parse.
        EXPECT_EQ(textoOpcion("optMusic", "Music"), "Music");
        EXPECT_EQ(textoOpcion("optEffects", "Effects"), "Effects");
        // Two different keys were asked for, but the fault belongs to the file and gives a single
        // line.
        EXPECT_EQ(log.lineas.size(), 1u) << ::testing::PrintToString(log.lineas);
        EXPECT_TRUE(log.contiene("opciones.json", c.motivo)) << ::testing::PrintToString(log.lineas);
    }
}

} // namespace
