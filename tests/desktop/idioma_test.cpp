// The language on a desktop: chosen at start from settings.json or the locale, and switched in
// the options panel, which lays out everything on screen again in the new texts and font.
#include "support/binario.hpp"
#include "support/partida.hpp"

#include "book/menu_comic.hpp"
#include "engine/files.hpp"
#include "hud/botones.hpp"
#include "hud/overlay.hpp"
#include "panels/panel_opciones.hpp"
#include "shell/comic.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/textos.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo;
using namespace bolimo::test;

namespace {

// The visible texts under `o`.
void recoge(const engine::DisplayObject* o, std::vector<const engine::Text*>& out) {
    if (!o || !o->isVisible) return;
    if (auto* t = dynamic_cast<const engine::Text*>(o)) out.push_back(t);
    if (auto* g = dynamic_cast<const engine::Group*>(o))
        for (int i = 0; i < g->numChildren(); ++i)
            recoge(g->child(i), out);
}
std::vector<const engine::Text*> textosDe(const engine::DisplayObject* o) {
    std::vector<const engine::Text*> v;
    recoge(o, v);
    return v;
}
const engine::Text* buscaTexto(const engine::DisplayObject* o, const std::string& texto) {
    for (const auto* t : textosDe(o))
        if (t->text() == texto) return t;
    return nullptr;
}
engine::DisplayObject* porTag(engine::Group* g, const std::string& tag) {
    if (!g) return nullptr;
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->tag == tag && !g->child(i)->isRemoved()) return g->child(i);
    return nullptr;
}
std::string todos(const engine::DisplayObject* o) {
    std::string s;
    for (const auto* t : textosDe(o))
        s += "[" + t->text() + "|" + t->font() + "] ";
    return s;
}

// The player's settings as the game keeps them, with their file in the game's documents.
struct ConAjustes {
    explicit ConAjustes(const fs::path& docs) : files(docs.string()), fichero(files) {
        fs::create_directories(docs);
        sesion().AJUSTES = &ajustes;
        sesion().AJUSTES_FICHERO = &fichero;
    }
    ~ConAjustes() {
        sesion().AJUSTES = nullptr;
        sesion().AJUSTES_FICHERO = nullptr;
    }
    engine::Files files;
    DesktopSettingsFile fichero;
    DesktopSettings ajustes;
};

// From the options panel's first row down to the language row.
void alIdioma(Partida& p) {
    for (int i = 0; i < PanelOpciones::Idioma; ++i) {
        p.pulsa("down", 2);
        p.frames(2);
    }
}

TEST(IdiomaEscritorio, TheOptionsPanelSwitchesEverythingOnTheBookToTheNewLanguage) {
    Partida p("");
    ConAjustes a(p.documentos());
    p.frames(40);
    // Down the main menu to its last entry (the options), and choose it.
    for (int i = 0; i < 4; ++i) {
        p.pulsa("down", 2);
        p.frames(6);
    }
    p.pulsa("x", 2);
    ASSERT_TRUE(p.hasta(
        [] { return PanelOpciones::actual() && PanelOpciones::actual()->estado == Panel::Estado::Abierto; },
        60));
    alIdioma(p);
    ASSERT_EQ(PanelOpciones::actual()->fila, PanelOpciones::Idioma);

    p.pulsa("right", 2);
    p.frames(2);
    auto* panel = PanelOpciones::actual();
    ASSERT_TRUE(panel);
    EXPECT_EQ(sesion().IDIOMA, "es");
    EXPECT_TRUE(buscaTexto(panel, "- OPCIONES -")) << todos(panel);
    EXPECT_TRUE(buscaTexto(panel, "Idioma")) << todos(panel);
    EXPECT_TRUE(buscaTexto(panel, "Español")) << todos(panel);
    EXPECT_TRUE(buscaTexto(panel, "Vale!"))
        << "the panel's button comes from the game's table: " << todos(panel);
    EXPECT_EQ(panel->fila, PanelOpciones::Idioma) << "the row stays chosen";

    // On to Korean, two steps on: the CJK font (the platform's default) at its own scale.
    for (int i = 0; i < 2; ++i) {
        p.pulsa("right", 2);
        p.frames(2);
    }
    panel = PanelOpciones::actual();
    EXPECT_EQ(sesion().IDIOMA, "ko");
    EXPECT_EQ(sesion().FUENTE1, "");
    EXPECT_DOUBLE_EQ(sesion().FUENTEESCALA, 0.75);
    const engine::Text* titulo = buscaTexto(panel, "- 옵션 -");
    ASSERT_TRUE(titulo) << todos(panel);
    EXPECT_EQ(titulo->font(), "");
    EXPECT_DOUBLE_EQ(titulo->size(), 40 * 0.75);
    EXPECT_TRUE(buscaTexto(panel, "한국어")) << todos(panel);
    for (const auto* t : textosDe(panel))
        EXPECT_EQ(t->font(), "") << t->text() << " kept the old font";
    // The console's hint bar beneath, at once.
    EXPECT_TRUE(buscaTexto(porTag(sesion().CAPA1, "barraAyuda"), "UP / DOWN: 이동   O: 선택"))
        << todos(sesion().CAPA1);
    // The cover beside the menu has its hint drawn in: its picture in that language.
    EXPECT_TRUE(
        porTag(dynamic_cast<engine::Group*>(porTag(sesion().CAPA0, "menuComic")), "pagPortadaOUYA_ko.jpg"));
    // The level pages' names too (the level start panel shows them).
    EXPECT_EQ(sesion().COMIC->pagina[7].nombre, sesion().TEXTOS->levelName + "1.1");
    EXPECT_NE(sesion().TEXTOS->levelName, "Level ");

    // LEFT steps back; closing writes the choice and gives the book back in Korean.
    p.pulsa("left", 2);
    p.frames(2);
    p.pulsa("right", 2);
    p.frames(2);
    p.pulsa("back", 2);
    ASSERT_TRUE(p.hasta([] { return !PanelOpciones::actual(); }, 60));
    p.frames(40);
    EXPECT_EQ(a.ajustes.language, "ko");
    EXPECT_EQ(a.fichero.load().language, "ko") << "written to settings.json on close";
    auto* menu = porTag(sesion().CAPA1, "menuMainMenu");
    EXPECT_TRUE(buscaTexto(menu, "챕터")) << todos(sesion().CAPA1);
    EXPECT_TRUE(buscaTexto(menu, "옵션")) << "the options entry speaks it too: " << todos(sesion().CAPA1);
    const auto& t = p.traza();
    EXPECT_EQ(t.back().at("idioma"), "ko");
}

