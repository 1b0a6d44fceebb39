#pragma once
// The pause panel (module _panelPausa): opened by the scoreboard's pause button or START/Y in
// play, it freezes the level, the clock and the music and offers resume, repeat and quit.
// It takes one choice only, then slides away downwards and removes itself below the screen.
#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace bolimo {

class PanelPausa : public engine::Group {
  public:
    enum class Estado { Entrando, Abierto, Saliendo, Eliminado };
    enum class Opcion { Ninguna, Jugar, Repetir, Salir };

    // `new`: builds the panel above the screen in CAPA2, which owns it, and slides it in.
    static PanelPausa* create();
    PanelPausa(); // use create()
    ~PanelPausa() override;

    // The three choices (a button's touch end or the controller); only the first one counts.
    void jugar();
    void repetir();
    void salir();

    Estado estado = Estado::Entrando;
    Opcion opcion = Opcion::Ninguna;
    engine::Image* fondo = nullptr;
    engine::Text* titulo = nullptr;
    engine::Text* txt1 = nullptr;
    engine::Text* txt2 = nullptr;
    engine::Text* txt3 = nullptr;
    engine::Text* btnSalir = nullptr;
    engine::Text* btnRepetir = nullptr;
    engine::Text* btnJugar = nullptr;

  private:
    void construye();
    void porFrame();
    bool toque(const engine::TouchEvent& e, engine::Text* boton);
    // Marks the choice and slides the panel away; false when a choice was already made.
    bool elige(Opcion o);
    void elimina();

    engine::ListenerHandle frame_;
    engine::Text* pulsado_ = nullptr; // the button a finger began on, if any
    int dedo_ = -1;
};

} // namespace bolimo
