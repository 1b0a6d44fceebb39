#pragma once
// Sushi, the fuel of a charge: any contact collects it. A random sushi text at the screen
// centre, 500 points, one sushi (the scoreboard keeps at most 3; beyond that it still scores
// and shows its text), snd_sushi and a flash; then hidden until the runner removes it.
#include "hazards/enemigo.hpp"

namespace bolimo {

class OBJ_sushi : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static OBJ_sushi* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    OBJ_sushi(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;
    void alChocar() override;
};

} // namespace bolimo
