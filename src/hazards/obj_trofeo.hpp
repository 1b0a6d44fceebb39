#pragma once
// The level's relic: frame relic + 1 of the sheet "trofeos" (frame 1 is the empty slot).
// It is made only while the level's relic is still hidden and none has been picked up in
// this attempt. Any contact during play ("nivelJugando") collects it: the text
// `reliquia`, snd_tesoro, a flash and the scoreboard's `trofeo` set to its number; no
// points. Touched in any other state it stays armed. Then hidden until the runner removes it.
#include "hazards/enemigo.hpp"

namespace bolimo {

class OBJ_trofeo : public Enemigo {
  public:
    // `new`: from its placement, its record and the context; its number is the level's
    // hidden relic (nothing is made once it is found, or picked up in this attempt).
    static OBJ_trofeo* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    OBJ_trofeo(int t, const Placement& p, const Ficha& f, const Contexto& c); // use create()

    int trofeo = 0; // the relic's number, 1 to 6

  protected:
    void siempre() override;
    void alChocar() override;
};

} // namespace bolimo
