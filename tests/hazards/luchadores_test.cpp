// The armed fighters and their thrown star, through the real runner and ninja on the flat
// level (ground at y 477): what kills, what strikes them down, for how much, with which
// sound, sequence and puff.
#include "support/peligros.hpp"

#include "hazards/ene_mapache.hpp"
#include "hazards/ene_suriken.hpp"
#include "hazards/fx_muerte_enemigo.hpp"
#include "hud/mensaje.hpp"

#include <algorithm>
#include <cmath>
#include <set>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// The hazard placed in layer 3 that started at x (not one it threw: those carry no kind tag).
Enemigo* busca(double inix) {
    if (!sesion().NIVEL || !sesion().NIVEL->estado().scroll[3]) return nullptr;
    for (Enemigo* e : todos<Enemigo>(*sesion().NIVEL->estado().scroll[3]))
        if (e->inix == inix && !e->tipo.empty()) return e;
    return nullptr;
}

// The points popup of a hazard: the text at its screen place.
const MensajeFlotante* popup(const std::string& texto, double x, double y) {
    for (int i = 0; i < sesion().CAPA2->numChildren(); ++i)
        if (auto* m = dynamic_cast<MensajeFlotante*>(sesion().CAPA2->child(i));
            m && m->texto->text() == texto && m->texto->x == x && m->texto->y == y)
            return m;
    return nullptr;
}

const std::string& secuencia(Enemigo* e) {
    return e->ani->getSequence();
}

} // namespace

// Every fighter kills a ninja that runs into it and stays armed; the sword and a charge
// strike it down for 200 (a charge also flashes the screen), knocked away blinking.
TEST(Luchadores, RunInStrikeOrCharge) {
    struct Tipo {
        const char* nombre;
        double y;            // shooters stand high, so their star flies over the ninja
        double w;            // half-width of the box
        const char* causa;   // as logged by the ninja
        const char* golpe;   // the impact sound of a kill
        const char* derribo; // and of being struck down
        const char* quieto;  // sequence after killing the ninja
        bool efecto;         // the death puff
        double giro;         // degrees a frame while knocked away
    };
    const Tipo tipos[] = {
        {"ninjaespada", 477, 80, "ninjaespada", "snd_impactoCuerpo", "snd_impactoCuerpo", "ataca", true, 5},
        {"ninjaBlanco", 477, 80, "ninjaBlanco", "snd_impactoCuerpo", "snd_impactoCuerpo", "ataca", true, 5},
        {"mono", 477, 100, "mono", "snd_impactoCuerpo", "snd_impactoCuerpo", "ataca", true, 5},
        {"cerbatana", 380, 40, "ninjaSuriken corriendo", "snd_impact2", "snd_impactoCuerpo", "ataca", true,
         5},
        {"ninjasuriken", 380, 40, "ninjaSuriken", "snd_impact2", "snd_impactoCuerpo", "ataca", true, 5},
        {"serpienteBarbuda", 477, 20, "serpiente", "snd_impactoCuerpo", "snd_impactoCuerpo", "", true, -5},
        {"pandaMalo", 477, 60, "pandaMalo", "snd_impact2", "snd_impact2", "rabioso", false, 1},
    };
    enum Accion { Corre, Espada, Embiste };
    int n = 0;
    for (const Tipo& t : tipos) {
        for (const Accion a : {Corre, Espada, Embiste}) {
            SCOPED_TRACE(std::string(t.nombre) + (a == Corre    ? " runs in"
                                                  : a == Espada ? " sword"
                                                                : " charge"));
            const double x = 1800;
            Registro log;
            Partida p(nivelCon("luchador" + std::to_string(++n), t.nombre, x, t.y));
            ASSERT_TRUE(p.juega(0));
            sesion().MARCADORES->sushi = 1;
            ASSERT_TRUE(p.hasta([&] { return busca(x) != nullptr; }));
            Enemigo* e = busca(x);
            EXPECT_EQ(e->score, 200);
            if (a != Corre) {
                const double desde = x - t.w - (a == Espada ? 90 : 140);
                ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= desde; }));
                p.tecla(a == Espada ? "x" : "c", true);
            }
            ASSERT_TRUE(
                p.hasta([&] { return !e->estado || sesion().ESTADO_JUEGO == EstadoJuego::espera; }, 200));
            const auto f = static_cast<size_t>(p.frame() - 1);
            const auto puffs = todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]);
            if (a == Corre) {
                EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::espera);
                EXPECT_TRUE(log.contiene(std::string("pj muere: ") + t.causa));
                EXPECT_EQ(log.cuenta("pj muere: "), 1);
                EXPECT_TRUE(e->estado) << "stays armed";
                if (*t.quieto) {
                    EXPECT_EQ(secuencia(e), t.quieto);
                }
                EXPECT_TRUE(puffs.empty());
                EXPECT_TRUE(suena(p.traza().at(f), t.golpe));
                continue;
            }
            p.tecla(a == Espada ? "x" : "c", false);
            EXPECT_NE(sesion().ESTADO_JUEGO, EstadoJuego::espera);
            EXPECT_FALSE(log.contiene("pj muere: "));
            EXPECT_NE(popup("200", e->xPantalla(), t.y), nullptr);
            EXPECT_EQ(secuencia(e), "muere");
            ASSERT_EQ(puffs.size(), t.efecto ? 1u : 0u);
            if (t.efecto) {
                EXPECT_EQ(puffs[0]->x, x);
            }
            const double x0 = e->x, r0 = e->rotation;
            double flash = 0;
            bool parpadea = false;
            for (int i = 0; i < 4; ++i) {
                p.frames(1);
                parpadea = parpadea || !e->isVisible;
                flash = std::max(flash, sesion().NIVEL->estado().flash->alpha);
            }
            EXPECT_DOUBLE_EQ(e->x, x0 + 120);
            EXPECT_DOUBLE_EQ(e->rotation, r0 + 4 * t.giro);
            EXPECT_NEAR(e->alpha, 0.8, 1e-9);
            EXPECT_TRUE(parpadea);
            EXPECT_EQ(flash > 0.5, a == Embiste);
            EXPECT_TRUE(suena(p.traza().at(f), t.derribo));
        }
    }
}

