#pragma once
// A floor piece that keeps its place on the screen. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_sueloN00 : public Enemigo {
  public:
    static ENE_sueloN00* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_sueloN00(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
};

} // namespace bolimo
