#pragma once
// Bamboo and stone spikes: jumped clear they pay 400 and spring; any contact but a charge kills.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_pinchoBambuPiedra : public Enemigo {
  public:
    static ENE_pinchoBambuPiedra* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_pinchoBambuPiedra(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
