#include "hazards/catalogo.hpp"

#include "hazards/ene_catarata.hpp"
#include "hazards/ene_fuego.hpp"
#include "hazards/ene_fxvaporn05.hpp"
#include "hazards/ene_gallina.hpp"
#include "hazards/ene_humotoxico.hpp"
#include "hazards/ene_llamarada.hpp"
#include "hazards/ene_maestro.hpp"
#include "hazards/ene_molino.hpp"
#include "hazards/ene_paredsuelo.hpp"
#include "hazards/ene_rodillo.hpp"
#include "hazards/ene_suelon00.hpp"
#include "hazards/ene_trampagolpe.hpp"
#include "hazards/enemigo.hpp"
#include "hazards/obj_moneda.hpp"
#include "hazards/obj_sushi.hpp"
#include "hazards/obj_trofeo.hpp"

namespace bolimo {

// Traps, harmless creatures and the scenery that keeps its place on the screen. The spikes,
// the spear pit, the breaking floor, the ice, the water monkey and the toppling figures
// (scarecrow, dummy, snowman, fence, column) behave by their records alone.
void registraTrampas(Tipos& t) {
    pon<ENE_trampaGolpe>(t, "ENE_trampaGolpe");
    pon<ENE_fuego>(t, "ENE_fuego");
    pon<ENE_llamarada>(t, "ENE_llamarada");
    pon<ENE_humoToxico>(t, "ENE_humoToxico");
    pon<ENE_gallina>(t, "ENE_gallina");
    pon<ENE_fxVaporN05>(t, "ENE_fxVaporN05");
    pon<ENE_catarata>(t, "ENE_catarata");
    pon<ENE_maestro>(t, "ENE_maestro");
    pon<ENE_molino>(t, "ENE_molino");
    pon<ENE_paredSuelo>(t, "ENE_paredSuelo");
    pon<ENE_rodillo>(t, "ENE_rodillo");
    pon<ENE_sueloN00>(t, "ENE_sueloN00");
}

void registraPickups(Tipos& t) {
    pon<OBJ_moneda>(t, "OBJ_moneda");
    pon<OBJ_sushi>(t, "OBJ_sushi");
    pon<OBJ_trofeo>(t, "OBJ_trofeo");
    t.registra("", [](const Placement& p, const Ficha& f, const Contexto& ctx) -> ObjetoCapa* {
        return Enemigo::creaPorFicha(p, f, ctx);
    });
}

} // namespace bolimo
