/*
 * Registers the factories of the traps, creatures and scenery kinds, pairing each class with a
 * text key. The lambda stored in the table captures nothing: the class is fixed by the template
 * argument, and the placement, layer and player arrive when it is called.
 */
#include "hazards/catalogo.hpp"

#include "hazards/ene_agujerolanza.hpp"
#include "hazards/ene_catarata.hpp"
#include "hazards/ene_fuego.hpp"
#include "hazards/ene_fxvaporn05.hpp"
#include "hazards/ene_gallina.hpp"
#include "hazards/ene_hielo.hpp"
#include "hazards/ene_humotoxico.hpp"
#include "hazards/ene_llamarada.hpp"
#include "hazards/ene_maestro.hpp"
#include "hazards/ene_molino.hpp"
#include "hazards/ene_monoagua.hpp"
#include "hazards/ene_paredsuelo.hpp"
#include "hazards/ene_pinchobambupiedra.hpp"
#include "hazards/ene_rodillo.hpp"
#include "hazards/ene_suelon00.hpp"
#include "hazards/ene_suelopinchos.hpp"
#include "hazards/ene_suelorompe.hpp"
#include "hazards/ene_trampagolpe.hpp"
#include "level/kinds.hpp"
#include "player/pj.hpp"

#include <string>

namespace bolimo {

namespace {
// Being in the unnamed namespace keeps this template private to its source file, so another
// catalogue can have its own `pon` without a clash.
template <class K> void pon(Tipos& t, const char* nombre) {
    // The std::string is needed because `nombre` is a plain pointer, and a literal cannot be
    // joined to one with +.
    t.registra(std::string("ENE_") + nombre,
               [](const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
                   return K::create(p, capa, Pj::de(pj));
               });
}
} // namespace

// Traps, harmless creatures and the scenery that keeps its place on the screen.
void registraTrampas(Tipos& t) {
    // The text is written by hand and nothing ties it to the class: "sueloPinchos" gives the key
    // "ENE_sueloPinchos", and a slip in it would still compile, only under another key.
    pon<ENE_sueloPinchos>(t, "sueloPinchos");
    pon<ENE_pinchoBambuPiedra>(t, "pinchoBambuPiedra");
    pon<ENE_agujeroLanza>(t, "agujeroLanza");
    pon<ENE_trampaGolpe>(t, "trampaGolpe");
    pon<ENE_fuego>(t, "fuego");
    pon<ENE_llamarada>(t, "llamarada");
    pon<ENE_humoToxico>(t, "humoToxico");
    pon<ENE_sueloRompe>(t, "sueloRompe");
    pon<ENE_hielo>(t, "hielo");
    pon<ENE_monoAgua>(t, "monoAgua");
    pon<ENE_gallina>(t, "gallina");
    pon<ENE_fxVaporN05>(t, "fxVaporN05");
    pon<ENE_catarata>(t, "catarata");
    pon<ENE_maestro>(t, "maestro");
    pon<ENE_molino>(t, "molino");
    pon<ENE_paredSuelo>(t, "paredSuelo");
    pon<ENE_rodillo>(t, "rodillo");
    pon<ENE_sueloN00>(t, "sueloN00");
}

} // namespace bolimo
