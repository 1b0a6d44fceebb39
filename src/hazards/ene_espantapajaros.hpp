#pragma once
// A scarecrow: any contact breaks it. Struck by the sword or a charge it flies off for 400;
// run into otherwise, it kills the ninja and topples over.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_espantapajaros : public Enemigo {
  public:
    // `new`: from its placement, in the layer, with the player.
    static ENE_espantapajaros* create(const Placement& p, engine::Group& capa, Pj* pj);
    ENE_espantapajaros(const Placement& p, engine::Group& capa, Pj* jugador); // use create()

  protected:
    // Kinds that behave as the scarecrow and differ only in their picture.
    ENE_espantapajaros(const char* imagen, double ancho, double alto, const Placement& p, engine::Group& capa,
                       Pj* jugador);
    void alChocar() override;
};

} // namespace bolimo
