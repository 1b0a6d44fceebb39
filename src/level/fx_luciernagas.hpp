#pragma once
// Fireflies drifting left and bobbing up and down: four "luciernagas.png" pictures, the
// whole group flickering with a new opacity every frame.
#include "level/fx_ambiente.hpp"

namespace bolimo {

class Jugador;

class FX_luciernagas : public EfectoParticulas {
  public:
    // `new`: puts the effect into the effect layer; the player is not used.
    static FX_luciernagas* create(engine::Group& capafx, Jugador* pj);
    FX_luciernagas(); // use create()

  protected:
    void paso() override;
};

} // namespace bolimo
