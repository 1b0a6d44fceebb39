#pragma once
// The white ninja: the sword ninja in white, hidden until its first update.
#include "hazards/ene_ninjaespada.hpp"

namespace bolimo {

class ENE_ninjaBlanco : public ENE_ninjaespada {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_ninjaBlanco* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_ninjaBlanco(const Placement& p, engine::Group& capa, Pj* jugador); // use create()
};

} // namespace bolimo
