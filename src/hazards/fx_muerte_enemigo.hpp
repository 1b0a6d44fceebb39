#pragma once
// The puff an enemy leaves where it was struck down: its sheet "fxmuerteEnemigo" plays "ani"
// once (19 frames, then holds the last) while the puff flies 500 units forward, shrinks to
// 1.5 and fades out in 500 ms. It carries the enemy's z, so the runner destroys it like the
// enemy (scrolled off, at a restart, with the level); until then it stays, invisible.
#include "engine/display.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"

#include <memory>

namespace bolimo {

struct Contexto;

class FX_muerteEnemigo : public engine::Group, public ObjetoCapa {
  public:
    // `new`: inserted into the context's layer at (x, y) with `z`, entered into the runner's
    // objects.
    static FX_muerteEnemigo* create(double x, double y, double z, const Contexto& ctx);
    FX_muerteEnemigo(); // use create()

    SpriteSheetData spr_sheet;
    engine::Sprite* spr = nullptr;
    std::unique_ptr<SpriteAnimation> ani;

  protected:
    // Removal (elimina): ends the animation player and lets go of the sheet.
    void alEliminar() override;
};

} // namespace bolimo
