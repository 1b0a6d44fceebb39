#pragma once
// Striking trap, its box right of its centre: jumped clear or slid under it pays 400 and
// the trap drops; a charge goes through; any other contact kills and knocks it over.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_trampaGolpe : public Enemigo {
  public:
    static ENE_trampaGolpe* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_trampaGolpe(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
