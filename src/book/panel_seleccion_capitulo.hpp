#pragma once
// The chapter panel (module _panelSeleccionCapitulo): seven entries (the tutorials and six
// chapters) jump the book straight to a chapter's first spread, "Credits" to the credits
// spread, "Menu" back to the main menu. UP/DOWN move the highlight, O jumps, Y goes to the
// credits, A back. The jump does not look at locks.
#include "book/panel_libro.hpp"

#include <array>

namespace bolimo {

class PanelSeleccionCapitulo : public PanelLibro {
  public:
    static constexpr std::array<int, 7> PAGINAS{5, 7, 13, 19, 25, 31, 37};
    static constexpr int PAGINA_CREDITOS = 43;

    static PanelSeleccionCapitulo* create() { return Panel::abre<PanelSeleccionCapitulo>(); }
    PanelSeleccionCapitulo(); // use create()

    int btn_selecciona = 1;
    std::array<engine::Image*, 7> vinetas{};
    std::array<engine::Text*, 7> nombres{};
    engine::Text* btnCreditos = nullptr;
    engine::Text* btnMenu = nullptr;

  private:
    void construyePanel() override;
    void mando() override;
    void aspecto(Boton& b, bool pulsado) override;
    void resalta();
    // Closes and jumps (touch: pasaMenu; controller: pasaMenu2).
    void salta(int pagina, bool mando);
    void vuelve();
};

} // namespace bolimo
