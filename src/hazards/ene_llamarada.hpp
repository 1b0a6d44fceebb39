#pragma once
// Flame jet that never goes out: every frame it is shown and any contact but a charge
// kills. It scores nothing.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_llamarada : public Enemigo {
  public:
    static ENE_llamarada* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_llamarada(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
