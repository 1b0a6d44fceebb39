#pragma once
// The desktop panels' own words (options, controls, name entry): the design's text tables hold
// only its own keys, so these live in data/texts/opciones.json, one entry per key with a text
// per language ({"optMusic": {"en": "Music", "fr": "Musique", ...}}). The file is read once;
// a missing or broken file is logged once and every text is then the English written at the
// call, as is a key or language the file lacks.
#include <string>

namespace bolimo {

// The text of `clave` in the current language (IDIOMA).
std::string textoOpcion(const char* clave, const char* ingles);

} // namespace bolimo
