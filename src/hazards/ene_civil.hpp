#pragma once
// A civilian (figure 1 to 7) walking towards the ninja once it is less than 900 units ahead.
// "corredorN" is deadly whatever the ninja does (sword and charge do not protect) and pays 50
// for being jumped over; "corredorNB" walks in the background and never touches the ninja.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_civil : public Enemigo {
  public:
    // `new`: from its placement, its record ("ENE_corredorN" or "ENE_corredorNB": its figure's
    // sheet, and for the one in the ninja's way its box, score and pass award) and the context.
    static ENE_civil* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_civil(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
