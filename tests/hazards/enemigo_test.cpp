// The hazard contract, through the real runner and ninja: a test-only kind ("prueba") that
// kills on contact, is struck down by the sword or a charge, and pays for being jumped over.
#include "support/peligros.hpp"

#include "hazards/enemigo.hpp"
#include "hazards/fx_muerte_enemigo.hpp"
#include "hud/mensaje.hpp"
#include "level/level_data.hpp"

#include <algorithm>
#include <cmath>
#include <set>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// An 80 × 120 box (scaled by the placement) worth 400: sword or charge strike it down with
// the death puff and knock it away; any other contact kills the ninja and spends it; jumping
// clear pays at y + 40.
class ENE_prueba : public Enemigo {
  public:
    static ENE_prueba* create(const Placement& p, const Ficha& f, const Contexto& ctx) {
        return inserta<ENE_prueba>(ctx, p, f, ctx);
    }
    // Its box is its own: the record's (80 × 120) scaled by the placement the other way round.
    ENE_prueba(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
        add<engine::Rect>(80, 120, engine::Color{200, 40, 40, 255});
        W = f.caja.W * xScale;
        H = f.caja.H * yScale;
    }

  protected:
    void alPasar() override {
        puntua(score, y + 40);
        estado = false;
    }
    void alChocar() override {
        if (golpea()) {
            suena("snd_impactoCuerpo");
            derriba(30, -10, true);
        } else {
            mata("prueba");
            estado = false;
        }
    }
};

// Its record: 40 × 60, worth 400, its pass award, knocked away turning 5° a frame.
Json registroDePrueba() {
    Json r = FichasDePrueba::registro("ENE_ninjaespada");
    r["clase"] = "ENE_prueba";
    r["caja"]["W"] = 40;
    r["caja"]["H"] = 60;
    r["score"] = 400;
    r["paso"] = {{"premia", true}, {"y", 40}};
    r["visible"] = false;
    return r;
}

// Its twin with no class: the same outcomes from the record alone (a picture for the
// rectangle, the strike's sound and cause, the knock-away with the puff, spent on a kill).
Json registroDeFicha() {
    Json r = registroDePrueba();
    r["clase"] = "";
    r["dibujo"] = {{"imagen", "enemigoBase"}, {"frames", 0}, {"secuencia", ""}, {"w", 80}, {"h", 120}};
    r["sonidos"] = {{"pasa", Json::array()}, {"mata", Json::array()}, {"derriba", {"snd_impactoCuerpo"}}};
    r["causa"] = "prueba";
    r["derriba"] = {{"vx", 30}, {"vy", -10}, {"efecto", true}, {"secuencia", "muere"}};
    return r;
}

class Contrato : public ::testing::Test {
  protected:
    void SetUp() override {
        fichas_ = std::make_unique<FichasDePrueba>(
            Json{{"ENE_prueba", registroDePrueba()}, {"ENE_pruebaFicha", registroDeFicha()}});
        Tipos::get().reemplaza("ENE_prueba", [](const Placement& p, const Ficha& f, const Contexto& ctx) {
            return ENE_prueba::create(p, f, ctx);
        });
    }
    void TearDown() override {
        Tipos::get().reemplaza("ENE_prueba", {});
        fichas_.reset();
    }
    std::unique_ptr<FichasDePrueba> fichas_;
};

// The flat fixture with hazards "prueba" (or another kind) at these x on the ground (y 477,
// the ninja's).
std::string nivelConPruebas(const std::string& nombre, const std::vector<double>& xs,
                            const std::string& tipo = "prueba") {
    std::vector<std::tuple<std::string, double, double>> es;
    for (const double x : xs)
        es.emplace_back(tipo, x, 477);
    return nivelCon(nombre, es);
}

bool enObjetos(const ObjetoCapa* o) {
    return std::find(sesion().NIVEL->estado().objetos.begin(), sesion().NIVEL->estado().objetos.end(), o) !=
           sesion().NIVEL->estado().objetos.end();
}

// A hazard made on the spot in layer 3 (as a thrower would), next to the ninja.
ENE_prueba* creaJunto(double dx, double escala = 1) {
    Placement pl;
    pl.tipo = "ENE";
    pl.nombre = "prueba";
    pl.x = sesion().NIVEL->estado().pj->x + dx;
    pl.y = sesion().NIVEL->estado().pj->y;
    pl.tamx = pl.tamy = escala;
    pl.z = -500;
    return ENE_prueba::create(pl, *fichas().busca("ENE_prueba"), sesion().NIVEL->contexto());
}

} // namespace

