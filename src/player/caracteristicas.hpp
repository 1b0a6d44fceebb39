#pragma once
// The two playable characters, "chica" (the default) and "afro". Each is a data module of
// the same name: its profile (getCaracteristicas), its animation table (data/sheets/NAME.json)
// and its sheet (img/NAME.png with img/NAME.json). The profile names a second module, the
// hit-effect sheet ("fxgolpechica", "fxgolpeafro"), with an animation table and a sheet too.
// The ninja reads all of this once, when it is created.
#include "level/sprite_animation.hpp"

#include <optional>
#include <string>

namespace bolimo {

struct Caracteristicas {
    double offset = 0;    // sprite shift against the reference point (negative is up)
    double alto = 50;     // reference point to the feet; top of the box for hazards
    double ancho = 10;    // half-width
    double step = 8;      // carried along; nothing reads it
    double cabeza = 40;   // head probe above the reference point
    double tobillo = 30;  // ankle probe below; bottom of the box for hazards
    int total_frames = 0; // the sprite uses frames 1..total_frames of the sheet
    int grito = 0;        // entry of the snd_grito group played at a death
    bool espada = false;  // a sword flies off at every death
    std::string fxGolpe;  // hit-effect module, also the base name of its sheet
};

// The data module of one character.
namespace chica {
Caracteristicas getCaracteristicas();
CartaRodaje getCartaRodaje();
SpriteSheetData getSpriteSheetData();
} // namespace chica

namespace afro {
Caracteristicas getCaracteristicas();
CartaRodaje getCartaRodaje();
SpriteSheetData getSpriteSheetData();
} // namespace afro

// The hit-effect modules: six frames (1-3 strike flashes, 4 the charge flash, 5-6 the
// charge trail) and the one sequence "anim".
namespace fxgolpechica {
CartaRodaje getCartaRodaje();
SpriteSheetData getSpriteSheetData();
} // namespace fxgolpechica

namespace fxgolpeafro {
CartaRodaje getCartaRodaje();
SpriteSheetData getSpriteSheetData();
} // namespace fxgolpeafro

// Lookup by module name, as the ninja does it with PERSONAJE and the profile's fxGolpe.
// An unknown character name gives nullopt (the caller falls back to "chica").
std::optional<Caracteristicas> getCaracteristicas(const std::string& personaje);
// The animation table and sheet of a character or hit-effect module by name; unknown
// names give an empty table / the engine's placeholder sheet.
CartaRodaje cartaPersonaje(const std::string& modulo);
SpriteSheetData hojaPersonaje(const std::string& modulo);

} // namespace bolimo
