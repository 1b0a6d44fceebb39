#pragma once
// The runner's view of the ninja. The runner creates it through the kind table (start-up
// registers the player layer's creator), places it in layer 3 with z 0, restarts it and
// tells it when play starts and when it reaches the finish; it reads only its position and
// its speed factor. Hazards get the same object and see the full ninja.
#include "engine/display.hpp"
#include "level/kinds.hpp"

namespace bolimo {

class Jugador : public engine::Group, public ObjetoCapa {
  public:
    Jugador() : ObjetoCapa(this) {}
    // The speed factor that scales the level's scroll.
    virtual double velocidad() const = 0;
    // Back to (x, y) with the screen offset and the falling flag: 0.5/false at the start of
    // a level, 1/true after a death.
    virtual void reinicia(double x, double y, double offsetx, bool cayendo) = 0;
    // Play starts after the countdown: off at 1.5, easing to the normal speed, running.
    virtual void empiezaACorrer() = 0;
    // The finish is reached: the "final" sequence, and a charge stops.
    virtual void alcanzaMeta() = 0;
};

} // namespace bolimo