TEST_F(Contrato, OutcomesOfAnEncounter) {
    struct Caso {
        const char* nombre;
        const char* tecla; // pressed once the ninja's x reaches `desde` (none: just run)
        double desde;
        bool muere, derribado, flash;
    };
    const Caso casos[] = {
        {"runs in", nullptr, 0, true, false, false},
        {"jumps clear", "up", 1340, false, false, false},
        {"strikes", "x", 1400, false, true, false},
        {"charges", "c", 1380, false, true, true},
    };
    int n = 0;
    // The test class, and its twin that has only its record.
    for (const char* tipo : {"prueba", "pruebaFicha"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tipo) + ": " + c.nombre);
            Registro log;
            Partida p(nivelConPruebas("resultado" + std::to_string(++n), {1500}, tipo));
            ASSERT_TRUE(p.juega(0));
            sesion().MARCADORES->sushi = 1;
            ASSERT_TRUE(p.hasta([] { return busca<Enemigo>(1500) != nullptr; }));
            Enemigo* e = busca<Enemigo>(1500);
            if (c.tecla) {
                ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= c.desde; }));
                p.tecla(c.tecla, true); // held until the outcome
            }
            ASSERT_TRUE(p.hasta([&] { return !e->estado; }, 120));
            if (c.tecla) p.tecla(c.tecla, false);
            const auto f = static_cast<size_t>(p.frame() - 1);

            EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, c.muere);
            EXPECT_EQ(log.contiene("pj muere: prueba"), c.muere);
            const MensajeFlotante* popup = mensaje("400");
            EXPECT_EQ(popup != nullptr, !c.muere);
            if (popup) {
                // Where the hazard stands on the screen; a pass award 40 lower.
                EXPECT_DOUBLE_EQ(popup->texto->x, e->xPantalla());
                EXPECT_DOUBLE_EQ(popup->texto->y, c.derribado ? 477 : 517);
            }
            const auto puffs = todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]);
            ASSERT_EQ(puffs.size(), c.derribado ? 1u : 0u);
            if (!c.derribado) continue;
            EXPECT_EQ(puffs[0]->x, e->x);
            EXPECT_EQ(puffs[0]->y, e->y);
            EXPECT_EQ(puffs[0]->z, e->z);

            // Knocked away: 30 across, up at 10 slowing by 1, turning 5° and fading 0.05 a frame,
            // blinking. Struck during a charge, the screen flashes too.
            const double x0 = e->x, y0 = e->y, r0 = e->rotation;
            std::vector<bool> visible;
            double flash = 0;
            for (int i = 0; i < 4; ++i) {
                p.frames(1);
                visible.push_back(e->isVisible);
                flash = std::max(flash, sesion().NIVEL->estado().flash->alpha);
            }
            EXPECT_DOUBLE_EQ(e->x, x0 + 120);
            EXPECT_DOUBLE_EQ(e->y, y0 - 10 - 9 - 8 - 7);
            EXPECT_DOUBLE_EQ(e->rotation, r0 + 20);
            EXPECT_NEAR(e->alpha, 0.8, 1e-9);
            EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true}));
            EXPECT_NEAR(flash, c.flash ? 0.75 : 0, 1e-9);
            EXPECT_TRUE(suena(p.traza().at(f), "snd_impactoCuerpo"));
        }
}

TEST_F(Contrato, HiddenUntilItsFirstArmedUpdateAndStillWhilePaused) {
    Partida p(nivelConPruebas("oculto", {1400}));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([] { return busca<ENE_prueba>(1400) != nullptr; })); // streamed in this frame
    ENE_prueba* e = busca<ENE_prueba>(1400);
    EXPECT_FALSE(e->isVisible);
    ENE_prueba* gastado = creaJunto(600);
    gastado->estado = false;
    gastado->vx = 30;
    const double x0 = gastado->x;
    sesion().PAUSA = true;
    p.frames(3);
    EXPECT_FALSE(e->isVisible);
    EXPECT_EQ(gastado->x, x0);
    sesion().PAUSA = false;
    p.frames(1);
    EXPECT_TRUE(e->isVisible);
    EXPECT_EQ(gastado->x, x0 + 30);
}

TEST_F(Contrato, PassAndContactRunInTheSameFrameAndASpentHazardNeverKills) {
    struct Caso {
        const char* nombre;
        double dx, escala; // where it is made, from the ninja, and its scale
        bool gastado;      // spent before its first update
        bool paga, muere;
    };
    const Caso casos[] = {
        {"behind, narrow", -100, 1, false, true, false},
        {"behind, box reaching the ninja", -50, 2, false, true, true},
        {"spent, right in the way", 150, 1, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida p("flat");
        ASSERT_TRUE(p.juega(0));
        ENE_prueba* e = creaJunto(c.dx, c.escala);
        if (c.gastado) {
            e->estado = false;
            e->movimiento = Enemigo::Movimiento::Ninguno;
        }
        p.frames(1);
        EXPECT_EQ(e->pasado, c.paga);
        EXPECT_EQ(mensaje("400") != nullptr, c.paga);
        EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, c.muere) << "in the same frame";
        p.frames(20);
        EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, c.muere);
    }
}

