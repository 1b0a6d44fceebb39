#pragma once
// The desktop panels' own words (options, controls, name entry): the design's text tables hold
// only its own keys, so these live in data/texts/opciones.json, one entry per key with a text
// per language. A key or language missing there gives the English written at the call.
#include <string>

namespace bolimo {

std::string textoOpcion(const char* clave, const char* ingles);

} // namespace bolimo
