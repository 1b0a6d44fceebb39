#include "app/tipos_del_juego.hpp"

#include "hazards/catalogo.hpp"
#include "hazards/obj_moneda.hpp"
#include "hazards/obj_sushi.hpp"
#include "hazards/obj_trofeo.hpp"
#include "level/kinds.hpp"
#include "level/nivel.hpp"
#include "panels/paneles_del_nivel.hpp"
#include "player/pj.hpp"

namespace bolimo {

void registraTiposDelJuego(Tipos& t) {
    t.registraJugador([](engine::Group& capa, Nivel& nivel) -> Jugador* { return Pj::create(capa, nivel); });
    registraTiposDelNivel(t);
    t.registra("OBJ_moneda", [](const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
        return OBJ_moneda::create(p, capa, Pj::de(pj));
    });
    t.registra("OBJ_sushi", [](const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
        return OBJ_sushi::create(p, capa, Pj::de(pj));
    });
    t.registraTrofeo([](int k, const Placement& p, engine::Group& capa, Jugador* pj) -> ObjetoCapa* {
        return OBJ_trofeo::create(k, p, capa, Pj::de(pj));
    });
    registraLuchadores(t);
    registraVoladores(t);
    registraTrampas(t);
    registraPaneles(t);
}

} // namespace bolimo
