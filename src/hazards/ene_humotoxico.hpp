#pragma once
// Toxic smoke, its box right of its centre: jumped clear it pays 400; a charge goes
// through; any other contact kills. The smoke stays and keeps swirling.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_humoToxico : public Enemigo {
  public:
    static ENE_humoToxico* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_humoToxico(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
