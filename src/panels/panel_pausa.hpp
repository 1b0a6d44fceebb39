#pragma once
// The pause panel (module _panelPausa): opened by the scoreboard's pause button or START/Y in
// play, it freezes the level, the clock and the music and offers resume, repeat and quit.
#include "panels/panel.hpp"

namespace bolimo {

class PanelPausa : public Panel {
  public:
    enum class Opcion { Ninguna, Jugar, Repetir, Salir };

    // `new`: builds the panel above the screen in CAPA2, which owns it, and slides it in.
    static PanelPausa* create() { return abre<PanelPausa>(); }
    PanelPausa(); // use create()

    // The three choices (a button's touch end or the controller); only the first one counts.
    void jugar();
    void repetir();
    void salir();

    Opcion opcion = Opcion::Ninguna;
    engine::Text* titulo = nullptr;
    engine::Text* txt1 = nullptr;
    engine::Text* txt2 = nullptr;
    engine::Text* txt3 = nullptr;
    engine::Text* btnSalir = nullptr;
    engine::Text* btnRepetir = nullptr;
    engine::Text* btnJugar = nullptr;

  private:
    void construye() override;
    void mando() override;
    bool back_ = true; // the controller's Back button as last read (held counts as seen)
    bool elige(Opcion o);
};

} // namespace bolimo
