#pragma once
// The four game buttons (BOTON): jump, slide, charge and attack. On phones and tablets they
// are touch areas over the play screen (two fixed layouts); on the console build there are
// no on-screen areas and the controller reader (hud/joystick.hpp) drives the same records.
// The ninja reads `down` (held) and `hit` (frames left in which the press counts as new).
#include "engine/display.hpp"
#include "engine/runtime.hpp"

#include <array>
#include <string>

namespace bolimo {

// Indices of the game buttons in `btn` (1-based like the controller numbers; slot 0 unused).
inline constexpr int BTN_SALTAR = 1, BTN_RASA = 2, BTN_EMBESTIR = 3, BTN_ATACAR = 4;
inline constexpr int NBTN = 4;

// A press counts as new for this many frames.
inline constexpr int HIT_PULSADO = 2;
// A touch that moves further than this from where it began (along x or y) lets go.
inline constexpr double TOQUE_MARGEN = 50;
// Releases lower the group's opacity by this step while it is above the limit.
inline constexpr double OPACIDAD_PASO = 0.1, OPACIDAD_LIMITE = 0.25;

struct GameButton {
    double x = 0, y = 0; // phone: top-left of the touch rectangle; tablet: centre of the image
    double w = 0, h = 0; // phone only: size of the rectangle
    std::string img;     // tablet only: image file
    bool down = false;   // held
    int hit = 0;         // 0..2: frames left in which the press is new
    engine::DisplayObject* area = nullptr; // the touch-sensitive object (none on the console)
};

class Botones {
  public:
    // `new`: the layout for TIPO, its areas in a group of opacity 0 in CAPA2 (no areas on the
    // console build), the help picture and the per-frame update.
    Botones();
    ~Botones();
    Botones(const Botones&) = delete;
    Botones& operator=(const Botones&) = delete;

    // Shows the help picture on phones (and the console): it swells and bursts away after 3 s.
    void ponAyuda();
    // Every hit 0 and down false; the touch handler attached to the areas (level created).
    void reinicia();
    // Group and help picture hidden, every hit and down cleared, touch handler detached.
    void pausa();
    // Stops the per-frame update, detaches the handlers and removes the group.
    void elimina();
    // The help pictures again, in the language now in effect (hidden until next shown).
    void cambiaIdioma();

    // The per-frame update: every hit above 0 goes down by 1.
    void actualiza();
    // The touch handler of the area of button i (1..4).
    bool toque(int i, const engine::TouchEvent& e);

    std::array<GameButton, NBTN + 1> btn{}; // btn[BTN_SALTAR] .. btn[BTN_ATACAR]
    engine::Group* grupo = nullptr;         // holds the areas; its alpha is the buttons' opacity
    engine::Image* ayuda = nullptr;         // the help picture shown, in CAPA2
    engine::Image* ayudaMando = nullptr;    // its forms: for the controller or the touch screen,
    engine::Image* ayudaTeclado = nullptr;  // and (console) for the keyboard
    // img/ file of the help picture in the shown language, for the keyboard or not.
    static std::string nombreAyuda(bool teclado);
    bool tableta = false; // the tablet layout was chosen

    // The two fixed layouts (x, y, w, h, img), by index.
    static std::array<GameButton, NBTN + 1> layoutTelefono();
    static std::array<GameButton, NBTN + 1> layoutTableta();

  private:
    void creaAyudas();
};

} // namespace bolimo
