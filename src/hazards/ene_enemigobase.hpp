#pragma once
// The generic enemy: a single trembling picture named by its placement. On screen and
// within 32 across and 64 down of the ninja, it kills the ninja (no cause), unless the ninja
// strikes: then it vanishes, with no points and no sound. Shown only while on screen; once
// gone it stays hidden.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_enemigoBase : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_enemigoBase* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_enemigoBase(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

    // It trembles in every frame, paused or not.
    void actualiza() override;

    engine::Image* img = nullptr;

  protected:
    void acciona() override;
};

} // namespace bolimo
