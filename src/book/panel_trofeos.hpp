#pragma once
// The relics panel (module _panelTrofeos): the six relics in two rows of three, each with
// how many levels it has been found in ("x2"), or the empty slot and "--" when never found.
// O, A or "OK!" closes it and gives the spread's actions back at once.
#include "book/panel_menu.hpp"

#include <array>
#include <memory>

namespace bolimo {

class PanelTrofeos : public PanelMenu {
public:
    static PanelTrofeos* create();
    PanelTrofeos(); // use create()

    std::array<engine::Sprite*, 6> reliquias{};
    std::array<engine::Text*, 6> cuentas{};
    engine::Text* btnOK = nullptr;

private:
    void construye();
    void porFrame() override;
    void ok();
};

} // namespace bolimo