TEST_F(Contrato, SpentMotionsToppleAndSwing) {
    Partida p("flat");
    ASSERT_TRUE(p.juega(0));
    // Topple: hops up and settles 3 below its height, turning 1° a frame while it slows.
    ENE_prueba* v = creaJunto(600);
    v->estado = false;
    v->movimiento = Enemigo::Movimiento::Vuelca;
    v->vx = 3;
    v->vy = -2;
    v->giro = 1;
    // Swing around its place: a quarter turn in 9 frames at 10° a frame.
    ENE_prueba* b = creaJunto(700);
    b->estado = false;
    b->movimiento = Enemigo::Movimiento::Balancea;
    b->pasoAngulo = 10;
    b->amplitud = 240;
    p.frames(9);
    EXPECT_DOUBLE_EQ(v->x, v->inix + 6);
    EXPECT_DOUBLE_EQ(v->y, v->iniy + 3);
    EXPECT_DOUBLE_EQ(v->rotation, 3);
    EXPECT_EQ(v->vx, 0);
    EXPECT_FALSE(v->isVisible) << "no blinking";
    EXPECT_NEAR(b->x, b->inix + 240, 1e-9);
    EXPECT_NEAR(b->rotation, -24, 1e-9);
    p.frames(9);
    EXPECT_NEAR(b->x, b->inix, 1e-9);
    EXPECT_NEAR(b->rotation, 0, 1e-9);
}

TEST_F(Contrato, AfterADeathEveryHazardIsBackAndArmed) {
    Partida p(nivelConPruebas("vuelven", {1300, 2000}));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= 1200; }));
    p.pulsa("x");
    ASSERT_TRUE(p.hasta([] { return busca<ENE_prueba>(1300) && !busca<ENE_prueba>(1300)->estado; }, 20));
    ASSERT_EQ(todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]).size(), 1u);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera)) << "the one at 2000 kills";
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    EXPECT_TRUE(todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]).empty());
    ASSERT_TRUE(p.hasta([] { return busca<ENE_prueba>(1300) != nullptr; }));
    const ENE_prueba* e = busca<ENE_prueba>(1300);
    EXPECT_TRUE(e->estado);
    EXPECT_EQ(e->x, 1300);
    EXPECT_EQ(e->rotation, 0);
    EXPECT_EQ(e->alpha, 1);
    EXPECT_EQ(e->score, 400);
}

TEST(MuerteEnemigo, PlaysOnceFliesOnAndFadesThenGoesWithTheLevelsObjects) {
    Partida p("flat");
    ASSERT_TRUE(p.juega(0));
    FX_muerteEnemigo* fx = FX_muerteEnemigo::create(1000, 400, -7, sesion().NIVEL->contexto());
    EXPECT_TRUE(enObjetos(fx));
    EXPECT_EQ(fx->z, -7);
    EXPECT_TRUE(fx->tipo.empty());
    EXPECT_EQ(fx->xScale, 2);
    EXPECT_EQ(fx->alpha, 0.75);
    EXPECT_GE(fx->rotation, 1);
    EXPECT_LE(fx->rotation, 360);
    EXPECT_EQ(fx->rotation, std::floor(fx->rotation));

    std::vector<int> cuadros;
    for (int i = 1; i <= 22; ++i) {
        p.frames(1);
        cuadros.push_back(fx->spr->frame());
        if (i == 18) {
            EXPECT_TRUE(fx->ani->playing);
        } else if (i == 19) {
            EXPECT_FALSE(fx->ani->playing) << "19 frames of \"ani\"";
        }
    }
    EXPECT_EQ(cuadros.front(), 1);
    EXPECT_TRUE(std::is_sorted(cuadros.begin(), cuadros.end()));
    EXPECT_EQ(std::set<int>(cuadros.begin(), cuadros.end()), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cuadros.back(), 5);
    // 500 ms: 500 units on, at 1.5 and transparent; it stays until the runner removes it.
    EXPECT_DOUBLE_EQ(fx->x, 1500);
    EXPECT_DOUBLE_EQ(fx->xScale, 1.5);
    EXPECT_DOUBLE_EQ(fx->yScale, 1.5);
    EXPECT_DOUBLE_EQ(fx->alpha, 0);

    sesion().NIVEL->reinicia(false);
    EXPECT_TRUE(fx->isRemoved());
    EXPECT_TRUE(fx->ani->eliminado());
    p.frames(1);
    EXPECT_TRUE(todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]).empty());
    EXPECT_FALSE(enObjetos(fx)) << "left the runner's list when freed";
}

// A kind's sprite spans only the first `frames` frames of its sheet: a sequence that names a
// frame beyond them shows another picture (a struck swordsman must show his fall, frame 8).
TEST(Fichas, EverySequenceOfAKindShowsFramesItsSpriteHas) {
    Juego juego(rutasDePrueba());
    for (const auto& [clave, f] : fichas().todas()) {
        const auto& d = f.dibujo;
        if (d.hoja.empty() || d.hoja[0] == '$' || d.frames == 0) continue;
        const CartaRodaje carta = getCartaRodaje(d.hoja);
        EXPECT_LE(carta.maxFrame(), d.frames) << clave << " (sheet " << d.hoja << ")";
    }
}
