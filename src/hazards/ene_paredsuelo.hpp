#pragma once
// A wall piece that keeps its place on the screen. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_paredSuelo : public Enemigo {
  public:
    static ENE_paredSuelo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_paredSuelo(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
