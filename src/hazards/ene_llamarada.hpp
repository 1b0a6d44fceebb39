#pragma once
// Flame jet that never goes out: every frame it is shown and any contact but a charge
// kills. It scores nothing.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_llamarada : public Enemigo {
  public:
    static ENE_llamarada* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_llamarada(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
