#pragma once
// A steam cloud that swells, stretches and fades in a slow cycle. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_fxVaporN05 : public Enemigo {
  public:
    static ENE_fxVaporN05* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_fxVaporN05(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void acciona() override;

  private:
    double angulo_ = 0; // degrees, from a random start
};

} // namespace bolimo
