#pragma once
// The openers of the panels the runner opens by name (tutorial, pause, results), put into the
// kind table's panel hooks.
namespace bolimo {

class Tipos;

void registraPaneles(Tipos& t);

} // namespace bolimo
