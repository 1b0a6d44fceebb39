/*
 * Registers one factory per armed enemy kind under the key "ENE_" plus its name; a factory only
 * runs when the kind table is asked for that kind, so nothing is created here.
 */
#include "hazards/catalogo.hpp"

#include "hazards/ene_cerbatana.hpp"
#include "hazards/ene_enemigobase.hpp"
#include "hazards/ene_mapache.hpp"
#include "hazards/ene_mono.hpp"
#include "hazards/ene_ninjablanco.hpp"
#include "hazards/ene_ninjaespada.hpp"
#include "hazards/ene_ninjasuriken.hpp"
#include "hazards/ene_pandamalo.hpp"
#include "hazards/ene_serpientebarbuda.hpp"
#include "level/kinds.hpp"
#include "player/pj.hpp"

namespace bolimo {

namespace {
// K needs a static create taking the placement, the layer and a Pj*, with a result convertible to
// ObjetoCapa*, or the instantiation fails to compile. The table speaks of Jugador, so Pj::de turns
// the player into the type the hazards expect.
template <class K> void pon(Tipos& t, const std::string& nombre) {
    t.registra("ENE_" + nombre, [](const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
        return K::create(p, capa, Pj::de(pj));
    });
}
} // namespace

// The thrown star (ENE_suriken) is made by its throwers, never from a placement.
void registraLuchadores(Tipos& t) {
    pon<ENE_ninjaespada>(t, "ninjaespada");
    pon<ENE_ninjaBlanco>(t, "ninjaBlanco");
    pon<ENE_mono>(t, "mono");
    pon<ENE_ninjasuriken>(t, "ninjasuriken");
    pon<ENE_cerbatana>(t, "cerbatana");
    pon<ENE_serpienteBarbuda>(t, "serpienteBarbuda");
    pon<ENE_pandaMalo>(t, "pandaMalo");
    pon<ENE_mapache>(t, "mapache");
    pon<ENE_enemigoBase>(t, "enemigoBase");
}

} // namespace bolimo
