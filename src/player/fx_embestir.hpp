#pragma once
// The charge streaks: speed lines across the screen while the ninja charges. They live in
// the runner's own group (not a layer, so they do not scroll and the runner never destroys
// them) and remove themselves: when faded out after the charge, at once when the game
// leaves "nivelJugando" (a death or the finish), or on the frame after the ninja is gone.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/kinds.hpp"

namespace bolimo {

class Pj;

class FX_embestir : public engine::Image, public ObjetoCapa {
  public:
    // `new`: the image in NIVEL's group (or in the ninja's parent when there is no runner),
    // scale 10 x 15, transparent; registers its per-frame update.
    static FX_embestir* create(Pj& pj);
    explicit FX_embestir(Pj& pj); // use create()

    engine::WeakRef<Pj> pj;
    bool estado = true; // the charge lasts; the ninja sets false at its end: fade out

  private:
    void actualiza();
};

} // namespace bolimo
