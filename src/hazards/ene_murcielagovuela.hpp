#pragma once
// A bat flying slowly at the ninja, bobbing 20 units up and down. Sword or charge knock it
// away for 100 (it fades out without turning); any other contact kills the ninja.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_murcielagoVuela : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_murcielagoVuela* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_murcielagoVuela(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    double fase = 0; // degrees of the bob

  protected:
    void acciona() override;
    void alChocar() override;
};

} // namespace bolimo
