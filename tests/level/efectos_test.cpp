// The ambient effects, made by the real runner from a level record's "fx" in headless mode.
#include "support/partida.hpp"

#include "level/fx_cenizas.hpp"
#include "level/fx_creditos.hpp"
#include "level/fx_florecillas.hpp"
#include "level/fx_luciernagas.hpp"
#include "level/fx_nevada.hpp"

#include <cmath>
#include <numbers>

using namespace bolimo;
using namespace bolimo::test;
using nlohmann::json;

namespace {

// A flat level naming the effect (records are read once per process: one name per effect).
std::string nivelCon(const std::string& fx) {
    // An empty fx removes the key and names the level efecto_ninguno. Tests that share an effect
    // write the same text under the same name, so a record kept from an earlier test still fits.
    json j = Partida::fixture("flat");
    if (fx.empty())
        j.erase("fx");
    else
        j["fx"] = fx;
    return escribeNivel("efecto_" + (fx.empty() ? std::string("ninguno") : fx), j);
}

// Null when there is no level, no effect or an effect of another class, so check the result before
// using it.
template <class T> T* efecto() {
    return sesion().NIVEL ? dynamic_cast<T*>(sesion().NIVEL->estado().fx) : nullptr;
}

// Takes degrees, the unit of ang in the effects: cosg(60) is 0.5.
double cosg(double g) {
    return std::cos(g * std::numbers::pi / 180);
}
// An exact test, so callers with fractional values first round to six decimals to drop
// floating-point noise.
bool entero(double v) {
    return v == std::floor(v);
}

struct Foto {
    double x, y, rot, sx, alpha;
};
// Copies the numbers, so the result stays as it was while frames run on. alpha belongs to the
// whole effect and is the same in each entry.
std::vector<Foto> foto(const EfectoParticulas& fx) {
    std::vector<Foto> v;
    for (const auto& p : fx.particulas)
        v.push_back({p.img->x, p.img->y, p.img->rotation, p.img->xScale, fx.alpha});
    return v;
}

} // namespace

TEST(Efectos, EachRecordNameMakesItsEffectAloneInTheEffectLayer) {
    // The class is a template argument, fixed at compile time, so each name brings its own check.
    const std::vector<std::pair<std::string, std::function<bool()>>> casos = {
        {"FX_cenizas", [] { return efecto<FX_cenizas>() != nullptr; }},
        {"FX_nevada", [] { return efecto<FX_nevada>() != nullptr; }},
        {"FX_florecillas", [] { return efecto<FX_florecillas>() != nullptr; }},
        {"FX_luciernagas", [] { return efecto<FX_luciernagas>() != nullptr; }},
        {"FX_creditos", [] { return efecto<FX_creditos>() != nullptr; }},
    };
    for (const auto& [nombre, esSuyo] : casos) {
        SCOPED_TRACE(nombre);
        Partida p(nivelCon(nombre));
        ASSERT_TRUE(p.hastaConstruido());
        ASSERT_TRUE(esSuyo());
        EXPECT_TRUE(sesion().NIVEL->tiposDesconocidos().empty());
        ASSERT_EQ(sesion().NIVEL->estado().capafx->numChildren(), 1);
        auto* g = dynamic_cast<engine::Group*>(sesion().NIVEL->estado().capafx->child(0));
        ASSERT_EQ(objetoDe(g), sesion().NIVEL->estado().fx);
        EXPECT_EQ(g->x, 0);
        EXPECT_EQ(g->y, 0);
        if (auto* fx = dynamic_cast<EfectoParticulas*>(g)) {
            ASSERT_EQ(fx->particulas.size(), 4u);
            EXPECT_EQ(fx->numChildren(), 4);
        }
    }
    Partida p(nivelCon(""));
    ASSERT_TRUE(p.hastaConstruido());
    EXPECT_EQ(sesion().NIVEL->estado().fx, nullptr);
    EXPECT_EQ(sesion().NIVEL->estado().capafx->numChildren(), 0);
}

