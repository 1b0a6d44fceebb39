#include "hud_fixture.hpp"

#include "hud/mensaje.hpp"

using namespace bolimo;

class MensajeTest : public HudTest {
  protected:
    // Steps until the frame at `ms` after `inicio` has run (between frames the clock reads the coming one).
    void hasta(double ms) {
        while (rt().nowMs() < inicio + ms + 1e-9)
            frames(1);
    }
    double inicio = 0;
};

TEST_F(MensajeTest, BothKindsLiveTheirDurationAndThenRemoveThemselves) {
    std::vector<std::string> creados;
    observaMensajes([&](const std::string& t) { creados.push_back(t); });
    frames(1);
    inicio = rt().nowMs();
    auto* a = Mensaje::create(3, sesion().SW2, sesion().SH2, sesion().FUENTE1, 100, 255, 0, 0, 1000);
    auto* b = Mensaje::create("YA!", sesion().SW2, sesion().SH2, sesion().FUENTE1, 100, 255, 0, 0,
                              1000); // same frame: both stay
    auto* c = Mensaje2::create(50, 300, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    auto* otro = sesion().CAPA1->add<engine::Group>();
    Mensaje::create("No!!", 1, 2, sesion().FUENTE1, 100, 255, 0, 0, 3000, otro);
    EXPECT_EQ(creados, (std::vector<std::string>{"3", "YA!", "50", "No!!"}));
    EXPECT_EQ(sesion().CAPA2->numChildren(), 3);
    EXPECT_EQ(otro->numChildren(), 1);
    EXPECT_EQ(a->texto->text(), "3");
    EXPECT_DOUBLE_EQ(a->texto->size(), 90) << "size × FUENTEESCALA";
    EXPECT_EQ(a->texto->color().g, 0);
    EXPECT_DOUBLE_EQ(a->duracion, 1000);
    sesion().PAUSA = true; // messages do not stop for the pause

    hasta(300);
    EXPECT_NEAR(c->texto->y, 370, 1e-6);
    EXPECT_DOUBLE_EQ(c->texto->alpha, 1);
    hasta(500);
    EXPECT_NEAR(b->texto->alpha, 0.5, 1e-6);
    EXPECT_NEAR(b->texto->xScale, 3, 1e-6);
    EXPECT_NEAR(b->texto->yScale, 3, 1e-6);
    EXPECT_NEAR(c->texto->alpha, 1, 1e-6) << "the rising kind stays opaque for half its time";
    hasta(700);
    EXPECT_NEAR(c->texto->alpha, 0.6, 1e-6);
    EXPECT_NEAR(c->texto->y, 330, 1e-6);
    auto& log = capturaLog();
    hasta(1000 - engine::kFrameMs);
    EXPECT_EQ(sesion().CAPA2->numChildren(), 3);
    hasta(1000);
    EXPECT_EQ(sesion().CAPA2->numChildren(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "mensaje eliminado"), 3);
    EXPECT_EQ(otro->numChildren(), 1);
    hasta(3000);
    EXPECT_EQ(otro->numChildren(), 0);
    observaMensajes({});
}

// A text wider than the screen allows starts scaled to 900 units, and its swell grows from
// that size; a short one is left at its size.
TEST_F(MensajeTest, AWideTextStartsFittedAndSwellsFromThere) {
    const std::string largo(60, 'M');
    auto* m = Mensaje::create(largo, sesion().SW2, sesion().SH2, sesion().FUENTE1, 60, 255, 0, 0, 1000);
    const double ancho = m->texto->contentWidth();
    ASSERT_GT(ancho, ANCHO_MAXIMO);
    EXPECT_NEAR(m->texto->xScale * ancho, ANCHO_MAXIMO, 1e-6);
    EXPECT_DOUBLE_EQ(m->texto->yScale, m->texto->xScale);
    const double s = m->texto->xScale;
    inicio = rt().nowMs();
    hasta(500);
    EXPECT_NEAR(m->texto->xScale, s * 3, 1e-6) << "half of the swell to five times";
    auto* corto = Mensaje2::create("50", 300, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    EXPECT_DOUBLE_EQ(corto->texto->xScale, 1);
}

// Pop-ups won together stack: each starts 40 higher, and 40 again, while an earlier one is
// within 60 of its place; one far enough away, or made once the others have risen, starts
// where it is.
TEST_F(MensajeTest, PopUpsWonTogetherStackUpwards) {
    auto* a = Mensaje2::create(10, 300, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    auto* b = Mensaje2::create(10, 300, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    auto* c = Mensaje2::create(10, 320, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    auto* d = Mensaje2::create(10, 500, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    EXPECT_DOUBLE_EQ(a->texto->y, 400);
    EXPECT_DOUBLE_EQ(b->texto->y, 320);
    EXPECT_DOUBLE_EQ(c->texto->y, 240) << "clear of both";
    EXPECT_DOUBLE_EQ(d->texto->y, 400);
    inicio = rt().nowMs();
    hasta(800); // the three have risen 80
    auto* e = Mensaje2::create(10, 300, 400, sesion().FUENTE1, 50, 255, 255, 255, 1000);
    EXPECT_DOUBLE_EQ(e->texto->y, 400);
}
