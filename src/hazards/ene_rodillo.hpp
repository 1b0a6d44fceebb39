#pragma once
// Rollers that keep their place on the screen; they stop turning while the level is slow
// or not being played. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_rodillo : public Enemigo {
  public:
    static ENE_rodillo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_rodillo(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
