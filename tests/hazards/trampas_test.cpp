// Traps, harmless creatures and the scenery that keeps its place on the screen, through the
// real runner and ninja on the flat level (ground at 527, the running ninja at y 477).
#include "support/peligros.hpp"

#include "hazards/enemigo.hpp"
#include "hud/mensaje.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// Shared by all the tests here and never reset, so two levels built from the same base still get
// different names.
int numero = 0;
// The number goes up before it is used, so a first call with "trampa" gives "trampa1". The table
// test calls this once per row and uses a new name for each of its 27 levels.
std::string unico(const std::string& base) {
    return base + std::to_string(++numero);
}

} // namespace

// Each trap met by each move: run in, jump clear, slide, charge.
TEST(Trampas, EachTrapAgainstEachMove) {
    // The values index movs[] in the loop below, so the two lists must keep the same order.
    enum Mov { Corre, Salta, Rasa, Embiste };
    struct Caso {
        const char* nombre;
        // Height at which the trap is placed. The points are expected at this plus popupDy.
        double y;
        Mov mov;
        double desde;       // the key goes down when the ninja's x reaches this (trap at 1500)
        bool muere;         // the ninja is killed
        int puntos;         // 0: none
        double popupDy;     // popup y - trap y
        int frame;          // frame shown afterwards (0: not a still sheet)
        bool gastado;       // spent afterwards
        const char* sonido; // played in the outcome frame ("" none)
        const char* causa;
    };
    // A row that kills has a causa and no points; a row that survives has an empty causa. Being
    // spent is a separate matter: fuego and llamarada kill a running ninja and stay armed, while a
    // cleared sueloPinchos is spent and pays 400. Jumping or charging past sueloRompe or llamarada
    // leaves them armed and pays nothing.
    const Caso casos[] = {
        {"sueloPinchos", 497, Corre, 0, true, 0, 0, 2, true, "snd_impactoTrampa", "trampagolpe"},
        {"sueloPinchos", 497, Salta, 1380, false, 400, 40, 2, true, "snd_espada1", ""},
        {"sueloPinchos", 497, Rasa, 1350, true, 0, 0, 2, true, "snd_impactoTrampa", "trampagolpe"},
        {"sueloPinchos", 497, Embiste, 1380, false, 400, 40, 2, true, "snd_espada1", ""},
        {"pinchoBambuPiedra", 480, Corre, 0, true, 0, 0, 2, true, "snd_impactoTrampa", "trampagolpe"},
        {"pinchoBambuPiedra", 480, Salta, 1340, false, 400, 40, 2, true, "snd_espada1", ""},
        {"pinchoBambuPiedra", 480, Embiste, 1370, false, 400, 40, 2, true, "snd_espada1", ""},
        {"agujeroLanza", 509, Corre, 0, true, 0, 0, 2, true, "snd_impactoTrampa", "agujeroLanza"},
        {"agujeroLanza", 509, Salta, 1380, false, 400, 40, 2, true, "snd_espada1", ""},
        {"agujeroLanza", 509, Rasa, 1350, false, 400, 40, 2, true, "snd_espada1", ""},
        {"agujeroLanza", 509, Embiste, 1380, false, 400, 40, 2, true, "snd_espada1", ""},
        {"trampaGolpe", 465, Corre, 0, true, 0, 0, 2, true, "snd_impactoGeneral", "trampagolpe"},
        {"trampaGolpe", 465, Salta, 1380, false, 400, 40, 2, true, "snd_espada2", ""},
        {"trampaGolpe", 465, Rasa, 1420, false, 400, 0, 2, true, "snd_impactoTrampa", ""},
        {"trampaGolpe", 465, Embiste, 1420, false, 400, 40, 2, true, "snd_espada2", ""},
        {"humoToxico", 457, Corre, 0, true, 0, 0, 0, true, "snd_impactoGeneral", "humotoxico"},
        {"humoToxico", 457, Salta, 1380, false, 400, 40, 0, true, "snd_espada2", ""},
        {"humoToxico", 457, Embiste, 1430, false, 400, 40, 0, true, "snd_espada2", ""},
        {"fuego", 455, Corre, 0, true, 0, 0, 0, false, "", "fuego"},
        {"fuego", 455, Salta, 1370, false, 100, 40, 0, true, "", ""},
        {"fuego", 455, Embiste, 1380, false, 100, 40, 0, true, "", ""},
        {"sueloRompe", 497, Corre, 0, true, 0, 0, 2, true, "snd_impactoTrampa", "suelo"},
        {"sueloRompe", 497, Salta, 1330, false, 0, 0, 1, false, "", ""},
        {"sueloRompe", 497, Embiste, 1330, false, 0, 0, 1, false, "", ""},
        {"llamarada", 487, Corre, 0, true, 0, 0, 0, false, "snd_impact2", "llamarada"},
        {"llamarada", 487, Salta, 1380, false, 0, 0, 0, false, "", ""},
        {"llamarada", 487, Embiste, 1380, false, 0, 0, 0, false, "", ""},
    };
    for (const Caso& c : casos) {
        const char* movs[] = {"runs in", "jumps", "slides", "charges"};
        SCOPED_TRACE(testing::Message() << c.nombre << " " << movs[c.mov]);
        // Declared before the game so that it outlives it; the cause of death is looked up here
        // after the run.
        Registro log;
        Partida p(nivelCon(unico("trampa"), {{c.nombre, 1500, c.y}}));
        ASSERT_TRUE(p.juega(0));
        sesion().MARCADORES->sushi = 1;
        // The trap is not assumed to exist at the start of play. Waiting for it keeps the pointer
        // taken next from being null.
        ASSERT_TRUE(p.hasta([] { return busca(1500) != nullptr; }));
        Enemigo* e = busca(1500);
        // Null for a plain run, which skips both the press and the release.
        const char* tecla = c.mov == Salta ? "up" : c.mov == Rasa ? "down" : c.mov == Embiste ? "c" : nullptr;
        if (tecla) {
            ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= c.desde; }));
            // The key stays down until the encounter is over, so a slide or a charge is held right
            // across the trap.
            p.tecla(tecla, true);
        }
        // Until the outcome, or until the ninja is well past it.
        std::optional<size_t> f;
        std::optional<double> popupY; // where the points first showed
        // The result is not asserted: if 200 frames pass without an end, the checks below judge
        // whatever state was reached.
        p.hasta(
            [&] {
                // Keeps the first outcome only. The trace index is one less than the frame count,
                // so an outcome seen when frame() is 120 is read from entry 119. The second
                // condition catches fuego and llamarada, which kill without being spent. If
                // neither happens, f stays empty, as when llamarada is jumped.
                if (!f && (!e->estado || sesion().ESTADO_JUEGO == EstadoJuego::espera))
                    f = static_cast<size_t>(p.frame() - 1);
                const MensajeFlotante* m = c.puntos ? mensaje(std::to_string(c.puntos)) : nullptr;
                // Position is taken at the first sighting only, so later movement of the points or
                // the camera does not matter.
                if (m && !popupY) {
                    popupY = m->texto->y;
                    EXPECT_DOUBLE_EQ(m->texto->x, e->xPantalla());
                }
                // A spent trap does not end the run; only a death or the ninja passing x 1760
                // does. That leaves time for the points to show and for a late death to be
                // noticed.
                return sesion().ESTADO_JUEGO == EstadoJuego::espera || p.pj()->x > 1500 + 260;
            },
            200);
        if (tecla) p.tecla(tecla, false);

        EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, c.muere);
        if (*c.causa) {
            EXPECT_TRUE(log.contiene("pj muere: " + std::string(c.causa)));
        }
        EXPECT_EQ(!e->estado, c.gastado);
        EXPECT_TRUE(e->isVisible);
        // Rows with 0 skip this, so spr is not touched for hazards that have no still sheet.
        if (c.frame) {
            EXPECT_EQ(e->spr->frame(), c.frame);
        }
        EXPECT_EQ(popupY.has_value(), c.puntos != 0);
        if (popupY) {
            // Worked from the table: a jumped sueloPinchos gives 497 + 40 = 537, while sliding
            // under trampaGolpe gives 465 + 0 = 465.
            EXPECT_DOUBLE_EQ(*popupY, c.y + c.popupDy);
        }
        const auto& t = p.traza();
        if (*c.sonido) {
            // Must come before the optional is read: a row that expects a sound also needs an
            // outcome frame to look in.
            ASSERT_TRUE(f.has_value());
            EXPECT_TRUE(suena(t.at(*f), c.sonido)) << t.at(*f)["snd"];
        }
    }
}

