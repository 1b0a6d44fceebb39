// The book through the real game in headless mode: drags and their thresholds, controller
// turns, the first and last spreads, the spreads' actions, the main menu, the character
// choice and the menu panels.
#include "support/partida.hpp"

#include "book/menu_comic.hpp"
#include "book/menu_load_level.hpp"
#include "book/menu_main_menu.hpp"
#include "book/menu_selec_pj.hpp"
#include "book/panel_seleccion_capitulo.hpp"
#include "hud/overlay.hpp"
#include "shell/comic.hpp"
#include "shell/textos.hpp"

#include <memory>

using namespace bolimo;
using namespace bolimo::test;
using Ph = engine::TouchEvent::Phase;
namespace fs = std::filesystem;

namespace {

MenuComic& libro() {
    return *dynamic_cast<MenuComic*>(sesion().MENU);
}

// A first start of the shipped game (no test build: pages 6 to 42 locked), with the book at
// rest on spread 1 and its actions settled.
std::unique_ptr<Partida> abreLibro(const std::string& build = "console") {
    auto p = std::make_unique<Partida>("", [&](GameOptions& o) {
        o.testBuild = false;
        o.build = build;
    });
    EXPECT_TRUE(p->hasta([] { return sesion().MENU != nullptr; }, 400));
    p->frames(15);
    return p;
}

// Presses a key for one frame and lets it go; returns the frame where the press was read.
int64_t toca(Partida& p, const std::string& tecla) {
    const int64_t f = p.pulsa(tecla, 1);
    return f;
}

// Until the book is at rest again.
void asienta(Partida& p) {
    p.hasta([] { return libro().ps_liberada; }, 60);
    p.frames(10);
}

void toque(Partida& p, Ph fase, double x, double y) {
    p.rt().injectTouch(fase, 1, x, y);
}

// A finger that goes down at `desde`, moves through `por` and, if `suelta`, lifts at the last
// point; one frame between events.
void arrastra(Partida& p, std::pair<double, double> desde, std::vector<std::pair<double, double>> por,
              bool suelta = true) {
    toque(p, Ph::Began, desde.first, desde.second);
    p.frames(1);
    for (auto [x, y] : por) {
        toque(p, Ph::Moved, x, y);
        p.frames(1);
    }
    if (suelta) {
        auto [x, y] = por.empty() ? desde : por.back();
        toque(p, Ph::Ended, x, y);
        p.frames(1);
    }
}

} // namespace

TEST(Libro, DragThresholds) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(10);
    struct Caso {
        const char* que;
        std::pair<double, double> desde, hasta;
        bool arrastre; // the actions fade out
        bool cogida;   // a page is grabbed
    };
    const std::vector<Caso> casos = {
        {"20 units is no drag", {470, 300}, {490, 300}, false, false},
        {"21 units is a drag (between the grab zones)", {470, 300}, {491, 300}, true, false},
        {"forward at 530 grabs nothing", {560, 300}, {530, 300}, true, false},
        {"forward at 531 grabs", {560, 300}, {531, 300}, true, true},
        {"forward at 950 grabs nothing", {920, 300}, {950, 300}, true, false},
        {"forward at 949 grabs", {920, 300}, {949, 300}, true, true},
        {"backward at 10 grabs nothing", {40, 300}, {10, 300}, true, false},
        {"backward at 11 grabs", {40, 300}, {11, 300}, true, true},
        {"backward at 430 grabs nothing", {400, 300}, {430, 300}, true, false},
        {"backward at 429 grabs", {400, 300}, {429, 300}, true, true},
        {"the top band never grabs", {800, 300}, {760, 100}, true, false},
        {"just below the top band grabs", {800, 300}, {760, 101}, true, true},
    };
    for (const Caso& c : casos) {
        toque(*p, Ph::Began, c.desde.first, c.desde.second);
        toque(*p, Ph::Moved, c.hasta.first, c.hasta.second);
        p->frames(4);
        EXPECT_EQ(libro().muevePagina, c.arrastre) << c.que;
        EXPECT_EQ(!libro().ps_liberada, c.cogida) << c.que;
        EXPECT_EQ(libro().paiacc->alpha < 1, c.arrastre) << c.que;
        // Let go where it is: less than 100 units of travel puts the page back.
        toque(*p, Ph::Ended, c.hasta.first, c.hasta.second);
        asienta(*p);
        EXPECT_EQ(libro().pagina, 3) << c.que;
        EXPECT_DOUBLE_EQ(libro().paiacc->alpha, 1) << c.que << ": the actions come back";
    }
}

