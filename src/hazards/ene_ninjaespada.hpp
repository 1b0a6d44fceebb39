#pragma once
// The sword ninja: it swings as the ninja comes level with it. The sword or a charge strikes
// it down (a cry, the puff, knocked away turning); any other contact kills the ninja, and it
// stays armed, swinging again at every touch. Shown from creation.
//
// The white ninja and the monkey are the same fighter with another sheet, box, cry range or
// cause text; they derive from it with their differences.
#include "hazards/enemigo.hpp"

#include <string>

namespace bolimo {

class ENE_ninjaespada : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_ninjaespada* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_ninjaespada(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    struct Luchador {
        std::string hoja; // sheet module
        int frames = 8;   // frames of the sheet the sprite uses
        double w = 80, h = 60;
        int gritoHasta = 6;   // cries 1..gritoHasta when struck down
        bool seAcerca = true; // swings once the ninja is within 20 across
        std::string causa;
    };
    ENE_ninjaespada(const Luchador& l, const Placement& p, engine::Group& capa, Pj* jugador);

    void acciona() override;
    void alChocar() override;

  private:
    int gritoHasta_;
    bool seAcerca_;
    std::string causa_;
};

} // namespace bolimo
