#pragma once
// What the scenery kinds that keep their place on the screen share with the camera: while
// the level is played or finishing, the camera moves layer 3 left by vel34 × (the level's
// speed × the ninja's) each frame, and they move right by as much.
#include "level/nivel.hpp"
#include "level/sprite_animation.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

namespace bolimo {

// The level's speed times the ninja's (0 with no level).
inline double velocidadCamara(const Pj* pj) {
    if (!sesion().NIVEL) return 0;
    return sesion().NIVEL->velCamara() * (pj ? pj->vel : 1);
}

inline bool camaraEnMarcha() {
    return sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando ||
           sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal;
}

// How far the camera moved this frame (0 outside play and the finish).
inline double pasoCamara(const Pj* pj) {
    return (sesion().NIVEL && camaraEnMarcha()) ? sesion().NIVEL->vel34 * velocidadCamara(pj) : 0;
}

// One frame of an animated scenery piece: keep its place on the screen, and run its animation
// only while the camera moves at half speed or more.
inline void sigueCamaraAnimado(double& x, SpriteAnimation* ani, const Pj* pj) {
    x += pasoCamara(pj);
    if (!ani) return;
    if (camaraEnMarcha() && velocidadCamara(pj) >= 0.5)
        ani->play();
    else
        ani->pause();
}

} // namespace bolimo