// Swordsmen swing as the ninja comes level with them; the monkey never does; the snake
// strikes within 40 and rests again; the panda rages once the ninja is within half a screen.
TEST(Luchadores, ArmedPhasesFollowTheNinja) {
    struct Caso {
        const char* nombre;
        double dx;           // the ninja this far before it (y far below: never touching)
        const char* antes;   // sequence while the ninja is further
        const char* despues; // once it is within dx
    };
    const Caso casos[] = {
        {"ninjaespada", 20, "reposo", "ataca"},
        {"mono", 20, "reposo", "reposo"},
        {"serpienteBarbuda", 40, "reposo", "ataca"},
        {"pandaMalo", 480, "reposo", "rabioso"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const double x = 2000;
        Partida p(nivelCon("fase" + std::to_string(++n), c.nombre, x, 100));
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hasta([&] { return busca(x) && x - p.pj()->x < c.dx + 25; }));
        Enemigo* e = busca(x);
        EXPECT_EQ(secuencia(e), c.antes);
        ASSERT_TRUE(p.hasta([&] { return x - p.pj()->x < c.dx - 1; }));
        p.frames(1);
        EXPECT_EQ(secuencia(e), c.despues);
    }
    {
        SCOPED_TRACE("the snake rests again");
        Partida p(nivelCon("fase" + std::to_string(++n), "serpienteBarbuda", 2000, 100));
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hasta([&] { return busca(2000) && secuencia(busca(2000)) == "ataca"; }));
        ASSERT_TRUE(p.hasta([&] { return secuencia(busca(2000)) == "reposo"; }, 60));
        EXPECT_GT(p.pj()->x, 2040) << "the ninja is past: it does not strike again";
        p.frames(10);
        EXPECT_EQ(secuencia(busca(2000)), "reposo");
    }
}

