#pragma once
// A civilian (figure 1 to 7) walking towards the ninja once it is less than 900 units ahead.
// "corredorN" is deadly whatever the ninja does (sword and charge do not protect) and pays 50
// for being jumped over; "corredorNB" walks in the background and never touches the ninja.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_civil : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player, its figure and whether it
    // walks in the ninja's way (flag).
    static ENE_civil* create(const Placement& p, engine::Group& capa, Pj* pj, int figura, bool flag);
    ENE_civil(const Placement& p, engine::Group& capa, Pj* jugador, int figura, bool flag); // use create()

    int figura = 1;
    bool flag = true;

  protected:
    void siempre() override;
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
