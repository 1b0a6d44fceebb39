#pragma once
// The totals panel (module _panelPuntosGlobales): runs, points, yen, deaths and time over
// all runs, counting up from 0 to the totals on file. A, O or "OK!" closes it.
#include "book/panel_libro.hpp"

#include <array>

namespace bolimo {

class PanelPuntosGlobales : public PanelLibro {
  public:
    static PanelPuntosGlobales* create() { return Panel::abre<PanelPuntosGlobales>(); }
    PanelPuntosGlobales(); // use create()

    // The counters as they count up: runs, points, yen, deaths, seconds.
    std::array<double, 5> contador{};
    std::array<engine::Text*, 5> lineas{};
    engine::Text* btnOK = nullptr;

  private:
    void construyePanel() override;
    void mando() override;
    void anima() override;
    void alQuitar() override;
};

} // namespace bolimo
