#pragma once
// The sword ninja: it swings as the ninja comes level with it. The sword or a charge strikes
// it down (its record's sounds, the puff, knocked away turning); any other contact kills the
// ninja, and it stays armed, swinging again at every touch.
//
// The white ninja and the monkey are the same fighter: their records name this class with
// another sheet, box, cry range or cause, and the monkey does not swing as the ninja comes
// level (extra "seAcerca").
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_ninjaespada : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_ninjaespada* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_ninjaespada(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void acciona() override;
    void alChocar() override;

  private:
    bool seAcerca_; // swings once the ninja is within 20 across
};

} // namespace bolimo