// Each frame a flake moves by vx - viento across and vy down, and turns by vang. With a wind of 5
// and vx = -2 it goes 7 to the left.
TEST(Efectos, FlakesDriftWithTheWindAndGoBackToTheTopThenToTheRight) {
    struct Caso {
        std::string nombre;
        double viento;
    };
    for (const Caso& c : {Caso{"FX_cenizas", 5}, Caso{"FX_nevada", 25}}) {
        SCOPED_TRACE(c.nombre);
        Partida p(nivelCon(c.nombre));
        ASSERT_TRUE(p.hastaConstruido());
        auto* fx = dynamic_cast<CoposAlViento*>(sesion().NIVEL->estado().fx);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->viento, c.viento);
        // As made, one frame back (the effect steps on the frame the level is built).
        for (const auto& q : fx->particulas) {
            // Undoes the one step already taken: a flake seen at 493 with a step of -7 was made at
            // 500.
            const double x0 = q.img->x - (q.vx - c.viento), y0 = q.img->y - q.vy;
            EXPECT_TRUE(x0 >= 0 && x0 <= 1900 && entero(x0));
            EXPECT_TRUE(y0 >= 0 && y0 <= 640 && entero(y0));
            EXPECT_TRUE(q.vx >= -3 && q.vx <= -1 && q.vy >= 3 && q.vy <= 5);
            // vang is a whole number of tenths, from -0.2 to 0.2; the slack and the rounding
            // absorb floating-point noise.
            EXPECT_TRUE(std::abs(q.vang) <= 0.2 + 1e-9 && entero(std::round(q.vang * 10 * 1e6) / 1e6));
            const double r0 = std::round(q.img->rotation - q.vang);
            EXPECT_TRUE(r0 >= 1 && r0 <= 360);
            EXPECT_TRUE(q.img->xScale >= 2 && q.img->xScale <= 5 && q.img->xScale == q.img->yScale);
        }
        // Ten frames clear of the limits: straight lines.
        for (auto& q : fx->particulas)
            q.img->x = 500, q.img->y = 100;
        // The rotation was not set above, so its start has to be noted. The fastest flake goes 28
        // to the left a frame, from 500 to 220 in ten, and none falls below 150, so no limit is
        // met.
        const auto antes = foto(*fx);
        p.frames(10);
        for (size_t i = 0; i < 4; ++i) {
            const auto& q = fx->particulas[i];
            EXPECT_DOUBLE_EQ(q.img->x, 500 + 10 * (q.vx - c.viento));
            EXPECT_DOUBLE_EQ(q.img->y, 100 + 10 * q.vy);
            EXPECT_NEAR(q.img->rotation, antes[i].rot + 10 * q.vang, 1e-9);
        }
        // Flake 0 below the bottom, 1 past the left edge, 2 past both in the same frame.
        auto& q = fx->particulas;
        // One step is enough to cross: 839 becomes at least 842, and -199 at most -205.
        q[0].img->x = 500, q[0].img->y = 839;
        q[1].img->x = -199, q[1].img->y = 100;
        q[2].img->x = -199, q[2].img->y = 839;
        p.frames(1);
        // Flake 2 shows which limit wins when both are passed: it gets the top and a new x from 0
        // to 1000, not the 1160 of the left edge.
        for (size_t i : {size_t{0}, size_t{2}}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(q[i].img->y, -200);
            EXPECT_TRUE(q[i].img->x >= 0 && q[i].img->x <= 1000 && entero(q[i].img->x));
            EXPECT_TRUE(std::abs(q[i].vang) <= 0.2 + 1e-9);
        }
        // Past the left edge x is fixed and y is drawn anew, and vang comes in fifths up to 0.4
        // instead of tenths up to 0.2. No movement is added in that frame, or x would not be
        // exactly 1160.
        EXPECT_EQ(q[1].img->x, 1160);
        EXPECT_TRUE(q[1].img->y >= 0 && q[1].img->y <= 480 && entero(q[1].img->y));
        EXPECT_TRUE(std::abs(q[1].vang) <= 0.4 + 1e-9 && entero(std::round(q[1].vang * 5 * 1e6) / 1e6));
        for (const auto& f : q) {
            EXPECT_TRUE(f.vx >= -3 && f.vx <= -1 && f.vy >= 3 && f.vy <= 5);
            EXPECT_TRUE(f.img->xScale >= 2 && f.img->xScale <= 5);
        }
    }
}

