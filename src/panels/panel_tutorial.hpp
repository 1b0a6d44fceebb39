#pragma once
// The tutorial card (module _panelTutorial): opened by the runner at a "TUT" trigger, it
// freezes play and shows the move's name, a line on how to do it, a picture of the situation
// and a looping demonstration of the button for the device's kind of input. A touch on the
// card or O on the controller closes it; play resumes once it has slid below the screen.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/sprite_animation.hpp"

#include <memory>
#include <string>

namespace bolimo {

class PanelTutorial : public engine::Group {
public:
    enum class Estado { Entrando, Abierto, Saliendo, Eliminado };

    // `new`: builds the card above the screen in CAPA2, which owns it, and slides it in.
    static PanelTutorial* create(const std::string& tipo);
    explicit PanelTutorial(std::string tipo); // use create()
    ~PanelTutorial() override;

    // Slides the card away downwards (a touch, or O): the touch handler goes at once.
    void cierra();

    // Text keys of a kind: 1..11 in the order of the cards, 0 for a kind the game does not know.
    static int indice(const std::string& tipo);
    // The demonstration sheet for the device: "botonesTactilesiPad" on a tablet, otherwise
    // "botones_tutorial" on the console build and "botonesTactiles" on a phone.
    static std::string hojaBotones();

    std::string tipo;
    Estado estado = Estado::Entrando;
    engine::Image* fondo = nullptr;
    engine::Text* titulo = nullptr;
    engine::Text* texto = nullptr;
    engine::Image* imagen = nullptr;
    engine::Sprite* demo = nullptr;
    engine::Text* ok = nullptr;
    SpriteSheetData hoja;
    SpriteAnimation* ani = nullptr; // owned by the card

private:
    void construye();
    void porFrame();
    bool toque(const engine::TouchEvent& e);
    // Unregisters the frame step, ends the demonstration and removes the card; play resumes.
    void elimina();

    std::unique_ptr<SpriteAnimation> ani_;
    engine::ListenerHandle frame_;
    int dedo_ = -1; // the finger that began on the card, if any
};

} // namespace bolimo
