#pragma once
// The raccoon and its punching arm. The arm punches a ninja that runs in on the ground
// within 40 across (killing it unless it charges); a ninja that slides or jumps through the
// arm's reach meets the body just behind (x + 60 to x + 90), which the sword or a charge
// knocks away and anything else dies on. Once the ninja is past it, the arm rests.
// Struck down, it hops up and lands back at its height, without blinking or fading.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_mapache : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_mapache* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_mapache(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    engine::Image* brazo = nullptr; // the arm, anchored at its right middle; xScale 0.01 retracted

  protected:
    void acciona() override;
    void alChocar() override;
    void gastado() override;

  private:
    bool golpeBrazo_ = false; // the arm acted this frame: the body does not test
};

} // namespace bolimo
