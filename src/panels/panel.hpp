#pragma once
// What every panel of the game shares: a group in CAPA2 with the "popup.png" background,
// that slides in from above and out downwards and removes itself once below the screen.
//
// Contract (a panel derives from Panel and is opened with Panel::abre<P>(args...)):
// - Opening: the controller is turned off (DESACTIVAJOYSTICK) and, with Forma::joyPanel,
//   JOY_PANEL set; the panel sits one screen height above the screen with its background
//   as first child. Then construye() builds the rest (title, lines, buttons, pictures),
//   and the base starts what the panel holds still (Forma::congela), turns JOY_ACTIVO off
//   (Forma::apagaMando) and runs a 250 ms linear slide to y 0. When that slide ends the
//   panel is open: alEntrar() runs, then ACTIVAJOYSTICK.
// - Every frame, until removal: mando() while a choice can still be made (no controller
//   reading happens before the slide-in ends: JOY_HIT stays 0 while reading is off); the
//   buttons stop listening once the panel slides out; anima(); and once the panel is below
//   the screen (y > SH) it is removed and refresca() is skipped on that frame.
// - One choice: elige() takes the first choice only (touch or controller, even during the
//   slide-in), plays snd_boton and slides the panel out (250 ms linear to Forma::fuera).
//   A button whose action is not a choice (a leaderboards screen) just does not call it.
// - Buttons: a touch acts only on the button it began on (the finger is captured), one
//   finger at a time; while pressed a text button turns red-orange and grows to 1.125;
//   when it moves or ends the look returns to normal; when it ends on the button, the
//   button acts (lifted elsewhere, it does not).
//   A cancelled touch acts not. aspecto() may be overridden for a different look.
// - Holding still: Congela::Juego pauses play (PAUSA, the clock, the music, and the in-play
//   display is hidden) from opening; giving it back restarts the clock only if it was
//   counting when the panel opened. Congela::Libro pauses the book (MENU->pausa) and hides
//   the scoreboard's menu button. The panel gives it back with descongela(), or hands
//   it on with cede() when something else takes over (the runner restarting, the level
//   going away); whatever it still holds is given back at removal.
// - Removal (elimina, once): the buttons stop listening, a captured finger is let go,
//   alEliminar() releases what the panel owns, the group is removed (its frame step ends with
//   it; freed at the end of the frame), play is given back if still held, JOY_PANEL goes off.
// - Timers and tweens a panel starts for itself (delayed buttons, count-ups) are bound to it
//   (rt().timer(ms, fn, 1, this), rt().tweenValue(..., this)) so that they end with it.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bolimo {

class Panel : public engine::Group {
  public:
    enum class Estado { Entrando, Abierto, Saliendo, Eliminado };
    // What a panel holds still while it lives.
    enum class Congela { Nada, Juego, Libro };

    struct Forma {
        std::string tag;       // the panel's module name, for logs and tests
        double fuera = 650;    // where the slide-out ends (650, SH + 10, SH + 10000)
        bool joyPanel = false; // JOY_PANEL on while the panel lives
        // JOY_PANEL is left to the panel at removal (one opened over another that holds it
        // puts back what it found).
        bool devuelveMando = false;
        bool apagaMando = true; // JOY_ACTIVO off as the slide-in starts
        Congela congela = Congela::Nada;
    };

    static constexpr double DURACION = 250;  // ms, both slides
    static constexpr double BOTON_Y = 510;   // the row of buttons
    static constexpr double BOTON_IZQ = 290; // its left and right places
    static constexpr double BOTON_DCH = 675;
    static constexpr double TITULO_Y = 140;
    static constexpr double PULSADO = 1.125;
    static constexpr engine::Color AZUL{0, 60, 120, 255};     // titles
    static constexpr engine::Color MARRON{80, 40, 0, 255};    // lines
    static constexpr engine::Color NARANJA{200, 100, 0, 255}; // buttons
    static constexpr engine::Color ROJIZO{200, 50, 0, 255};   // a button while pressed

    // Builds panel P in CAPA2 (the stage when there is none), which owns it, and slides it in.
    template <class P, class... A> static P* abre(A&&... args) {
        auto* p = capa().add<P>(std::forward<A>(args)...);
        static_cast<Panel*>(p)->inicia();
        return p;
    }

    // The module name (without its underscore) of the panel made last among those not yet
    // removed; empty when there is none. The trace's "panel".
    static const std::string& abierto();

    // The panel's one choice: false (and nothing happens) when one was made already.
    bool elige();
    bool puedeElegir() const { return estado == Estado::Entrando || estado == Estado::Abierto; }
    // Whether this panel holds play still now (PAUSA, the clock and the music are its).
    bool congelaJuego() const { return congelado_ && forma_.congela == Congela::Juego; }
    // The live panels in CAPA2, topmost last.
    static std::vector<Panel*> abiertos();
    // Lays the panel out again in the language now in effect, at the start of its next frame
    // (a change may come from one of its own buttons, whose handler is running).
    void rehaz() { rehacer_ = true; }

