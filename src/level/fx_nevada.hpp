#pragma once
// Falling snow blown left by the wind: four "copos.png" flakes.
#include "level/fx_ambiente.hpp"

namespace bolimo {

class Jugador;

class FX_nevada : public CoposAlViento {
  public:
    static constexpr double VIENTO = 25;
    // `new`: puts the effect into the effect layer; the player is not used.
    static FX_nevada* create(engine::Group& capafx, Jugador* pj);
    FX_nevada(); // use create()
};

} // namespace bolimo
