#pragma once
// Ice patch: harmless, but a ninja who touches it cannot start a jump for 10 frames.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_hielo : public Enemigo {
  public:
    static ENE_hielo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_hielo(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
