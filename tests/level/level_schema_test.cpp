// The level schema (data/level.schema.json) names exactly the hazards this build creates, and
// only effects and pickups that exist: a kind added to the catalogue without the schema, or the
// other way round, fails here.
#include "app/tipos_del_juego.hpp"
#include "level/fichas.hpp"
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
    rellenaTiposCon(registraTiposDelJuego); // the whole game's table, as start-up names it
    Tipos& t = Tipos::get();
    const Fichas& todas = fichas();

    // Every kind with a record is one the schema names, and each has its class in this build.
    std::set<std::string> conFicha, recogibles;
    for (const auto& [clave, ficha] : todas.todas()) {
        EXPECT_NE(t.entrada(ficha.clase), nullptr) << clave << " names " << ficha.clase;
        if (clave.rfind("ENE_", 0) == 0 && clave != "ENE_suriken") conFicha.insert(clave.substr(4));
        if (clave.rfind("OBJ_", 0) == 0) recogibles.insert(clave.substr(4));
    }
    EXPECT_EQ(lista(esquema, "peligro"), conFicha);
    EXPECT_EQ(lista(esquema, "recogible"), recogibles);
    for (const auto& n : lista(esquema, "efecto"))
        EXPECT_NE(t.efecto(n), nullptr) << n;
}

} // namespace
