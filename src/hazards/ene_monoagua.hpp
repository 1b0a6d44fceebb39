#pragma once
// Monkey in the water: harmless, touching it pays 400 and shows its second frame.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_monoAgua : public Enemigo {
  public:
    static ENE_monoAgua* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_monoAgua(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
