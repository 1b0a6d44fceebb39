// Flyers, breakables, hanging dolls and civilians, each met by the real ninja in a level:
// what kills it, what gets it past, what it scores, and how it looks and sounds after.
#include "support/peligros.hpp"

#include "hazards/ene_civil.hpp"
#include "hazards/enemigo.hpp"
#include "hud/mensaje.hpp"
#include "level/level_data.hpp"

#include <cmath>
#include <string>
#include <vector>

using namespace bolimo;
using namespace bolimo::test;

namespace {

bool sonoAlguna(const std::vector<Json>& traza, const std::string& nombre) {
    for (const Json& l : traza)
        if (suena(l, nombre)) return true;
    return false;
}

struct Caso {
    const char* nombre; // the placement's name
    double y;           // where it is placed (the ninja runs at 477)
    const char* tecla;  // held once the hazard is `antes` ahead of the ninja (none: just run)
    double antes;
    const char* causa;               // the ninja dies with this cause (none: it lives)
    int puntos;                      // the popup it leaves (0: none)
    bool gastado;                    // spent by the encounter
    const char* sonido = nullptr;    // heard during the encounter
    const char* secuencia = nullptr; // its sequence afterwards
    int cuadro = 0;                  // the sheet frame shown afterwards
    double balanceo = 0;             // a doll: its swing step afterwards (degrees a frame)
};

std::string titulo(const Caso& c) {
    return std::string(c.nombre) + " / " + (c.tecla ? c.tecla : "run") + " at " +
           std::to_string(int(c.antes));
}

// The hazard at x 1500, met by the ninja: runs until the ninja dies, the hazard is spent or
// the ninja is well past it.
void encuentro(const Caso& c, int n) {
    SCOPED_TRACE(titulo(c));
    Registro log;
    Partida p(nivelCon("vol" + std::to_string(n), c.nombre, 1500, c.y));
    ASSERT_TRUE(p.juega(0));
    sesion().MARCADORES->sushi = 1;
    ASSERT_TRUE(p.hasta([] { return busca(1500) != nullptr; }));
    Enemigo* e = busca(1500);
    bool pulsada = false;
    // A slide that got it past: under a box that would have touched a standing ninja.
    bool bajoElla = false;
    const bool salio = p.hasta(
        [&] {
            if (c.tecla && !pulsada && e->x - p.pj()->x <= c.antes) {
                p.tecla(c.tecla, true);
                pulsada = true;
            }
            const Pj* j = p.pj();
            if (j->rasando() && std::abs(e->x - j->x) < e->W + j->ancho && e->y + e->H > j->y - j->alto)
                bajoElla = true;
            return log.contiene("pj muere") || !e->estado || p.pj()->x > e->x + 200;
        },
        400);
    ASSERT_TRUE(salio);
    p.frames(1);
    if (pulsada) p.tecla(c.tecla, false);
    if (c.tecla && std::string(c.tecla) == "down" && !c.causa) {
        EXPECT_TRUE(bajoElla) << "slid under a box a standing ninja would touch";
    }
    if (c.causa) {
        EXPECT_TRUE(log.contiene(std::string("pj muere: ") + c.causa));
    } else {
        EXPECT_FALSE(log.contiene("pj muere"));
    }
    if (c.puntos) {
        EXPECT_NE(mensaje(std::to_string(c.puntos)), nullptr) << "popup " << c.puntos;
    } else {
        for (const char* t : {"50", "100", "200", "400"})
            EXPECT_EQ(mensaje(t), nullptr) << t;
    }
    EXPECT_EQ(!e->estado, c.gastado);
    if (c.secuencia) {
        ASSERT_NE(e->ani, nullptr);
        EXPECT_EQ(e->ani->getSequence(), c.secuencia);
    }
    if (c.cuadro) {
        ASSERT_NE(e->spr, nullptr);
        EXPECT_EQ(e->spr->frame(), c.cuadro);
    }
    if (c.balanceo != 0) {
        EXPECT_EQ(e->pasoAngulo, c.balanceo);
        EXPECT_EQ(e->amplitud, c.balanceo >= 10 ? 240 : 120);
    }
    if (c.sonido) {
        EXPECT_TRUE(sonoAlguna(p.traza(), c.sonido)) << c.sonido;
    }
}

} // namespace

