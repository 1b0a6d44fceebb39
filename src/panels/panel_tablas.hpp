#pragma once
// The leaderboard screen (module _panelTablas): one level's board at a time, the top ten
// (rank, name, score), the player's place, the achievements, and "watch" of the board's best
// run. Opened by the leaderboard icon (touch builds: main menu, level start and results
// panels) or by R1 (the console, on the start and results panels). From a level panel it
// shows that level; from the main menu, LEFT/RIGHT (or the arrows) go through the levels.
//
// It holds the controller while it lives (the panel beneath waits, as the pause panel does
// for the options) and gives JOY_PANEL back exactly as it found it when it is removed. Over
// the main menu it holds the book still; the start and results panels hold what is under
// them already. Requests never wait: answers arrive between frames, and the lines follow.
// With the server out of reach the last answer kept shows, else the bests of this device,
// and the screen says which.
#include "online/repeticion.hpp"
#include "online/tablas.hpp"
#include "panels/panel.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bolimo {

class PanelTablas : public Panel {
  public:
    enum class Desde { Menu, Inicio, Fin };
    // `nivel`: the level's data module ("" from the main menu: the first level). `alMirar`:
    // how to play a best run from here (none: no "watch", as over the results panel).
    static PanelTablas* create(Desde desde, const std::string& nivel,
                               std::function<void(Repeticion)> alMirar = {}) {
        return abre<PanelTablas>(desde, nivel, std::move(alMirar));
    }
    PanelTablas(Desde desde, std::string nivel, std::function<void(Repeticion)> alMirar); // use create()

    // The board screen that is up (until it is removed), or nullptr.
    static PanelTablas* actual();

    void cierra();
    void cambiaNivel(int paso); // the chooser: the next or previous level of the book
    void mira();                // the best run, when there is one

    Desde desde;
    std::string nivel;
    tablas::Tabla tabla;
    std::optional<Repeticion> mejor; // downloaded and checked, ready to watch
    std::string sinMejor;            // why there is none (for the log and tests)

    engine::Text* titulo = nullptr;
    engine::Text* estadoTxt = nullptr; // where the board came from
    // The board's rows: rank, name and score columns.
    std::array<engine::Text*, 10> rangos{}, filas{}, puntos{};
    engine::Text* rangoTxt = nullptr;
    std::vector<engine::Text*> logrosTxt;
    engine::Text* btnVolver = nullptr;
    engine::Text* btnMirar = nullptr; // only while a best run is ready
    engine::Text* flechaIzq = nullptr;
    engine::Text* flechaDch = nullptr;

  private:
    void construye() override;
    void mando() override;
    void alEliminar() override;
    void pide();
    void pinta();

    std::function<void(Repeticion)> alMirar_;
    bool joyPrevio_ = false;
    bool mirando_ = false;
    int pedido_ = 0; // answers for a level no longer shown are dropped
};

// Plays `r` from a menu through the watched-replay path: it must be of a level this game has,
// in the same record and version, made on this build. False (and a log line) otherwise.
bool miraRepeticion(Repeticion r);
// Why `r` cannot be watched here, or "" when it can.
std::string noSePuedeMirar(const Repeticion& r);

} // namespace bolimo
