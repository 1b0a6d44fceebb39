#pragma once
// The main menu (module _menuMainMenu, page 1): a notebook on the desk with the entries
// chapters, relics, totals and reset (the four menu panels); the standard-controller build
// adds sound and exit entries, the touch builds three icons (sound, vibration, leaderboards)
// instead. It flies in from the top left, large and tilted, and back out the same way.
//
// The poses turn and scale the notebook about its own centre, and the hidden pose is also
// transparent, so the large notebook never hides a page that is turning.
//
// The entries are one table (entradas()): an entry added there gets its place on the
// notebook, the controller's selection and touch with no other change.
#include "book/page_action.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bolimo {

class MenuMainMenu : public AccionPagina {
  public:
    static MenuMainMenu* create(ComicPage& pagina);
    explicit MenuMainMenu(ComicPage& pagina); // use create()

    void fadeIn() override;
    void fadeOut() override;

    struct Entrada {
        std::string clave;                     // text key
        std::function<void(bool mando)> actua; // what choosing it does (mando: by controller)
        std::function<std::string()> rotulo;   // the text shown, when it is not just the key's
    };
    // The entries of this build, in order.
    static std::vector<Entrada> entradas();

    // Chooses entry i (1-based), as O or a touch would.
    void actua(int i, bool mando);
    // Opens panel 1 to 4 (chapters, relics, totals, reset).
    static void abrePanel(int i, bool mando);
    static void cambiaSonido();
    void cambiaVibracion();
    static void dialogoSalida();
    // activarJoystick: the selection may move again.
    void activarJoystick() { activar = true; }

    int btn_selecciona = 1;
    bool activar = true;
    engine::Image* agenda = nullptr;
    engine::Text* titulo = nullptr;
    std::vector<engine::Text*> txtEntradas;
    engine::Image* icoSonido = nullptr;
    engine::Image* icoVibracion = nullptr;
    engine::Image* icoOF = nullptr;
    engine::Image* tachadoSonido = nullptr;
    engine::Image* tachadoVibracion = nullptr;

  private:
    void porFrame() override;
    void alEliminar() override;
    void selecciona(int i);
    void pinta();
    bool toque(const engine::TouchEvent& e, engine::DisplayObject* objeto, int entrada);
    std::vector<Entrada> entradas_;
    engine::TimerHandle reactiva_;
};

} // namespace bolimo
