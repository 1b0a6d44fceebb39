#pragma once
// A waterfall that keeps its place on the screen: two images one above the other falling
// endlessly, its width breathing with the frame angle. Decoration.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_catarata : public Enemigo {
  public:
    static ENE_catarata* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_catarata(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void siempre() override;

  private:
    double alto_ = 0; // one image height
};

} // namespace bolimo
