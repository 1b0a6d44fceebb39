// The level schema (data/level.schema.json) names exactly the hazards this build creates, and
// only effects and pickups that exist: a kind added to the catalogue without the schema, or the
// other way round, fails here.
#include "app/tipos_del_juego.hpp"
#include "level/kinds.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace bolimo;
using nlohmann::json;

namespace {

std::set<std::string> lista(const json& esquema, const char* def) {
    std::set<std::string> s;
    for (const auto& n : esquema.at("$defs").at(def).at("enum"))
        s.insert(n.get<std::string>());
    return s;
}

TEST(LevelSchema, NamesTheKindsThisBuildCreates) {
    std::ifstream f(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "level.schema.json");
    ASSERT_TRUE(f);
    const json esquema = json::parse(f);
    Tipos& t = Tipos::get();
    registraTiposDelJuego(t);

    std::set<std::string> creados;
    for (const auto& n : t.nombres())
        if (n.rfind("ENE_", 0) == 0 && n != "ENE_civil") creados.insert(n.substr(4));
    std::set<std::string> peligros, civiles;
    for (const auto& n : lista(esquema, "peligro"))
        (n.rfind("corredor", 0) == 0 ? civiles : peligros).insert(n);
    EXPECT_EQ(peligros, creados);
    // The runner makes the civilians corredor1..7 and corredor1B..7B through one entry.
    EXPECT_EQ(civiles.size(), 14u);
    EXPECT_NE(t.civil(), nullptr);

    for (const auto& n : lista(esquema, "efecto"))
        EXPECT_NE(t.efecto(n), nullptr) << n;
    for (const auto& n : lista(esquema, "recogible"))
        EXPECT_TRUE(n == "trofeo" ? t.trofeo() != nullptr : t.entrada("OBJ_" + n) != nullptr) << n;
}

} // namespace
