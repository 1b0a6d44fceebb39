#include "player/caracteristicas.hpp"

#include "engine/log.hpp"

namespace bolimo {

namespace chica {
Caracteristicas getCaracteristicas() {
    Caracteristicas c;
    c.offset = 0;
    c.alto = 50;
    c.ancho = 10;
    c.step = 8;
    c.cabeza = 40;
    c.tobillo = 30;
    c.total_frames = 75;
    c.grito = 12; // snd_gritoMujer2
    c.espada = false;
    c.fxGolpe = "fxgolpechica";
    return c;
}
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("chica");
}
SpriteSheetData getSpriteSheetData() {
    return bolimo::getSpriteSheetData("chica", 75, 256, 256);
}
} // namespace chica

namespace afro {
Caracteristicas getCaracteristicas() {
    Caracteristicas c;
    c.offset = -10;
    c.alto = 50;
    c.ancho = 10;
    c.step = 8;
    c.cabeza = 40;
    c.tobillo = 30;
    c.total_frames = 45;
    c.grito = 11; // snd_gritoHombre4
    c.espada = true;
    c.fxGolpe = "fxgolpeafro";
    return c;
}
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("afro");
}
SpriteSheetData getSpriteSheetData() {
    return bolimo::getSpriteSheetData("afro", 45, 512, 512);
}
} // namespace afro

namespace fxgolpechica {
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("fxgolpechica");
}
SpriteSheetData getSpriteSheetData() {
    return bolimo::getSpriteSheetData("fxgolpechica", 6, 256, 128);
}
} // namespace fxgolpechica

namespace fxgolpeafro {
CartaRodaje getCartaRodaje() {
    return bolimo::getCartaRodaje("fxgolpeafro");
}
SpriteSheetData getSpriteSheetData() {
    return bolimo::getSpriteSheetData("fxgolpeafro", 6, 256, 256);
}
} // namespace fxgolpeafro

std::optional<Caracteristicas> getCaracteristicas(const std::string& personaje) {
    if (personaje == "chica") return chica::getCaracteristicas();
    if (personaje == "afro") return afro::getCaracteristicas();
    return std::nullopt;
}

CartaRodaje cartaPersonaje(const std::string& modulo) {
    if (modulo == "chica") return chica::getCartaRodaje();
    if (modulo == "afro") return afro::getCartaRodaje();
    if (modulo == "fxgolpechica") return fxgolpechica::getCartaRodaje();
    if (modulo == "fxgolpeafro") return fxgolpeafro::getCartaRodaje();
    engine::logOnce(engine::LogLevel::Warn, "personaje:" + modulo,
                    "no character module named \"" + modulo + "\"");
    return {};
}

SpriteSheetData hojaPersonaje(const std::string& modulo) {
    if (modulo == "chica") return chica::getSpriteSheetData();
    if (modulo == "afro") return afro::getSpriteSheetData();
    if (modulo == "fxgolpechica") return fxgolpechica::getSpriteSheetData();
    if (modulo == "fxgolpeafro") return fxgolpeafro::getSpriteSheetData();
    engine::logOnce(engine::LogLevel::Warn, "personaje:" + modulo,
                    "no character module named \"" + modulo + "\"");
    return bolimo::getSpriteSheetData(modulo);
}

} // namespace bolimo
