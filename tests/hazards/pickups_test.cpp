// Coins, sushi and the relic, played through the real runner and ninja on the pickups level:
// relic at the start spot, a coin on the path (1500) and one above it (1800), four sushi
// (2200..2800), spikes at 3400.
#include "support/peligros.hpp"

#include "hazards/obj_moneda.hpp"
#include "hazards/obj_sushi.hpp"
#include "hazards/obj_trofeo.hpp"
#include "hud/mensaje.hpp"
#include "shell/textos.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// Highest opacity of the level's flash over the next n frames.
double flashMaximo(Partida& p, int n) {
    double a = 0;
    for (int i = 0; i < n; ++i) {
        p.frames(1);
        a = std::max(a, sesion().NIVEL->estado().flash->alpha);
    }
    return a;
}

int puntos(const Json& l) {
    return l["m"]["puntos"].get<int>();
}

} // namespace

TEST(Recogibles, ACoinOnThePathIsCollectedOnContactAndTheOneAboveOnlyByAJump) {
    for (const bool salta : {false, true}) {
        SCOPED_TRACE(salta ? "jumping for the high coin" : "running");
        Partida p("pickups");
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hasta([] { return busca<OBJ_moneda>(1500) != nullptr; }));
        OBJ_moneda* m = busca<OBJ_moneda>(1500);
        EXPECT_TRUE(m->estado);
        EXPECT_EQ(m->score, 100);

        ASSERT_TRUE(p.hasta([&] { return !m->estado; }, 200));
        const auto f = static_cast<size_t>(p.frame() - 1);
        EXPECT_FALSE(m->isVisible);
        EXPECT_EQ(sesion().MARCADORES->extras, 1);
        // The points rise from where the coin is on the screen.
        const MensajeFlotante* popup = mensaje("100");
        ASSERT_NE(popup, nullptr);
        EXPECT_DOUBLE_EQ(popup->texto->x, m->xPantalla());
        EXPECT_DOUBLE_EQ(popup->texto->y, 470);
        EXPECT_NEAR(flashMaximo(p, 6), 0.25, 1e-9);
        p.frames(3);
        EXPECT_FALSE(m->isVisible) << "a spent pickup stays hidden";

        // The high coin: the running ninja's top (y - 50 = 427) stays below its box (360..400).
        ASSERT_TRUE(p.hasta([] { return busca<OBJ_moneda>(1800) != nullptr; }));
        OBJ_moneda* alta = busca<OBJ_moneda>(1800);
        if (salta) {
            ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= 1620; }));
            p.pulsa("up");
        }
        ASSERT_TRUE(p.hasta([&] { return p.pj()->x > 1900; }));
        EXPECT_EQ(alta->estado, !salta);
        EXPECT_EQ(sesion().MARCADORES->extras, salta ? 2 : 1);

        const auto& t = p.traza();
        ASSERT_GT(t.size(), f);
        EXPECT_TRUE(suena(t[f], "snd_moneda"));
        EXPECT_TRUE(suena(t[f], "snd_puntos"));
        // 100 more than the ninja's own points of a running frame.
        EXPECT_EQ((puntos(t[f]) - puntos(t[f - 1])) - (puntos(t[f - 1]) - puntos(t[f - 2])), 100);
    }
}

TEST(Recogibles, SushiScoresAndShowsItsTextEachTimeButTheCountStopsAtThree) {
    Partida p("pickups");
    ASSERT_TRUE(p.juega(0));
    ASSERT_EQ(sesion().MARCADORES->sushi, 0);
    std::set<std::string> textos;
    for (int k = 0; k < 5; ++k)
        textos.insert(sesion().TEXTOS->get("sushi" + std::to_string(k)));
    std::vector<size_t> cogidos;
    for (const double sx : {2200.0, 2400.0, 2600.0, 2800.0}) {
        ASSERT_TRUE(p.hasta([&] { return busca<OBJ_sushi>(sx) != nullptr; }));
        OBJ_sushi* s = busca<OBJ_sushi>(sx);
        ASSERT_TRUE(p.hasta([&] { return !s->estado; }, 200)) << sx;
        cogidos.push_back(static_cast<size_t>(p.frame() - 1));
        EXPECT_FALSE(s->isVisible);
        EXPECT_EQ(sesion().MARCADORES->sushi, std::min<int>(static_cast<int>(cogidos.size()), 3));
        EXPECT_NE(mensaje("500"), nullptr);
        if (cogidos.size() == 1) {
            EXPECT_NEAR(flashMaximo(p, 6), 0.5, 1e-9);
        }
    }
    const auto& t = p.traza();
    for (const size_t f : cogidos) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(suena(t[f], "snd_sushi"));
        EXPECT_EQ((puntos(t[f]) - puntos(t[f - 1])) - (puntos(t[f - 1]) - puntos(t[f - 2])), 500);
        // The blue text in the middle, one of the five, and the points.
        ASSERT_EQ(t[f]["msg"].size(), 2u);
        EXPECT_TRUE(textos.count(t[f]["msg"][0].get<std::string>())) << t[f]["msg"];
        EXPECT_EQ(t[f]["msg"][1], "500");
    }
}

