// The ninja's numbers, played through the real game on the fixture levels.
#include "support/partida.hpp"

#include "hud/marcadores.hpp"
#include "player/fx_embestir.hpp"
#include "player/fx_espadon.hpp"
#include "player/fx_humosuelo.hpp"
#include "shell/textos.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

using namespace bolimo;
using namespace bolimo::test;

namespace {

// The frame must have a ninja: indexing into a null "pj" makes the json library throw.
double num(const Json& l, const char* campo) {
    return l["pj"][campo].get<double>();
}
std::string pjEstado(const Json& l) {
    return l["pj"]["estado"].get<std::string>();
}

// Frames (from `desde`) during which the ninja's state was `estado`, as runs of consecutive frames.
std::vector<int> tramos(const std::vector<Json>& t, size_t desde, const std::string& estado) {
    std::vector<int> out;
    int n = 0;
    for (size_t f = desde; f < t.size(); ++f) {
        // The null check comes first because pjEstado cannot read a frame without a ninja; such a
        // frame simply ends the run.
        const bool en = !t[f]["pj"].is_null() && pjEstado(t[f]) == estado;
        if (en) ++n;
        // A run is stored when the state ends or when the trace does, so one still going in the
        // last frame is kept. Three matching frames, a gap and two more up to the end give {3, 2}.
        if ((!en || f + 1 == t.size()) && n > 0) {
            out.push_back(n);
            n = 0;
        }
    }
    return out;
}

// Children of `g` that are a T.
template <class T> int cuenta(engine::Group& g) {
    // Looks at direct children, not inside nested groups; the dynamic_cast also counts classes
    // derived from T.
    int n = 0;
    for (int i = 0; i < g.numChildren(); ++i)
        n += dynamic_cast<T*>(g.child(i)) ? 1 : 0;
    return n;
}

// Gives the index of the first frame from `desde` on that meets `cond`, or t.size() when none
// does, which is not a valid index into the trace.
template <class T> size_t primero(const std::vector<Json>& t, size_t desde, T cond) {
    for (size_t f = desde; f < t.size(); ++f)
        if (cond(t[f])) return f;
    return t.size();
}

} // namespace

TEST(Pj, JumpHeightsAndTimings) {
    struct Caso {
        const char* nombre;
        int sostener;       // frames the jump key stays down
        double subida;      // how far above the ground it gets
        std::set<int> cima; // frames after the press at the highest point (empty: not checked)
        int aterriza;       // frame after the press on which it is back on the ground
    };
    // The held press lasts 40 frames, longer than the 28 of the whole jump, so the key is down
    // from take-off to landing. Two frames at the top mean the height does not change between
    // them.
    for (const Caso& c : {Caso{"tap", 1, 84, {6, 7}, 14}, Caso{"held", 40, 157.5, {13, 14}, 28}}) {
        SCOPED_TRACE(c.nombre);
        Partida p("flat");
        ASSERT_TRUE(p.juega());
        // The press returns the first frame with the key down, which is also its index in the
        // trace; f0 - 1 is therefore the last frame before the jump.
        const auto f0 = static_cast<size_t>(p.pulsa("up", c.sostener));
        p.frames(40);
        const auto& t = p.traza();
        ASSERT_GT(t.size(), f0 + 40);
        // y grows downwards, so the height above the ground is `suelo` minus y.
        const double suelo = num(t[f0 - 1], "y");
        double subida = 0;
        for (size_t f = f0; f < f0 + 40; ++f)
            subida = std::max(subida, suelo - num(t[f], "y"));
        EXPECT_DOUBLE_EQ(subida, c.subida);
        std::set<int> cima;
        // Comparing doubles with == works here because `subida` is the maximum of this same
        // expression over these same frames.
        for (size_t f = f0; f < f0 + 40; ++f)
            if (suelo - num(t[f], "y") == subida) cima.insert(static_cast<int>(f - f0));
        if (!c.cima.empty()) {
            EXPECT_EQ(cima, c.cima);
        }
        // Landing is recognised by exact equality, so the ninja has to settle on precisely the y
        // it left.
        const size_t vuelta = primero(t, f0 + 1, [&](const Json& l) { return num(l, "y") == suelo; });
        EXPECT_EQ(static_cast<int>(vuelta - f0), c.aterriza);
        EXPECT_EQ(pjEstado(t[vuelta]), "corriendo");
        EXPECT_TRUE(suena(t[f0], "snd_salto"));
    }
}

