#pragma once
// A ghost floating at the ninja, bobbing, armed or not. Jumped over it pays 200 once and
// stays armed; a slide passes under it and a charge through it; the sword does not harm it,
// and any contact without a charge kills the ninja. It floats on, visible, once spent.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_fantasma : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_fantasma* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_fantasma(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    double fase = 0; // degrees of the bob

  protected:
    void siempre() override;
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
