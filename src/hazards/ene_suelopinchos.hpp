#pragma once
// Floor spikes: jumped clear they pay 400 and spring; any contact but a charge kills.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_sueloPinchos : public Enemigo {
  public:
    static ENE_sueloPinchos* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_sueloPinchos(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