TEST(Efectos, FlowersFallSwayingAndWrapSidewaysKeepingTheirPhase) {
    Partida p(nivelCon("FX_florecillas"));
    ASSERT_TRUE(p.hastaConstruido());
    auto* fx = efecto<FX_florecillas>();
    ASSERT_NE(fx, nullptr);
    auto& q = fx->particulas;
    for (const auto& f : q) {
        EXPECT_TRUE(f.vy >= 5 && f.vy <= 10 && std::abs(f.vang) <= 0.75);
        EXPECT_TRUE(f.img->xScale >= 2 && f.img->xScale <= 4);
    }
    for (auto& f : q)
        f.img->x = 480, f.img->y = 0;
    // Five frames move a flower at most 50 sideways and 50 down, so no wrap mixes in.
    for (int n = 0; n < 5; ++n) {
        std::vector<double> x, y, ang;
        for (const auto& f : q)
            x.push_back(f.img->x), y.push_back(f.img->y), ang.push_back(f.ang);
        p.frames(1);
        for (size_t i = 0; i < 4; ++i) {
            // The step uses the angle from before the frame and only then adds vang. At ang = 60,
            // d is 5: x grows by 5 and the image stands at rot + 25, worked out from rot each
            // time, not added up.
            const double d = cosg(ang[i]) * 10;
            EXPECT_NEAR(q[i].img->x, x[i] + d, 1e-9);
            EXPECT_DOUBLE_EQ(q[i].img->y, y[i] + q[i].vy);
            EXPECT_NEAR(q[i].ang, ang[i] + q[i].vang, 1e-9);
            EXPECT_NEAR(q[i].img->rotation, q[i].rot + d * 5, 1e-9);
        }
    }
    // 0 swings out left, 1 out right, 2 falls out of the bottom.
    q[0].img->x = -195, q[0].ang = 180, q[0].vang = 0, q[0].img->y = 0;
    // Angles 180 and 0 give the full swing of 10: -195 becomes -205, past the left, and 1155
    // becomes 1165, past the right. At 90 the cosine is practically 0, so flower 2 leaves by the
    // bottom alone.
    q[1].img->x = 1155, q[1].ang = 0, q[1].vang = 0, q[1].img->y = 0;
    q[2].img->x = 480, q[2].ang = 90, q[2].vang = 0.5, q[2].img->y = 839;
    p.frames(1);
    EXPECT_EQ(q[0].img->x, 1160);
    EXPECT_EQ(q[1].img->x, -200);
    EXPECT_EQ(q[2].img->y, -200);
    EXPECT_TRUE(q[2].img->x >= 0 && q[2].img->x <= 960 && entero(q[2].img->x));
    // Only the place is drawn anew; the angle takes its normal step from 90, so the sway does not
    // jump.
    EXPECT_DOUBLE_EQ(q[2].ang, 90.5);
    EXPECT_DOUBLE_EQ(q[2].vang, 0.5);
}

