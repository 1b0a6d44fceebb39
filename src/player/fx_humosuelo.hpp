#pragma once
// A dust puff at the ninja's feet (every 6 frames while it runs, and where its body hits
// the ground in a death fall): swells, rises 30 units and fades in 800 ms, then stays,
// invisible, until the runner destroys it (a level object, z -1).
#include "engine/display.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"

#include <memory>

namespace bolimo {

class FX_humosuelo : public engine::Group, public ObjetoCapa {
  public:
    // `new`: inserted into the layer at (x, y), entered into the runner's objects (anotaObjeto).
    static FX_humosuelo* create(double x, double y, engine::Group& capa);
    FX_humosuelo(); // use create()

    // The module's own frame table and animation table.
    static CartaRodaje getCartaRodaje();
    static SpriteSheetData getSpriteSheetData();

    engine::Sprite* spr = nullptr;
    std::shared_ptr<engine::SpriteSheet> spr_sheet;
    std::unique_ptr<SpriteAnimation> ani;

  protected:
    // Removal (elimina): ends the animation player and lets go of the sheet.
    void alEliminar() override;
};

} // namespace bolimo