TEST(Libro, ATouchInTheTopBandKeepsTheMenuButton) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(2);
    for (auto [y, visible] : {std::pair{100.0, true}, std::pair{101.0, false}}) {
        toque(*p, Ph::Began, 700, y);
        EXPECT_EQ(sesion().MARCADORES->gfxMenu->isVisible, visible) << y;
        toque(*p, Ph::Ended, 700, y);
        EXPECT_TRUE(sesion().MARCADORES->gfxMenu->isVisible) << y;
        p->frames(2);
    }
}

TEST(Libro, ReleasingAfterMoreThan100UnitsCompletesTheTurn) {
    struct Caso {
        double agarre, suelta;
        int pagina; // where the book settles, from spread 3
    };
    for (const Caso& c : {Caso{900, 800, 3}, Caso{900, 799, 5}, Caso{100, 200, 3}, Caso{100, 201, 1}}) {
        auto p = abreLibro();
        libro().pasaMenu(3);
        p->frames(2);
        const double inicio = c.agarre + (c.agarre > 480 ? 30 : -30);
        arrastra(*p, {inicio, 300}, {{c.agarre, 300}, {c.suelta, 300}});
        asienta(*p);
        EXPECT_EQ(libro().pagina, c.pagina) << c.agarre << " -> " << c.suelta;
    }
}

TEST(Libro, DraggingTheSheetToTheFarEdgeCompletesTheTurnUnderTheFinger) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(2);
    arrastra(*p, {930, 300}, {{900, 300}, {0, 300}}, false);
    EXPECT_TRUE(p->hasta([] { return libro().pagina == 5; }, 30));
    EXPECT_TRUE(libro().ps_liberada);
    toque(*p, Ph::Ended, 0, 300);
}

TEST(Libro, ControllerTurnTakes13FramesAndIgnoresPressesUntilSettled) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(2);
    const int64_t f = toca(*p, "right");
    // A LEFT press in the middle of the turn does nothing.
    p->frames(4);
    toca(*p, "left");
    p->frames(20);
    const auto& t = p->traza();
    int64_t llega = -1;
    for (const auto& l : t)
        if (l["f"].get<int64_t>() >= f && l["page"] == 5 && llega < 0) llega = l["f"].get<int64_t>();
    EXPECT_EQ(llega - f + 1, 13);
    EXPECT_EQ(t.back()["page"], 5);
    int sonidos = 0;
    for (const auto& l : t)
        if (l["f"].get<int64_t>() >= f) sonidos += suena(l, "snd_book");
    EXPECT_EQ(sonidos, 1);
}

TEST(Libro, NoTurnBeforeTheFirstSpreadOrAfterTheLast) {
    for (int desde : {1, 43}) {
        auto p = abreLibro();
        libro().pasaMenu(desde);
        p->frames(2);
        const bool primera = desde == 1;
        toca(*p, primera ? "left" : "right");
        p->frames(2);
        EXPECT_TRUE(libro().ps_liberada) << desde;
        // A grab towards the missing spread.
        arrastra(*p, {primera ? 300.0 : 700.0, 300}, {{primera ? 200.0 : 600.0, 300}}, false);
        EXPECT_TRUE(libro().ps_liberada) << desde;
        toque(*p, Ph::Ended, primera ? 200 : 600, 300);
        p->frames(20);
        EXPECT_EQ(libro().pagina, desde);
    }
}

