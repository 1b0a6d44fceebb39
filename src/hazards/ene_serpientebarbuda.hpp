#pragma once
// The bearded snake, on the ground or hanging from above (placed at 180°): it strikes while
// the ninja is within 40 across and rests again after. Its box grows with its own scale.
// The sword or a charge knocks it away turning backwards; any other contact kills the
// ninja, and it stays armed.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_serpienteBarbuda : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_serpienteBarbuda* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_serpienteBarbuda(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void acciona() override;
    void alChocar() override;
};

} // namespace bolimo
