// The panel base on its own: a small panel with a choice button and a button that is no
// choice, opened in the real game over the start-up or over play.
#include "support/partida.hpp"

#include "panels/panel.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <vector>

using namespace bolimo;
using namespace bolimo::test;

namespace {

using Ph = engine::TouchEvent::Phase;

// What the panel saw; outlives it (the panel is freed at the end of its removal frame).
struct Visto {
    int eligeA = 0, pulsaB = 0, entradas = 0, eliminaciones = 0;
    bool abiertoAlEntrar = false;
    double yAlRefrescar = -1e9;
    std::vector<double> yAnimado; // y at each frame step
};

class Muestra : public Panel {
  public:
    Muestra(Forma f, Visto& r) : Panel(std::move(f)), reg(r) {}
    Visto& reg;
    engine::Text* a = nullptr;
    engine::Text* b = nullptr;
    using Panel::botonTexto;
    using Panel::cede;

  private:
    void construye() override {
        a = botonTexto("panelQuit", 290, 50, [this] {
            ++reg.eligeA;
            elige();
        });
        b = botonTexto("panelPlay", 675, 60, [this] { ++reg.pulsaB; });
    }
    void alEntrar() override {
        ++reg.entradas;
        reg.abiertoAlEntrar = estado == Estado::Abierto;
    }
    void anima() override { reg.yAnimado.push_back(y); }
    void refresca() override { reg.yAlRefrescar = y; }
    void alEliminar() override { ++reg.eliminaciones; }
};

Muestra* abre(Visto& r, Panel::Forma f = {.tag = "muestra"}) {
    return Panel::abre<Muestra>(std::move(f), r);
}

bool hayMuestra() {
    for (int i = 0; i < sesion().CAPA2->numChildren(); ++i)
        if (dynamic_cast<Muestra*>(sesion().CAPA2->child(i))) return true;
    return false;
}

void toca(Partida& p, Ph fase, int dedo, double x, double y) {
    p.rt().injectTouch(fase, dedo, x, y);
}

} // namespace

TEST(Panel, SlidesInThenOutToWhereItsFormSaysAndGoesOnceBelowTheScreen) {
    struct Caso {
        double fuera;
        bool joyPanel;
    };
    for (const Caso& k : {Caso{650, false}, Caso{sesion().SH + 10000, true}}) {
        SCOPED_TRACE(k.fuera);
        Partida p("");
        Visto r;
        Muestra* m = abre(r, {.tag = "muestra", .fuera = k.fuera, .joyPanel = k.joyPanel});
        EXPECT_EQ(m->tag, "muestra");
        EXPECT_DOUBLE_EQ(m->y, -sesion().SH);
        EXPECT_EQ(m->child(0), m->fondo);
        EXPECT_EQ(mandos().JOY_PANEL, k.joyPanel);
        EXPECT_FALSE(mandos().JOY_ACTIVO);
        ASSERT_TRUE(p.hasta([&] { return m->estado == Panel::Estado::Abierto; }, 10));
        EXPECT_DOUBLE_EQ(m->y, 0);
        EXPECT_EQ(r.entradas, 1);
        EXPECT_TRUE(r.abiertoAlEntrar);
        EXPECT_TRUE(mandos().JOY_ACTIVO);

        toca(p, Ph::Began, 0, 290, 510);
        toca(p, Ph::Ended, 0, 290, 510);
        EXPECT_EQ(m->estado, Panel::Estado::Saliendo);
        r.yAnimado.clear();
        ASSERT_TRUE(p.hasta([] { return !hayMuestra(); }, 12));
        // Removed on the first frame it is found below the screen, and not refreshed then.
        ASSERT_GE(r.yAnimado.size(), 2u);
        EXPECT_GT(r.yAnimado.back(), sesion().SH);
        EXPECT_LE(r.yAnimado[r.yAnimado.size() - 2], sesion().SH);
        EXPECT_LE(r.yAlRefrescar, sesion().SH);
        EXPECT_LE(r.yAnimado.back(), k.fuera);
        EXPECT_EQ(r.eliminaciones, 1);
        EXPECT_FALSE(mandos().JOY_PANEL);
    }
}

