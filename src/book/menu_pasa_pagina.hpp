#pragma once
// The cover (module _menuPasaPagina, page 2): a finger slides across the bottom of the page
// from right to left, fading as it goes, a hint to turn the page. It has no input; while it
// is shown the scoreboard's menu button stays hidden.
#include "book/page_action.hpp"

namespace bolimo {

class MenuPasaPagina : public AccionPagina {
  public:
    static MenuPasaPagina* create(ComicPage& pagina);
    explicit MenuPasaPagina(ComicPage& pagina); // use create()

    engine::Image* dedo = nullptr;
    double offset = 200;

  private:
    void porFrame() override;
    void alEliminar() override;
};

} // namespace bolimo
