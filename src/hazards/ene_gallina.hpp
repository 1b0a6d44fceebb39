#pragma once
// A hen: walks or pecks about, facing a random way, and flies off when the ninja comes
// within 200 units. It never touches the ninja and scores nothing.
#include "hazards/enemigo.hpp"

namespace bolimo {

class ENE_gallina : public Enemigo {
  public:
    static ENE_gallina* create(const Placement& p, const Ficha& f, const Contexto& ctx);
    ENE_gallina(const Placement& p, const Ficha& f, const Contexto& c); // use create()

  protected:
    void acciona() override;
    void gastado() override;

  private:
    double vxGallina = 0; // speed across, towards smaller x when positive
    double vyGallina = 0; // speed down once it flies
    void picotea();       // starts "andar" or "comer", each with the same chance
};

} // namespace bolimo