    Estado estado = Estado::Entrando;
    engine::Image* fondo = nullptr;

    // A key press offered to the topmost panel that can still choose, before start-up's own
    // handling (the exit dialog, F1): true when the panel took it.
    virtual bool tecla(const engine::KeyEvent&) { return false; }

    // The game's text for a key ("" with no texts loaded); plays one of the sound manager's sounds.
    static const std::string& textoDe(const std::string& clave);
    static void suena(Efecto Sonido::*sonido);
    // The relic picture's wobble on this frame, in degrees.
    static double bamboleo();
    // The level starts over with a new countdown and a fresh attempt (repeat).
    static void repiteNivel();

  protected:
    explicit Panel(Forma forma);

    // Builds the layout (the background is there already).
    virtual void construye() = 0;
    // The slide-in has ended, before the controller goes back on.
    virtual void alEntrar() {}
    // Reads JOY_HIT; only while a choice can be made.
    virtual void mando() {}
    // Every frame before the removal check.
    virtual void anima() {}
    // Every frame the panel is still there after the removal check.
    virtual void refresca() {}
    // Releases what the panel owns besides its display objects, before the group goes.
    virtual void alEliminar() {}
    struct Boton;
    // How a button looks pressed and released.
    virtual void aspecto(Boton& b, bool pulsado);

    // A text centred at x, y in FUENTE1 at talla × FUENTEESCALA (scaled down to fit the
    // screen's width when longer).
    engine::Text* rotulo(const std::string& texto, double px, double py, double talla, engine::Color color);
    engine::Text* linea(const std::string& clave, double px, double py, double talla,
                        engine::Color color = MARRON) {
        return rotulo(textoDe(clave), px, py, talla, color);
    }
    // A line that names controller buttons: on the console family, while the last press
    // came from the keyboard (TECLADO_ACTIVO), the text of clave + "Teclado" that names the
    // keys instead. It follows the player's device while the panel lives.
    engine::Text* lineaMando(const std::string& clave, double px, double py, double talla,
                             engine::Color color = MARRON);
    static std::string claveMando(const std::string& clave);
    // The title, centred at the top.
    engine::Text* poneTitulo(const std::string& texto) {
        return rotulo(texto, sesion().SW2, TITULO_Y, 40, AZUL);
    }
    // An orange text button on the bottom row.
    engine::Text* botonTexto(const std::string& clave, double px, double talla, std::function<void()> accion);
    // Any object as a button (a picture grows but keeps its colours).
    void hazBoton(engine::DisplayObject* zona, std::function<void()> accion);
    // A whole card as one button: `zona` takes the touches and `muestra` grows while pressed;
    // it keeps its look while the finger moves, and a new finger takes the press over.
    void hazTarjeta(engine::DisplayObject* zona, engine::DisplayObject* muestra,
                    std::function<void()> accion);

    // The chevrons above and below a list scrolled by pages (rows from `primeraY`, `paso`
    // apart, `visibles` shown), each with a finger-sized clear area around it; a tap on a
    // shown one calls pagina(-1) or pagina(+1).
    struct Flechas {
        engine::Text* arriba;
        engine::Text* abajo;
    };
    Flechas flechasDeLista(double primeraY, double paso, int visibles, std::function<void(int)> pagina);

    // True while construye() runs again for rehaz(): what happens once at opening (a sound,
    // a log line, pausing the book) is not done twice.
    bool rehaciendo() const { return rehaciendo_; }

    // Gives back what the panel holds still now / leaves it to whoever takes over.
    void descongela();
    void cede() { congelado_ = false; }

    // Removes the panel now (once).
    void elimina();

    struct Boton {
        engine::DisplayObject* zona = nullptr;
        engine::DisplayObject* muestra = nullptr;
        engine::Text* texto = nullptr; // turns red-orange while pressed
        std::function<void()> accion;
        bool tarjeta = false;
        double escala = 1; // the look at rest (a text fitted to the screen is smaller)
    };

  private:
    static engine::Group& capa();
    void inicia();
    void paso();
    bool toque(const engine::TouchEvent& e, Boton& b);
    void agrega(Boton b);
    void sueltaBotones();
    void reconstruye();

    Forma forma_;
    std::deque<Boton> botones_; // stable addresses: handlers hold them
    bool escuchan_ = false;
    bool congelado_ = false;
    bool relojContaba_ = false; // the level clock was counting when play was frozen
    Boton* pulsado_ = nullptr;  // the button a finger began on
    std::vector<std::pair<engine::Text*, std::string>> avisos_; // lines naming buttons, by key
    bool teclado_ = false;                                      // the device they name now
    int dedo_ = -1;
    bool rehacer_ = false, rehaciendo_ = false;
};

} // namespace bolimo