TEST(Pj, DoubleJumpNeedsASecondPressAndNoStrike) {
    struct Caso {
        const char* nombre;
        int sostener; // first press held this long
        int segunda;  // frames after the first press of a second press (0: none)
        bool golpe;   // a strike in the air before the second press
        bool doble;
    };
    // The 30 frames of "held only" outlast a full 28-frame jump, so a key that repeated while held
    // would show up as a double jump. The second press comes at frame 5, still rising, or at 15,
    // already falling.
    for (const Caso c :
         {Caso{"held only", 30, 0, false, false}, Caso{"second press", 2, 5, false, true},
          Caso{"press while falling", 2, 15, false, false}, Caso{"strike first", 2, 5, true, false}}) {
        SCOPED_TRACE(c.nombre);
        Partida p("flat");
        ASSERT_TRUE(p.juega());
        const auto f0 = static_cast<size_t>(p.pulsa("up", c.sostener));
        if (c.segunda) {
            if (c.golpe) p.pulsa("x");
            // Waits relative to the current frame so that the second press falls on f0 + 5 with or
            // without the strike: 3 more frames after the 2-frame press, or 2 when the strike has
            // used one.
            p.frames(static_cast<int>(static_cast<int64_t>(f0) + c.segunda - p.frame()));
            p.pulsa("up");
        }
        p.frames(60);
        const auto& t = p.traza();
        int dobles = 0;
        for (size_t f = f0; f < t.size(); ++f)
            dobles += suena(t[f], "snd_saltoDoble") ? 1 : 0;
        EXPECT_EQ(dobles, c.doble ? 1 : 0);
    }
}

TEST(Pj, ChargeLasts17FramesAndUsesOneSushi) {
    struct Caso {
        int sushi;
        bool aire; // charge 3 frames into a jump
        int veces; // presses, 20 frames apart (the second while the first streaks still fade)
        int duracion, quedan;
    };
    for (const Caso c : {Caso{1, false, 1, 17, 0}, Caso{3, false, 1, 17, 2}, Caso{0, false, 1, 0, 0},
                         Caso{1, true, 1, 17, 0}, Caso{2, false, 2, 17, 0}}) {
        SCOPED_TRACE(testing::Message() << c.sushi << (c.aire ? " in the air" : ""));
        Partida p("flat");
        ASSERT_TRUE(p.juega());
        sesion().MARCADORES->sushi = c.sushi;
        if (c.aire) {
            p.pulsa("up");
            p.frames(2);
        }
        const auto f0 = static_cast<size_t>(p.pulsa("c"));
        for (int k = 1; k < c.veces; ++k) {
            p.frames(19);
            p.pulsa("c");
        }
        p.frames(40);
        EXPECT_EQ(sesion().MARCADORES->sushi, c.quedan);
        EXPECT_EQ(p.pj()->fx_embestir, nullptr) << "the streaks have faded and gone";
        EXPECT_EQ(cuenta<FX_embestir>(*sesion().NIVEL), 0);
        const auto& t = p.traza();
        const auto run = tramos(t, f0 - 1, "embistiendo");
        EXPECT_EQ(run, c.duracion ? std::vector<int>(static_cast<size_t>(c.veces), c.duracion)
                                  : std::vector<int>{});
        if (c.duracion) {
            EXPECT_TRUE(suena(t[f0], "snd_embestir"));
            EXPECT_LT(t[f0 - 1]["zoom"].get<double>(), 1.01);
            EXPECT_GT(t[f0]["zoom"].get<double>(), 1.25) << "the camera closes in";
            // No gravity and no vertical move while charging: an air charge flies level.
            for (size_t f = f0; f < f0 + 17; ++f)
                EXPECT_EQ(num(t[f], "y"), num(t[f0 - 1], "y")) << f - f0;
            if (c.aire) {
                EXPECT_NE(num(t[f0 + 17], "y"), num(t[f0 - 1], "y")) << "then it falls";
                EXPECT_EQ(pjEstado(t[f0 + 17]), "cayendo");
            }
        }
    }
}

