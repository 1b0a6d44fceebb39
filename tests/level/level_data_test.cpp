/*
 * Checks how level records are read from JSON, found by name and prepared for play. Most tests
 * write a file under a temporary folder and ask `dameNivel` for it by name, which gives back
 * either the loaded record or an error carrying file, field and message; two call `parseLevelData`
 * directly on a text. `ordena` then sorts and closes layers 3 and 4 in place. Loaded records and
 * the session's paths outlive a single call, so the fixture resets both around each test. A
 * `Registro` collects the log lines written while it exists, so it has to be created before the
 * call it watches.
 */
#include "level/level_data.hpp"

#include "shell/globals.hpp"
#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace bolimo;
using bolimo::test::Registro;
using nlohmann::json;

namespace {

// A record with every field, written the way the level files are.
json sampleLevel() {
    // The tests refer to these entries by position, such as `scroll3[3]` for the unknown kind or
    // `mask[2]` for the tutorial trigger, so add new entries at the end of a list. The differences
    // between entries matter too: layers 0 to 2 carry no angle or opacity, layer 5 has no `tipo`,
    // and the KIL mask leaves out `fx`.
    return json::parse(R"({
      "infinite": false, "scroll5loop": true, "vel1": 5, "vel2": 10, "vel34": 20, "vel5": 80,
      "fx": "FX_florecillas",
      "scroll0": [{"nombre": "fondo01", "x": 480, "y": 320, "tamx": 2, "tamy": 2}],
      "scroll1": [{"nombre": "lejos01A", "x": 256, "y": 260, "tamx": 4, "tamy": 4},
                  {"nombre": "lejos01B", "x": 768, "y": 260, "tamx": 4, "tamy": 4}],
      "scroll2": [],
      "scroll3": [
        {"tipo": "OBJ", "nombre": "trofeo", "x": 14088.65, "y": -964, "tamx": 0.57958984375, "tamy": 47.44,
         "ang": -149.94, "alfa": 0.78125},
        {"tipo": "ENE", "nombre": "ninjaespada", "x": 500, "y": 477, "tamx": 1, "tamy": 1, "ang": 0, "alfa": 1},
        {"tipo": "DEC", "nombre": "arbusto01", "x": 80.05, "y": 497, "tamx": 0.01, "tamy": 1, "ang": 180, "alfa": 1},
        {"tipo": "XYZ", "nombre": "whatever", "x": 500, "y": 0, "tamx": 1, "tamy": 1, "ang": 0, "alfa": 1}],
      "scroll4": [{"tipo": "DEC", "nombre": "hierba01", "x": 71576.4, "y": 617.5, "tamx": 1, "tamy": 1,
                   "ang": 0, "alfa": 1}],
      "scroll5": [{"nombre": "cerca01A", "x": 300, "y": 600, "tamx": 1.5, "tamy": 1.5, "ang": 12.5, "alfa": 0.9}],
      "mask": [
        {"tipo": "COL", "fx": "paja", "x": -7407.4, "y": 527, "ancho": 22980.75, "alto": 1238.8},
        {"tipo": "KIL", "x": 1500, "y": 497, "ancho": 22.05, "alto": 33.25},
        {"tipo": "TUT", "fx": "salto", "x": 1100, "y": -731.4, "ancho": 100, "alto": 1040},
        {"tipo": "STA", "fx": "", "x": 200, "y": 360, "ancho": 80, "alto": 80},
        {"tipo": "NEX", "fx": "", "x": 65182.7, "y": 616.55, "ancho": 200, "alto": 1040}]
    })");
}

class LevelDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        olvidaNiveles();
        root = bolimo::test::carpetaTemporal("levels");
        // Set after `resetGlobals`, so that the reset cannot undo it.
        sesion().PATHS.data = root / "data";
        fs::create_directories(sesion().PATHS.data / "levels");
    }
    void TearDown() override {
        olvidaNiveles();
        resetGlobals();
        sesion().PATHS = {};
        // With an error code `remove_all` reports a failure there instead of throwing, so a folder
        // that cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void write(const fs::path& p, const std::string& text) {
        // An output stream does not create missing folders; without this the write to a new level
        // folder would fail silently.
        fs::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of the statement, so the whole text is in the
        // file before a test asks for the level.
        std::ofstream(p) << text;
    }
    fs::path root;
};

