#pragma once
// The hazard kinds register themselves in the kind table in three families.
namespace bolimo {

class Tipos;

void registraLuchadores(Tipos& t); // armed enemies and their projectiles
void registraVoladores(Tipos& t);  // flyers, breakables, dolls and civilians
void registraTrampas(Tipos& t);    // traps, harmless creatures and scenery kinds

} // namespace bolimo
