/*
 * Registers the factories of the flyers, dolls and breakables, plus the civilian, which goes
 * through an entry point of its own. The others share one template that adapts a class's create to
 * the three-argument factory the table takes.
 */
#include "hazards/catalogo.hpp"

#include "hazards/ene_civil.hpp"
#include "hazards/ene_cuervo.hpp"
#include "hazards/ene_cuervovuela.hpp"
#include "hazards/ene_dumi.hpp"
#include "hazards/ene_enecolumna.hpp"
#include "hazards/ene_espantapajaros.hpp"
#include "hazards/ene_fantasma.hpp"
#include "hazards/ene_munecomarron.hpp"
#include "hazards/ene_muneconieve.hpp"
#include "hazards/ene_munecoverde.hpp"
#include "hazards/ene_murcielagovuela.hpp"
#include "hazards/ene_vallaene.hpp"
#include "level/kinds.hpp"
#include "player/pj.hpp"

namespace bolimo {

namespace {
// The name is used only to build the key and is not captured, so the stored factory does not
// depend on the argument's lifetime.
template <class K> void pon(Tipos& t, const std::string& nombre) {
    t.registra("ENE_" + nombre, [](const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
        return K::create(p, capa, Pj::de(pj));
    });
}
} // namespace

void registraVoladores(Tipos& t) {
    // Civilians cannot go through `pon`: their create also needs the figure and the flag, which
    // the caller hands over with each call.
    t.registraCivil(
        [](const Placement& p, engine::Group& capa, Jugador* pj, int figura, bool flag) -> ObjetoCapa* {
            return ENE_civil::create(p, capa, Pj::de(pj), figura, flag);
        });
    pon<ENE_espantapajaros>(t, "espantapajaros");
    pon<ENE_dumi>(t, "dumi");
    pon<ENE_munecoNieve>(t, "munecoNieve");
    pon<ENE_vallaene>(t, "vallaene");
    pon<ENE_eneColumna>(t, "eneColumna");
    pon<ENE_cuervo>(t, "cuervo");
    pon<ENE_cuervovuela>(t, "cuervovuela");
    pon<ENE_murcielagoVuela>(t, "murcielagoVuela");
    pon<ENE_fantasma>(t, "fantasma");
    pon<ENE_munecoMarron>(t, "munecoMarron");
    pon<ENE_munecoVerde>(t, "munecoVerde");
}

} // namespace bolimo