// A shooter throws one star, 10 ("cerbatana") or 15 ("ninjasuriken") frames after it is
// made, with the first sword sound and its "ataca", then rests; the star is in the runner's
// hazards and flies at the ninja.
TEST(Luchadores, ShootersThrowOneStar) {
    for (const auto& [nombre, retraso] : {std::pair{"cerbatana", 10}, std::pair{"ninjasuriken", 15}}) {
        SCOPED_TRACE(nombre);
        const double x = 2600;
        Partida p(nivelCon(std::string("tira") + nombre, nombre, x, 380),
                  [](GameOptions& o) { o.immune = true; });
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hasta([&] { return busca(x) != nullptr; }));
        Enemigo* e = busca(x);
        const int64_t creado = p.frame() - 1;
        ASSERT_TRUE(
            p.hasta([] { return !todos<ENE_suriken>(*sesion().NIVEL->estado().scroll[3]).empty(); }, 40));
        const auto f = static_cast<size_t>(p.frame() - 1);
        EXPECT_EQ(p.frame() - 1 - creado, retraso);
        ENE_suriken* s = todos<ENE_suriken>(*sesion().NIVEL->estado().scroll[3]).front();
        EXPECT_EQ(s->x, x);
        EXPECT_EQ(s->y, 380);
        EXPECT_EQ(s->z, e->z);
        EXPECT_TRUE(s->tipo.empty());
        EXPECT_TRUE(s->isVisible);
        EXPECT_NE(
            std::find(sesion().NIVEL->estado().enemigos.begin(), sesion().NIVEL->estado().enemigos.end(), s),
            sesion().NIVEL->estado().enemigos.end());
        EXPECT_EQ(secuencia(e), "ataca");
        p.frames(3);
        EXPECT_EQ(s->x, x - 60);
        ASSERT_TRUE(p.hasta([&] { return secuencia(e) == "reposo"; }, 60));
        // No second star leaves the shooter.
        int otra = 0;
        for (int i = 0; i < 60; ++i) {
            p.frames(1);
            for (const ENE_suriken* o : todos<ENE_suriken>(*sesion().NIVEL->estado().scroll[3]))
                otra += o->x == x ? 1 : 0;
        }
        EXPECT_EQ(otra, 0) << "one shot";
        EXPECT_TRUE(suena(p.traza().at(f), "snd_espada1"));
    }
}

// The star kills a ninja that runs or strikes; sliding under it or charging through it is
// safe. After a kill it flies on, blinking.
TEST(Luchadores, TheStarIsPassedBySlidingOrCharging) {
    struct Caso {
        const char* nombre;
        const char* tecla;
        bool muere;
    };
    const Caso casos[] = {
        {"runs", nullptr, true}, {"sword", "x", true}, {"slides", "down", false}, {"charges", "c", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Registro log;
        Partida p("flat");
        ASSERT_TRUE(p.juega(0));
        sesion().MARCADORES->sushi = 1;
        ENE_suriken* s =
            ENE_suriken::create(p.pj()->x + 400, p.pj()->y - 20, -900, sesion().NIVEL->contexto());
        if (c.tecla) {
            p.frames(4);
            p.tecla(c.tecla, true);
        }
        const bool paso = p.hasta([&] { return !s->estado || s->x < p.pj()->x - 100; }, 40);
        ASSERT_TRUE(paso);
        const auto f = static_cast<size_t>(p.frame() - 1);
        EXPECT_EQ(!s->estado, c.muere);
        EXPECT_EQ(log.contiene("pj muere: suriken"), c.muere);
        if (c.muere) {
            const double x0 = s->x;
            const bool v0 = s->isVisible;
            p.frames(1);
            EXPECT_EQ(s->x, x0 - 20);
            EXPECT_NE(s->isVisible, v0);
            EXPECT_TRUE(suena(p.traza().at(f), "snd_impactoSuriken"));
        }
    }
}

// The raccoon's arm kills a ninja that runs in on the ground; sliding through its reach and
// then charging or striking the body knocks the raccoon up for 200, with the puff 120 ahead.
TEST(Luchadores, RaccoonArmAndBody) {
    struct Caso {
        const char* nombre;
        const char* primero; // held from 150 before the raccoon (nothing: just run)
        const char* luego;   // pressed once the ninja is past the raccoon's x
        const char* causa;   // empty: survives
    };
    const Caso casos[] = {
        {"runs in", nullptr, nullptr, "mapache"},
        {"charges through", "c", nullptr, ""},
        {"slides, then runs into the body", "down", nullptr, "ninjaespada"},
        {"slides, then strikes the body", "down", "x", ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const double x = 1800;
        Registro log;
        Partida p(nivelCon("mapache" + std::to_string(++n), "mapache", x, 477));
        ASSERT_TRUE(p.juega(0));
        sesion().MARCADORES->sushi = 1;
        ASSERT_TRUE(p.hasta([&] { return busca(x) != nullptr; }));
        auto* m = dynamic_cast<ENE_mapache*>(busca(x));
        ASSERT_NE(m, nullptr);
        EXPECT_DOUBLE_EQ(m->brazo->xScale, 0.01);
        if (c.primero) {
            ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= x - 150; }));
            p.tecla(c.primero, true);
        }
        double brazo = 0;
        if (c.luego) {
            ASSERT_TRUE(p.hasta([&] { return p.pj()->x > x; }, 100));
            p.tecla(c.primero, false);
            p.tecla(c.luego, true);
        }
        ASSERT_TRUE(p.hasta(
            [&] {
                brazo = std::max(brazo, m->brazo->xScale);
                return !m->estado || sesion().ESTADO_JUEGO == EstadoJuego::espera;
            },
            150));
        const bool muere = *c.causa != 0;
        EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, muere);
        if (muere) {
            EXPECT_TRUE(log.contiene(std::string("pj muere: ") + c.causa));
            EXPECT_TRUE(m->estado);
            EXPECT_EQ(secuencia(m), std::string(c.causa) == "mapache" ? "ataca1" : "ataca2");
        } else {
            EXPECT_FALSE(log.contiene("pj muere: "));
            EXPECT_EQ(secuencia(m), "muere");
            EXPECT_NE(popup("200", m->xPantalla(), 477), nullptr);
            const auto puffs = todos<FX_muerteEnemigo>(*sesion().NIVEL->estado().scroll[3]);
            ASSERT_EQ(puffs.size(), 1u);
            EXPECT_EQ(puffs[0]->x, x + 120);
            // Hops up and lands back at its height, slowing, never blinking or fading.
            p.frames(25);
            EXPECT_EQ(m->y, 477);
            EXPECT_EQ(m->vx, 5);
            EXPECT_TRUE(m->isVisible);
            EXPECT_EQ(m->alpha, 1);
        }
        // The arm punches at a ninja on the ground in its reach, charging or not.
        const bool punch = std::string(c.nombre) == "runs in" || std::string(c.nombre) == "charges through";
        if (punch) {
            for (int i = 0; i < 8; ++i) {
                p.frames(1);
                brazo = std::max(brazo, m->brazo->xScale);
            }
        }
        EXPECT_EQ(brazo > 0.9, punch);
        if (c.primero) p.tecla(c.primero, false);
        if (c.luego) p.tecla(c.luego, false);
    }
}

