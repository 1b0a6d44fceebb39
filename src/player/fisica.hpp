#pragma once
// The ninja's movement numbers, shipped read-only in data/fisica.json. The level tool reads
// the same file, so its model of a run and the game cannot drift apart.
#include <string>

namespace bolimo {

struct Fisica {
    double VEL_SALTO = 22.5;    // upward speed of a jump and a double jump
    double VEL_DOBLESALTO = 15; // fall speed at which a rise turns into a fall
    double GRAVEDAD = 3;
    double GRAVEDAD2 = 1.5; // while a jump rises with the button held
};

// The box of one character: reference point to the feet, half-width, head and ankle probes.
struct CajaPersonaje {
    double alto = 50, ancho = 10, cabeza = 40, tobillo = 30;
};

// Read from PATHS.data / "fisica.json" at every call (the ninja asks once per creation). A
// missing or malformed file is reported once and the values above are used.
Fisica cargaFisica();
// The box of `personaje`; a character the file does not name keeps `porDefecto`.
CajaPersonaje cajaPersonaje(const std::string& personaje, const CajaPersonaje& porDefecto);

} // namespace bolimo
