#pragma once
// Flowers falling and swaying from side to side: four "flores.png" pictures. The sway is a
// cosine of each flower's own phase, moving it sideways and tilting it.
#include "level/fx_ambiente.hpp"

namespace bolimo {

class Jugador;

class FX_florecillas : public EfectoParticulas {
  public:
    // `new`: puts the effect into the effect layer; the player is not used.
    static FX_florecillas* create(engine::Group& capafx, Jugador* pj);
    FX_florecillas(); // use create()

  protected:
    void paso() override;
};

} // namespace bolimo
