/*
 * Picks a side and a sequence at random, potters about in acciona, and once alarmed clears estado
 * so that gastado carries the flight.
 */
#include "hazards/ene_gallina.hpp"

#include <cmath>

namespace bolimo {

namespace {
constexpr double kAlarma = 200; // the ninja this close: it flies off
}

ENE_gallina* ENE_gallina::create(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<ENE_gallina>(ctx, p, f, ctx);
}

ENE_gallina::ENE_gallina(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) {
    dibuja();
    // -1, 0 or 1, with 0 counting as 1: facing smaller x two times in three.
    int lado = ctx.azar->range(-1, 1);
    if (lado == 0) lado = 1;
    xScale = lado;
    // Subtracted from x: walking uses an eighth of it, 2.5 a call, and flight the full 20.
    vxGallina = 20.0 * lado;
    picotea();
}

void ENE_gallina::picotea() {
    if (ani) ani->sequence(ctx.azar->range(2) == 1 ? "andar" : "comer");
}

void ENE_gallina::acciona() {
    if (ctx.azar->range(100) <= 10) picotea();
    if (ani && ani->getSequence() == "andar") x -= vxGallina / 8;
    // Tested after picotea, so "volar" wins over a sequence chosen in the same call.
    if (pj && std::abs(pj->x - x) < kAlarma) {
        if (ani) ani->sequence("volar");
        estado = false;
        vyGallina = -20;
        suena(ficha->sonido("vuela").at(0).clave, ctx.azar->range(100) <= 24 ? 0 : 1);
    }
}

void ENE_gallina::gastado() {
    x -= vxGallina;
    y += vyGallina;
    // From -20 the climb slows by 1 a call: 210 units up after 20 calls, then it would sink.
    vyGallina += 1;
    xScale *= 1.01;
    yScale *= 1.01;
}

} // namespace bolimo
