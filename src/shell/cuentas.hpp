#pragma once
// The scoreboard's numbers, apart from how they are shown: the counters of the attempt in
// progress and the lifetime totals. The progress store reads and writes them here; the
// scoreboard (hud) derives from it and draws them. CUENTAS points at the one the game uses.
#include <array>

namespace bolimo {

struct ComicPage;

struct Cuentas {
    // ---- counters of the current attempt
    int puntos = 0;
    int extras = 0;
    int muertes = 0;
    int segundos = 0; // reinicia: -6; -3..-1 countdown, 0 start signal, then play time
    int sushi = 2;
    int trofeo = 0; // relic number picked up in this attempt (the relic pickup writes it)

    // ---- lifetime totals (the progress store loads, adds and saves them)
    int gpartidas = 0, gpuntos = 0, gextras = 0, gmuertes = 0, gsegundos = 0;
    std::array<int, 6> gtrofeos{};

    ComicPage* pagina = nullptr; // page record of the level being played (start panel)
};

} // namespace bolimo
