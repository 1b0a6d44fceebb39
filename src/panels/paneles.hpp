#pragma once
// The in-level panels register themselves in the kind table's panel hooks.
namespace bolimo {

class Tipos;

void registraPaneles(Tipos& t);

} // namespace bolimo
