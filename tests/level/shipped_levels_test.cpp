// The 40 shipped level records (data/levels, written by tools/levels): each loads, carries
// its chapter's speeds and effect, can be started and finished, names only pictures and
// kinds that exist, wraps its repeating layers seamlessly and has no pit wider than a held
// jump carries the ninja at its speed.
#include "level/level_data.hpp"

#include "shell/globals.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bolimo;

namespace {

struct Capitulo {
    double vel1, vel2, vel34, vel5;
    std::optional<std::string> fx;
    bool capas12; // layers 1 and 2 hold pictures
};

// Chapter of a level name: "00".."06", "creditos", "oculto".
std::string capituloDe(const std::string& nivel) {
    return nivel.substr(6, nivel[6] == '0' ? 2 : std::string::npos);
}

const std::map<std::string, Capitulo>& capitulos() {
    static const std::map<std::string, Capitulo> t = {
        {"00", {3, 7, 20, 40, std::nullopt, false}},     {"01", {5, 10, 20, 80, "FX_florecillas", true}},
        {"02", {3, 7, 15, 30, "FX_cenizas", true}},      {"03", {3, 7, 15, 30, "FX_luciernagas", true}},
        {"04", {5, 10, 20, 40, std::nullopt, true}},     {"05", {3, 7, 15, 30, "FX_nevada", false}},
        {"06", {5, 10, 20, 80, std::nullopt, true}},     {"creditos", {2.5, 5, 10, 80, "FX_creditos", true}},
        {"oculto", {3, 7, 20, 40, std::nullopt, false}},
    };
    return t;
}

std::vector<std::string> nivelesEnviados() {
    std::vector<std::string> v = {"NIVEL_00_01", "NIVEL_00_02"};
    for (int c = 1; c <= 6; ++c)
        for (int l = 1; l <= 6; ++l)
            v.push_back("NIVEL_0" + std::to_string(c) + "_0" + std::to_string(l));
    v.push_back("NIVEL_creditos");
    v.push_back("NIVEL_oculto");
    return v;
}

// Hazard kinds a placement may name, animations and pickups.
const std::set<std::string>& kindsEne() {
    static const std::set<std::string> s = [] {
        std::set<std::string> k = {"agujeroLanza", "catarata",         "cerbatana",
                                   "cuervo",       "cuervovuela",      "dumi",
                                   "eneColumna",   "espantapajaros",   "fantasma",
                                   "fuego",        "fxVaporN05",       "gallina",
                                   "hielo",        "humoToxico",       "llamarada",
                                   "maestro",      "mapache",          "molino",
                                   "mono",         "monoAgua",         "munecoMarron",
                                   "munecoNieve",  "munecoVerde",      "murcielagoVuela",
                                   "ninjaBlanco",  "ninjaespada",      "ninjasuriken",
                                   "pandaMalo",    "paredSuelo",       "pinchoBambuPiedra",
                                   "rodillo",      "serpienteBarbuda", "sueloN00",
                                   "sueloPinchos", "sueloRompe",       "trampaGolpe",
                                   "vallaene",     "enemigoBase"};
        for (int n = 1; n <= 7; ++n) {
            k.insert("corredor" + std::to_string(n));
            k.insert("corredor" + std::to_string(n) + "B");
        }
        return k;
    }();
    return s;
}
const std::set<std::string> kindsAni = {"burbujas",   "burbujasAgua", "fuego",
                                        "fuegoVerde", "objResplando", "pandaBueno"};
const std::set<std::string> kindsObj = {"moneda", "sushi", "trofeo"};

// Picture name -> (width, height) from data/level_art.json.
const std::map<std::string, std::pair<double, double>>& arte() {
    static const std::map<std::string, std::pair<double, double>> m = [] {
        std::map<std::string, std::pair<double, double>> out;
        std::ifstream f(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "level_art.json");
        const auto j = nlohmann::json::parse(f);
        std::function<void(const nlohmann::json&)> recoge = [&](const nlohmann::json& v) {
            if (v.is_object()) {
                if (v.contains("nombre") && v["nombre"].is_string() && v.contains("ancho"))
                    out[v["nombre"].get<std::string>()] = {v["ancho"].get<double>(), v["alto"].get<double>()};
                for (const auto& [k, w] : v.items())
                    recoge(w);
            } else if (v.is_array()) {
                for (const auto& w : v)
                    recoge(w);
            }
        };
        recoge(j);
        return out;
    }();
    return m;
}

bool existePicture(const std::string& nombre) {
    return arte().count(nombre) > 0 ||
           fs::exists(fs::path(BOLIMO_DEFAULT_ASSET_DIR) / "img" / (nombre + ".png"));
}

class ShippedLevels : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        resetGlobals();
        olvidaNiveles();
        sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
        sesion().PATHS.levelDirs.clear();
        auto r = dameNivel(GetParam());
        ASSERT_TRUE(r) << r.error().text();
        nivel = r.get();
    }
    void TearDown() override {
        olvidaNiveles();
        resetGlobals();
        sesion().PATHS = {};
    }
    LevelData* nivel = nullptr;
};

} // namespace

