#pragma once
// The totals panel (module _panelPuntosGlobales): runs, points, yen, deaths and time over
// all runs, counting up from 0 to the totals on file. A, O or "OK!" closes it.
#include "book/panel_menu.hpp"

#include <array>

namespace bolimo {

class PanelPuntosGlobales : public PanelMenu {
public:
    static PanelPuntosGlobales* create();
    PanelPuntosGlobales(); // use create()

    // The counters as they count up: runs, points, yen, deaths, seconds.
    std::array<double, 5> contador{};
    std::array<engine::Text*, 5> lineas{};
    engine::Text* btnOK = nullptr;

private:
    void construye();
    void porFrame() override;
    void alEliminar() override;
    void pinta();
    void ok();
};

} // namespace bolimo
