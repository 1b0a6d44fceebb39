#pragma once
// Floor spikes: jumped clear they pay 400 and spring; any contact but a charge kills.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_sueloPinchos : public Enemigo {
  public:
    static ENE_sueloPinchos* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_sueloPinchos(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    // Kinds that behave as the floor spikes and differ only in their sheet and box.
    ENE_sueloPinchos(const char* hoja, double ancho, double alto, const Placement& p, engine::Group& capa,
                     Pj* jugador);
    void alPasar() override;
    void alChocar() override;
};

} // namespace bolimo
