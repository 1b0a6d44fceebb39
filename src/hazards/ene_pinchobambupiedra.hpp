#pragma once
// Bamboo and stone spikes: the floor spikes with their own sheet and a wider box (jumped clear
// they pay 400 and spring; any contact but a charge kills).
#include "hazards/ene_suelopinchos.hpp"

namespace bolimo {

class ENE_pinchoBambuPiedra : public ENE_sueloPinchos {
  public:
    static ENE_pinchoBambuPiedra* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_pinchoBambuPiedra(const Placement& p, engine::Group& capa, Pj* jugador); // use create()
};

} // namespace bolimo