TEST(Libro, ATurnLandsOnTheNextSpreadWithItsActionsAndALockedPageHasNone) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(2);
    toca(*p, "right");
    asienta(*p);
    // Page 5 (level 1) open, page 6 (level 2) locked on a first start.
    ASSERT_EQ(libro().pagina, 5);
    EXPECT_NE(dynamic_cast<MenuLoadLevel*>(libro().paiacc), nullptr);
    EXPECT_EQ(libro().padacc, nullptr);
    EXPECT_EQ(libro().pai->tag, "pag01.jpg");
    EXPECT_EQ(libro().pad->tag, "ppag02.jpg");
    toca(*p, "right");
    asienta(*p);
    ASSERT_EQ(libro().pagina, 7);
    EXPECT_EQ(libro().paiacc, nullptr);
    EXPECT_EQ(libro().padacc, nullptr);
    EXPECT_EQ(libro().pai->tag, "ppag11.jpg");
    // No pictures of other spreads stay behind.
    EXPECT_EQ(libro().psi, nullptr);
    EXPECT_EQ(libro().psd, nullptr);
}

TEST(Libro, MainMenuControllerSelection) {
    for (const std::string build : {"console", "console-std"}) {
        auto p = abreLibro(build);
        auto menu = [] { return dynamic_cast<MenuMainMenu*>(libro().paiacc); };
        ASSERT_NE(menu(), nullptr);
        // The design's entries, then the desktop's options.
        const int ultima = build == "console" ? 5 : 7;
        toca(*p, "up");
        EXPECT_EQ(menu()->btn_selecciona, 1) << build << ": up on the first entry";
        p->frames(8);
        toca(*p, "down");
        EXPECT_EQ(menu()->btn_selecciona, 2) << build;
        // A second press within 200 ms is not taken; after them it is.
        p->frames(2);
        toca(*p, "down");
        EXPECT_EQ(menu()->btn_selecciona, 2) << build;
        for (int i = 0; i < 8; ++i) {
            p->frames(7);
            toca(*p, "down");
        }
        EXPECT_EQ(menu()->btn_selecciona, ultima) << build << ": stops at the last entry";
    }
}

TEST(Libro, MainMenuOpensThePanelOfTheSelectedEntryAtOnce) {
    auto p = abreLibro();
    toca(*p, "down"); // relics
    p->frames(1);
    toca(*p, "x"); // O, at once after the move
    EXPECT_TRUE(mandos().JOY_PANEL);
    EXPECT_EQ(libro().paiacc, nullptr);
    EXPECT_EQ(libro().padacc, nullptr);
    p->frames(12);
    toca(*p, "z"); // A closes it and gives the spread its actions
    p->frames(12);
    EXPECT_NE(dynamic_cast<MenuMainMenu*>(libro().paiacc), nullptr);
    EXPECT_FALSE(mandos().JOY_PANEL);
}

TEST(Libro, CharacterChoiceThenTheFurthestSpread) {
    auto p = abreLibro();
    libro().pasaMenu(3);
    p->frames(10);
    ASSERT_EQ(sesion().PERSONAJE, "chica");
    auto* heroe = dynamic_cast<MenuSelecPj*>(libro().padacc);
    ASSERT_NE(heroe, nullptr);
    toca(*p, "e"); // R1
    p->frames(1);
    EXPECT_EQ(sesion().PERSONAJE, "afro");
    EXPECT_EQ(heroe->linea2->text(), sesion().TEXTOS->pjTurnPage);
    EXPECT_EQ(dynamic_cast<MenuSelecPj*>(libro().paiacc)->linea2->text(), sesion().TEXTOS->pjHeroine);
    EXPECT_EQ(libro().pagina, 3);
    // The heroine by touch on her highlight.
    const auto* resalte = dynamic_cast<MenuSelecPj*>(libro().paiacc)->resalte;
    toque(*p, Ph::Began, resalte->x, resalte->y);
    toque(*p, Ph::Ended, resalte->x, resalte->y);
    EXPECT_EQ(sesion().PERSONAJE, "chica");
    p->frames(2);
    toca(*p, "q"); // L1 again: the chosen one turns to spread 5 on a first start
    asienta(*p);
    EXPECT_EQ(libro().pagina, 5);
}

