#pragma once
// A steam cloud that swells, stretches and fades in a slow cycle. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_fxVaporN05 : public Enemigo {
  public:
    static ENE_fxVaporN05* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_fxVaporN05(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void acciona() override;

  private:
    double angulo_ = 0; // degrees, from a random start
};

} // namespace bolimo
