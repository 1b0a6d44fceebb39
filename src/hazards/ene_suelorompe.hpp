#pragma once
// Floor that breaks under a ninja who does not charge across it, killing him; no points.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_sueloRompe : public Enemigo {
  public:
    static ENE_sueloRompe* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_sueloRompe(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
