#pragma once
// The interactive layer of a shown page (main menu, cover, character choice, play bubble).
// The book creates one for every unlocked page that names a script, and removes it when the
// page goes away. An action is a display group in CAPA1, which owns it; the book keeps a
// plain pointer until it calls elimina().
#include "engine/display.hpp"
#include "engine/runtime.hpp"

#include <functional>
#include <string>

namespace bolimo {

struct ComicPage;

class PageAction : public engine::Group {
  public:
    ~PageAction() override = default;
    // Hide over 250 ms (a drag or a turn begins).
    virtual void fadeOut() = 0;
    // Show again over 250 ms (the book is at rest).
    virtual void fadeIn() = 0;
    // Stops every handler it registered and removes its display objects; calling it again
    // does nothing.
    virtual void elimina() = 0;
};

// Creates the action a page's script names, in CAPA1; nullptr for a script nobody provides
// (logged once).
PageAction* creaAccion(ComicPage& pagina);

using CreaAccion = std::function<PageAction*(ComicPage&)>;
// A game's table holds the book's actions from its start; others are registered here, for
// that game.
void registraAccion(const std::string& script, CreaAccion fn);

} // namespace bolimo

namespace bolimo {

// What the cover, character and level pages share: a group in CAPA1 whose opacity fades in
// and out over 250 ms, a per-frame update, and the page record they were made for. Creating
// one sets ANG to 180, so the pulses of a spread start in step.
class AccionPagina : public PageAction {
  public:
    explicit AccionPagina(ComicPage& pagina);
    ~AccionPagina() override;
    void fadeOut() override;
    void fadeIn() override;
    void elimina() override;
    bool eliminada() const { return eliminada_; }
    ComicPage& pagina;

  protected:
    // Registers the per-frame update (call once the pictures exist).
    void arranca();
    virtual void porFrame() = 0;
    // Extra work of elimina, before the pictures go.
    virtual void alEliminar() {}
    // The book is at rest: touches count.
    static bool libroQuieto();
    // A touch that travelled more than a drag's 20 units is the book's, not a press.
    static bool esArrastre(const engine::TouchEvent& e);
    engine::TweenHandle fundido_;

  private:
    engine::ListenerHandle frame_;
    bool eliminada_ = false;
};

// The action group goes here (CAPA1, or the stage without layers).
engine::Group& capaAcciones();

} // namespace bolimo
