#pragma once
// The blowgun shooter: a few frames after it is made (its record's extra "dispara": 10) it
// shoots its one star (ENE_suriken) and plays "ataca", then rests again. The sword or a
// charge strikes it down like the sword ninja; any other contact kills the ninja, and it stays
// armed. The star-throwing ninja is the same shooter: its record has its own sheet, a
// 15-frame delay and its cause without the ninja's state (extra "causaConEstado").
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_cerbatana : public Enemigo {
  public:
    // `new`: from its placement, its record and the context.
    static ENE_cerbatana* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_cerbatana(const Placement& p, const Ficha& f, const Contexto& c); // use create()

    int disparo = 0; // armed frames left before the shot; 10000 once it has shot

  protected:
    void acciona() override;
    void alChocar() override;
    std::string causa() const;

  private:
    bool causaConEstado_;
};

} // namespace bolimo