TEST_F(LevelDataTest, LoadsEveryField) {
    write(sesion().PATHS.data / "levels" / "NIVEL_01_01.json", sampleLevel().dump());
    Registro log;
    auto r = dameNivel("NIVEL_01_01");
    // Stops the test here on a failed load, because the next line dereferences the result.
    ASSERT_TRUE(r) << r.error().text();
    const LevelData& d = *r;
    EXPECT_FALSE(d.infinite);
    EXPECT_TRUE(d.scroll5loop);
    EXPECT_EQ(d.vel1, 5);
    EXPECT_EQ(d.vel2, 10);
    EXPECT_EQ(d.vel34, 20);
    EXPECT_EQ(d.vel5, 80);
    EXPECT_EQ(d.fx, "FX_florecillas");
    // Loading alone neither sorts nor adds end markers, so the layer sizes below are exactly those
    // of the file.
    EXPECT_FALSE(d.ordenado);

    ASSERT_EQ(d.scroll0.size(), 1u);
    EXPECT_EQ(d.scroll0[0].nombre, "fondo01");
    EXPECT_EQ(d.scroll0[0].tamx, 2);
    EXPECT_EQ(d.scroll0[0].ang, 0); // not stored for the backgrounds
    EXPECT_EQ(d.scroll0[0].alfa, 1);
    EXPECT_EQ(d.scroll1.size(), 2u);
    EXPECT_TRUE(d.scroll2.empty());

    ASSERT_EQ(d.scroll3.size(), 4u);
    const Placement& t = d.scroll3[0];
    EXPECT_EQ(t.tipo, "OBJ");
    EXPECT_EQ(t.nombre, "trofeo");
    // Numbers are used exactly as written.
    EXPECT_EQ(t.x, 14088.65);
    EXPECT_EQ(t.y, -964);
    EXPECT_EQ(t.tamx, 0.57958984375);
    EXPECT_EQ(t.tamy, 47.44);
    EXPECT_EQ(t.ang, -149.94);
    EXPECT_EQ(t.alfa, 0.78125);
    EXPECT_EQ(d.scroll3[3].tipo, "XYZ"); // unknown kinds load; the runner skips them
    EXPECT_EQ(d.scroll4[0].x, 71576.4);
    EXPECT_EQ(d.scroll5[0].ang, 12.5);
    EXPECT_EQ(d.scroll5[0].alfa, 0.9);
    // Compares addresses: `scroll(n)` has to hand out the member itself, not a copy.
    EXPECT_EQ(&d.scroll(3), &d.scroll3);
    EXPECT_EQ(&d.scroll(5), &d.scroll5);

    ASSERT_EQ(d.mask.size(), 5u);
    EXPECT_EQ(d.mask[0].tipo, "COL");
    EXPECT_EQ(d.mask[0].fx, "paja");
    EXPECT_EQ(d.mask[0].x, -7407.4);
    EXPECT_EQ(d.mask[0].ancho, 22980.75);
    EXPECT_EQ(d.mask[0].alto, 1238.8);
    EXPECT_EQ(d.mask[1].fx, ""); // fx may be left out where it is only a label
    EXPECT_EQ(d.mask[2].fx, "salto");
    EXPECT_EQ(d.mask[4].y, 616.55);

    // No fx, or an empty one, is no ambient effect.
    json noFx = sampleLevel();
    noFx.erase("fx");
    LevelData a;
    // The result is the error, so false means that the text was accepted.
    ASSERT_FALSE(parseLevelData(noFx.dump(), "a.json", a));
    EXPECT_FALSE(a.fx);
    noFx["fx"] = "";
    ASSERT_FALSE(parseLevelData(noFx.dump(), "a.json", a));
    EXPECT_FALSE(a.fx);
    // The log has been open since before the first load, so this covers the full sample and both
    // variants of `fx`: no field used in the sample may count as unknown.
    for (const auto& l : log.lineas)
        EXPECT_EQ(l.find("unknown field"), std::string::npos) << l;
}