TEST(Libro, ChapterPanelJumpsWithoutATurnAndBack) {
    auto p = abreLibro();
    toca(*p, "x"); // chapters
    p->frames(12);
    for (int i = 0; i < 3; ++i) {
        toca(*p, "down");
        p->frames(1);
    }
    toca(*p, "x"); // chapter 3: spread 19, at once
    EXPECT_EQ(libro().pagina, 19);
    EXPECT_TRUE(libro().ps_liberada);
    EXPECT_EQ(libro().pai->tag, "ppag31.jpg"); // still locked: grey, no actions
    EXPECT_EQ(libro().paiacc, nullptr);
    p->frames(15);
    EXPECT_FALSE(mandos().JOY_PANEL);
    // The scoreboard's Y brings the main menu back; the chapter panel's A returns to it.
    toca(*p, "y");
    EXPECT_EQ(libro().pagina, 1);
    p->frames(10);
    toca(*p, "x");
    p->frames(12);
    toca(*p, "z");
    p->frames(12);
    EXPECT_NE(dynamic_cast<MenuMainMenu*>(libro().paiacc), nullptr);
}

TEST(Libro, ResetPanelDeletesTheProgressOnlyWithY) {
    auto p = abreLibro();
    // Some progress: level 1 opened and level 2 unlocked.
    sesion().COMIC->cargaNivel(sesion().COMIC->pagina[5]);
    ASSERT_TRUE(sesion().COMIC->desbloqueaPagina(2));
    sesion().MARCADORES->gpartidas = 3;
    sesion().COMIC->guardaGlobales(true);
    auto ficheros = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(p->documentos()))
            n += e.path().filename().string().rfind("datos", 0) == 0 && e.path().extension() == ".txt";
        return n;
    };
    ASSERT_EQ(ficheros(), 3);
    auto abreReset = [&] {
        for (int i = 0; i < 3; ++i) {
            toca(*p, "down");
            p->frames(7);
        }
        toca(*p, "x");
        p->frames(12);
    };
    abreReset();
    toca(*p, "x"); // O does nothing here
    p->frames(12);
    EXPECT_EQ(ficheros(), 3);
    sesion().OVERLAY->load(true); // a caption left up by whatever came before; the reset clears it
    toca(*p, "y");
    p->frames(15);
    EXPECT_FALSE(sesion().OVERLAY->loading->isVisible);
    EXPECT_TRUE(sesion().COMIC->pagina[6].lock);
    EXPECT_EQ(sesion().MARCADORES->gpartidas, 0);
    EXPECT_EQ(ficheros(), 1); // the new zeroed totals
    EXPECT_NE(dynamic_cast<MenuMainMenu*>(libro().paiacc), nullptr);
    EXPECT_EQ(libro().pagina, 1);
}

TEST(Libro, ReleasedForALevelItHoldsNothingAndComesBackOnTheRightSpread) {
    struct Caso {
        bool desbloquea;
        bool gira;    // a turn runs before the actions come
        int pagina;   // the spread it comes back on
        bool derecha; // page 6 has its action
    };
    for (const Caso& c : {Caso{false, false, 5, false}, Caso{true, true, 5, true}}) {
        auto p = abreLibro();
        libro().pasaMenu(5);
        p->frames(2);
        const size_t antes = engine::textureMemory();
        sesion().MENU->pausa(true); // as the start panel leaves it
        libro().liberaComic(sesion().COMIC->pagina[5]);
        p->frames(2);
        EXPECT_EQ(libro().libro->numChildren(), 0);
        // Both page pictures are gone from memory, not only from the screen.
        EXPECT_LE(engine::textureMemory() + 2 * 480 * 640 * 4, antes);
        EXPECT_EQ(libro().paiacc, nullptr);
        EXPECT_EQ(sesion().MENU->tablaPagina(), &sesion().COMIC->pagina[5]);
        EXPECT_EQ(libro().nivelALiberar, 2);
        // A level ends: the book comes back.
        libro().recargaComic(c.desbloquea);
        EXPECT_EQ(!libro().ps_liberada, c.gira) << c.desbloquea;
        asienta(*p);
        EXPECT_EQ(libro().pagina, c.pagina);
        EXPECT_NE(libro().paiacc, nullptr);
        EXPECT_EQ(libro().padacc != nullptr, c.derecha);
        EXPECT_EQ(engine::rt().audio().currentMusic(), "music/music_menu.mp3");
        // It takes touches again: a grab.
        arrastra(*p, {930, 300}, {{900, 300}}, false);
        EXPECT_FALSE(libro().ps_liberada);
        toque(*p, Ph::Ended, 900, 300);
        asienta(*p);
        const auto& t = p->traza();
        int nulos = 0;
        for (const auto& l : t)
            nulos += l.contains("page") && l["page"].is_null();
        EXPECT_EQ(nulos, 2) << "page is null only while released";
    }
}

