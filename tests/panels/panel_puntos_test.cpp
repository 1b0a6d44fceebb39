// The level start panel and the results panel's touch-build timing, in the real game.
#include "support/partida.hpp"

#include "panels/panel.hpp"
#include "panels/panel_puntos_fin_nivel.hpp"
#include "panels/panel_puntos_inicio_nivel.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/textos.hpp"

#include <fstream>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// Opens the level start and results panels in a running game and checks what they show, when they
// answer input and which option is left set. The game has to exist before a panel opens, since
// panels hang in the session's CAPA2 layer; the tests then step frames of a thirtieth of a second
// and read the panel's fields. This lookup gives null when there is no layer or no panel of the
// type.
template <class P> P* busca() {
    if (!sesion().CAPA2) return nullptr;
    // From the last child down, so of two panels of one type the later one is found.
    for (int i = sesion().CAPA2->numChildren() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<P*>(sesion().CAPA2->child(i))) return p;
    return nullptr;
}

// The temporary stream closes at the end of its statement, so the whole text is written before a
// panel can read it.
void escribe(const Partida& p, const std::string& n, const std::string& c) {
    std::filesystem::create_directories(p.documentos());
    std::ofstream(p.documentos() / n) << c;
}

TEST(PanelPuntosInicioNivel, ANeverFinishedLevelShowsQuestionMarksAndNoRelic) {
    Partida p("");
    ComicPage& pg = sesion().COMIC->pagina[7]; // level 1.1: relic 1 still hidden
    auto* c = PanelPuntosInicioNivel::create(pg);
    EXPECT_EQ(sesion().CUENTAS->pagina, &pg);
    EXPECT_TRUE(mandos().JOY_PANEL);
    EXPECT_EQ(c->titulo->text(), pg.nombre);
    // One second, past the 300 ms wait and the 500 ms count, so these texts are final.
    p.frames(30);
    const std::string esperado[5] = {sesion().TEXTOS->panelGames + "0", sesion().TEXTOS->panelScore + "?",
                                     sesion().TEXTOS->panelYenes + "?", sesion().TEXTOS->panelDeaths + "?",
                                     sesion().TEXTOS->panelTime + "??:??"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c->lineas[i]->text(), esperado[i]);
        EXPECT_DOUBLE_EQ(c->lineas[i]->x, 200);
    }
    EXPECT_EQ(c->reliquia->frame(), 1);
    EXPECT_EQ(c->trofeoTipo, -1);
    EXPECT_EQ(c->btnTablas, nullptr) << "no leaderboards button on the console";
    EXPECT_TRUE(std::filesystem::exists(p.documentos() / "datos11.txt")) << "the level is loaded on opening";
}

TEST(PanelPuntosInicioNivel, AFinishedLevelCountsUpItsBestsAndShowsItsFoundRelic) {
    Partida p("", [](GameOptions& o) { o.build = "phone"; });
    // Must come before create, which loads the file. It shows below as 3 games, 1200 points, 2
    // yenes, 1 death and 75 seconds, that is 01:15.
    escribe(p, "datos11.txt", "V1\nfalse\n3\n1200\n2\n1\n75\n1\n");
    ComicPage& pg = sesion().COMIC->pagina[7];
    auto* c = PanelPuntosInicioNivel::create(pg);
    EXPECT_NE(c->btnTablas, nullptr);
    EXPECT_EQ(c->reliquia->frame(), 2);
    // 300 ms before counting, then 500 ms: half way at 550 ms.
    p.frames(9);
    EXPECT_EQ(c->lineas[1]->text(), sesion().TEXTOS->panelScore + "0");
    p.frames(8); // 566 ms
    // The label is cut off before parsing. The count has run 266 of its 500 ms here, so an even
    // one would stand near 640 of 1200.
    const int medio = std::stoi(c->lineas[1]->text().substr(sesion().TEXTOS->panelScore.size()));
    EXPECT_GT(medio, 400);
    EXPECT_LT(medio, 800);
    // 32 frames in all, about 1067 ms; the count ends at 800 ms.
    p.frames(15);
    EXPECT_EQ(c->lineas[0]->text(), sesion().TEXTOS->panelGames + "3");
    EXPECT_EQ(c->lineas[1]->text(), sesion().TEXTOS->panelScore + "1200");
    EXPECT_EQ(c->lineas[2]->text(), sesion().TEXTOS->panelYenes + "2 / 3");
    EXPECT_EQ(c->lineas[3]->text(), sesion().TEXTOS->panelDeaths + "1");
    EXPECT_EQ(c->lineas[4]->text(), sesion().TEXTOS->panelTime + "01:15");
}

