#pragma once
// Monkey in the water: harmless, touching it pays 400 and shows its second frame.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_monoAgua : public Enemigo {
  public:
    static ENE_monoAgua* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_monoAgua(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void alChocar() override;
};

} // namespace bolimo