TEST_P(ShippedLevels, ChapterSpeedsEffectStartAndFinish) {
    const Capitulo& c = capitulos().at(capituloDe(GetParam()));
    EXPECT_EQ(nivel->vel1, c.vel1);
    EXPECT_EQ(nivel->vel2, c.vel2);
    EXPECT_EQ(nivel->vel34, c.vel34);
    EXPECT_EQ(nivel->vel5, c.vel5);
    EXPECT_EQ(nivel->fx, c.fx);
    EXPECT_FALSE(nivel->infinite);
    EXPECT_TRUE(nivel->scroll5loop);
    ASSERT_EQ(nivel->scroll0.size(), 1u);
    EXPECT_EQ(nivel->scroll1.empty(), !c.capas12);
    EXPECT_EQ(nivel->scroll2.empty(), !c.capas12);
    int sta = 0, nex = 0;
    for (const auto& m : nivel->mask) {
        sta += m.tipo == "STA";
        nex += m.tipo == "NEX" || m.tipo == "END";
    }
    EXPECT_EQ(sta, 1);
    EXPECT_EQ(nex, 1);
}

TEST_P(ShippedLevels, NamesOnlyPicturesAndKindsThatExist) {
    for (int capa : {0, 1, 2, 5})
        for (const auto& p : nivel->scroll(capa))
            EXPECT_TRUE(existePicture(p.nombre)) << "layer " << capa << ": " << p.nombre;
    for (int capa : {3, 4}) {
        for (const auto& p : nivel->scroll(capa)) {
            if (p.tipo == "DEC") {
                EXPECT_TRUE(existePicture(p.nombre)) << "layer " << capa << ": " << p.nombre;
            } else if (p.tipo == "ANI") {
                EXPECT_TRUE(kindsAni.count(p.nombre)) << p.nombre;
                EXPECT_TRUE(fs::exists(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "sheets" / (p.nombre + ".json")))
                    << p.nombre;
            } else if (p.tipo == "ENE") {
                EXPECT_TRUE(kindsEne().count(p.nombre)) << p.nombre;
            } else if (p.tipo == "OBJ") {
                EXPECT_TRUE(kindsObj.count(p.nombre)) << p.nombre;
            } else {
                ADD_FAILURE() << "layer " << capa << ": kind " << p.tipo << " (" << p.nombre << ")";
            }
            if (capa == 4) {
                EXPECT_EQ(p.tipo, "DEC") << p.nombre;
            }
        }
    }
}