TEST(Panel, AButtonActsForTheFingerThatBeganOnItAndOnlyTheFirstChoiceCounts) {
    Partida p("", [](GameOptions& o) { o.build = "phone"; });
    Visto r;
    Muestra* m = abre(r);
    ASSERT_TRUE(p.hasta([&] { return m->estado == Panel::Estado::Abierto; }, 10));

    // Finger 1 presses A; finger 2 cannot press B meanwhile, nor act by letting go on it.
    toca(p, Ph::Began, 1, 290, 510);
    EXPECT_DOUBLE_EQ(m->a->xScale, Panel::PULSADO);
    EXPECT_EQ(m->a->color().g, Panel::ROJIZO.g);
    toca(p, Ph::Began, 2, 675, 510);
    toca(p, Ph::Ended, 2, 675, 510);
    EXPECT_DOUBLE_EQ(m->b->xScale, 1);
    EXPECT_EQ(r.pulsaB, 0);
    // Moving returns the look; a cancelled touch does nothing.
    toca(p, Ph::Moved, 1, 295, 512);
    EXPECT_DOUBLE_EQ(m->a->xScale, 1);
    EXPECT_EQ(m->a->color().g, Panel::NARANJA.g);
    toca(p, Ph::Cancelled, 1, 295, 512);
    EXPECT_EQ(r.eligeA, 0);
    EXPECT_EQ(m->estado, Panel::Estado::Abierto);

    // A button that is no choice acts as often as it is touched; the panel stays.
    for (int i = 0; i < 2; ++i) {
        toca(p, Ph::Began, 0, 675, 510);
        toca(p, Ph::Ended, 0, 675, 510);
        p.frames(1);
    }
    EXPECT_EQ(r.pulsaB, 2);
    EXPECT_EQ(m->estado, Panel::Estado::Abierto);

    toca(p, Ph::Began, 0, 290, 510);
    toca(p, Ph::Ended, 0, 290, 510);
    EXPECT_EQ(r.eligeA, 1);
    EXPECT_EQ(m->estado, Panel::Estado::Saliendo);
    EXPECT_FALSE(m->elige());
    // Sliding out: touches and late buttons are deaf.
    toca(p, Ph::Began, 0, 675, 510);
    toca(p, Ph::Ended, 0, 675, 510);
    engine::Text* tarde = m->botonTexto("panelOK", 480, 60, [&r] { ++r.pulsaB; });
    EXPECT_FALSE(tarde->hasTouchListener());
    p.frames(1);
    EXPECT_FALSE(m->a->hasTouchListener());
    EXPECT_FALSE(m->b->hasTouchListener());
    EXPECT_EQ(r.pulsaB, 2);
    ASSERT_TRUE(p.hasta([] { return !hayMuestra(); }, 12));
}

TEST(Panel, PlayHeldStillIsGivenBackAtRemovalUnlessHandedOn) {
    for (const bool cede : {false, true}) {
        SCOPED_TRACE(cede);
        Partida p("flat");
        ASSERT_TRUE(p.juega());
        Visto r;
        Muestra* m = abre(r, {.tag = "muestra", .congela = Panel::Congela::Juego});
        EXPECT_TRUE(sesion().PAUSA);
        EXPECT_FALSE(sesion().MARCADORES->tiempo);
        EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
        EXPECT_TRUE(engine::rt().audio().musicPaused());
        if (cede) m->cede();
        EXPECT_TRUE(m->elige());
        p.frames(3);
        EXPECT_TRUE(sesion().PAUSA); // still held while it slides out
        ASSERT_TRUE(p.hasta([] { return !hayMuestra(); }, 12));
        EXPECT_EQ(sesion().PAUSA, cede);
        EXPECT_EQ(sesion().MARCADORES->tiempo, !cede);
        EXPECT_EQ(engine::rt().audio().musicPaused(), cede);
        EXPECT_EQ(r.eliminaciones, 1);
    }
}

namespace {
// The book as far as a menu panel sees it.
class LibroEspia : public Libro {
  public:
    std::vector<bool> pausas;
    void pausa(bool p) override { pausas.push_back(p); }
    void cargaAcciones() override {}
    void liberaAcciones() override {}
    void liberaComic(ComicPage&) override {}
    void recargaComic(bool) override {}
    void pasaMenu(int) override {}
    void pasaMenu2(int) override {}
    void buscaPaginaInicial() override {}
    ComicPage* tablaPagina() override { return nullptr; }
    bool psLiberada() const override { return false; }
    int paginaActual() const override { return 1; }
};
} // namespace

TEST(Panel, AMenuPanelHoldsTheBookUntilItIsGone) {
    LibroEspia libro; // outlives the game, which may still ask it
    Partida p("");
    sesion().MENU = &libro;
    sesion().MARCADORES->activaGfxMenu();
    Visto r;
    Muestra* m = abre(r, {.tag = "muestra", .fuera = sesion().SH + 10, .congela = Panel::Congela::Libro});
    EXPECT_EQ(libro.pausas, std::vector<bool>{true});
    EXPECT_FALSE(sesion().MARCADORES->gfxMenu->isVisible);
    EXPECT_FALSE(sesion().PAUSA); // play is not the menu panels' business
    ASSERT_TRUE(p.hasta([&] { return m->estado == Panel::Estado::Abierto; }, 10));
    EXPECT_TRUE(m->elige());
    p.frames(2);
    EXPECT_EQ(libro.pausas.size(), 1u);
    ASSERT_TRUE(p.hasta([] { return !hayMuestra(); }, 12));
    EXPECT_EQ(libro.pausas, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sesion().MARCADORES->gfxMenu->isVisible);
    sesion().MENU = nullptr;
}