TEST_F(LevelDataTest, BadRecordsNameTheFileAndTheField) {
    struct Case {
        const char* name;
        // Takes the record by reference, so a case can remove one field or, like the last one,
        // replace the whole record.
        std::function<void(json&)> damage;
        // The path the error must give, with list positions counted from 0: `scroll3[1].x` is the
        // x of the second entry in layer 3. Empty when the record as a whole is wrong.
        const char* field;
        // Only a fragment that the message must contain, so the rest of the wording can change
        // freely.
        const char* message;
    } cases[] = {
        {"missing speed", [](json& j) { j.erase("vel34"); }, "vel34", "missing"},
        {"missing flag", [](json& j) { j.erase("scroll5loop"); }, "scroll5loop", "missing"},
        {"flag of the wrong type", [](json& j) { j["infinite"] = 0; }, "infinite", "true or false"},
        {"missing layer", [](json& j) { j.erase("scroll2"); }, "scroll2", "missing"},
        {"layer not a list", [](json& j) { j["scroll2"] = json::object(); }, "scroll2", "list"},
        {"missing mask list", [](json& j) { j.erase("mask"); }, "mask", "missing"},
        {"missing x", [](json& j) { j["scroll3"][1].erase("x"); }, "scroll3[1].x", "missing"},
        {"missing kind in layer 3", [](json& j) { j["scroll3"][0].erase("tipo"); }, "scroll3[0].tipo",
         "missing"},
        {"missing kind in layer 4", [](json& j) { j["scroll4"][0].erase("tipo"); }, "scroll4[0].tipo",
         "missing"},
        {"missing opacity in layer 5", [](json& j) { j["scroll5"][0].erase("alfa"); }, "scroll5[0].alfa",
         "missing"},
        {"missing scale in layer 0", [](json& j) { j["scroll0"][0].erase("tamy"); }, "scroll0[0].tamy",
         "missing"},
        {"number as text", [](json& j) { j["scroll3"][2]["x"] = "80.05"; }, "scroll3[2].x", "number"},
        {"entry not an object", [](json& j) { j["scroll1"][1] = 3; }, "scroll1[1]", "object"},
        {"tutorial without kind", [](json& j) { j["mask"][2].erase("fx"); }, "mask[2].fx", "missing"},
        {"mask without height", [](json& j) { j["mask"][4].erase("alto"); }, "mask[4].alto", "missing"},
        {"effect not a text", [](json& j) { j["fx"] = 3; }, "fx", "text"},
        {"not an object", [](json& j) { j = json::array(); }, "", "object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        olvidaNiveles();
        // A fresh sample for each case, so that exactly one thing is wrong and the reported field
        // is unambiguous.
        json j = sampleLevel();
        c.damage(j);
        const fs::path file = sesion().PATHS.data / "levels" / "NIVEL_01_02.json";
        write(file, j.dump());
        Registro log;
        auto r = dameNivel("NIVEL_01_02");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().file, file.string());
        EXPECT_EQ(r.error().field, c.field);
        EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().message;
        // `dameNivel` logs the failure itself, once, besides returning it.
        ASSERT_EQ(log.lineas.size(), 1u);
        EXPECT_NE(log.lineas[0].find(file.string()), std::string::npos) << log.lineas[0];
        // False for the empty path, whose first character is the terminator; there is then no
        // field name to look for in the log.
        if (*c.field) {
            EXPECT_NE(log.lineas[0].find(std::string("field ") + c.field), std::string::npos)
                << log.lineas[0];
        }
    }

    // Not JSON at all, cut short, or a number no double holds: the message names the file
    // and says where.
    for (const char* text : {"{ \"vel1\": 5, ", "", "not json", "{ \"vel1\": 1e999 }", "[-1e400]"}) {
        SCOPED_TRACE(text);
        olvidaNiveles();
        write(sesion().PATHS.data / "levels" / "NIVEL_01_03.json", text);
        Registro log;
        auto r = dameNivel("NIVEL_01_03");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().field, "");
        EXPECT_NE(r.error().message.find("not valid JSON"), std::string::npos);
        // `at` throws on an empty log, which fails the test instead of reading past the end.
        EXPECT_NE(log.lineas.at(0).find("NIVEL_01_03.json"), std::string::npos);
    }

    // A level that exists nowhere, and names that are not level names.
    for (const char* name : {"NIVEL_09_09", "", "../NIVEL_01_01", "a/b"}) {
        SCOPED_TRACE(name);
        Registro log;
        EXPECT_FALSE(dameNivel(name));
        EXPECT_EQ(log.lineas.size(), 1u);
    }

    // A fixed file is read on the next request: failures are not kept.
    write(sesion().PATHS.data / "levels" / "NIVEL_01_03.json", sampleLevel().dump());
    // The last text under this name was `[-1e400]`, and nothing has been forgotten since, so a
    // kept failure would show here.
    EXPECT_TRUE(dameNivel("NIVEL_01_03"));
}