TEST(Pj, StrikeDurationsPerCharacter) {
    struct Caso {
        const char* personaje;
        std::vector<int> duraciones;
        std::vector<std::string> secuencias;
    };
    // The cycle runs golpe2, golpe3, golpe1, golpe2 ... from the ninja's creation.
    for (const auto& c : {Caso{"chica", {10, 11, 10, 10}, {"golpe2", "golpe3", "golpe1", "golpe2"}},
                          Caso{"afro", {15, 15, 15, 15}, {"golpe2", "golpe3", "golpe1", "golpe2"}}}) {
        SCOPED_TRACE(c.personaje);
        Partida p("flat", c.personaje);
        ASSERT_TRUE(p.juega(10));
        std::vector<size_t> inicios;
        for (size_t k = 0; k < c.duraciones.size(); ++k) {
            inicios.push_back(static_cast<size_t>(p.pulsa("x")));
            p.frames(18);
        }
        ASSERT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelJugando) << "all strikes before the finish";
        const auto& t = p.traza();
        EXPECT_EQ(tramos(t, inicios[0] - 1, "golpeando"), c.duraciones);
        for (size_t k = 0; k < inicios.size(); ++k)
            EXPECT_EQ(t[inicios[k]]["pj"]["seq"], c.secuencias[k]);
    }
}

TEST(Pj, DeathFallOnFlatGroundBouncesTwiceThenRestarts) {
    for (const std::string personaje : {"chica", "afro"}) {
        SCOPED_TRACE(personaje);
        Partida p("kill", personaje);
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera));
        const auto h = static_cast<size_t>(p.frame() - 1);
        p.frames(1);
        EXPECT_EQ(cuenta<FX_espadon>(*sesion().NIVEL->estado().scroll[3]), personaje == "afro" ? 1 : 0)
            << "only the hero loses his sword";
        ASSERT_TRUE(p.hasta([] { return sesion().ESTADO_JUEGO != EstadoJuego::espera; }, 100));
        // Restarted: nothing of the last life stays in the layer.
        for (int i = 0; i < sesion().NIVEL->estado().scroll[3]->numChildren(); ++i) {
            auto* o = sesion().NIVEL->estado().scroll[3]->child(i);
            EXPECT_FALSE(dynamic_cast<FX_espadon*>(o) || dynamic_cast<FX_humosuelo*>(o));
        }
        std::set<std::string> animos;
        for (int k = 0; k <= 8; ++k)
            animos.insert(sesion().TEXTOS->get("animo" + std::to_string(k)));
        EXPECT_EQ(sesion().MARCADORES->muertes, 1);
        p.frames(20);
        const auto& t = p.traza();
        ASSERT_GT(t.size(), h + 80);

        EXPECT_TRUE(suena(t[h], "snd_impactoGeneral"));
        std::vector<int> botes;
        for (size_t f = h; f < h + 80; ++f)
            if (suena(t[f], "snd_impactoCaida")) botes.push_back(static_cast<int>(f - h));
        EXPECT_EQ(botes, (std::vector<int>{34, 50, 66}));
        // "pjMuerto" at 66: the runner restarts the level in that same frame.
        EXPECT_EQ(t[h + 65]["estado"], "espera");
        EXPECT_EQ(t[h + 66]["estado"], "nivelIniciando");
        EXPECT_EQ(pjEstado(t[h + 66]), "corriendo");
        ASSERT_EQ(t[h + 66]["msg"].size(), 1u);
        EXPECT_TRUE(animos.count(t[h + 66]["msg"][0].get<std::string>()));
        EXPECT_EQ(t[h + 67]["estado"], "nivelJugando") << "no countdown after a death";
        EXPECT_EQ(t[h + 66]["m"]["puntos"], 0);
        EXPECT_GT(num(t[h + 66], "offsetx"), 0.95) << "back at the left edge";
    }
}

