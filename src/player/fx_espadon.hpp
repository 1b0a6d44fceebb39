#pragma once
// The sword that flies off the hero "afro" when he dies: up and to the right, spinning,
// then it falls away. A level object (z -1): the runner destroys it by streaming and at
// every restart.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/kinds.hpp"

namespace bolimo {

class FX_espadon : public engine::Image, public ObjetoCapa {
  public:
    // `new`: inserted into the layer at (x, y), entered into the runner's objects (anotaObjeto).
    static FX_espadon* create(double x, double y, engine::Group& capa);
    FX_espadon(); // use create()

    double vely = -20;

  private:
    void actualiza();
};

} // namespace bolimo