TEST(IdiomaEscritorio, OverThePausePanelTheLevelsTextsChangeToo) {
    Partida p("flat");
    ConAjustes a(p.documentos());
    ASSERT_TRUE(p.juega(10));
    p.pulsa("p", 2);
    ASSERT_TRUE(p.hasta([] { return Panel::abierto() == "panelPausa"; }, 30));
    p.frames(15);
    p.pulsa("f1", 2);
    ASSERT_TRUE(p.hasta(
        [] { return PanelOpciones::actual() && PanelOpciones::actual()->estado == Panel::Estado::Abierto; },
        60));
    alIdioma(p);
    p.pulsa("right", 2);
    p.frames(3);
    EXPECT_EQ(sesion().IDIOMA, "es");
    auto* pausa = porTag(sesion().CAPA2, "panelPausa");
    ASSERT_TRUE(pausa);
    EXPECT_TRUE(buscaTexto(pausa, "- PAUSA -")) << todos(pausa);
    EXPECT_FALSE(buscaTexto(pausa, "- PAUSED -")) << todos(pausa);
    // What shows later in the level: the loading caption and the controller's help picture.
    EXPECT_EQ(sesion().OVERLAY->texto->text(), "Cargando...");
    ASSERT_TRUE(sesion().BOTON->ayudaMando);
    EXPECT_EQ(sesion().BOTON->ayudaMando->texture()->name(), "img/botonesOuya_es.jpg");
    // Back to the pause panel, which still works, and into play with the scoreboard in Spanish.
    p.pulsa("back", 2);
    ASSERT_TRUE(p.hasta([] { return !PanelOpciones::actual(); }, 60));
    p.frames(5);
    EXPECT_EQ(Panel::abierto(), "panelPausa");
    EXPECT_TRUE(sesion().PAUSA);
    p.pulsa("x", 2);
    ASSERT_TRUE(p.hasta([] { return !sesion().PAUSA; }, 60));
    EXPECT_TRUE(buscaTexto(sesion().MARCADORES->gfxJuego, "PUNTOS")) << todos(sesion().MARCADORES->gfxJuego);
    EXPECT_FALSE(buscaTexto(sesion().MARCADORES->gfxJuego, "SCORE"));
    EXPECT_EQ(a.fichero.load().language, "es");
}

// The binary as a player starts it: no --lang, no test build, a documents folder and a locale.
class IdiomaArranque : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = carpetaTemporal("idioma");
        docs_ = dir_ / "docs";
        fs::create_directories(docs_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }
    // Runs the game to the book (after the logo) and returns its output; `traza` gets the trace.
    Resultado arranca(const std::vector<std::string>& entorno, std::vector<nlohmann::json>* traza = nullptr) {
        const fs::path t = dir_ / "trace.jsonl";
        Resultado r = ejecuta({"--headless", "--frames", "150", "--data-dir", docs_.string(), "--trace",
                               t.string(), "--shot", "149:" + (dir_ / "book.png").string()},
                              dir_ / "out.txt", 120, entorno);
        EXPECT_TRUE(r.limpio() && r.codigo == 0) << r.salida;
        if (traza) {
            std::ifstream in(t);
            for (std::string l; std::getline(in, l);)
                traza->push_back(nlohmann::json::parse(l));
        }
        return r;
    }
    fs::path dir_, docs_;
};

