#pragma once
// The credits of the credits level: a translucent black panel with a soft left edge over
// the right half of the screen and the credit lines rolling up through it, one unit a
// frame, for as long as the level lasts. The in-play display is hidden meanwhile (the
// names would run over it).
#include "level/fx_ambiente.hpp"

#include <array>
#include <string_view>

namespace bolimo {

class Jugador;

class FX_creditos : public EfectoAmbiente {
  public:
    static constexpr int LINEAS = 32;
    static constexpr double TAM_LETRA = 30;
    static const std::array<std::string_view, LINEAS> TEXTOS;

    // `new`: puts the effect into the effect layer; the player is not used.
    static FX_creditos* create(engine::Group& capafx, Jugador* pj);
    FX_creditos(); // use create()

    // The panel behind the lines, over the right half: translucent black, its left edge
    // fading in over BORDE units. Its children: the strips of the edge, then the body.
    static constexpr double BORDE = 48;
    static constexpr int TIRAS = 12;
    engine::Group* fondo = nullptr;
    engine::Rect* cuerpo = nullptr;
    engine::Group* textos = nullptr; // line i (from 1) at y 50 i; the group starts at y 790

  protected:
    void paso() override;
    // While the credits roll, the in-play display stays hidden; removal gives it back.
    void alEliminar() override;
};

} // namespace bolimo