TEST(Pj, FallingOutOfTheLevelDiesBelow900AndTheFallEndsBelow1000) {
    Partida p("pit");
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera));
    EXPECT_GT(p.pj()->y, 900);
    EXPECT_LT(p.pj()->x, 2300) << "died in the hole, not at its far side";
    ASSERT_TRUE(p.hasta([] { return sesion().ESTADO_JUEGO != EstadoJuego::espera; }, 200));
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::nivelIniciando);
    EXPECT_EQ(sesion().MARCADORES->muertes, 1);
    const auto& t = p.traza(); // ends the run
    const size_t h = primero(t, 0, [](const Json& l) { return l["estado"] == "espera"; });
    const size_t fin = primero(t, h, [](const Json& l) { return l["estado"] != "espera"; });
    ASSERT_LT(fin, t.size());
    EXPECT_GT(num(t[fin - 1], "y"), 900);
    for (size_t f = h; f < fin; ++f)
        EXPECT_FALSE(suena(t[f], "snd_impactoCaida")) << "no ground to bounce on";
}

TEST(Pj, FinishRunOutLasts159Frames) {
    for (const std::string personaje : {"chica", "afro"}) {
        SCOPED_TRACE(personaje);
        Partida p("flat", personaje);
        ASSERT_TRUE(p.juega(0));
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::llegaFinal));
        // 170 frames outlast the 159 of the run-out, so the trace also holds the frame in which
        // the state changes.
        p.frames(170);
        const auto& t = p.traza();
        const size_t f = primero(t, 0, [](const Json& l) { return l["estado"] == "llegaFinal"; });
        const size_t fin = primero(t, f, [](const Json& l) { return l["estado"] != "llegaFinal"; });
        EXPECT_EQ(fin - f, 159u);
        EXPECT_EQ(t[fin]["music"], "music/music_puntos.mp3");
        EXPECT_EQ(t[fin - 1]["pj"]["seq"], "final");
        EXPECT_LT(num(t[fin], "vel"), 0.01) << "the run-out slows the ninja to a stop";
        // This value is near 1 with the ninja at the left edge, as after a restart, and near 0 in
        // the middle.
        EXPECT_LT(num(t[fin], "offsetx"), 0.01) << "glides to the middle of the screen";
    }
}

TEST(Pj, WallsLowBlocksKillZonesAndGaps) {
    struct Caso {
        const char* nivel;
        const char* tecla; // "" none
        double desdeX;     // the key goes down when the ninja's x reaches this
        int sostener;
        bool muere;
    };
    for (const Caso c : {Caso{"wall", "", 0, 0, true}, Caso{"wall", "up", 1400, 40, true},
                         Caso{"slide", "", 0, 0, true}, Caso{"slide", "down", 1300, 40, false},
                         Caso{"kill", "", 0, 0, true}, Caso{"kill", "up", 1400, 1, false},
                         // A slide halves the ankle offset: it passes over spikes lower than y + 15.
                         Caso{"kill", "down", 1300, 40, false}, Caso{"gap", "", 0, 0, true},
                         Caso{"gap", "up", 1420, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.nivel << " " << c.tecla);
        Partida p(c.nivel);
        ASSERT_TRUE(p.juega(0));
        if (*c.tecla) {
            ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= c.desdeX; }));
            p.pulsa(c.tecla, c.sostener);
        }
        const bool murio =
            sesion().ESTADO_JUEGO == EstadoJuego::espera || p.hastaEstado(EstadoJuego::espera, 150);
        EXPECT_EQ(murio, c.muere);
        const auto& t = p.traza();
        const size_t h = primero(t, 0, [](const Json& l) { return l["estado"] == "espera"; });
        if (murio && std::string(c.nivel) == "wall") {
            ASSERT_LT(h, t.size());
            EXPECT_EQ(num(t[h], "x"), 1500) << "stopped at the wall's face";
        }
    }
}

TEST(Pj, ImmunityIgnoresEveryDeath) {
    Partida p("wall");
    ASSERT_TRUE(p.juega(0));
    sesion().INMUNIDAD = true;
    EXPECT_FALSE(p.hastaEstado(EstadoJuego::espera, 150));
    EXPECT_EQ(sesion().MARCADORES->muertes, 0);
}