TEST(Libro, APlayBubbleOpensTheStartPanelAndPlayReleasesTheBook) {
    auto p = abreLibro();
    libro().pasaMenu(5);
    p->frames(10);
    toca(*p, "q"); // L1: the left page's level
    EXPECT_EQ(libro().paiacc, nullptr);
    EXPECT_TRUE(sesion().COMIC->pagina[5].jugada.has_value()) << "its progress is loaded first";
    p->frames(12);
    toca(*p, "x"); // play
    ASSERT_TRUE(p->hastaConstruido(60));
    EXPECT_EQ(sesion().MENU->tablaPagina(), &sesion().COMIC->pagina[5]);
    EXPECT_EQ(libro().libro->numChildren(), 0);
    EXPECT_FALSE(sesion().MARCADORES->gfxMenu->isVisible);
    const auto& t = p->traza();
    EXPECT_TRUE(t.back()["page"].is_null());
}

TEST(Libro, TheCreditsSpreadOpensWithTheLastLevelsFirstCompletion) {
    auto p = abreLibro();
    for (int i = 6; i <= 42; ++i)
        sesion().COMIC->pagina[static_cast<size_t>(i)].lock = false;
    ComicPage& ultimo = *sesion().COMIC->paginaDeNivel("NIVEL_06_06");
    // Every odd page open, but the last level never completed: the search stops before 43.
    EXPECT_EQ(libro().paginaMasLejana(), 41);
    libro().pasaMenu(43);
    p->frames(2);
    auto* creditos = dynamic_cast<MenuCreditos*>(libro().paiacc);
    ASSERT_NE(creditos, nullptr);
    EXPECT_FALSE(creditos->abierta());
    EXPECT_TRUE(creditos->candado->isVisible);
    toca(*p, "q"); // a closed bubble does nothing
    EXPECT_EQ(libro().paiacc, creditos);
    // The first completion of 6.6 opens the credits, on the page already shown too.
    ultimo.jugada = "1";
    p->frames(2);
    EXPECT_TRUE(creditos->abierta());
    EXPECT_FALSE(creditos->candado->isVisible);
    EXPECT_EQ(libro().paginaMasLejana(), 43);
    // The hidden level waits for the six relics.
    auto* oculto = dynamic_cast<MenuOculto*>(libro().padacc);
    ASSERT_NE(oculto, nullptr);
    EXPECT_FALSE(oculto->abierta());
    for (int k = 1; k <= 6; ++k)
        sesion().COMIC->pagina[static_cast<size_t>(7 + 6 * (k - 1))].trofeo = std::to_string(k);
    p->frames(2);
    EXPECT_TRUE(oculto->abierta());
    toca(*p, "e"); // R1 now opens its start panel
    EXPECT_EQ(libro().padacc, nullptr);
}

TEST(Libro, APanelOpenedByTouchKeepsTheBookStillUnderIt) {
    auto p = abreLibro("console-std");
    auto* menu = dynamic_cast<MenuMainMenu*>(libro().paiacc);
    ASSERT_NE(menu, nullptr);
    p->frames(10);
    // Totals, by touch on its entry.
    const engine::Point en = menu->txtEntradas[2]->worldTransform().apply({0, 0});
    toque(*p, Ph::Began, en.x, en.y);
    toque(*p, Ph::Ended, en.x, en.y);
    ASSERT_EQ(libro().paiacc, nullptr);
    EXPECT_FALSE(mandos().JOY_PANEL);
    p->frames(12);
    toca(*p, "right");
    p->frames(15);
    EXPECT_EQ(libro().pagina, 1);
    EXPECT_TRUE(libro().ps_liberada);
}

