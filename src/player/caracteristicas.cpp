/*
 * Answers for the character and hit-effect modules from one fixed table of names, sheet fallbacks
 * and profiles. The namespaced functions and the lookups by name end in the same helpers, so both
 * routes give the same result. A profile starts as a copy of the table's entry, and its box
 * numbers are then replaced by those of cajaPersonaje.
 */
#include "player/caracteristicas.hpp"

#include "engine/log.hpp"
#include "player/fisica.hpp"

#include <array>

namespace bolimo {

namespace {

// The four data modules: the frame count and source size their sheet falls back to when its
// frame table is missing, and the profile of the two characters.
struct Modulo {
    const char* nombre;
    int frames, ancho, alto;
    // Empty for the hit effects, which is how the lookup by name tells them from characters.
    std::optional<Caracteristicas> perfil;
};

// Built on first use and kept until exit, so the pointers and references handed out below stay
// valid.
const std::array<Modulo, 4>& modulos() {
    static const std::array<Modulo, 4> tabla{{
        {"chica", 75, 256, 256,
         Caracteristicas{.offset = 0,
                         .alto = 50,
                         .ancho = 10,
                         .step = 8,
                         .cabeza = 40,
                         .tobillo = 30,
                         .total_frames = 75,
                         .grito = 12 /* snd_gritoMujer2 */,
                         .espada = false,
                         .fxGolpe = "fxgolpechica"}},
        {"afro", 45, 512, 512,
         Caracteristicas{.offset = -10,
                         .alto = 50,
                         .ancho = 10,
                         .step = 8,
                         .cabeza = 40,
                         .tobillo = 30,
                         .total_frames = 45,
                         .grito = 11 /* snd_gritoHombre4 */,
                         .espada = true,
                         .fxGolpe = "fxgolpeafro"}},
        {"fxgolpechica", 6, 256, 128, std::nullopt},
        {"fxgolpeafro", 6, 256, 256, std::nullopt},
    }};
    return tabla;
}

// Compares contents, case included; null means the name is not in the table.
const Modulo* busca(const std::string& nombre) {
    for (const Modulo& m : modulos())
        if (nombre == m.nombre) return &m;
    return nullptr;
}

// For the modules' own answers: the name is one of the table's.
const Modulo& moduloPropio(const char* nombre) {
    // There is no null check, so a name passed here must match a table entry exactly.
    return *busca(nombre);
}

SpriteSheetData hoja(const Modulo& m) {
    return bolimo::getSpriteSheetData(m.nombre, m.frames, m.ancho, m.alto);
}

// The box numbers come from the shared movement file; the table's are its fallback.
Caracteristicas conCaja(const Modulo& m) {
    // Works on a copy, so the table keeps its fallback numbers; the module must have a profile. If
    // the file gives no box for "chica", 50, 10, 40 and 30 go in and come back unchanged.
    Caracteristicas c = *m.perfil;
    const CajaPersonaje caja = cajaPersonaje(m.nombre, {c.alto, c.ancho, c.cabeza, c.tobillo});
    c.alto = caja.alto;
    c.ancho = caja.ancho;
    c.cabeza = caja.cabeza;
    c.tobillo = caja.tobillo;
    return c;
}

void avisaDesconocido(const std::string& modulo) {
    engine::logOnce(engine::LogLevel::Warn, "personaje:" + modulo,
                    "no character module named \"" + modulo + "\"");
}

} // namespace

namespace chica {
Caracteristicas getCaracteristicas() {
    return conCaja(moduloPropio("chica"));
}
CartaRodaje getCartaRodaje() {
    // The qualifier is needed: inside this namespace the plain name finds the function being
    // defined, which takes no argument.
    return bolimo::getCartaRodaje("chica");
}
SpriteSheetData getSpriteSheetData() {
    return hoja(moduloPropio("chica"));
}
} // namespace chica

namespace afro {
Caracteristicas getCaracteristicas() {
    return conCaja(moduloPropio("afro"));
}
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("afro");
}
SpriteSheetData getSpriteSheetData() {
    return hoja(moduloPropio("afro"));
}
} // namespace afro

namespace fxgolpechica {
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("fxgolpechica");
}
SpriteSheetData getSpriteSheetData() {
    return hoja(moduloPropio("fxgolpechica"));
}
} // namespace fxgolpechica

namespace fxgolpeafro {
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("fxgolpeafro");
}
SpriteSheetData getSpriteSheetData() {
    return hoja(moduloPropio("fxgolpeafro"));
}
} // namespace fxgolpeafro

std::optional<Caracteristicas> getCaracteristicas(const std::string& personaje) {
    const Modulo* m = busca(personaje);
    // A hit-effect name such as "fxgolpeafro" is in the table but has no profile, so it gives
    // nullopt like an unknown name.
    if (!m || !m->perfil) return std::nullopt;
    return conCaja(*m);
}

CartaRodaje cartaPersonaje(const std::string& modulo) {
    if (busca(modulo)) return bolimo::getCartaRodaje(modulo);
    avisaDesconocido(modulo);
    return {};
}

SpriteSheetData hojaPersonaje(const std::string& modulo) {
    if (const Modulo* m = busca(modulo)) return hoja(*m);
    avisaDesconocido(modulo);
    // An unknown name is still passed on, without the frame count and size a table entry would
    // supply.
    return bolimo::getSpriteSheetData(modulo);
}

} // namespace bolimo