// The generic enemy trembles; the sword makes it vanish for nothing, anything else near it
// kills the ninja without a cause.
TEST(Luchadores, GenericEnemyVanishesUnderTheSword) {
    for (const bool espada : {false, true}) {
        SCOPED_TRACE(espada ? "sword" : "runs in");
        Registro log;
        const double x = 1800;
        Partida p(nivelCon(espada ? "base1" : "base2", "enemigoBase", x, 477));
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hasta([&] { return busca(x) != nullptr; }));
        Enemigo* e = busca(x);
        EXPECT_EQ(e->score, 0);
        std::set<double> giros;
        if (espada) {
            ASSERT_TRUE(p.hasta([&] {
                giros.insert(e->rotation);
                return p.pj()->x >= x - 70;
            }));
            p.tecla("x", true);
        }
        ASSERT_TRUE(p.hasta(
            [&] {
                giros.insert(e->rotation);
                return !e->estado || sesion().ESTADO_JUEGO == EstadoJuego::espera;
            },
            200));
        if (espada) p.tecla("x", false);
        for (const double g : giros) {
            EXPECT_GE(g, -3);
            EXPECT_LE(g, 3);
            EXPECT_EQ(g, std::round(g));
        }
        EXPECT_GT(giros.size(), 1u);
        EXPECT_EQ(sesion().ESTADO_JUEGO == EstadoJuego::espera, !espada);
        EXPECT_FALSE(log.contiene("pj muere: "));
        if (espada) {
            EXPECT_FALSE(e->isVisible);
            p.frames(5);
            EXPECT_FALSE(e->isVisible);
        }
    }
}

// A ninja that comes down on the panda from above is mauled ("ataca"), after which the panda
// rages again; it stays armed.
TEST(Luchadores, PandaMaulsANinjaFromAbove) {
    Registro log;
    const double x = 1800;
    Partida p(nivelCon("pandaArriba", "pandaMalo", x, 477));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([&] { return busca(x) && p.pj()->x >= x - 160; }));
    Enemigo* e = busca(x);
    p.pulsa("up"); // a short hop, coming down on it
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 60));
    EXPECT_LT(p.pj()->y, e->y - 10);
    EXPECT_TRUE(log.contiene("pj muere: pandaMalo"));
    EXPECT_EQ(secuencia(e), "ataca");
    EXPECT_TRUE(e->estado);
    ASSERT_TRUE(p.hasta([&] { return secuencia(e) == "rabioso"; }, 30));
}