TEST(Recogibles, TheRelicWaitsForPlayIsKeptThroughADeathAndIsNotPlacedAgain) {
    Partida p("pickups", [](GameOptions& o) { o.relic = -3; });
    ASSERT_TRUE(p.hastaConstruido());
    OBJ_trofeo* r = busca<OBJ_trofeo>(240);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->trofeo, 3);
    EXPECT_EQ(r->spr->frame(), 4) << "frame relic + 1 of the sheet";
    EXPECT_EQ(r->spr->numFrames(), 7);

    // The ninja stands on it through the countdown: it shows and wobbles, but waits for play.
    ASSERT_TRUE(p.hasta([&] {
        EXPECT_EQ(sesion().MARCADORES->trofeo, 0);
        return sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando;
    }));
    EXPECT_TRUE(r->estado);
    EXPECT_TRUE(r->isVisible);
    EXPECT_NEAR(r->rotation, std::cos(sesion().ANG * 5 * std::numbers::pi / 180) * 5, 1e-9);
    ASSERT_TRUE(p.hasta([&] { return !r->estado; }, 2));
    const auto f = static_cast<size_t>(p.frame() - 1);
    EXPECT_EQ(sesion().MARCADORES->trofeo, 3);
    EXPECT_FALSE(r->isVisible);
    EXPECT_NEAR(flashMaximo(p, 6), 0.5, 1e-9);

    // Spikes at 3400: the restarted level has no relic; the coins are back, armed.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    EXPECT_EQ(sesion().MARCADORES->trofeo, 3);
    EXPECT_EQ(sesion().MARCADORES->extras, 0);
    ASSERT_TRUE(p.hasta([] { return busca<OBJ_moneda>(1500) != nullptr; }));
    EXPECT_TRUE(busca<OBJ_moneda>(1500)->estado);
    EXPECT_EQ(cuenta<OBJ_trofeo>(*sesion().NIVEL->estado().scroll[3]), 0);

    const std::string reliquia = sesion().TEXTOS->reliquia;
    const auto& t = p.traza();
    EXPECT_TRUE(suena(t[f], "snd_tesoro"));
    EXPECT_FALSE(suena(t[f], "snd_puntos")) << "the relic gives no points";
    EXPECT_EQ(t[f]["msg"], Json::array({reliquia}));
    EXPECT_EQ(t[f]["m"]["trofeo"], 3);
}

TEST(Recogibles, ALevelWhoseRelicIsFoundOrAbsentNeverShowsIt) {
    for (const int codigo : {0, 3}) {
        SCOPED_TRACE(codigo);
        Partida p("pickups", [&](GameOptions& o) { o.relic = codigo; });
        ASSERT_TRUE(p.juega(10));
        EXPECT_EQ(cuenta<OBJ_trofeo>(*sesion().NIVEL->estado().scroll[3]), 0);
        EXPECT_EQ(sesion().MARCADORES->trofeo, 0);
    }
}

TEST(Recogibles, ASpentPickupLeavesWhenItIsMoreThan300UnitsPastTheLeftEdge) {
    Partida p("pickups");
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([] { return busca<OBJ_moneda>(1500) != nullptr; }));
    OBJ_moneda* m = busca<OBJ_moneda>(1500);
    ASSERT_TRUE(p.hasta([&] { return !m->estado; }, 200));
    // Layer offsets at the end of each frame; streaming looks at the previous frame's.
    std::vector<double> sx{sesion().NIVEL->estado().scroll[3]->x};
    ASSERT_TRUE(p.hasta([&] {
        sx.push_back(sesion().NIVEL->estado().scroll[3]->x);
        return busca<OBJ_moneda>(1500) == nullptr;
    }));
    ASSERT_GE(sx.size(), 3u);
    EXPECT_LT(sx[sx.size() - 2] + 1500, -780);
    EXPECT_GE(sx[sx.size() - 3] + 1500, -780);
}
