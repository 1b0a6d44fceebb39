#pragma once
// Falling ash blown left by the wind: four "ceniza.png" flakes.
#include "level/fx_ambiente.hpp"

namespace bolimo {

class Jugador;

class FX_cenizas : public CoposAlViento {
  public:
    static constexpr double VIENTO = 5;
    // `new`: puts the effect into the effect layer; the player is not used.
    static FX_cenizas* create(engine::Group& capafx, Jugador* pj);
    FX_cenizas(); // use create()
};

} // namespace bolimo