TEST(Libro, MainMenuSoundIconAndExitDialog) {
    auto p = abreLibro("phone");
    p->frames(10);
    auto* menu = dynamic_cast<MenuMainMenu*>(libro().paiacc);
    ASSERT_NE(menu, nullptr);
    auto& audio = engine::rt().audio();
    ASSERT_EQ(audio.currentMusic(), "music/music_menu.mp3");
    const engine::Point icono = menu->icoSonido->worldTransform().apply({0, 0});
    auto tocaIcono = [&] {
        toque(*p, Ph::Began, icono.x, icono.y);
        toque(*p, Ph::Ended, icono.x, icono.y);
        p->frames(1);
    };
    tocaIcono();
    EXPECT_FALSE(sesion().SONIDO);
    EXPECT_TRUE(audio.currentMusic().empty());
    EXPECT_TRUE(menu->tachadoSonido->isVisible);
    tocaIcono();
    EXPECT_TRUE(sesion().SONIDO);
    EXPECT_EQ(audio.currentMusic(), "music/music_menu.mp3");
    EXPECT_DOUBLE_EQ(audio.musicVolume(), 1);
    EXPECT_FALSE(menu->tachadoSonido->isVisible);
}

TEST(Libro, ExitDialogFromTheMainMenu) {
    auto p = abreLibro();
    toca(*p, "z"); // A
    ASSERT_TRUE(engine::rt().dialogOpen());
    engine::rt().answerDialog(2); // "No"
    p->frames(3);
    EXPECT_FALSE(engine::rt().quitting());
    ASSERT_NE(dynamic_cast<MenuMainMenu*>(libro().paiacc), nullptr);
    EXPECT_EQ(dynamic_cast<MenuMainMenu*>(libro().paiacc)->btn_selecciona, 1);
    p->frames(10);
    toca(*p, "z");
    ASSERT_TRUE(engine::rt().dialogOpen());
    engine::rt().answerDialog(1); // "Yes": the settings are saved and the game ends
    EXPECT_TRUE(engine::rt().quitting());
}

TEST(Libro, QuittingALevelBringsTheBookBackOnItsSpreadWithoutATurn) {
    auto p = abreLibro();
    libro().pasaMenu(5);
    p->frames(10);
    toca(*p, "q"); // the level's start panel
    p->frames(12);
    toca(*p, "x"); // play
    ASSERT_TRUE(p->juega());
    toca(*p, "enter"); // pause
    p->frames(12);
    toca(*p, "z"); // quit
    ASSERT_TRUE(p->hasta([] { return !libro().liberado(); }, 90));
    EXPECT_EQ(libro().pagina, 5);
    EXPECT_TRUE(libro().ps_liberada) << "no turn";
    EXPECT_NE(libro().paiacc, nullptr);
    p->frames(10);
    // The book takes the controller and touches again.
    toca(*p, "right");
    asienta(*p);
    EXPECT_EQ(libro().pagina, 7);
    arrastra(*p, {40, 300}, {{70, 300}, {300, 300}});
    asienta(*p);
    EXPECT_EQ(libro().pagina, 5);
}

TEST(Libro, ALevelPagesLabelStaysOnItsBubbleInEveryLanguage) {
    for (const char* idioma : {"en", "es", "fr"}) {
        SCOPED_TRACE(idioma);
        auto p = std::make_unique<Partida>("", [&](GameOptions& o) {
            o.testBuild = false;
            o.allOpen = true;
            o.build = "phone";
            o.lang = idioma;
        });
        ASSERT_TRUE(p->hasta([] { return sesion().MENU != nullptr; }, 400));
        libro().pasaMenu(5);
        p->frames(2);
        for (PageAction* a : {libro().paiacc, libro().padacc}) {
            auto* nivel = dynamic_cast<MenuLoadLevel*>(a);
            ASSERT_NE(nivel, nullptr);
            const engine::Text& t = *nivel->etiqueta;
            const engine::Image& b = *nivel->bocadillo;
            const double medio = t.width() * t.xScale / 2;
            EXPECT_GE(t.x - medio, b.x - b.width() / 2) << t.text();
            EXPECT_LE(t.x + medio, b.x + b.width() / 2) << t.text();
        }
    }
}
