/*
 * Makes snow from the shared flakes, adding just a picture and a wind.
 */
#include "level/fx_nevada.hpp"

namespace bolimo {

FX_nevada::FX_nevada() : CoposAlViento("copos.png", VIENTO) {}

FX_nevada* FX_nevada::create(engine::Group& capafx, Jugador*) {
    return coloca<FX_nevada>(capafx);
}

} // namespace bolimo
