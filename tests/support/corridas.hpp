#pragma once
// Recorded runs for tests: a whole game in this process plays a level to its finish with
// keys pressed at given frames of the run, or the game binary plays a shipped level's
// reference run, and the run the game kept is read back.
#include "support/binario.hpp"
#include "support/partida.hpp"

#include "online/grabadora.hpp"
#include "online/repeticion.hpp"

#include <cstdlib>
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

// The level tool's reference run of the shipped level `nivel`, played to its finish by the
// game binary with the real pictures (its files in `dir`), as the game kept it as the level's
// best; nullopt (with a test failure) when it was not.
inline std::optional<Repeticion> corridaDeReferencia(const std::filesystem::path& dir,
                                                     const std::string& nivel) {
    const std::filesystem::path fuente = std::filesystem::path(BOLIMO_DEFAULT_DATA_DIR).parent_path();
    const std::string herramienta = "python3 '" + (fuente / "tools/levels/niveles.py").string() +
                                    "' --check " + nivel + " --guiones '" + (dir / "scripts").string() +
                                    "' > /dev/null";
    if (std::system(herramienta.c_str()) != 0) {
        ADD_FAILURE() << "the level tool could not write the reference run of " << nivel;
        return std::nullopt;
    }
    const std::filesystem::path docs = dir / ("docs-" + nivel);
    const Resultado juego =
        ejecuta({"--headless", "--level", nivel, "--frames", "3300", "--script",
                 (dir / "scripts" / (nivel + ".script")).string(), "--data-dir", docs.string()},
                dir / ("salida-" + nivel + ".txt"));
    if (!juego.limpio() || juego.codigo != 0) {
        ADD_FAILURE() << juego.salida;
        return std::nullopt;
    }
    std::string error;
    auto r = repeticiones::leeFichero(repeticiones::rutaMejorRun(docs, nivel).string(), error);
    EXPECT_TRUE(r) << nivel << ": " << error;
    return r;
}

} // namespace bolimo::test
