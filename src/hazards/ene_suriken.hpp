#pragma once
// The thrown star: flies 20 units a frame towards the ninja from where it was thrown, armed
// or spent. It kills a ninja that is neither sliding under it nor charging through it (the
// sword does not parry it), then flies on blinking. No score, no kind tag; shown from
// creation. It enters the runner's list of hazards itself.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_suriken : public Enemigo {
  public:
    // `new`: at (x, y) with the thrower's z, in the layer, with the player.
    static ENE_suriken* create(double x, double y, double z, engine::Group& capa, Pj* pj);
    ENE_suriken(double x0, double y0, double z0, engine::Group& capa, Pj* jugador); // use create()

  protected:
    void siempre() override;
    void alChocar() override;
    void gastado() override;
};

} // namespace bolimo