TEST_F(LevelDataTest, UnknownFieldsWarnButLoad) {
    json j = sampleLevel();
    j["scrol3"] = json::array();
    j["scroll3"][1]["Fx"] = "x";
    LevelData d;
    Registro log;
    EXPECT_FALSE(parseLevelData(j.dump(), "lvl.json", d));
    // The nested field is reported before the top-level one, although `scrol3` comes before
    // `scroll3` in the sorted JSON keys.
    ASSERT_EQ(log.lineas.size(), 2u);
    EXPECT_NE(log.lineas[0].find("scroll3[1].Fx"), std::string::npos);
    EXPECT_NE(log.lineas[1].find("scrol3"), std::string::npos);
}

TEST_F(LevelDataTest, OrdenaNumbersSortsAndClosesLayersOnce) {
    json j = sampleLevel();
    auto e = [](double x, const char* n) {
        return json{{"tipo", "DEC"}, {"nombre", n}, {"x", x},   {"y", 0},
                    {"tamx", 1},     {"tamy", 1},   {"ang", 0}, {"alfa", 1}};
    };
    // Stored places count from 1, so a to e get z -1 to -5. Sorting by x gives e (-20), b (100), d
    // (300), then a and c, both at 500 and still in stored order.
    j["scroll3"] = json::array({e(500, "a"), e(100, "b"), e(500, "c"), e(300, "d"), e(-20, "e")});
    j["scroll4"] = json::array();
    write(sesion().PATHS.data / "levels" / "NIVEL_02_01.json", j.dump());

    auto r = dameNivel("NIVEL_02_01");
    ASSERT_TRUE(r);
    ordena(*r);
    ASSERT_TRUE(r->ordenado);
    const auto& s3 = r->scroll3;
    // Five entries and the end marker.
    ASSERT_EQ(s3.size(), 6u);
    // Sorted by x; equal x keep their stored order (so their draw order); z is minus the
    // stored position.
    std::vector<std::pair<std::string, int>> got;
    for (const auto& p : s3)
        got.emplace_back(p.nombre, p.z);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"e", -5}, {"b", -2}, {"d", -4}, {"a", -1}, {"c", -3}, {"", FIN_Z}}));
    EXPECT_EQ(s3.back().x, FIN_X);
    EXPECT_EQ(s3.back().tipo, "");
    // An empty layer still gets its end marker.
    ASSERT_EQ(r->scroll4.size(), 1u);
    EXPECT_EQ(r->scroll4[0].x, FIN_X);
    EXPECT_EQ(r->scroll4[0].z, FIN_Z);
    // Other layers are left alone.
    EXPECT_EQ(r->scroll1.size(), 2u);

    // The same name gives the same, already prepared record; preparing again changes nothing.
    auto again = dameNivel("NIVEL_02_01");
    ASSERT_TRUE(again);
    // Both results point to one shared record, so `ordena` acts on what every later request gets.
    // Its `ordenado` flag has to survive, or a second call could add another marker and make layer
    // 3 seven long.
    EXPECT_EQ(again.get(), r.get());
    EXPECT_TRUE(again->ordenado);
    ordena(*again);
    EXPECT_EQ(again->scroll3.size(), 6u);
    EXPECT_EQ(again->scroll4.size(), 1u);
}

