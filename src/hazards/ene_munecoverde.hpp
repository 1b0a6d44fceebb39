#pragma once
// A green doll in a toxic cloud, hanging on a rope: slide under it or charge through for
// 400; the sword only stirs the cloud, and that or any other contact kills the ninja. Any
// contact sets it swinging.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_munecoVerde : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_munecoVerde* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_munecoVerde(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    engine::Image* cuerda = nullptr;
    engine::Image* muneco = nullptr;

  protected:
    void alChocar() override;
};

} // namespace bolimo
