#pragma once
// A character page (module _menuSelecPj, pages 3 and 4): the heroine ("chica") or the hero
// ("afro"). The page's button (L1 on the left page, R1 on the right) or a touch on the
// highlight chooses the character; once chosen, the same press turns the book to the
// furthest spread reached.
#include "book/page_action.hpp"

#include <string>

namespace bolimo {

class MenuSelecPj : public AccionPagina {
  public:
    static MenuSelecPj* create(ComicPage& pagina);
    explicit MenuSelecPj(ComicPage& pagina); // use create()

    void fadeOut() override;
    void fadeIn() override;
    // The press of the page's button or a touch on the highlight.
    void elige();

    bool disponible = true; // touches count
    std::string genero;     // pjHeroine / pjHero
    engine::Image* resalte = nullptr;
    engine::Text* linea1 = nullptr;
    engine::Text* linea2 = nullptr;

  private:
    void porFrame() override;
    bool toque(const engine::TouchEvent& e);
};

} // namespace bolimo
