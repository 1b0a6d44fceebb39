#pragma once
// The scoreboard (MARCADORES): draws the counters of the attempt in progress and the lifetime
// totals (its Cuentas), keeps the level clock with its countdown, and shows the two heads-up
// displays (in play across the top, and the agenda button over the book). Its pause button
// and the controller's START/Y open the pause panel; on the book, Y and the agenda button
// turn to the first spread.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "shell/cuentas.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace bolimo {

class Marcadores : public Cuentas {
  public:
    // `new`: builds the state and both displays (hidden) in CAPA2, registers the per-frame
    // handler and the button touches.
    Marcadores();
    ~Marcadores();
    Marcadores(const Marcadores&) = delete;
    Marcadores& operator=(const Marcadores&) = delete;

    // The counters and totals (puntos ... trofeo, gpartidas ... gtrofeos, pagina) are the
    // Cuentas this derives from.
    bool tiempo = false;       // the clock counts
    engine::TimerHandle crono; // the one-second tick, if running

    // ---- what it asks of the layers above it (start-up wires them; unset, nothing happens)
    std::function<void()> alAbrirPausa;       // open the pause panel
    std::function<void(double alfa)> alFlash; // flash the running level
    // Set by a level whose own display takes the screen (the credits roll): the in-play
    // display stays hidden while it is set.
    bool sinGfxJuego = false;

    // ---- operations
    // Adds points, shows them, plays snd_puntos and a rising message at (x, y); with flash
    // also flashes the level (0.75) and vibrates.
    void puntua(int puntos, double x, double y, bool flash = false);
    // Adds points silently (the ninja's own moves).
    void puntua2(int puntos);
    void cogeExtra();
    void cogeSushi();
    void quitaSushi();
    void muerte();
    void iniciaTiempo();
    // Renders the countdown's digits and "GO!" ahead, at every size their swell passes
    // through, and the rising points' digits, so showing them uploads nothing (the level
    // calls it before the countdown).
    // One text per call (`paso` from 0), to spread the work over frames; false once done.
    bool preparaCuenta(int paso);
    void paraTiempo();
    void pausaTiempo();
    void restauraTiempo();
    void timer(); // one clock step
    // Score, yen and sushi to 0 (each start of the ninja).
    void reset();
    // The whole attempt to 0, clock to -6 (book rebuilt, repeat).
    void reinicia();
    // Shows the in-play display, unless the running level keeps it hidden (sinGfxJuego).
    void activaGfxJuego();
    void desactivaGfxJuego();
    void activaGfxMenu();
    void desactivaGfxMenu();
    // What the pause button does: snd_boton, then the pause panel.
    void abrePausa();
    // The captions in TEXTOS, and every counter in FUENTE1, again (the language changed).
    void cambiaIdioma();

    struct Puntuaciones {
        std::string titulo;
        int partidas = 1, puntos = 0, extras = 0, muertes = 0, segundos = 0, trofeo = 0;
    };
    Puntuaciones damePuntuaciones() const;
    struct Globales {
        std::string titulo;
        int partidas = 0, puntos = 0, extras = 0, muertes = 0, segundos = 0;
        std::array<int, 6> trofeos{};
    };
    Globales dameGlobales() const;

    // "mm:ss" for a clock value (minutes unbounded).
    static std::string formatoTiempo(int segundos);

    // ---- display (read by tests and the readout)
    engine::Group* grupo = nullptr;
    engine::Group* gfxJuego = nullptr;
    engine::Group* gfxMenu = nullptr;
    engine::Text* txtMuertes = nullptr;
    engine::Text* txtPuntos = nullptr;
    engine::Text* txtExtras = nullptr;
    engine::Text* txtTiempo = nullptr;
    engine::Sprite* sprSushi = nullptr;
    engine::Image* btnPausa = nullptr; // not on the console build
    engine::Image* btnAgenda = nullptr;

  private:
    struct Rotulo {
        engine::Text* texto;
        const char* clave; // null for a counter
        double talla;
    };
    std::vector<Rotulo> rotulos_;
    void porFrame();
    bool tocaBoton(const engine::TouchEvent& e, engine::Image* boton);
    void pasaLibro();
    void muestraSushi();
};

} // namespace bolimo