TEST(Trampas, ASprungTrapIsArmedAgainAfterADeath) {
    Partida p(nivelCon(unico("rearme"), {{"sueloPinchos", 1500, 497}}));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 200));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    ASSERT_TRUE(p.hasta([] { return busca(1500) != nullptr; }));
    // Looked up only after the restart, so the checks concern the trap of the new attempt. Frame 1
    // is the armed picture; the table above expects 2 once it is sprung.
    Enemigo* e = busca(1500);
    EXPECT_TRUE(e->estado);
    EXPECT_EQ(e->spr->frame(), 1);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 200)) << "and kills again";
}
TEST(Inofensivos, IceBlocksJumpingForTenFramesAndTheWaterMonkeyPays) {
    Registro log;
    // The 1300 units between the two leave room for the slip, a full jump and the landing before
    // the monkey is reached.
    Partida p(nivelCon(unico("inofensivos"), {{"hielo", 1500, 506}, {"monoAgua", 2800, 497}}));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([] { return busca(1500) != nullptr; }));
    Enemigo* hielo = busca(1500);
    ASSERT_TRUE(p.hasta([&] { return !hielo->estado; }, 200));
    const auto fHielo = static_cast<size_t>(p.frame() - 1);
    EXPECT_EQ(p.pj()->resbalando(), 10);
    EXPECT_TRUE(hielo->isVisible);
    // A press while it slips starts no jump; once the ten frames are over one does.
    p.frames(2);
    // Pressed two frames into the slip and checked three later, about halfway through the ten, so
    // a jump held back only at the start would show.
    p.pulsa("up");
    p.frames(3);
    EXPECT_FALSE(p.pj()->saltando());
    EXPECT_GT(p.pj()->resbalando(), 0);
    ASSERT_TRUE(p.hasta([&] { return p.pj()->resbalando() == 0; }, 20));
    // The count is 10 on the contact frame itself and must reach 0 exactly ten frames later. The
    // cast avoids mixing signed and unsigned values.
    EXPECT_EQ(p.frame() - 1 - static_cast<int64_t>(fHielo), 10);
    p.pulsa("up");
    p.frames(2);
    EXPECT_TRUE(p.pj()->saltando());
    // The ninja has to be down again, or the jump could carry it over what comes next.
    ASSERT_TRUE(p.hasta([&] { return p.pj()->ensuelo(); }, 100));

    ASSERT_TRUE(p.hasta([] { return busca(2800) != nullptr; }));
    Enemigo* mono = busca(2800);
    ASSERT_TRUE(mono->estado);
    ASSERT_TRUE(p.hasta([&] { return !mono->estado; }, 200));
    const auto fMono = static_cast<size_t>(p.frame() - 1);
    EXPECT_EQ(mono->spr->frame(), 2);
    const MensajeFlotante* popup = mensaje("400");
    ASSERT_NE(popup, nullptr);
    EXPECT_DOUBLE_EQ(popup->texto->x, mono->xPantalla());
    // Extra frames so that a death following the contact would still be caught.
    p.frames(10);
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelJugando);
    EXPECT_FALSE(log.contiene("pj muere"));

    const auto& t = p.traza();
    EXPECT_TRUE(suena(t.at(fHielo), "snd_resbalaHielo"));
    EXPECT_TRUE(suena(t.at(fMono), "snd_impactoCuerpo"));
    EXPECT_TRUE(suena(t.at(fMono), "snd_puntos"));
}

