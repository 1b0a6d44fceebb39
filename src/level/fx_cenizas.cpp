/*
 * Makes ash from the shared flakes, adding just a picture and a wind.
 */
#include "level/fx_cenizas.hpp"

namespace bolimo {

FX_cenizas::FX_cenizas() : CoposAlViento("ceniza.png", VIENTO) {}

FX_cenizas* FX_cenizas::create(engine::Group& capafx, Jugador*) {
    return coloca<FX_cenizas>(capafx);
}

} // namespace bolimo