TEST_F(LevelDataTest, LevelDirsAreSearchedFirst) {
    auto withVel1 = [](double v) {
        json j = sampleLevel();
        j["vel1"] = v;
        return j.dump();
    };
    const fs::path dirA = root / "a", dirB = root / "b";
    // `vel1` tells the copies apart: 1 comes from the data folder, 2 from `dirA`, 3 from `dirB`.
    // Files in a level folder lie directly in it, while the data folder keeps them under `levels`.
    write(sesion().PATHS.data / "levels" / "L.json", withVel1(1));
    write(sesion().PATHS.data / "levels" / "SOLO_DATA.json", withVel1(1));
    write(dirB / "L.json", withVel1(3));
    write(dirA / "L.json", withVel1(2));
    write(dirB / "SOLO_B.json", withVel1(3));
    // The order of the list decides: L is in all three places and must come from `dirA`, the
    // first. The data folder is the last resort, as SOLO_DATA shows.
    sesion().PATHS.levelDirs = {dirA, dirB};

    EXPECT_EQ(buscaNivel("L"), dirA / "L.json");
    EXPECT_EQ(dameNivel("L")->vel1, 2);
    EXPECT_EQ(dameNivel("SOLO_B")->vel1, 3);
    EXPECT_EQ(dameNivel("SOLO_DATA")->vel1, 1);
    EXPECT_FALSE(buscaNivel("NONE"));
}

// The fixture levels the runner's tests play load cleanly and keep their stated geometry.
TEST_F(LevelDataTest, FixtureLevelsLoad) {
    sesion().PATHS.levelDirs = {BOLIMO_TEST_LEVELS_DIR};
    for (const char* name : {"flat", "gap", "wall", "slide", "kill", "tutorial", "long"}) {
        SCOPED_TRACE(name);
        Registro log;
        auto r = dameNivel(name);
        ASSERT_TRUE(r) << r.error().text();
        EXPECT_EQ(log.lineas.size(), 1u) << ::testing::PrintToString(log.lineas); // just "loaded"
        int sta = 0, nex = 0;
        for (const auto& m : r->mask) {
            sta += m.tipo == "STA";
            nex += m.tipo == "NEX";
            if (m.tipo == "STA") {
                // x and y are the top left corner, so the centre lies half a size further on: a
                // start mask at (200, 360) measuring 80 by 80 has its centre at (240, 400).
                EXPECT_EQ(m.x + m.ancho / 2, 240);
                EXPECT_EQ(m.y + m.alto / 2, 400);
            }
        }
        // Exactly one start and one finish in each fixture level.
        EXPECT_EQ(sta, 1);
        EXPECT_EQ(nex, 1);
    }
    auto flat = dameNivel("flat");
    // Counted before `ordena`, which appends the end marker as a third entry.
    ASSERT_EQ(flat->scroll4.size(), 2u);
    ordena(*flat);
    // The runner's streaming test depends on these two neighbours: the first appears when the
    // level is built, the second only after the world has moved.
    EXPECT_EQ(flat->scroll4[0].x, 1260);
    EXPECT_EQ(flat->scroll4[1].x, 1261);

    auto lng = dameNivel("long");
    // This record is not prepared yet; `ordena` would add one marker to each of the two layers and
    // make the sum 402.
    EXPECT_EQ(lng->scroll3.size() + lng->scroll4.size(), 400u);
    EXPECT_EQ(lng->vel34, 20);
    EXPECT_EQ(lng->fx, "FX_florecillas");
}

} // namespace