// The strip from P to P + 960 of layer 1 (P = 1024) and layer 2 (P = 2048) must look like
// the strip from 0 to 960, where the layer jumps back.
TEST_P(ShippedLevels, RepeatingLayersMatchAcrossTheirPeriod) {
    for (auto [capa, periodo] : {std::pair{1, 1024.0}, std::pair{2, 2048.0}}) {
        const auto& lista = nivel->scroll(capa);
        auto gemelo = [&](const Placement& p, double dx) {
            return std::any_of(lista.begin(), lista.end(), [&](const Placement& q) {
                return q.nombre == p.nombre && q.x == p.x + dx && q.y == p.y && q.tamx == p.tamx &&
                       q.tamy == p.tamy;
            });
        };
        for (const auto& p : lista) {
            ASSERT_TRUE(arte().count(p.nombre)) << p.nombre;
            const double medio = arte().at(p.nombre).first * p.tamx / 2;
            if (p.x + medio > 0 && p.x - medio < 960) {
                EXPECT_TRUE(gemelo(p, periodo)) << "layer " << capa << ": " << p.nombre << " at " << p.x;
            }
            if (p.x + medio > periodo && p.x - medio < periodo + 960) {
                EXPECT_TRUE(gemelo(p, -periodo)) << "layer " << capa << ": " << p.nombre << " at " << p.x;
            }
        }
    }
}

// Ground is every solid whose top is on the screen (blocks hanging from above it are
// ceilings). Between the start and the finish no stretch without ground is wider than a
// held jump carries the ninja: it lands on the 28th frame at the world's speed.
TEST_P(ShippedLevels, NoPitWiderThanAHeldJump) {
    double sta = 0, fin = 0;
    std::vector<std::pair<double, double>> suelo;
    for (const auto& m : nivel->mask) {
        if (m.tipo == "STA") sta = m.x + m.ancho / 2;
        if (m.tipo == "NEX") fin = m.x;
        if (m.tipo == "COL" && m.y >= 0) suelo.emplace_back(m.x, m.x + m.ancho);
    }
    std::sort(suelo.begin(), suelo.end());
    ASSERT_FALSE(suelo.empty());
    EXPECT_LE(suelo.front().first, sta - 400) << "ground behind the start";
    const double salto = 28 * nivel->vel34;
    double hasta = suelo.front().second;
    for (const auto& [a, b] : suelo) {
        if (a > hasta && hasta < fin) {
            EXPECT_LE(a - hasta, salto) << "pit from " << hasta << " to " << a;
        }
        hasta = std::max(hasta, b);
    }
    EXPECT_GE(hasta, fin + 1000) << "ground for the run-out after the finish";
}

// The sliding ninja's box top (its y 477 less half its height) stays under a ghost placed
// higher than y 372, even at the lowest point of its bob; over ground, so a slide is a way
// past and not only a jump or a charge.
TEST_P(ShippedLevels, GhostsLeaveASlideRoute) {
    for (const auto& p : nivel->scroll3) {
        if (p.tipo != "ENE" || p.nombre != "fantasma") continue;
        EXPECT_LT(p.y + 60 + 20, 452) << "ghost at x " << p.x << " y " << p.y;
        // It flies 10 a frame towards the ninja: it meets it well before its own x.
        bool suelo = false;
        for (const auto& m : nivel->mask)
            if (m.tipo == "COL" && m.y == 527 && m.x <= p.x - 600 && p.x - 300 <= m.x + m.ancho) suelo = true;
        EXPECT_TRUE(suelo) << "no running ground where the ghost at x " << p.x << " meets the ninja";
    }
}

INSTANTIATE_TEST_SUITE_P(Niveles, ShippedLevels, ::testing::ValuesIn(nivelesEnviados()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// Every hazard and scenery kind is placed in at least one shipped level.
TEST(ShippedLevelSet, EveryKindIsPlacedSomewhere) {
    resetGlobals();
    olvidaNiveles();
    sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR;
    sesion().PATHS.levelDirs.clear();
    std::set<std::string> usados;
    for (const auto& n : nivelesEnviados()) {
        auto r = dameNivel(n);
        ASSERT_TRUE(r) << r.error().text();
        for (const auto& p : r.get()->scroll3)
            if (p.tipo == "ENE") usados.insert(p.nombre);
    }
    for (const auto& k : kindsEne()) {
        if (k.starts_with("corredor")) continue; // villagers come in seven looks; not all are needed
        EXPECT_TRUE(usados.count(k)) << k << " is never placed";
    }
    olvidaNiveles();
    resetGlobals();
    sesion().PATHS = {};
}
