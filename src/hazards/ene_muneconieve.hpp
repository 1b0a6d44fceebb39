#pragma once
// A snowman: any contact breaks it (its broken frame). Struck by the sword or a charge it
// flies off for 400; run into otherwise, it kills the ninja. It topples without turning.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_munecoNieve : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_munecoNieve* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_munecoNieve(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
