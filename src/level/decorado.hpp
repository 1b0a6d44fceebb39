#pragma once
// A static decoration of a level layer ("DEC" placements): one picture at full resolution,
// the one its record draws (for the generic "DEC" record, img/NAME.png of the placement's
// name), centred on its place, carrying its placement's fields.
#include "engine/display.hpp"
#include "level/kinds.hpp"

#include <string>

namespace bolimo {

struct Placement;
struct Ficha;

class Decorado : public engine::Image, public ObjetoCapa {
  public:
    // `new`: loads the picture, inserts it into `capa` and copies tipo, x, y, z, tamx, tamy,
    // ang and alfa from the placement. Returns it (the layer owns it).
    static Decorado* create(const Placement& p, const Ficha& f, engine::Group& capa);
    explicit Decorado(const std::string& nombre); // use create()

    std::string nombre;
    double tamx = 1, tamy = 1;       // the scale it was placed with
    double ang = 0;                  // its rotation, degrees clockwise
    double alfa = 1;                 // its opacity
    engine::Group* scroll = nullptr; // the layer that holds it
};

} // namespace bolimo
