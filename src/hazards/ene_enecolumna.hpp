#pragma once
// A column: any contact breaks it (its broken frame), but only a charge breaks it for 400;
// the sword does not help, and that or any other contact kills the ninja.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_eneColumna : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_eneColumna* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_eneColumna(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
