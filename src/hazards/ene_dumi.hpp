#pragma once
// A training dummy: the scarecrow with the dummy's picture (any contact breaks it; struck by the
// sword or a charge it flies off for 400, run into otherwise it kills the ninja and topples).
#include "hazards/ene_espantapajaros.hpp"

namespace bolimo {

class ENE_dumi : public ENE_espantapajaros {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_dumi* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_dumi(const Placement& p, engine::Group& capa, Pj* jugador); // use create()
};

} // namespace bolimo
