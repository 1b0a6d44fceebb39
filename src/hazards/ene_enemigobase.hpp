#pragma once
// The generic enemy: a single trembling picture named by its placement. On screen and
// within 32 across and 64 down of the ninja, it kills the ninja (no cause), unless the ninja
// strikes: then it vanishes, with no points and no sound. Shown only while on screen; once
// gone it stays hidden.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_enemigoBase : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_enemigoBase* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_enemigoBase(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    // It trembles in every frame, paused or not.
    void actualiza() override;
    // Its record's box is the nearness it tests itself (see acciona), not a hit box.
    bool choca() const override { return false; }

    engine::Image* img = nullptr;

  protected:
    void acciona() override;
};

} // namespace bolimo