TEST(Efectos, FirefliesBobDriftLeftAndFlickerAsAGroup) {
    Partida p(nivelCon("FX_luciernagas"));
    ASSERT_TRUE(p.hastaConstruido());
    auto* fx = efecto<FX_luciernagas>();
    ASSERT_NE(fx, nullptr);
    auto& q = fx->particulas;
    for (auto& f : q) {
        EXPECT_TRUE(f.vx >= 3 && f.vx <= 6 && f.yy >= 1 && f.yy <= 540);
        EXPECT_EQ(f.img->rotation, 0);
        // At 6 a frame or less, ten frames end at 840 or further right, clear of the left edge.
        f.img->x = 900;
    }
    // Gathers the different alphas. More than five in ten frames shows a steady flicker while
    // still allowing a repeated value.
    std::set<double> alfas;
    for (int n = 0; n < 10; ++n) {
        std::vector<double> x, ang;
        for (const auto& f : q)
            x.push_back(f.img->x), ang.push_back(f.ang);
        p.frames(1);
        alfas.insert(fx->alpha);
        EXPECT_TRUE(fx->alpha >= 0.5 && fx->alpha < 1);
        for (size_t i = 0; i < 4; ++i) {
            // y is set from yy each frame, not added up: with yy = 300, an angle of 0 gives 350
            // and 180 gives 250.
            EXPECT_NEAR(q[i].img->y, q[i].yy + cosg(ang[i]) * 50, 1e-9);
            EXPECT_DOUBLE_EQ(q[i].img->x, x[i] - q[i].vx);
            EXPECT_NEAR(q[i].ang, ang[i] + q[i].vang, 1e-9);
        }
    }
    EXPECT_GT(alfas.size(), 5u);
    // Even the slowest step, 3, takes it past the edge. It returns on the right with a new yy, now
    // from 100 up, and a new speed in fifths, such as 3.2.
    q[0].img->x = -199;
    p.frames(1);
    EXPECT_EQ(q[0].img->x, 1160);
    EXPECT_TRUE(q[0].yy >= 100 && q[0].yy <= 540 && entero(q[0].yy));
    EXPECT_TRUE(q[0].vx >= 3 && q[0].vx <= 6 && entero(std::round(q[0].vx * 5 * 1e6) / 1e6));
}

TEST(Efectos, CreditsRollUpOneUnitAFrameThroughCountdownAndDeaths) {
    Partida p(nivelCon("FX_creditos"));
    ASSERT_TRUE(p.hastaConstruido());
    auto* fx = efecto<FX_creditos>();
    ASSERT_NE(fx, nullptr);
    // The panel covers the right half, 64/255 black but for its left edge, which fades in.
    EXPECT_EQ(fx->fondo->x, 480);
    EXPECT_EQ(fx->fondo->y, 0);
    // These hold the right edge and the alpha of the strip before. Starting from 0, they require
    // the first strip to begin at the panel's left edge and to be at least faintly visible.
    double ancho = 0, alfa = 0;
    for (int i = 0; i < fx->fondo->numChildren(); ++i) {
        auto* r = dynamic_cast<engine::Rect*>(fx->fondo->child(i));
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(r->x, ancho) << "strips side by side";
        EXPECT_EQ(r->height(), 640);
        EXPECT_GT(r->alpha, alfa) << "darker towards the body";
        EXPECT_EQ(r->fill.r + r->fill.g + r->fill.b, 0);
        ancho += r->width();
        alfa = r->alpha;
    }
    EXPECT_DOUBLE_EQ(ancho, 480);
    EXPECT_DOUBLE_EQ(fx->cuerpo->alpha, 64.0 / 255);
    EXPECT_GE(fx->cuerpo->width(), 400);
    // The names would run over the in-play display: it stays hidden, also after a panel.
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
    sesion().MARCADORES->activaGfxJuego();
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);

    ASSERT_EQ(fx->textos->numChildren(), 32);
    const std::vector<std::string> titulos = {
        "- Producer -",           "- Lead Programer -",     "- Lead Designer -",
        "- Graphic Artist -",     "- Character Designer -", "- Original Concept",
        "- Aditional Graphics -", "- Level Designer -",     "- Music & Sound Effects - "};
    std::vector<std::string> lineas, encontrados;
    for (int i = 0; i < 32; ++i) {
        auto* t = dynamic_cast<engine::Text*>(fx->textos->child(i));
        ASSERT_NE(t, nullptr);
        lineas.push_back(t->text());
        EXPECT_EQ(t->x, 720);
        EXPECT_EQ(t->y, 50.0 * (i + 1));
        EXPECT_EQ(t->size(), 30);
        EXPECT_EQ(t->font(), sesion().FUENTE1);
        EXPECT_EQ(t->color().r + t->color().g + t->color().b, 3 * 255);
        // Only the opening mark is tested, because "- Original Concept" has no closing dash.
        if (t->text().starts_with("- ")) encontrados.push_back(t->text());
    }
    EXPECT_EQ(encontrados, titulos);
    EXPECT_FALSE(lineas.front().empty());
    EXPECT_FALSE(lineas.back().empty());
    // Each heading, its names, an empty line; three empty lines before the closing one.
    for (size_t i = 1, h = 0; h < titulos.size(); ++h) {
        EXPECT_EQ(lineas[i], titulos[h]);
        const size_t nombres = titulos[h] == "- Level Designer -" ? 2 : 1;
        for (size_t k = 1; k <= nombres; ++k)
            EXPECT_FALSE(lineas[i + k].empty()) << titulos[h];
        EXPECT_TRUE(lineas[i + nombres + 1].empty()) << titulos[h];
        i += nombres + 2;
    }
    EXPECT_TRUE(lineas[29].empty() && lineas[30].empty() && lineas[28].empty());

    // Line i at 790 + 50 i - t after t unpaused frames, whatever the game state.
    // It steps on the frame the level is built.
    const int64_t f0 = p.frame() - 1;
    EXPECT_EQ(fx->textos->y, 789);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
    EXPECT_EQ(fx->textos->y, 790 - static_cast<double>(p.frame() - f0));
    // Neither kind of restart may replace the effect or move the text; t simply runs on.
    sesion().NIVEL->reinicia(false);
    sesion().NIVEL->reinicia(true);
    EXPECT_EQ(efecto<FX_creditos>(), fx);
    p.frames(100);
    EXPECT_EQ(fx->textos->y, 790 - static_cast<double>(p.frame() - f0));
    EXPECT_FALSE(sesion().MARCADORES->gfxJuego->isVisible);
    // Gone with its level, the display comes back for the next one.
    fx->elimina();
    sesion().MARCADORES->activaGfxJuego();
    EXPECT_TRUE(sesion().MARCADORES->gfxJuego->isVisible);
}

