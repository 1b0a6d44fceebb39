// The kinds' records (data/tipos.json): a faulty file is refused with one line naming the file
// and the kind, in the reader and through the real binary at start-up; the kind table takes
// each name once; a placement finds its own record or its tag's.
#include "support/binario.hpp"

#include "level/fichas.hpp"
#include "level/kinds.hpp"
#include "level/level_data.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace bolimo;
using namespace bolimo::test;
using nlohmann::json;

namespace {

json registrosDelJuego() {
    std::ifstream in(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "tipos.json");
    return json::parse(in);
}

// The game's file with one fault put in by `estropea`.
struct Fallo {
    const char* nombre;
    void (*estropea)(json& j);
    const char* linea; // what the one line says after the file's name
};

const Fallo kFallos[] = {
    {"a record missing a field", [](json& j) { j["ENE_fuego"]["caja"].erase("W"); },
     ": ENE_fuego: no field caja.W"},
    {"a record missing a part", [](json& j) { j["OBJ_moneda"].erase("contacto"); },
     ": OBJ_moneda: no field contacto"},
    {"a value of the wrong type", [](json& j) { j["ENE_mono"]["score"] = "mucho"; },
     ": ENE_mono: score is not a whole number"},
    {"an outcome nobody knows", [](json& j) { j["ENE_hielo"]["contacto"]["rasa"] = "vuela"; },
     ": ENE_hielo: contacto.rasa is \"vuela\", no contact outcome"},
    {"a bad sound", [](json& j) { j["ENE_cuervo"]["sonidos"]["mata"] = {"grito:3"}; },
     ": ENE_cuervo: sonidos.mata has a bad sound \"grito:3\""},
};

std::string conFallo(const Fallo& f) {
    json j = registrosDelJuego();
    f.estropea(j);
    return j.dump(1);
}

// The game's file with ENE_fuego named a second time, as text (JSON keeps one of two).
std::string conRepetido() {
    const json j = registrosDelJuego();
    std::string texto = j.dump(1);
    const std::string fuego = "\"ENE_fuego\": " + j["ENE_fuego"].dump() + ",\n";
    texto.insert(2, fuego);
    return texto;
}

} // namespace

TEST(Fichas, TheGamesFileReadsWhole) {
    std::string error;
    auto f = Fichas::carga(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "tipos.json", error);
    ASSERT_TRUE(f) << error;
    const Ficha* fuego = f->busca("ENE_fuego");
    ASSERT_NE(fuego, nullptr);
    EXPECT_EQ(fuego->caja.bajada, 30);
    EXPECT_EQ(fuego->contactoPara(true, false, false), Contacto::pasa);
    EXPECT_EQ(fuego->contactoPara(false, true, true), Contacto::mata);
    // A charge counts before a strike, a strike before a slide.
    const Ficha* columna = f->busca("ENE_eneColumna");
    ASSERT_NE(columna, nullptr);
    EXPECT_EQ(columna->contactoPara(true, true, false), Contacto::derriba);
    EXPECT_EQ(columna->contactoPara(false, true, false), Contacto::mata);
    const Ficha* muneco = f->busca("ENE_munecoVerde");
    ASSERT_NE(muneco, nullptr);
    EXPECT_EQ(muneco->contactoPara(false, false, true), Contacto::puntua);
    const auto& grito = f->busca("ENE_mono")->sonido("derriba").at(0);
    EXPECT_EQ(grito.forma, SonidoFicha::Forma::Grito);
    EXPECT_EQ(grito.hasta, 2);
}