TEST(Inofensivos, TheHenFliesOffWhenTheNinjaComesNear) {
    Partida p(nivelCon(unico("gallina"), {{"gallina", 1800, 487}}));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([] { return busca(1800) != nullptr; }));
    Enemigo* g = busca(1800);
    EXPECT_TRUE(g->isVisible) << "visible from creation";
    // Either facing is accepted, and either of two starting sequences, so later checks use
    // absolute values.
    EXPECT_TRUE(g->xScale == 1 || g->xScale == -1);
    EXPECT_TRUE(g->ani->getSequence() == "andar" || g->ani->getSequence() == "comer");
    ASSERT_TRUE(p.hasta([&] { return !g->estado; }, 200));
    const auto f = static_cast<size_t>(p.frame() - 1);
    EXPECT_LT(std::abs(p.pj()->x - g->x), 200);
    // The lower bound shows that the hen reacts as soon as the gap drops below 200, not some
    // frames later.
    EXPECT_GE(std::abs(p.pj()->x - g->x), 180);
    EXPECT_EQ(g->ani->getSequence(), "volar");
    const double x0 = g->x, y0 = g->y, s0 = std::abs(g->xScale);
    p.frames(2);
    // Up at 20 slowing by 1, away at 20 across, growing by 1 % a frame.
    EXPECT_DOUBLE_EQ(g->y, y0 - 20 - 19);
    EXPECT_DOUBLE_EQ(std::abs(g->x - x0), 40);
    // Two frames of growth multiply: 1.01 × 1.01 = 1.0201 times the starting size.
    EXPECT_NEAR(std::abs(g->xScale), s0 * 1.01 * 1.01, 1e-12);
    const auto& t = p.traza();
    EXPECT_TRUE(suena(t.at(f), "snd_gallina") || suena(t.at(f), "snd_gallina2")) << t.at(f)["snd"];
}