TEST(Efectos, StandStillWhilePausedSurviveRestartsAndGoWithTheLevel) {
    for (const std::string nombre :
         {"FX_cenizas", "FX_nevada", "FX_florecillas", "FX_luciernagas", "FX_creditos"}) {
        SCOPED_TRACE(nombre);
        Partida p(nivelCon(nombre));
        ASSERT_TRUE(p.hastaConstruido());
        p.frames(3);
        auto* fx = dynamic_cast<EfectoAmbiente*>(sesion().NIVEL->estado().fx);
        ASSERT_NE(fx, nullptr);
        // Puts what can move in any of the effects into one list, so the checks below need not
        // know the class. The alpha from foto is left out because the list already begins with it.
        auto estado = [&] {
            std::vector<double> v{fx->alpha};
            if (auto* c = dynamic_cast<FX_creditos*>(fx)) v.push_back(c->textos->y);
            if (auto* e = dynamic_cast<EfectoParticulas*>(fx))
                for (const auto& f : foto(*e))
                    v.insert(v.end(), {f.x, f.y, f.rot, f.sx});
            return v;
        };
        const auto antes = estado();
        sesion().PAUSA = true;
        p.frames(40);
        EXPECT_EQ(estado(), antes);
        sesion().PAUSA = false;
        p.frames(1);
        EXPECT_NE(estado(), antes);

        // No frame runs between this and the next comparison, so a difference could only come from
        // reinicia.
        const auto sigue = estado();
        sesion().NIVEL->reinicia(true);
        EXPECT_EQ(sesion().NIVEL->estado().fx, fx);
        EXPECT_EQ(estado(), sigue);
        EXPECT_EQ(fx->parent(), sesion().NIVEL->estado().capafx);

        engine::Group* capafx = sesion().NIVEL->estado().capafx;
        sesion().NIVEL->elimina();
        // The effect is marked and detached at once but freed later, so fx can still be read here,
        // though not after the frames below.
        EXPECT_TRUE(fx->eliminado());
        EXPECT_EQ(fx->parent(), nullptr);
        EXPECT_EQ(capafx->numChildren(), 0);
        p.frames(5); // its handler must never run again (freed: ASan would tell)
    }
}
