// Streaming layer objects at the edges of what a record can ask: speeds and places beyond
// the end marker, and many objects created in one step.
#include "support/partida.hpp"

#include "level/decorado.hpp"
#include "level/kinds.hpp"

using namespace bolimo;
using namespace bolimo::test;
using nlohmann::json;

namespace {

std::vector<std::string> nombres(engine::Group& capa) {
    std::vector<std::string> v;
    for (int i = 0; i < capa.numChildren(); ++i) {
        if (auto* d = dynamic_cast<Decorado*>(capa.child(i)))
            v.push_back(d->nombre);
        else if (dynamic_cast<Pj*>(capa.child(i)))
            v.push_back("PJ");
    }
    return v;
}

} // namespace

TEST(Streaming, TheCursorNeverPassesTheEndOfTheListWhateverTheSpeedOrPlace) {
    struct Caso {
        const char* nombre;
        double vel34;
        std::vector<double> xs; // layer 4 entries
    };
    // The end marker stands at x 1e9; each case drives the streaming limit past it.
    const std::vector<Caso> casos = {
        {"rapido", 3e9, {600, 5000}},
        {"haciaAtras", -3e9, {600, 5000}},
        {"masAllaDelFin", 2e8, {600, 1.5e9}},
        {"enorme", 1e300, {600, 1e301}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        json j = Partida::fixture("flat");
        j["vel34"] = c.vel34;
        j["scroll4"] = json::array();
        for (double x : c.xs)
            j["scroll4"].push_back(entrada("DEC", "farol00", x, 430));
        escribeNivel(std::string("cursor_") + c.nombre, j);
        Partida p(std::string("cursor_") + c.nombre, [](GameOptions& o) { o.immune = true; });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::nivelJugando));
        bool todos = false;
        for (int f = 0; f < 60; ++f) {
            p.frames(1);
            ASSERT_NE(sesion().NIVEL, nullptr);
            for (size_t capa : {3u, 4u})
                ASSERT_LE(sesion().NIVEL->estado().obj[capa],
                          sesion().NIVEL->estado().nivel->scroll(static_cast<int>(capa)).size())
                    << "frame " << f;
            todos =
                todos || sesion().NIVEL->estado().obj[4] == sesion().NIVEL->estado().nivel->scroll4.size();
        }
        // Every entry was reached, and the marker stopped the cursor.
        EXPECT_TRUE(todos);
    }
}

TEST(Streaming, ObjectsCreatedTogetherTakeTheirPlaceByListOrder) {
    // Earlier in the list is drawn in front, whenever each one is created: E and G come in
    // one later step and must land on both sides of F, created at the build.
    struct Caso {
        std::vector<json> lista;
        std::vector<std::string> alInicio, despues;
    };
    std::vector<json> muchos;
    std::vector<std::string> muchosOrden;
    for (int i = 0; i < 300; ++i) {
        const std::string n = "m" + std::to_string(i);
        muchos.push_back(entrada("DEC", n, i % 2 ? 1700 : 1650));
    }
    // All 300 arrive in later steps; within one x the list order holds, and the two x
    // values interleave by list place, not by x.
    for (int i = 299; i >= 0; --i)
        muchosOrden.push_back("m" + std::to_string(i));
    muchosOrden.push_back("PJ");
    const std::vector<Caso> casos = {
        {{entrada("DEC", "E", 2000), entrada("DEC", "F", 600), entrada("DEC", "G", 2000)},
         {"F", "PJ"},
         {"G", "F", "E", "PJ"}},
        {muchos, {"PJ"}, muchosOrden},
    };
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(k);
        json j = Partida::fixture("flat");
        j["scroll3"] = c.lista;
        const std::string nombre = escribeNivel("juntos" + std::to_string(k++), j);
        Partida p(nombre, [](GameOptions& o) { o.immune = true; });
        ASSERT_TRUE(p.hastaConstruido());
        EXPECT_EQ(nombres(*sesion().NIVEL->estado().scroll[3]), c.alInicio);
        ASSERT_TRUE(p.hasta(
            [&] { return nombres(*sesion().NIVEL->estado().scroll[3]).size() == c.despues.size(); }, 1000));
        EXPECT_EQ(nombres(*sesion().NIVEL->estado().scroll[3]), c.despues);
    }
}
