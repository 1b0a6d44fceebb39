#pragma once
// The thrown star: flies 20 units a frame towards the ninja from where it was thrown, armed
// or spent. Its record ("ENE_suriken") kills a ninja that is neither sliding under it nor
// charging through it (the sword does not parry it); then it flies on blinking. No score, no
// kind tag; shown from creation. It enters the runner's list of hazards itself.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_suriken : public Enemigo {
  public:
    // `new`: at (x, y) with the thrower's z, with the thrower's context (its layer).
    static ENE_suriken* create(double x, double y, double z, const Contexto& ctx);
    ENE_suriken(double x0, double y0, double z0, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
    void gastado() override;
};

} // namespace bolimo
