/*
 * Checks that Textos picks the right table for a language, that damaged files degrade in steps,
 * and that the shipped JSON tables agree with one another. dameTextos takes the language from the
 * session, while carga takes it as an argument along with the folder, which lets the damage tests
 * point it at a temporary one. Registro captures the log, so a test can tell a silent load from
 * one that complained.
 */
#include "shell/textos.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace bolimo;
using bolimo::test::Registro;

namespace {

const fs::path kTexts = fs::path(BOLIMO_DEFAULT_DATA_DIR) / "texts";

// The ordered type keeps the keys as the file lists them, which matters because one test compares
// their order. parse throws if the file is missing or is not valid JSON.
nlohmann::ordered_json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::ordered_json::parse(in);
}

// Besides the globals, TearDown clears the memory of messages logged once. Otherwise a message
// from one test could stay silent in the next one that expects it.
class TextosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    }
    void TearDown() override {
        resetGlobals();
        engine::resetLogOnce();
    }
};

TEST_F(TextosTest, DameTextosChoosesTheLanguage) {
    struct Case {
        FamiliaTextos familia;
        const char* idioma;
        const char* loading; // the `loading` text of the table that must come back
    } cases[] = {
        {FamiliaTextos::Textos, "es", "Cargando..."},
        {FamiliaTextos::Textos, "en", "Loading..."},
        {FamiliaTextos::Textos, "fr", "Chargement..."},
        {FamiliaTextos::Textos, "ko", "로딩 중..."},
        {FamiliaTextos::Textos, "ja", "読み込み中..."},
        {FamiliaTextos::Textos, "zh-Hans", "加载中..."},
        {FamiliaTextos::Textos, "zh-Hant", "加载中..."},
        {FamiliaTextos::Textos, "zh", "加载中..."}, // the code of the Chinese font reads the Chinese table
        {FamiliaTextos::Textos, "de", "Loading..."},
        {FamiliaTextos::Textos, "ES", "Loading..."},
        {FamiliaTextos::Textos, "", "Loading..."},
        {FamiliaTextos::TextosOuya, "es", "Cargando..."},
        {FamiliaTextos::TextosOuya, "en", "Loading..."},
        {FamiliaTextos::TextosOuya, "fr", "Chargement..."},
        {FamiliaTextos::TextosOuya, "ko", "로딩 중..."},
        {FamiliaTextos::TextosOuya, "ja", "読み込み中..."},
        {FamiliaTextos::TextosOuya, "zh", "加载中..."},
        {FamiliaTextos::TextosOuya, "zh-Hant", "加载中..."},
        {FamiliaTextos::TextosOuya, "de", "Loading..."},
    };
    // The match is exact: "ES" is not "es" and falls to English like the unknown "de" and the
    // empty code, while the three Chinese codes listed for the first family share one table.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.familia == FamiliaTextos::Textos ? "textos " : "textosOuya ") + c.idioma);
        sesion().IDIOMA = c.idioma;
        Registro log;
        // The argument "xx" only turns up in the log line. The table is chosen by sesion().IDIOMA,
        // set above.
        Textos t =
            c.familia == FamiliaTextos::Textos ? Textos::dameTextos("xx") : TextosOuya::dameTextos("xx");
        EXPECT_EQ(t.loading, c.loading);
        EXPECT_TRUE(log.contiene("idioma: xx"));
        // Real files load without a single complaint.
        EXPECT_EQ(log.lineas.size(), 1u) << ::testing::PrintToString(log.lineas);
        // Only the console tables carry these two texts. In the other family the field exists but
        // stays empty.
        if (c.familia == FamiliaTextos::TextosOuya) {
            EXPECT_FALSE(t.pasarPagina.empty());
            EXPECT_FALSE(t.moverMenu.empty());
        } else {
            EXPECT_TRUE(t.pasarPagina.empty());
        }
    }
}

