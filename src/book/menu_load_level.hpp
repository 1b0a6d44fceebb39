#pragma once
// A level page (module _menuLoadLevel): a pulsing play bubble. The page's button (L1 on a
// left page, R1 on a right page) or a touch on the bubble loads the level's progress,
// removes the spread's actions and opens the level start panel.
#include "book/page_action.hpp"

namespace bolimo {

class MenuLoadLevel : public AccionPagina {
public:
    static MenuLoadLevel* create(ComicPage& pagina);
    explicit MenuLoadLevel(ComicPage& pagina); // use create()

    // Loads the level's progress and opens its start panel.
    void empieza();

    engine::Image* bocadillo = nullptr;
    engine::Text* etiqueta = nullptr;

protected:
    void porFrame() override;
    bool toque(const engine::TouchEvent& e);
    // A page that is open but whose level cannot be played yet (the credits before the
    // last level is done, the hidden level before every relic is found).
    virtual bool cerrada() const { return false; }

private:
    void tamano(double s);
};

// Opens the level start panel for the page (the start panel's module provides it).
void abreInicioNivel(ComicPage& pagina);

} // namespace bolimo
