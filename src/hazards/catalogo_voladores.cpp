/*
 * Fills the table it is given with one creator for each of seven classes; the strings must match
 * the class names in the records letter for letter, so the small v of "ENE_cuervovuela" matters
 * beside "ENE_murcielagoVuela".
 */
#include "hazards/catalogo.hpp"

#include "hazards/ene_civil.hpp"
#include "hazards/ene_cuervo.hpp"
#include "hazards/ene_cuervovuela.hpp"
#include "hazards/ene_fantasma.hpp"
#include "hazards/ene_munecomarron.hpp"
#include "hazards/ene_munecoverde.hpp"
#include "hazards/ene_murcielagovuela.hpp"

namespace bolimo {

// Every civilian's record ("ENE_corredor1" .. "ENE_corredor7B") names ENE_civil.
void registraVoladores(Tipos& t) {
    pon<ENE_civil>(t, "ENE_civil");
    pon<ENE_cuervo>(t, "ENE_cuervo");
    pon<ENE_cuervovuela>(t, "ENE_cuervovuela");
    pon<ENE_murcielagoVuela>(t, "ENE_murcielagoVuela");
    pon<ENE_fantasma>(t, "ENE_fantasma");
    pon<ENE_munecoMarron>(t, "ENE_munecoMarron");
    pon<ENE_munecoVerde>(t, "ENE_munecoVerde");
}

} // namespace bolimo