TEST(Escenario, SceneryKeepsItsPlaceOnTheScreen) {
    Partida p(nivelCon(unico("escenario"), {{"catarata", 500, 300},
                                            {"maestro", 560, 465},
                                            {"molino", 620, 200},
                                            {"paredSuelo", 680, 400},
                                            {"rodillo", 740, 500},
                                            {"sueloN00", 800, 560},
                                            {"fxVaporN05", 860, 467}}));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelIniciando));
    ASSERT_TRUE(p.hasta([] { return busca(860) != nullptr; }));
    std::vector<Enemigo*> fijos;
    // The steam at 860 is left out because it is checked on its own. The order matters: 0 is the
    // water, 1 maestro, 2 the mill and 4 rodillo in the lines below.
    for (const double x : {500, 560, 620, 680, 740, 800}) {
        fijos.push_back(busca(x));
        ASSERT_NE(fijos.back(), nullptr) << x;
        EXPECT_TRUE(fijos.back()->isVisible);
        EXPECT_FALSE(fijos.back()->choca());
    }
    Enemigo* maestro = fijos[1];
    Enemigo* rodillo = fijos[4];
    p.frames(2);
    EXPECT_FALSE(maestro->ani->playing) << "still during the countdown";
    EXPECT_FALSE(rodillo->ani->playing);

    // The steam cloud breathes: scales and opacity on one angle turning 1° a frame.
    Enemigo* vapor = busca(860);
    EXPECT_TRUE(vapor->isVisible);
    // Recovers the angle from the scales: yScale is 2 + sin a and xScale is 2 + 0.5 cos a. Undoing
    // the offsets and the 0.5 gives a point on the unit circle, which the hypot check confirms.
    // Opacity follows the same sine, from 0.5 to 1.
    const auto fase = [&] { return std::atan2(vapor->yScale - 2, (vapor->xScale - 2) / 0.5); };
    const double a0 = fase();
    EXPECT_NEAR(std::hypot(vapor->yScale - 2, (vapor->xScale - 2) / 0.5), 1, 1e-9);
    EXPECT_NEAR(vapor->alpha, 0.75 + (vapor->yScale - 2) * 0.25, 1e-9);
    p.frames(1);
    // The remainder handles the wrap of atan2: a step from 180° to -179° differs by -359°, which
    // becomes 1°.
    EXPECT_NEAR(std::remainder(fase() - a0, 2 * std::numbers::pi), std::numbers::pi / 180, 1e-9);

    ASSERT_TRUE(p.juega(40));
    EXPECT_TRUE(maestro->ani->playing);
    EXPECT_TRUE(rodillo->ani->playing);
    std::vector<double> pantalla;
    for (Enemigo* e : fijos)
        pantalla.push_back(e->x + sesion().NIVEL->estado().scroll[3]->x);
    const double r0 = fijos[2]->rotation;
    Enemigo* agua = fijos[0];
    const double camara0 = sesion().NIVEL->estado().scroll[3]->x;
    int vueltas = 0; // the water back at its place
    double maxY = agua->y;
    // In each frame the water either drops by exactly 20 or is back at exactly 300; no other move
    // passes. Its width meanwhile swings between 0.625 and 0.875.
    for (int i = 0; i < 60; ++i) {
        const double antes = agua->y;
        p.frames(1);
        if (agua->y < antes) {
            ++vueltas;
            EXPECT_EQ(agua->y, 300);
        } else {
            EXPECT_EQ(agua->y, antes + 20);
        }
        maxY = std::max(maxY, agua->y);
        EXPECT_NEAR(agua->xScale, 0.75 + std::cos(sesion().ANG * 2.5 * std::numbers::pi / 180) * 0.125,
                    1e-12);
    }
    for (size_t k = 0; k < fijos.size(); ++k)
        EXPECT_NEAR(fijos[k]->x + sesion().NIVEL->estado().scroll[3]->x, pantalla[k], 1e-6) << fijos[k]->inix;
    // Without this, a camera standing still would let the position check pass for scenery that
    // never follows it.
    EXPECT_LT(sesion().NIVEL->estado().scroll[3]->x, camara0 - 600) << "the camera did move";
    // 120° over the 60 frames, so the mill turns back 2° a frame.
    EXPECT_DOUBLE_EQ(fijos[2]->rotation, r0 - 120);
    // The water falls by 20 a frame and starts again from its place.
    EXPECT_GE(vueltas, 1);
    // Shows that the fall lasts more than one step before it starts again.
    EXPECT_GT(maxY, 300 + 20);
}

