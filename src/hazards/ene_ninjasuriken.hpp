#pragma once
// The star-throwing ninja: the blowgun shooter with its own sheet, throwing its one star 15
// frames after it is made.
#include "hazards/ene_cerbatana.hpp"

namespace bolimo {

class ENE_ninjasuriken : public ENE_cerbatana {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_ninjasuriken* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_ninjasuriken(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    std::string causa() const override;
};

} // namespace bolimo