// The font follows the exact code, not the table that is read: "zh" gets the empty font name and
// scale 0.75, whereas "zh-Hans", which reads the same Chinese table, gets TheRifleman at 0.9.
TEST_F(TextosTest, FontByLanguage) {
    struct Case {
        const char* idioma;
        const char* fuente;
        double escala;
    } cases[] = {
        {"ko", "", 0.75},           {"ja", "", 0.75},           {"zh", "", 0.75},
        {"es", "TheRifleman", 0.8}, {"en", "TheRifleman", 0.9}, {"zh-Hans", "TheRifleman", 0.9},
        {"de", "TheRifleman", 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        sesion().IDIOMA = c.idioma;
        eligeFuente();
        EXPECT_EQ(sesion().FUENTE1, c.fuente);
        EXPECT_DOUBLE_EQ(sesion().FUENTEESCALA, c.escala);
    }
}

// Every table of a family holds exactly the Spanish table's keys, each with a text, so no
// language ever falls back at run time.
TEST_F(TextosTest, EveryLanguageHasEveryKey) {
    struct Family {
        FamiliaTextos familia;
        const char* prefijo;
        std::vector<const char*> idiomas;
    } families[] = {
        {FamiliaTextos::Textos, "textos", {"en", "fr", "ko", "ja", "zh"}},
        {FamiliaTextos::TextosOuya, "textosOuya", {"en", "fr", "ko", "ja", "zh"}},
    };
    for (const auto& f : families) {
        auto es = readJson(Textos::fichero(f.familia, "es", kTexts));
        std::vector<std::string> esKeys;
        for (auto& [k, v] : es.items())
            esKeys.push_back(k);
        // Compared as vectors, so the Spanish file must list its keys in the same order as claves,
        // not merely hold the same ones.
        std::vector<std::string> expected(Textos::claves(f.familia).begin(), Textos::claves(f.familia).end());
        EXPECT_EQ(esKeys, expected) << f.prefijo << "_es.json keys differ from the game's key list";

        for (const char* idioma : f.idiomas) {
            SCOPED_TRACE(std::string(f.prefijo) + "_" + idioma);
            auto t = readJson(Textos::fichero(f.familia, idioma, kTexts));
            std::set<std::string> keys;
            for (auto& [k, v] : t.items()) {
                keys.insert(k);
                ASSERT_TRUE(v.is_string()) << k;
                EXPECT_FALSE(v.get<std::string>().empty()) << k;
            }
            // Compared as sets: a translation may order its keys freely but may not lack one or
            // add one.
            EXPECT_EQ(keys, std::set<std::string>(esKeys.begin(), esKeys.end()));
            // Values that the caller completes keep their trailing blank.
            for (const char* k : {"sonido", "levelName", "panelGames", "panelScore", "panelYenes",
                                  "panelDeaths", "panelTime"})
                EXPECT_EQ(t[k].get<std::string>().back(), ' ') << k;
        }
    }
}

// The console texts name buttons and keys; a translation names the same ones as the English
// (written as the English writes them), so no player is told to press the wrong button.
TEST_F(TextosTest, ConsoleTranslationsNameTheButtonsTheEnglishNames) {
    static const std::set<std::string> nombres = {"UP", "DOWN", "LEFT", "RIGHT", "SPACE", "START", "O",
                                                  "U",  "Y",    "A",    "X",     "C",     "Z"};
    // The button names in a text: runs of capitals with no Latin letter on either side.
    auto botones = [](const std::string& t) {
        // A multiset, so a translation may name the buttons in another order but must name each
        // one as many times as the English does.
        std::multiset<std::string> v;
        // Works on single bytes. The bytes of Korean, Japanese or Chinese characters in UTF-8 are
        // not Latin letters, so a button name written right against them still stands alone.
        auto letra = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        for (size_t i = 0; i < t.size();) {
            // A run can start only at a capital that does not follow a letter. In "Press O or
            // SPACE" the P starts a run but is dropped below, because a lower-case r follows it; O
            // and SPACE are kept.
            if (t[i] < 'A' || t[i] > 'Z' || (i > 0 && letra(t[i - 1]))) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < t.size() && t[j] >= 'A' && t[j] <= 'Z')
                ++j;
            const std::string w = t.substr(i, j - i);
            // The bounds test comes first, since a name may end the text and t[j] would then lie
            // past the last character. A word such as "OK" is a whole run but not a button name,
            // so it is left out.
            if ((j == t.size() || !letra(t[j])) && nombres.count(w)) v.insert(w);
            // Continues after the whole run, so the letters inside a word are not tried again as
            // names of their own.
            i = j;
        }
        return v;
    };
    const auto en = readJson(Textos::fichero(FamiliaTextos::TextosOuya, "en", kTexts));
    for (const char* idioma : {"fr", "ko", "ja", "zh"}) {
        const auto t = readJson(Textos::fichero(FamiliaTextos::TextosOuya, idioma, kTexts));
        // The English table leads the loop. at throws if a translation lacks the key, so a missing
        // text cannot pass as one without buttons.
        for (const auto& [clave, texto] : en.items())
            EXPECT_EQ(botones(t.at(clave).get<std::string>()), botones(texto.get<std::string>()))
                << idioma << " " << clave << ": " << t.at(clave).get<std::string>();
    }
}

