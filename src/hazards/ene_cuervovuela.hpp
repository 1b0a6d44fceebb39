#pragma once
// A crow flying straight at the ninja, bobbing 20 units up and down. Sword or charge strike
// it down for 50; a slide passes under it; any other contact kills the ninja and it flies on.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_cuervovuela : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_cuervovuela* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_cuervovuela(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    double fase = 0; // degrees of the bob

  protected:
    void acciona() override;
    void alChocar() override;
};

} // namespace bolimo
