#pragma once
// The options panel: the desktop's settings, over the book (from the main menu) or over the
// pause panel (F1 or the controller's Back button). UP and DOWN choose a row, LEFT and RIGHT
// (or O, or a touch on the value) change it, and the change takes effect at once (a new
// language re-lays out everything on screen in it); A, START, Escape or "OK" close it, which
// writes the settings files. Eight rows show at a time and the list follows the choice
// (chevrons scroll it by touch). "Controls" and "Name" open panels of their own over this
// one, which waits beneath.
#include "panels/panel.hpp"

#include <vector>

namespace bolimo {

class PanelOpciones : public Panel {
  public:
    // `sobreLibro`: opened from the book, which then takes no touches until it closes and
    // gets its page actions back afterwards.
    static PanelOpciones* create(bool sobreLibro) { return abre<PanelOpciones>(sobreLibro); }
    explicit PanelOpciones(bool sobreLibro); // use create()

    // The options panel that is up, or nullptr (the pause panel leaves the controller to it).
    static PanelOpciones* actual();

    // The rows, top to bottom.
    enum Fila {
        Musica,
        Efectos,
        Pantalla,
        Imagen,
        Suavizado,
        Vibracion,
        Destellos,
        Controles, // opens the controls panel
        Idioma,
        Nombre, // opens the name keyboard
        Fantasma,
        Analitica,
        NumFilas
    };
    static constexpr int VISIBLES = 8; // rows shown at once; the list scrolls with the choice
    int fila = Musica;
    // Changes the selected row's value by one step (-1 or +1).
    void cambia(int paso);
    void cierra();
    bool tecla(const engine::KeyEvent& e) override;
    // The first row shown.
    int primera() const { return primera_; }

    std::vector<engine::Text*> etiquetas, valores;

  private:
    void construye() override;
    void mando() override;
    void alEliminar() override;
    void pinta();
    std::string valor(int f) const;
    bool tapado() const; // a panel of its own is open over it
    bool sobreLibro_;
    bool repinta_ = false;
    bool online_ = false; // the online settings changed: written on close
    int primera_ = 0;
    engine::Text* flechaArriba_ = nullptr;
    engine::Text* flechaAbajo_ = nullptr;
};

} // namespace bolimo
