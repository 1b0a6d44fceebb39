#pragma once
// What the scenery kinds that keep their place on the screen share with the camera: while
// the level is played or finishing, the camera moves layer 3 left by vel34 × (the level's
// speed × the ninja's) each frame, and they move right by as much.
#include "level/contexto.hpp"
#include "level/jugador.hpp"
#include "level/sprite_animation.hpp"

namespace bolimo {

// The level's speed times the ninja's.
inline double velocidadCamara(const Contexto& ctx) {
    if (!ctx.nivel) return 0;
    return ctx.nivel->velCamara() * (ctx.pj ? ctx.pj->velocidad() : 1);
}

inline bool camaraEnMarcha(const Contexto& ctx) {
    const EstadoJuego e = ctx.ESTADO_JUEGO();
    return e == EstadoJuego::nivelJugando || e == EstadoJuego::llegaFinal;
}

// How far the camera moved this frame (0 outside play and the finish).
inline double pasoCamara(const Contexto& ctx) {
    return (ctx.nivel && camaraEnMarcha(ctx)) ? ctx.nivel->velCapa3() * velocidadCamara(ctx) : 0;
}

// One frame of an animated scenery piece: keep its place on the screen, and run its animation
// only while the camera moves at half speed or more.
inline void sigueCamaraAnimado(double& x, SpriteAnimation* ani, const Contexto& ctx) {
    x += pasoCamara(ctx);
    if (!ani) return;
    if (camaraEnMarcha(ctx) && velocidadCamara(ctx) >= 0.5)
        ani->play();
    else
        ani->pause();
}

} // namespace bolimo
