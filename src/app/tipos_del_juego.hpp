#pragma once
// Start-up fills the level's kind table: every kind of this build, from every layer, and
// checks it against the kinds' records.
#include <filesystem>
#include <string>

namespace bolimo {

class Tipos;

// The ninja, the level's own kinds (decorations, animations, ambient effects), the pickups,
// the three hazard families and the in-level panels.
void registraTiposDelJuego(Tipos& t);

// The start-up step: reads the kinds' records (`fichero`, data/tipos.json), fills the table
// and checks that every record's class is registered (the game reads the same file for its
// records at their first use). False with one line in `error` (the file and the kind) when
// a record is missing a field, a kind is named twice, a class is registered twice or a
// record names a class nobody registered.
bool preparaTipos(const std::filesystem::path& fichero, std::string& error);

} // namespace bolimo
