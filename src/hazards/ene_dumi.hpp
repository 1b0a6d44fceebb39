#pragma once
// A training dummy: any contact breaks it. Struck by the sword or a charge it flies off for
// 400; run into otherwise, it kills the ninja and topples over.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_dumi : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_dumi* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_dumi(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
