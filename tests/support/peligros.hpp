#pragma once
// What the hazard and pickup tests look for in a running level, and the levels they play:
// the flat fixture with a few placements in layer 3.
#include "support/partida.hpp"

#include "hazards/enemigo.hpp"
#include "hud/mensaje.hpp"
#include "level/fichas.hpp"

#include <fstream>
#include <sstream>

#include <string>
#include <tuple>
#include <vector>

namespace bolimo::test {

// Every child of `g` that is a T, in child order.
template <class T> std::vector<T*> todos(engine::Group& g) {
    std::vector<T*> v;
    for (int i = 0; i < g.numChildren(); ++i)
        if (auto* o = dynamic_cast<T*>(g.child(i))) v.push_back(o);
    return v;
}

template <class T> int cuenta(engine::Group& g) {
    return static_cast<int>(todos<T>(g).size());
}

// The first object of kind T in layer 3 that started at x (nullptr when there is none).
template <class T = Enemigo> T* busca(double inix) {
    if (!sesion().NIVEL || !sesion().NIVEL->estado().scroll[3]) return nullptr;
    for (T* o : todos<T>(*sesion().NIVEL->estado().scroll[3]))
        if (o->inix == inix) return o;
    return nullptr;
}

// The floating text `texto` now on screen, if any.
inline const MensajeFlotante* mensaje(const std::string& texto) {
    for (int i = 0; i < sesion().CAPA2->numChildren(); ++i)
        if (auto* m = dynamic_cast<MensajeFlotante*>(sesion().CAPA2->child(i));
            m && m->texto->text() == texto)
            return m;
    return nullptr;
}

// The flat fixture with these hazards (nombre, x, y) in layer 3, written as record `registro`
// (one record name per case: records are read once per run).
inline std::string nivelCon(const std::string& registro,
                            const std::vector<std::tuple<std::string, double, double>>& es) {
    Json j = Partida::fixture("flat");
    for (const auto& [nombre, x, y] : es)
        j["scroll3"].push_back(entrada("ENE", nombre, x, y));
    return escribeNivel(registro, j);
}
inline std::string nivelCon(const std::string& registro, const std::string& nombre, double x, double y) {
    return nivelCon(registro, {{nombre, x, y}});
}

// The game's records (data/tipos.json) with `mas` added or in their place, for the length
// of a test: a test kind needs its record like any other. Made and gone while no level runs.
class FichasDePrueba {
  public:
    explicit FichasDePrueba(const Json& mas) {
        Json todas = Json::parse(texto());
        for (const auto& [k, v] : mas.items())
            todas[k] = v;
        std::string error;
        auto f = Fichas::lee(todas.dump(), "tipos de prueba", error);
        EXPECT_TRUE(f) << error;
        if (f) ponFichas(std::move(*f));
    }
    ~FichasDePrueba() {
        std::string error;
        if (auto f = Fichas::lee(texto(), "tipos.json", error)) ponFichas(std::move(*f));
    }
    FichasDePrueba(const FichasDePrueba&) = delete;
    FichasDePrueba& operator=(const FichasDePrueba&) = delete;

    // A real kind's record, as the file has it.
    static Json registro(const std::string& clave) { return Json::parse(texto()).at(clave); }

  private:
    static std::string texto() {
        std::ifstream in(std::string(BOLIMO_DEFAULT_DATA_DIR) + "/tipos.json", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

} // namespace bolimo::test
