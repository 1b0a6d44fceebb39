#pragma once
// The level's relic: frame relic + 1 of the sheet "trofeos" (frame 1 is the empty slot).
// The runner creates it only while the level's relic is still hidden and none has been
// picked up in this attempt. Any contact during play ("nivelJugando") collects it: the text
// `reliquia`, snd_tesoro, a flash and the scoreboard's `trofeo` set to its number; no
// points. Touched in any other state it stays armed. Then hidden until the runner removes it.
#include "hazards/enemigo.hpp"

namespace bolimo {

class OBJ_trofeo : public Enemigo {
  public:
    // `new`: relic number 1 to 6, then its placement, the layer and the player.
    static OBJ_trofeo* create(int trofeo, const Placement& p, engine::Group& capa, Pj* pj);
    OBJ_trofeo(int t, const Placement& p, engine::Group& capa, Pj* jugador); // use create()

    int trofeo = 0; // the relic's number, 1 to 6

  protected:
    void siempre() override;
    void alChocar() override;
};

} // namespace bolimo
