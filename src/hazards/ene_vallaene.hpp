#pragma once
// A wooden fence, in view from the start: any contact breaks it (the broken fence). Struck
// by the sword or a charge it flies off for 400; run into otherwise, it kills the ninja.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_vallaene : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_vallaene* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_vallaene(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
