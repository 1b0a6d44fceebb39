#pragma once
// The charge streaks: speed lines across the screen while the ninja charges. They live in
// the runner's own group (not a layer, so they do not scroll and the runner never destroys
// them) and remove themselves: when faded out after the charge, or at once when the game
// leaves "nivelJugando" (a death or the finish).
#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace bolimo {

class Pj;

class FX_embestir : public engine::Image {
  public:
    // `new`: the image in NIVEL's group (or in the ninja's parent when there is no runner),
    // scale 10 x 15, transparent; registers its per-frame update.
    static FX_embestir* create(Pj& pj);
    explicit FX_embestir(Pj& pj); // use create()
    ~FX_embestir() override;

    // Unregisters the update, forgets the ninja (and the ninja it) and removes the image.
    void elimina();
    // The ninja is going away: every streak still following it lets go (and removes itself
    // on its next frame).
    static void olvidaPj(const Pj* pj);

    Pj* pj = nullptr;
    double z = 0;
    bool estado = true; // the charge lasts; the ninja sets false at its end: fade out

  private:
    void actualiza();
    engine::ListenerHandle frame_;
    bool eliminado_ = false;
};

} // namespace bolimo