TEST_F(IdiomaArranque, TheStoredChoiceThenTheLocaleThenEnglish) {
    struct Caso {
        const char* ajustes; // settings.json, or null for none
        std::vector<std::string> entorno;
        const char* idioma;
        const char* registro;
    } casos[] = {
        {R"({"language": "ja"})", {"LANG=fr_FR.UTF-8", "LC_ALL="}, "ja", "language: ja (settings)"},
        {nullptr, {"LANG=fr_FR.UTF-8", "LC_ALL=", "LC_MESSAGES="}, "fr", "language: fr (locale LANG)"},
        {nullptr, {"LC_ALL=C", "LANG=ko_KR.UTF-8"}, "en", "language: en (default)"},
        // Not one of the six: said so, and the locale decides; the file keeps it (nothing lost).
        {R"({"language": "klingon", "musicVolume": 40})",
         {"LC_ALL=es_ES.UTF-8"},
         "es",
         "language: es (locale LC_ALL)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ajustes ? c.ajustes : "no settings") + " " +
                     ::testing::PrintToString(c.entorno));
        fs::remove(docs_ / "settings.json");
        if (c.ajustes) std::ofstream(docs_ / "settings.json") << c.ajustes;
        std::vector<nlohmann::json> t;
        const Resultado r = arranca(c.entorno, &t);
        EXPECT_NE(r.salida.find(c.registro), std::string::npos) << r.salida;
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().at("idioma"), c.idioma);
        const bool malo = c.ajustes && std::string(c.ajustes).find("klingon") != std::string::npos;
        EXPECT_EQ(r.salida.find("\"klingon\" is not one of") != std::string::npos, malo) << r.salida;
        if (malo) {
            std::ifstream in(docs_ / "settings.json");
            const auto j = nlohmann::json::parse(in);
            EXPECT_EQ(j.at("language"), "klingon");
            EXPECT_EQ(j.at("musicVolume"), 40);
        }
        // Its tables are read without a complaint.
        for (const auto& l : r.avisos())
            EXPECT_EQ(l.find("texts:"), std::string::npos) << l;
    }
}

// The controller script drives the panel: the trace shows the language from the frame of the
// change, the settings file keeps it, and the next start (no test build) speaks it.
TEST_F(IdiomaArranque, AScriptSwitchesTheLanguageAndTheNextStartKeepsIt) {
    std::string s;
    auto pulsa = [&s](int f, const char* pad) {
        s += std::to_string(f) + " pad " + pad + "\n" + std::to_string(f + 2) + " pad 0000000000000\n";
    };
    for (int i = 0; i < 4; ++i)
        pulsa(40 + 10 * i, "0000010000000"); // down the main menu to the options
    pulsa(80, "1000000000000");              // O
    for (int i = 0; i < PanelOpciones::Idioma; ++i)
        pulsa(120 + 6 * i, "0000010000000"); // down to the language row
    pulsa(180, "0000000100000");             // RIGHT: English → Español
    pulsa(200, "0001000000000");             // A closes
    std::ofstream(dir_ / "script.txt") << s;
    const fs::path tr = dir_ / "trace.jsonl";
    const Resultado r =
        ejecuta({"--headless", "--test-build", "--frames", "240", "--data-dir", docs_.string(), "--script",
                 (dir_ / "script.txt").string(), "--trace", tr.string()},
                dir_ / "out.txt", 60);
    ASSERT_TRUE(r.limpio() && r.codigo == 0) << r.salida;
    std::vector<nlohmann::json> t;
    std::ifstream in(tr);
    for (std::string l; std::getline(in, l);)
        t.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(t.size(), 240u);
    EXPECT_EQ(t[170].at("panel"), "panelOpciones");
    EXPECT_EQ(t[170].at("idioma"), "en");
    EXPECT_EQ(t[185].at("idioma"), "es");
    EXPECT_EQ(t[239].at("panel"), nullptr) << "closed";
    std::ifstream a(docs_ / "settings.json");
    EXPECT_EQ(nlohmann::json::parse(a).at("language"), "es");

    std::vector<nlohmann::json> t2;
    const Resultado r2 = arranca({"LANG=ko_KR.UTF-8", "LC_ALL=", "LC_MESSAGES="}, &t2);
    EXPECT_NE(r2.salida.find("language: es (settings)"), std::string::npos) << r2.salida;
    ASSERT_FALSE(t2.empty());
    EXPECT_EQ(t2.back().at("idioma"), "es");
}

TEST_F(IdiomaArranque, LangOnTheCommandLineWinsOverTheStoredChoice) {
    std::ofstream(docs_ / "settings.json") << R"({"language": "ja"})";
    const fs::path tr = dir_ / "trace.jsonl";
    const Resultado r = ejecuta(
        {"--headless", "--frames", "5", "--lang", "fr", "--data-dir", docs_.string(), "--trace", tr.string()},
        dir_ / "out.txt", 60, {"LANG=ko_KR.UTF-8"});
    EXPECT_TRUE(r.limpio() && r.codigo == 0) << r.salida;
    std::ifstream in(tr);
    std::string ultima;
    for (std::string l; std::getline(in, l);)
        ultima = l;
    ASSERT_FALSE(ultima.empty());
    EXPECT_EQ(nlohmann::json::parse(ultima).at("idioma"), "fr");
}

} // namespace
