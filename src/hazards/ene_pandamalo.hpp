#pragma once
// The angry panda: it rages ("rabioso") once the ninja is on screen with it. The sword or a
// charge knocks it away (no puff); any other contact kills the ninja, and a ninja that lands
// on it from above is mauled ("ataca", then it rages again). It stays armed.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_pandaMalo : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_pandaMalo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_pandaMalo(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void acciona() override;
    void alChocar() override;
};

} // namespace bolimo