// Immune, a fall through a pit starts the run again as a death would, without the death.
TEST(Pj, ImmuneFallOutOfTheLevelRestartsWithoutCountingADeath) {
    Partida p("pit");
    ASSERT_TRUE(p.juega(0));
    sesion().INMUNIDAD = true;
    double hondo = 0;
    ASSERT_TRUE(p.hasta(
        [&] {
            hondo = std::max(hondo, p.pj()->y);
            return sesion().ESTADO_JUEGO == EstadoJuego::nivelIniciando;
        },
        400))
        << "the fall never ends";
    EXPECT_GT(hondo, 800) << "it went down the pit first";
    EXPECT_EQ(sesion().MARCADORES->muertes, 0);
    EXPECT_LT(p.pj()->y, 900);
    EXPECT_LT(p.pj()->x, 400) << "back at the start";
    // And it plays on from there.
    EXPECT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando, 300));
}

TEST(Pj, DeathDuringAChargeRemovesTheStreaksNextFrame) {
    Partida p("wall");
    ASSERT_TRUE(p.juega(0));
    ASSERT_TRUE(p.hasta([&] { return p.pj()->x >= 1400; }));
    sesion().MARCADORES->sushi = 1;
    p.pulsa("c");
    ASSERT_NE(p.pj()->fx_embestir, nullptr);
    ASSERT_TRUE(p.hastaEstado(EstadoJuego::espera, 30));
    p.frames(1);
    EXPECT_EQ(p.pj()->fx_embestir, nullptr);
    EXPECT_EQ(cuenta<FX_embestir>(*sesion().NIVEL), 0);
}

TEST(Pj, StreaksLetGoOfANinjaThatIsGone) {
    Partida p("flat");
    ASSERT_TRUE(p.juega(0));
    sesion().MARCADORES->sushi = 1;
    p.pulsa("c");
    Pj* pj = p.pj();
    engine::WeakRef<FX_embestir> estela = pj->fx_embestir;
    ASSERT_NE(estela, nullptr);
    // Frozen, so nothing else steps with the ninja gone; the streaks still look for it.
    sesion().PAUSA = true;
    pj->elimina();
    EXPECT_EQ(estela->pj, nullptr);
    p.frames(2); // the ninja is freed at the end of the first
    EXPECT_EQ(estela, nullptr);
    EXPECT_EQ(cuenta<FX_embestir>(*sesion().NIVEL), 0);
}

// The jump is made of the numbers in data/fisica.json, the file the level tool reads too; a
// broken file is reported and the built-in numbers play on.
TEST(Pj, MovementNumbersComeFromTheSharedFile) {
    struct Caso {
        const char* nombre;
        std::string fisica; // contents of fisica.json; empty: no file
        double subida;      // height of a tapped jump
        bool aviso;
    };
    const Json buena =
        Json::parse(std::ifstream(std::filesystem::path(BOLIMO_DEFAULT_DATA_DIR) / "fisica.json"));
    Json alta = buena;
    alta["salto"]["VEL_SALTO"] = 30;
    Json rota = buena;
    rota["salto"].erase("GRAVEDAD");
    for (const Caso& c :
         {Caso{"shipped", buena.dump(), 84, false}, Caso{"faster jump", alta.dump(), 150, false},
          Caso{"missing number", rota.dump(), 84, true}, Caso{"not JSON", "{salto", 84, true},
          Caso{"no file", "", 84, true}}) {
        SCOPED_TRACE(c.nombre);
        Registro log;
        Partida p("flat");
        // A data folder like the shipped one but for the movement file.
        const auto datos = carpetaTemporal("fisica");
        for (const auto& e : std::filesystem::directory_iterator(BOLIMO_DEFAULT_DATA_DIR))
            if (e.path().filename() != "fisica.json")
                std::filesystem::create_directory_symlink(e.path(), datos / e.path().filename());
        if (!c.fisica.empty()) std::ofstream(datos / "fisica.json") << c.fisica;
        sesion().PATHS.data = datos;
        ASSERT_TRUE(p.juega());
        const auto f0 = static_cast<size_t>(p.pulsa("up", 1));
        p.frames(30);
        const auto& t = p.traza();
        const double suelo = num(t[f0 - 1], "y");
        double subida = 0;
        for (size_t f = f0; f < f0 + 30; ++f)
            subida = std::max(subida, suelo - num(t[f], "y"));
        EXPECT_DOUBLE_EQ(subida, c.subida);
        EXPECT_EQ(log.contiene("fisica.json", "built-in"), c.aviso);
        std::filesystem::remove_all(datos);
    }
}