TEST(Fichas, APlacementFindsItsOwnRecordOrItsTags) {
    std::string error;
    auto f = Fichas::carga(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "tipos.json", error);
    ASSERT_TRUE(f) << error;
    struct Caso {
        const char *tipo, *nombre, *clave; // nullptr: none
    };
    const Caso casos[] = {{"ENE", "corredor3B", "ENE_corredor3B"},
                          {"OBJ", "trofeo", "OBJ_trofeo"},
                          {"ANI", "burbujas", "ANI_burbujas"},
                          {"ANI", "otraCosa", "ANI"},
                          {"DEC", "aldea_pozo", "DEC"},
                          {"ENE", "nadie", nullptr},
                          {"XYZ", "otro", nullptr}};
    for (const Caso& c : casos) {
        Placement p;
        p.tipo = c.tipo;
        p.nombre = c.nombre;
        const Ficha* r = f->de(p);
        if (!c.clave) {
            EXPECT_EQ(r, nullptr) << c.nombre;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.nombre;
        EXPECT_EQ(r->clave, c.clave);
    }
    Placement p;
    p.nombre = "aldea_pozo";
    EXPECT_EQ(Ficha::conNombre("$nombre", p), "aldea_pozo");
    EXPECT_EQ(Ficha::conNombre("valla", p), "valla");
}

TEST(Fichas, AFaultyFileIsRefusedWithOneLineNamingTheKind) {
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(f.nombre);
        std::string error;
        EXPECT_FALSE(Fichas::lee(conFallo(f), "tipos.json", error));
        EXPECT_EQ(error, std::string("tipos.json") + f.linea);
    }
    std::string error;
    EXPECT_FALSE(Fichas::lee(conRepetido(), "tipos.json", error));
    EXPECT_EQ(error, "tipos.json: ENE_fuego: the kind is named twice");
    EXPECT_FALSE(Fichas::lee("[1, 2]", "tipos.json", error));
    EXPECT_EQ(error, "tipos.json: not a JSON object of kinds");
}

TEST(Tipos, ANameRegisteredTwiceIsAnError) {
    Tipos& t = Tipos::get();
    auto crea = [](const Placement&, const Ficha&, const Contexto&) -> ObjetoCapa* { return nullptr; };
    t.registra("ENE_dosVeces", crea);
    EXPECT_THROW(t.registra("ENE_dosVeces", crea), TipoRepetido);
    EXPECT_THROW(
        t.registraEfecto("FX_florecillas", [](engine::Group&, Jugador*) -> ObjetoCapa* { return nullptr; }),
        TipoRepetido);
    EXPECT_THROW(t.registraPanel("_panelPausa", [](const std::string&) {}), TipoRepetido);
    // A test swaps an entry on purpose, and puts it back.
    const CreaTipo antes = t.reemplaza("ENE_dosVeces", {});
    EXPECT_TRUE(antes);
    EXPECT_EQ(t.entrada("ENE_dosVeces"), nullptr);
}

// Start-up, through the real binary in a portable folder (the binary beside its data/): a
// faulty kinds file stops it with exit code 1 and one line naming the file and the kind.
TEST(Fichas, StartUpStopsOnAFaultyFile) {
    const fs::path dir = carpetaTemporal("tipos");
    const fs::path bin = dir / "bolimo";
    std::error_code ec;
    fs::create_hard_link(binarioJuego(), bin, ec);
    if (ec) fs::copy_file(binarioJuego(), bin, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::create_directories(dir / "data" / "levels");
    struct Caso {
        const char* nombre;
        std::string texto;
        std::string linea;
    };
    const std::string fichero = (dir / "data" / "tipos.json").string();
    const Caso casos[] = {
        {"missing field", conFallo(kFallos[0]), fichero + kFallos[0].linea},
        {"named twice", conRepetido(), fichero + ": ENE_fuego: the kind is named twice"},
        {"class nobody registered",
         [] {
             json j = registrosDelJuego();
             j["ENE_mono"]["clase"] = "ENE_gorila";
             return j.dump(1);
         }(),
         fichero + ": ENE_mono: its class \"ENE_gorila\" is not in this build"},
    };
    const char* antes = std::getenv("BOLIMO_BINARY");
    const std::string binarioAntes = antes ? antes : "";
    setenv("BOLIMO_BINARY", bin.c_str(), 1);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::ofstream(dir / "data" / "tipos.json") << c.texto;
        const Resultado r = ejecuta({"--headless", "--frames", "5", "--data-dir", (dir / "docs").string()},
                                    dir / ("out" + std::to_string(++n) + ".txt"), 60);
        EXPECT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_EQ(r.avisos(), std::vector<std::string>{"[error] " + c.linea}) << r.salida;
    }
    if (antes)
        setenv("BOLIMO_BINARY", binarioAntes.c_str(), 1);
    else
        unsetenv("BOLIMO_BINARY");
    fs::remove_all(dir, ec);
}