// Adds a folder for damaged tables. The base SetUp runs first and the base TearDown last, so the
// folder is created and removed while the base state stands.
class BrokenTextsTest : public TextosTest {
  protected:
    void SetUp() override {
        TextosTest::SetUp();
        dir = bolimo::test::carpetaTemporal("texts");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        TextosTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before carga reads it. An earlier file of the same name is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(BrokenTextsTest, BadFilesFallBackToEnglishThenToKeys) {
    // English is the only good table here, and only for the first family. So a bad French file
    // falls back to English, while the console family has nothing to fall back to.
    fs::copy_file(kTexts / "textos_en.json", dir / "textos_en.json");
    {
        // The file is cut after a readable "loading", yet that text comes back in English: a file
        // that does not parse is dropped whole.
        write("textos_fr.json", "{ \"loading\": \"Chargement...\", ");
        Registro log;
        Textos t = Textos::carga(FamiliaTextos::Textos, "fr", dir);
        EXPECT_EQ(t.loading, "Loading...");
        EXPECT_EQ(t.tutoOK, "Got it!");
        EXPECT_TRUE(log.contiene("textos_fr.json", "not valid JSON"));
    }
    {
        // This one parses, so the fallback works key by key. loading stays French, tutoOK is a
        // number and panelOK is missing, so both come from English, and the unknown key is only
        // reported.
        write("textos_fr.json", R"({"loading": "Chargement...", "tutoOK": 7, "extra": "x"})");
        Registro log;
        Textos t = Textos::carga(FamiliaTextos::Textos, "fr", dir);
        EXPECT_EQ(t.loading, "Chargement...");
        EXPECT_EQ(t.tutoOK, "Got it!");
        EXPECT_EQ(t.panelOK, "OK!");
        EXPECT_TRUE(log.contiene("textos_fr.json", "\"panelOK\""));
        EXPECT_TRUE(log.contiene("textos_fr.json", "\"tutoOK\""));
        EXPECT_TRUE(log.contiene("textos_fr.json", "\"extra\""));
    }
    {
        // A number too large for a double is as broken as a cut file.
        write("textos_fr.json", R"({"loading": "Chargement...", "tutoOK": 1e400})");
        Registro log;
        EXPECT_EQ(Textos::carga(FamiliaTextos::Textos, "fr", dir).loading, "Loading...");
        EXPECT_TRUE(log.contiene("textos_fr.json", "not valid JSON"));
    }
    {
        // Valid JSON but not an object, so it holds no keys to read and counts as a broken table.
        write("textos_fr.json", "[1, 2]");
        Registro log;
        EXPECT_EQ(Textos::carga(FamiliaTextos::Textos, "fr", dir).loading, "Loading...");
        EXPECT_TRUE(log.contiene("textos_fr.json"));
    }
    {
        // No file at all for the console family: every text shows its key, once logged.
        Registro log;
        // The Spanish file is missing and so is the English one tried after it. The log must name
        // both, yet stay within three lines, so there is no complaint per key.
        Textos t = Textos::carga(FamiliaTextos::TextosOuya, "es", dir);
        EXPECT_EQ(t.loading, "loading");
        EXPECT_EQ(t.get("animo3"), "animo3");
        EXPECT_TRUE(log.contiene("textosOuya_es.json"));
        EXPECT_TRUE(log.contiene("textosOuya_en.json"));
        EXPECT_LE(log.lineas.size(), 3u);
    }
}

TEST_F(TextosTest, GetByBuiltKey) {
    sesion().IDIOMA = "es";
    Textos t = Textos::dameTextos();
    EXPECT_EQ(t.get("animo" + std::to_string(2)), "vamos! vamos");
    // Comparing addresses shows that get returns a reference to the member itself and not to a
    // copy.
    EXPECT_EQ(&t.get("panelOK"), &t.panelOK);
    Registro log;
    // A key that is not in the family gives an empty text, unlike a known key without a table,
    // which shows its own name. Asking twice still logs a single line.
    EXPECT_EQ(t.get("animo9"), "");
    EXPECT_EQ(t.get("animo9"), "");
    EXPECT_EQ(log.lineas.size(), 1u);
}

} // namespace
