#pragma once
// Start-up fills the level's kind table: every kind of this build, from every layer.
namespace bolimo {

class Tipos;

// The ninja, the level's own kinds (decorations, animations, ambient effects), the pickups,
// the three hazard families and the in-level panels.
void registraTiposDelJuego(Tipos& t);

} // namespace bolimo
