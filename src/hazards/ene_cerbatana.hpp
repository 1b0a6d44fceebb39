#pragma once
// The blowgun shooter: 10 frames after it is made it shoots its one star (ENE_suriken) and
// plays "ataca", then rests again. The sword or a charge strikes it down like the sword
// ninja; any other contact kills the ninja, and it stays armed. The star-throwing ninja is
// the same shooter with its own sheet, a 15-frame delay and its own cause text.
#include "hazards/enemigo.hpp"

#include <string>

namespace bolimo {

class ENE_cerbatana : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_cerbatana* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_cerbatana(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

    int disparo = 0; // armed frames left before the shot; 10000 once it has shot

  protected:
    ENE_cerbatana(const std::string& hoja, int retraso, const Placement& p, engine::Group& capa, Pj* jugador);

    void acciona() override;
    void alChocar() override;
    virtual std::string causa() const;
};

} // namespace bolimo
