#pragma once
// A brown doll hanging on a rope. Any contact sets it swinging around its place: struck by
// the sword or a charge it swings wide and fast for 400; run into, it kills the ninja and
// swings gently.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_munecoMarron : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_munecoMarron* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_munecoMarron(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    engine::Image* cuerda = nullptr;
    engine::Image* muneco = nullptr;

  protected:
    void alChocar() override;
};

} // namespace bolimo