TEST(Voladores, EachKindMetByTheNinja) {
    // clang-format off
    const Caso casos[] = {
        // Breakables: the sword or a charge breaks them for 400; running in kills.
        {"espantapajaros", 477, nullptr, 0, "espantapajaros", 0, true, "snd_impactoRoca"},
        {"espantapajaros", 477, "x", 100, nullptr, 400, true, "snd_impactoRoca"},
        {"espantapajaros", 477, "c", 120, nullptr, 400, true},
        {"dumi", 477, nullptr, 0, "espantapajaros", 0, true},
        {"dumi", 477, "x", 100, nullptr, 400, true},
        {"munecoNieve", 477, nullptr, 0, "munecoNieve", 0, true, nullptr, nullptr, 2},
        {"munecoNieve", 477, "x", 100, nullptr, 400, true, "snd_impactoRoca", nullptr, 2},
        {"vallaene", 477, nullptr, 0, "vallaene", 0, true, "snd_impactoMadera", nullptr, 2},
        {"vallaene", 477, "c", 120, nullptr, 400, true, "snd_impactoMadera", nullptr, 2},
        // Only a charge breaks a column: the sword kills.
        {"eneColumna", 477, "x", 100, "columna", 0, true, "snd_impactoMadera", nullptr, 2},
        {"eneColumna", 477, "c", 120, nullptr, 400, true, nullptr, nullptr, 2},
        // Hanging dolls.
        // Hanging dolls swing: wide and fast when struck (or, green, when it kills a striking
        // ninja), gently otherwise.
        {"munecoMarron", 477, nullptr, 0, "munecoMarron", 0, true, "snd_impactoRoca", nullptr, 0, 5},
        {"munecoMarron", 477, "x", 100, nullptr, 400, true, nullptr, nullptr, 0, 10},
        {"munecoVerde", 477, nullptr, 0, "munecoverde", 0, true, "snd_impactoRoca", nullptr, 0, 5},
        {"munecoVerde", 477, "x", 100, "munecoverde", 0, true, "snd_impactoRoca", nullptr, 0, 10},
        {"munecoVerde", 477, "down", 140, nullptr, 400, true, nullptr, nullptr, 0, 2.5},
        {"munecoVerde", 477, "c", 120, nullptr, 400, true, nullptr, nullptr, 0, 10},
        // The diving crow: struck down for 100, or it kills and glides on.
        {"cuervo", 300, nullptr, 0, "cuervo", 0, false, "snd_gritoPajaro", "planea"},
        {"cuervo", 300, "x", 130, nullptr, 100, true, "snd_gritoHombre3", "muere"},
        // The flying crow: struck for 50; a slide passes under it.
        {"cuervovuela", 440, nullptr, 0, "cuervo", 0, false, nullptr, "planea"},
        {"cuervovuela", 440, "x", 130, nullptr, 50, true, "snd_gritoPajaro", "muere"},
        {"cuervovuela", 430, "down", 300, nullptr, 0, false, nullptr, "vuela"},
        // The bat.
        {"murcielagoVuela", 440, nullptr, 0, "murcielago", 0, false},
        {"murcielagoVuela", 440, "x", 110, nullptr, 100, true, "snd_impact2"},
        // The ghost: the sword does not harm it; slide under or charge through for 200.
        {"fantasma", 400, nullptr, 0, "fantasma", 0, true},
        {"fantasma", 400, "x", 130, "fantasma", 0, true},
        {"fantasma", 398, "down", 300, nullptr, 200, false},
        {"fantasma", 398, "c", 160, nullptr, 200, false},
        // Civilians: nothing protects but jumping clear, worth 50; "B" ones never interact.
        {"corredor1", 477, nullptr, 0, "civil", 0, true, nullptr, "morir"},
        {"corredor3", 477, "x", 130, "civil", 0, true, nullptr, "morir"},
        {"corredor5", 477, "c", 160, "civil", 0, true, nullptr, "morir"},
        {"corredor7", 477, "up", 260, nullptr, 50, false, nullptr, "correr"},
        {"corredor2B", 477, nullptr, 0, nullptr, 0, false, nullptr, "correr"},
    };
    // clang-format on
    int n = 0;
    for (const Caso& c : casos)
        encuentro(c, ++n);
}

TEST(Voladores, ACivilianWalksOnceNearAndItsDeathSaysNo) {
    Registro log;
    Partida p(nivelCon("civil-no", "corredor4", 2400, 477));
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([] { return busca(2400) != nullptr; }));
    auto* e = dynamic_cast<ENE_civil*>(busca(2400));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ficha->clave, "ENE_corredor4");
    EXPECT_EQ(e->W, 20);
    // Still while 900 or more ahead of the ninja, then 10 a frame towards it.
    ASSERT_GE(e->x - p.pj()->x, 900);
    EXPECT_EQ(e->x, 2400);
    ASSERT_TRUE(p.hasta([&] { return e->x < 2400; }));
    EXPECT_LT(e->x - p.pj()->x + 10, 900 + 1e-9);
    const double x0 = e->x;
    p.frames(3);
    EXPECT_DOUBLE_EQ(e->x, x0 - 30);

    ASSERT_TRUE(p.hasta([&] { return !e->estado; }, 200));
    EXPECT_TRUE(log.contiene("pj muere: civil"));
    const MensajeFlotante* no = mensaje("No!!");
    ASSERT_NE(no, nullptr);
    EXPECT_DOUBLE_EQ(no->texto->x, sesion().SW2);
    EXPECT_DOUBLE_EQ(no->texto->y, sesion().SH2);
    EXPECT_EQ(no->texto->color().r, 255);
    EXPECT_EQ(no->texto->color().g, 0);
    EXPECT_EQ(no->duracion, 1000);
    // Knocked away without turning, still walking: 20 + 10 across a frame, fading.
    const double xs = e->x;
    p.frames(2);
    EXPECT_DOUBLE_EQ(e->x, xs + 2 * (20 - 10));
    EXPECT_EQ(e->rotation, 0);
    EXPECT_NEAR(e->alpha, 0.9, 1e-9);
}
