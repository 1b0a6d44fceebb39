#pragma once
// A turning windmill that keeps its place on the screen. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_molino : public Enemigo {
  public:
    static ENE_molino* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_molino(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
