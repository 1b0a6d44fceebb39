#pragma once
// The relics panel (module _panelTrofeos): the six relics in two rows of three, each with
// how many levels it has been found in ("x2"), or the empty slot and "--" when never found.
// O, A or "OK!" closes it and gives the spread's actions back at once.
#include "book/panel_libro.hpp"

#include <array>

namespace bolimo {

class PanelTrofeos : public PanelLibro {
  public:
    static PanelTrofeos* create() { return Panel::abre<PanelTrofeos>(); }
    PanelTrofeos(); // use create()

    std::array<engine::Sprite*, 6> reliquias{};
    std::array<engine::Text*, 6> cuentas{};
    engine::Text* btnOK = nullptr;

  private:
    void construyePanel() override;
    void mando() override;
    void ok();
};

} // namespace bolimo
