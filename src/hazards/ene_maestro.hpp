#pragma once
// The master running along, keeping his place on the screen; his run stops while the
// level is slow or not being played. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_maestro : public Enemigo {
  public:
    static ENE_maestro* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_maestro(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
