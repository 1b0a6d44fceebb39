#pragma once
// The tutorial card (module _panelTutorial): opened by the runner at a "TUT" trigger, it
// freezes play and shows the move's name, a line on how to do it, a picture of the situation
// and a looping demonstration of the button for the device's kind of input. A touch on the
// card or O on the controller closes it; play resumes once it has slid below the screen.
#include "level/sprite_animation.hpp"
#include "panels/panel.hpp"

#include <memory>
#include <string>

namespace bolimo {

class PanelTutorial : public Panel {
  public:
    // `new`: builds the card above the screen in CAPA2, which owns it, and slides it in.
    static PanelTutorial* create(const std::string& tipo) { return abre<PanelTutorial>(tipo); }
    explicit PanelTutorial(std::string tipo); // use create()

    // Text keys of a kind: 1..11 in the order of the cards, 0 for a kind the game does not know.
    static int indice(const std::string& tipo);
    // The demonstration sheet for the device: "botonesTactilesiPad" on a tablet, otherwise
    // "botones_tutorial" on the console build and "botonesTactiles" on a phone.
    static std::string hojaBotones();

    std::string tipo;
    engine::Text* titulo = nullptr;
    engine::Text* texto = nullptr;
    engine::Image* imagen = nullptr;
    engine::Sprite* demo = nullptr;
    engine::Text* ok = nullptr;
    SpriteSheetData hoja;
    SpriteAnimation* ani = nullptr; // owned by the card

  private:
    void construye() override;
    void mando() override;
    void anima() override;
    void alEliminar() override;

    std::unique_ptr<SpriteAnimation> ani_;
};

} // namespace bolimo