TEST(PanelPuntosInicioNivel, OPlaysTheLevelWithItsRelicStateAndAGoesBackToTheBook) {
    for (const bool juega : {true, false}) {
        SCOPED_TRACE(juega ? "O plays" : "A goes back");
        Partida p("");
        ComicPage& pg = sesion().COMIC->pagina[5];
        auto* c = PanelPuntosInicioNivel::create(pg);
        // The controller is not read during the slide-in.
        p.pulsa(juega ? "x" : "z", 2);
        EXPECT_EQ(c->opcion, PanelPuntosInicioNivel::Opcion::Ninguna);
        p.frames(8);
        p.pulsa(juega ? "x" : "z", 2);
        EXPECT_EQ(c->opcion,
                  juega ? PanelPuntosInicioNivel::Opcion::Jugar : PanelPuntosInicioNivel::Opcion::Menu);
        EXPECT_EQ(sesion().NIVEL != nullptr, juega);
        if (juega) {
            EXPECT_EQ(sesion().NIVEL->estado().trofeo, 0);
        }
        // Looked up by type and not through c, which is freed once the panel is removed.
        ASSERT_TRUE(p.hasta([] { return busca<PanelPuntosInicioNivel>() == nullptr; }, 20));
        EXPECT_FALSE(mandos().JOY_PANEL);
        EXPECT_EQ(p.traza().back()["panel"], nullptr);
    }
}

TEST(PanelPuntosFinNivel, OnTouchBuildsTheAdvertComesAt3sAndTheButtonsAt4s) {
    // Made before the game, so a request sent too early would be counted as well.
    Registro log;
    Partida p("flat", [](GameOptions& o) { o.build = "phone"; });
    ASSERT_TRUE(p.hasta([] { return busca<PanelPuntosFinNivel>() != nullptr; }, 1000));
    auto* r = busca<PanelPuntosFinNivel>();
    EXPECT_NE(r->btnTablas, nullptr);
    EXPECT_EQ(r->btnOK, nullptr);
    p.frames(89); // 2.97 s
    EXPECT_EQ(log.cuenta("chartboost: interstitial requested"), 0);
    // 91 frames since the panel was found, 3.03 s: just past the mark.
    p.frames(2);
    EXPECT_EQ(log.cuenta("chartboost: interstitial requested"), 1);
    // A touch where OK will be does nothing yet.
    p.rt().injectTouch(engine::TouchEvent::Phase::Began, 1, 675, 510);
    p.rt().injectTouch(engine::TouchEvent::Phase::Ended, 1, 675, 510);
    p.frames(1);
    EXPECT_EQ(r->opcion, PanelPuntosFinNivel::Opcion::Ninguna);
    p.frames(29); // 4 s
    ASSERT_NE(r->btnOK, nullptr);
    p.rt().injectTouch(engine::TouchEvent::Phase::Began, 1, 675, 510);
    p.frames(1);
    EXPECT_DOUBLE_EQ(r->btnOK->xScale, 1.125);
    p.rt().injectTouch(engine::TouchEvent::Phase::Ended, 1, 675, 510);
    p.frames(1);
    EXPECT_EQ(r->opcion, PanelPuntosFinNivel::Opcion::Siguiente);
}

} // namespace
