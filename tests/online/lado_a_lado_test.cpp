// Two games side by side in one process: two replays of different levels played at once on
// two threads, headless, silent and without controllers, as the score server's verifiers
// play them, each end as the same replay played alone.
#include "support/carpeta.hpp"
#include "support/corridas.hpp"

#include "app/verificacion.hpp"
#include "engine/texture.hpp"
#include "online/repeticion.hpp"
#include "shell/globals.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;

namespace {

// What a verifier compares: how the run ended and the track the ninja made, frame by frame.
void mismoFinal(const Veredicto& a, const Veredicto& solo) {
    EXPECT_EQ(a.error, solo.error);
    EXPECT_EQ(a.terminada, solo.terminada);
    EXPECT_EQ(a.puntos, solo.puntos);
    EXPECT_EQ(a.frames, solo.frames);
    EXPECT_EQ(a.muertes, solo.muertes);
    EXPECT_EQ(a.trofeo, solo.trofeo);
    ASSERT_EQ(a.fantasma.size(), solo.fantasma.size());
    for (size_t i = 0; i < a.fantasma.size(); ++i) {
        const PasoFantasma &p = a.fantasma[i], &q = solo.fantasma[i];
        if (!(p == q)) {
            ADD_FAILURE() << "the ninja's track parts at step " << i << ": (" << p.x << ", " << p.y
                          << ") against (" << q.x << ", " << q.y << ")";
            return;
        }
    }
}

TEST(LadoALado, TwoReplaysOnTwoThreadsEndAsEachDoesAlone) {
    const fs::path dir = carpetaTemporal("lado-a-lado");
    // Two chapters apart: other pictures, hazards and effects, and a relic in one of them.
    const std::array<std::string, 2> niveles{"NIVEL_01_01", "NIVEL_04_03"};
    std::vector<Repeticion> corridas;
    for (const auto& n : niveles) {
        auto r = corridaDeReferencia(dir, n);
        ASSERT_TRUE(r);
        corridas.push_back(std::move(*r));
    }
    Juego programa(rutasDePrueba());
    engine::setAssetRoot(sesion().PATHS.assets.string());
    const GamePaths rutas = sesion().PATHS;

    // Alone, one after the other on this thread.
    std::vector<Veredicto> solos;
    for (size_t i = 0; i < corridas.size(); ++i) {
        solos.push_back(juegaRepeticion(corridas[i], dir / ("solo-" + std::to_string(i))));
        ASSERT_TRUE(solos.back().terminada) << niveles[i] << ": " << solos.back().error;
        EXPECT_EQ(solos.back().puntos, corridas[i].puntos) << niveles[i];
        EXPECT_EQ(solos.back().frames, corridas[i].frames) << niveles[i];
    }
    ASSERT_NE(solos[0].puntos, solos[1].puntos) << "the two runs must end apart for this to show anything";

    // At once: each thread a game of its own, started together, each playing its replay
    // a few times over so the two games overlap throughout.
    constexpr int kVueltas = 3;
    std::vector<std::vector<Veredicto>> juntos(corridas.size());
    std::latch salida(static_cast<std::ptrdiff_t>(corridas.size()));
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < corridas.size(); ++i)
        hilos.emplace_back([&, i] {
            Juego verificador(rutas);
            const fs::path docs = dir / ("hilo-" + std::to_string(i));
            salida.arrive_and_wait();
            for (int v = 0; v < kVueltas; ++v)
                juntos[i].push_back(juegaRepeticion(corridas[i], docs));
        });
    for (auto& h : hilos)
        h.join();
    for (size_t i = 0; i < corridas.size(); ++i)
        for (int v = 0; v < kVueltas; ++v) {
            SCOPED_TRACE(niveles[i] + ", round " + std::to_string(v + 1));
            mismoFinal(juntos[i][static_cast<size_t>(v)], solos[i]);
        }
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace
