#pragma once
// Fire, its box 30 below its centre: jumped clear it pays 100; any contact but a charge
// kills and the fire keeps burning, armed.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_fuego : public Enemigo {
  public:
    static ENE_fuego* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_fuego(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
