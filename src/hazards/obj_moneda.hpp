#pragma once
// A yen coin: a spinning sheet that any contact collects, whatever the ninja is doing.
// 100 points, one yen, snd_moneda and a faint flash; then hidden until the runner removes it.
#include "hazards/enemigo.hpp"

namespace bolimo {

class OBJ_moneda : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static OBJ_moneda* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    OBJ_moneda(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
    void alChocar() override;
};

} // namespace bolimo
