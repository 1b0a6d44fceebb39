#pragma once
// Recorded runs for tests: a whole game in this process plays a level to its finish with
// keys pressed at given frames of the run, and the run the game kept is read back.
#include "support/partida.hpp"

#include "online/grabadora.hpp"
#include "online/repeticion.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bolimo::test {

// A key held for a few frames, starting at a frame of the run (0 is its start).
struct Pulsacion {
    int frame;
    std::string tecla;
    int frames = 2;
};

// Plays `nivel` to its finish (at most `max` frames) and returns the run kept as the
// level's best, or nullopt (with a test failure) when none was. `docs`: the documents
// folder to play in (else the game's own scratch one); `puntos`: this run's score.
inline std::optional<Repeticion> grabaCorrida(const std::string& nivel, const std::vector<Pulsacion>& teclas,
                                              const std::filesystem::path& docs = {}, int* puntos = nullptr,
                                              int max = 3000) {
    Partida p(nivel, [&](GameOptions& o) {
        if (!docs.empty()) o.dataDir = docs.string();
    });
    EXPECT_TRUE(p.hastaConstruido());
    const int64_t inicio = p.frame() - 1; // the build frame started the run
    for (int i = 0; i < max && sesion().ESTADO_JUEGO != EstadoJuego::pausa; ++i) {
        const int f = static_cast<int>(p.frame() - inicio);
        for (const auto& t : teclas) {
            if (f == t.frame) p.tecla(t.tecla, true);
            if (f == t.frame + t.frames) p.tecla(t.tecla, false);
        }
        p.frames(1);
    }
    EXPECT_EQ(sesion().ESTADO_JUEGO, EstadoJuego::pausa) << "the run did not reach the finish";
    if (puntos) *puntos = sesion().MARCADORES ? sesion().MARCADORES->puntos : -1;
    std::string error;
    auto r = repeticiones::leeFichero(
        repeticiones::rutaMejorRun(docs.empty() ? p.documentos() : docs, nivel).string(), error);
    EXPECT_TRUE(r) << error;
    return r;
}

} // namespace bolimo::test
