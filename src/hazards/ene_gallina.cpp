/*
 * Switches the hen at random between walking and pecking until the ninja is near, then clears
 * estado and leaves the flight to gastado().
 */
#include "hazards/ene_gallina.hpp"

#include "player/pj.hpp"

#include <cmath>

namespace bolimo {

namespace {
constexpr double kAlarma = 200; // the ninja this close: it flies off
}

ENE_gallina* ENE_gallina::create(const Placement& p, engine::Group& capa, Pj* pj) {
    return inserta<ENE_gallina>(capa, p, capa, pj);
}

ENE_gallina::ENE_gallina(const Placement& p, engine::Group& capa, Pj* jugador) : Enemigo(p, capa, jugador) {
    cargaHoja("gallina", 5, "andar");
    // -1, 0 or 1, with 0 counting as 1: facing smaller x two times in three.
    int lado = engine::rt().random().range(-1, 1);
    if (lado == 0) lado = 1;
    xScale = lado;
    // Shares its sign with xScale, so the hen moves the way it faces: 20 a frame in flight, an
    // eighth of that, 2.5, walking.
    vxGallina = 20.0 * lado;
    picotea();
    isVisible = true;
}

void ENE_gallina::picotea() {
    if (ani) ani->sequence(engine::rt().random().range(2) == 1 ? "andar" : "comer");
}

void ENE_gallina::acciona() {
    if (engine::rt().random().range(100) <= 10) picotea();
    if (ani && ani->getSequence() == "andar") x -= vxGallina / 8;
    if (pj && std::abs(pj->x - x) < kAlarma) {
        if (ani) ani->sequence("volar");
        estado = false;
        vyGallina = -20;
        suena("snd_gallina", engine::rt().random().range(100) <= 24 ? 0 : 1);
    }
}

void ENE_gallina::gastado() {
    x -= vxGallina;
    y += vyGallina;
    // From -20 it climbs 20 + 19 + ... + 1 = 210 units in 20 calls, then starts to fall.
    vyGallina += 1;
    // Multiplying keeps the sign, so the hen grows without turning round.
    xScale *= 1.01;
    yScale *= 1.01;
}

} // namespace bolimo
