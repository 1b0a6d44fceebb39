#pragma once
// A wall piece that keeps its place on the screen. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_paredSuelo : public Enemigo {
  public:
    static ENE_paredSuelo* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_paredSuelo(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
