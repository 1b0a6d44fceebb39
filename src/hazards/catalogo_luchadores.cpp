#include "hazards/catalogo.hpp"

#include "hazards/ene_cerbatana.hpp"
#include "hazards/ene_enemigobase.hpp"
#include "hazards/ene_mapache.hpp"
#include "hazards/ene_ninjaespada.hpp"
#include "hazards/ene_pandamalo.hpp"
#include "hazards/ene_serpientebarbuda.hpp"

namespace bolimo {

// The white ninja and the monkey are sword ninjas, the star thrower a shooter, by their
// records. The thrown star (ENE_suriken) is made by its throwers, never from a placement.
void registraLuchadores(Tipos& t) {
    pon<ENE_ninjaespada>(t, "ENE_ninjaespada");
    pon<ENE_cerbatana>(t, "ENE_cerbatana");
    pon<ENE_serpienteBarbuda>(t, "ENE_serpienteBarbuda");
    pon<ENE_pandaMalo>(t, "ENE_pandaMalo");
    pon<ENE_mapache>(t, "ENE_mapache");
    pon<ENE_enemigoBase>(t, "ENE_enemigoBase");
}

} // namespace bolimo
