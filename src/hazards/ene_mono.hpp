#pragma once
// The monkey: fights like the sword ninja with a wider box (100 × 60), but never swings
// before it is touched, and cries only the first two cries when struck down.
#include "hazards/ene_ninjaespada.hpp"

namespace bolimo {

class ENE_mono : public ENE_ninjaespada {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_mono* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_mono(const Placement& p, engine::Group& capa, Pj* jugador); // use create()
};

} // namespace bolimo