// The trace, the log and the level tool read the states by these names.
TEST(Estados, EveryStatePrintsAsTheGameNamesIt) {
    // Written out by hand, so a new state needs its own row to be checked. The tests above compare
    // trace text such as "espera" and "llegaFinal", and a renamed state would break them too.
    const std::vector<std::pair<EstadoJuego, const char*>> juego = {
        {EstadoJuego::intro, "intro"},
        {EstadoJuego::menu, "menu"},
        {EstadoJuego::nivelIniciando, "nivelIniciando"},
        {EstadoJuego::nivelJugando, "nivelJugando"},
        {EstadoJuego::espera, "espera"},
        {EstadoJuego::pjMuerto, "pjMuerto"},
        {EstadoJuego::llegaFinal, "llegaFinal"},
        {EstadoJuego::finalizado, "finalizado"},
        {EstadoJuego::pausa, "pausa"}};
    for (const auto& [e, nombre] : juego) {
        std::ostringstream os;
        os << e;
        EXPECT_EQ(os.str(), nombre);
        // The stream operator and nombreEstado have to agree. STREQ compares the characters, where
        // EXPECT_EQ on a `const char*` would compare addresses.
        EXPECT_STREQ(nombreEstado(e), nombre);
    }
    // The same for the ninja's own states, the names tramos and pjEstado work with.
    const std::vector<std::pair<EstadoPj, const char*>> pj = {
        {EstadoPj::corriendo, "corriendo"}, {EstadoPj::saltando, "saltando"},
        {EstadoPj::cayendo, "cayendo"},     {EstadoPj::sarrando, "sarrando"},
        {EstadoPj::golpeando, "golpeando"}, {EstadoPj::embistiendo, "embistiendo"},
        {EstadoPj::muriendo, "muriendo"}};
    for (const auto& [e, nombre] : pj) {
        std::ostringstream os;
        os << e;
        EXPECT_EQ(os.str(), nombre);
        EXPECT_STREQ(nombreEstado(e), nombre);
    }
}

// The action last begun and the actions under way are one state: what each case does to it,
// frame by frame, and what never holds at any frame of it (a strike that shows, a slide that
// shows, a death that still strikes or charges, a strike while sliding).
TEST(Pj, ActionsUnderWayBesideTheActionLastBegun) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> teclas; // frame from the start, key pressed for one frame
        int sushi;
        // At the frame after the last press: the state, and strike, charge, slide under way.
        const char* estado;
        bool atacando, embistiendo, rasando;
    };
    const Caso casos[] = {
        {"a jump begun during a strike still strikes in that frame",
         {{0, "x"}, {2, "up"}},
         0,
         "saltando",
         true,
         false,
         false},
        {"a strike during a charge", {{0, "c"}, {2, "x"}}, 1, "golpeando", true, true, false},
        {"a strike ends a slide", {{0, "down"}, {1, "down"}, {2, "x"}}, 0, "golpeando", true, false, false},
        {"a charge with no sushi is none", {{0, "c"}}, 0, "corriendo", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida p("flat");
        ASSERT_TRUE(p.juega());
        sesion().MARCADORES->sushi = c.sushi;
        auto invariantes = [&] {
            const Pj* j = p.pj();
            EXPECT_TRUE(j->estado() != EstadoPj::golpeando || j->atacando());
            EXPECT_TRUE(j->estado() != EstadoPj::sarrando || j->rasando());
            EXPECT_TRUE(!j->muriendo() || !(j->atacando() || j->embistiendo()));
            EXPECT_FALSE(j->rasando() && j->atacando());
        };
        int f = 0;
        for (const auto& [cuando, tecla] : c.teclas) {
            for (; f < cuando; ++f) {
                p.frames(1);
                invariantes();
            }
            p.pulsa(tecla);
            ++f;
            invariantes();
        }
        const Pj* j = p.pj();
        EXPECT_STREQ(nombreEstado(j->estado()), c.estado);
        EXPECT_EQ(j->atacando(), c.atacando);
        EXPECT_EQ(j->embistiendo(), c.embistiendo);
        EXPECT_EQ(j->rasando(), c.rasando);
        for (int k = 0; k < 60; ++k) {
            p.frames(1);
            invariantes();
        }
    }
}
