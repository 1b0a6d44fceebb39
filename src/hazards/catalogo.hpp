#pragma once
// The hazard and pickup classes register themselves in the kind table in three families,
// each under the class name its records name; the empty name is the default, a kind that
// behaves by its record alone.
#include "level/kinds.hpp"

namespace bolimo {

void registraLuchadores(Tipos& t); // armed enemies and their projectiles
void registraVoladores(Tipos& t);  // flyers, dolls and civilians
void registraTrampas(Tipos& t);    // traps, harmless creatures and scenery kinds
void registraPickups(Tipos& t);    // coins, sushi, the relic, and the kinds of the record alone

// The creator of class K under `nombre`.
template <class K> void pon(Tipos& t, const char* nombre) {
    t.registra(nombre, [](const Placement& p, const Ficha& f, const Contexto& ctx) -> ObjetoCapa* {
        return K::create(p, f, ctx);
    });
}

} // namespace bolimo
