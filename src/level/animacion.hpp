#pragma once
// A looping animation of a level layer ("ANI" placements): a group holding one sprite of the
// data module its record draws (the placement's name for the generic "ANI" record; all of the
// sheet's frames), centred, whose animation player runs the record's sequence ("ani"). The
// group carries the placement's fields.
#include "engine/display.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"

#include <memory>
#include <string>

namespace bolimo {

struct Placement;
struct Ficha;

class Animacion : public engine::Group, public ObjetoCapa {
  public:
    // `new`: makes the sheet and the sprite, inserts the group into `capa`, starts "ani" and
    // copies tipo, x, y, z, tamx, tamy, ang and alfa from the placement. The layer owns it.
    static Animacion* create(const Placement& p, const Ficha& f, engine::Group& capa);
    explicit Animacion(const std::string& nombre); // use create()

    std::string nombre;
    double tamx = 1, tamy = 1, ang = 0, alfa = 1;
    engine::Group* scroll = nullptr; // the layer that holds it
    SpriteSheetData hoja;
    engine::Sprite* sprite = nullptr;
    SpriteAnimation* ani = nullptr; // owned by the animation

  protected:
    // Removal (elimina): ends the animation player and releases the sheet.
    void alEliminar() override;

  private:
    std::unique_ptr<SpriteAnimation> ani_;
};

} // namespace bolimo