// Through the finish run-out the camera slows to a stop; the scenery follows it frame by
// frame, so it ends where it stood on the screen.
TEST(Escenario, SceneryStaysPutThroughTheFinishRunOut) {
    Partida p(nivelCon(unico("escenario-fin"), {{"molino", 620, 200}, {"rodillo", 740, 500}}));
    ASSERT_TRUE(p.juega(0));
    // No wait is needed here: both pieces stand near the start and must already exist when play
    // begins.
    std::vector<Enemigo*> fijos = {busca(620), busca(740)};
    ASSERT_NE(fijos[0], nullptr);
    ASSERT_NE(fijos[1], nullptr);
    std::vector<double> pantalla;
    for (Enemigo* e : fijos)
        pantalla.push_back(e->x + sesion().NIVEL->estado().scroll[3]->x);
    // The screen positions were taken before this long run, so the loop below compares against the
    // start of play, not the start of the run-out.
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::llegaFinal));
    const double camara = sesion().NIVEL->estado().scroll[3]->x;
    // The state is tested before the frame is played, so the frame that leaves the run-out is
    // checked too. The assert stops at the first frame that drifts and names it.
    while (sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal) {
        p.frames(1);
        for (size_t k = 0; k < fijos.size(); ++k)
            ASSERT_NEAR(fijos[k]->x + sesion().NIVEL->estado().scroll[3]->x, pantalla[k], 1e-6)
                << "frame " << p.frame();
    }
    EXPECT_LT(sesion().NIVEL->estado().scroll[3]->x, camara - 100) << "the camera did run on";
}
