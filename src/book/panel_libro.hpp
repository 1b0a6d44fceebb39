#pragma once
// What the four main-menu panels add to the shared panel: while one is open the book takes
// no touches and the scoreboard's menu button is hidden; both come back when it is removed.
// They slide out to just below the screen.
#include "panels/panel.hpp"

namespace bolimo {

class PanelLibro : public Panel {
  protected:
    PanelLibro(std::string modulo, bool joyPanel, bool apagaMando);
    // The panel's own layout.
    virtual void construyePanel() = 0;
    // Extra work at removal, after the book listens again.
    virtual void alQuitar() {}

  private:
    void construye() final;
    void alEliminar() final;
};

} // namespace bolimo
