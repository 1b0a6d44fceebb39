#pragma once
// A crow that waits on its perch and, once the ninja is within half a screen, dives at the
// height the ninja has at that moment, reaching it in 20 frames. Sword or charge strike it
// down for 100; any other contact kills the ninja and the crow glides on past.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_cuervo : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_cuervo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_cuervo(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    double velx = 0, vely = 0; // flight: across (towards smaller x) and down, a frame

  protected:
    void acciona() override;
    void alChocar() override;
};

} // namespace bolimo
