/*
 * Fills the kind table with a creator for each ambient effect under its record name. Each lambda
 * hands the layer and the player on to the effect's own create and returns the new object as a
 * plain ObjetoCapa, so callers need no effect types.
 */
#include "level/efectos.hpp"

#include "level/fx_cenizas.hpp"
#include "level/fx_creditos.hpp"
#include "level/fx_florecillas.hpp"
#include "level/fx_luciernagas.hpp"
#include "level/fx_nevada.hpp"
#include "level/kinds.hpp"

namespace bolimo {

void registraEfectos(Tipos& t) {
    // Registering a name again replaces its creator, so running this twice leaves the same table.
    t.registraEfecto("FX_cenizas",
                     [](engine::Group& c, Jugador* pj) -> ObjetoCapa* { return FX_cenizas::create(c, pj); });
    t.registraEfecto("FX_nevada",
                     [](engine::Group& c, Jugador* pj) -> ObjetoCapa* { return FX_nevada::create(c, pj); });
    t.registraEfecto("FX_florecillas", [](engine::Group& c, Jugador* pj) -> ObjetoCapa* {
        return FX_florecillas::create(c, pj);
    });
    t.registraEfecto("FX_luciernagas", [](engine::Group& c, Jugador* pj) -> ObjetoCapa* {
        return FX_luciernagas::create(c, pj);
    });
    t.registraEfecto("FX_creditos",
                     [](engine::Group& c, Jugador* pj) -> ObjetoCapa* { return FX_creditos::create(c, pj); });
}

} // namespace bolimo
