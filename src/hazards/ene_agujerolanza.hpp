#pragma once
// Spear pit: jumped clear it pays 400 and springs; sliding over it or charging is safe,
// any other contact kills.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_agujeroLanza : public Enemigo {
  public:
    static ENE_agujeroLanza* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_agujeroLanza(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
