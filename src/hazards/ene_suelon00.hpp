#pragma once
// A floor piece that keeps its place on the screen. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_sueloN00 : public Enemigo {
  public:
    static ENE_sueloN00* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_sueloN00(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
