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
    engine::Image* candado = nullptr; // over the bubble while the page is closed
    // Whether the page's level can be played now.
    bool abierta() const { return !cerrada(); }

  protected:
    void porFrame() override;
    bool toque(const engine::TouchEvent& e);
    // A page that is open but whose level cannot be played yet (the credits before the
    // last level is done, the hidden level before every relic is found).
    virtual bool cerrada() const { return false; }

    // Shows the closed or the open state (the state may change while the page is shown:
    // the store is read each frame).
    void muestraEstado();

  private:
    void tamano(double s);
    bool mostradaCerrada_ = false;
    double escalaEtiqueta_ = 1; // below 1 for a label too wide for the bubble
};

// The credits page (module _menuCreditos, page 43): a level page whose bubble stays closed
// until the last level has a completed run, then offers the credits level.
class MenuCreditos : public MenuLoadLevel {
  public:
    static MenuCreditos* create(ComicPage& pagina);
    explicit MenuCreditos(ComicPage& p) : MenuLoadLevel(p) { tag = "menuCreditos"; }

  protected:
    bool cerrada() const override;
};

// The hidden level's page (module _menuOculto, page 44): closed until all six relics are found.
class MenuOculto : public MenuLoadLevel {
  public:
    static MenuOculto* create(ComicPage& pagina);
    explicit MenuOculto(ComicPage& p) : MenuLoadLevel(p) { tag = "menuOculto"; }

  protected:
    bool cerrada() const override;
};

} // namespace bolimo
