#include "hazards/ene_civil.hpp"

#include "hud/mensaje.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

#include <string>

namespace bolimo {

namespace {
// A civilian starts walking once it is this close ahead of the ninja.
constexpr double kArranca = 900;
} // namespace

ENE_civil* ENE_civil::create(const Placement& p, engine::Group& capa, Pj* pj, int figura, bool flag) {
    return inserta<ENE_civil>(capa, p, capa, pj, figura, flag);
}

ENE_civil::ENE_civil(const Placement& p, engine::Group& capa, Pj* jugador, int figura_, bool flag_)
    : Enemigo(p, capa, jugador), figura(figura_), flag(flag_) {
    cargaHoja("corredor" + std::to_string(figura), 0, "correr", 192, 192);
    if (flag) {
        W = 20;
        H = 30;
        score = 50;
        premiaPaso = true;
    }
    movimiento = Movimiento::Despide;
    giro = 0;
}

void ENE_civil::siempre() {
    if (pj && x - pj->x < kArranca) x -= 10;
}

void ENE_civil::alPasar() {
    puntua(score, y); // it stays armed: it still walks on
}

void ENE_civil::alChocar() {
    if (pjMuriendo()) return;
    suena("snd_impactoCuerpo");
    grito(1, 6);
    estado = false;
    vx = 20;
    vy = -10;
    rotation = 0;
    mata("civil");
    if (ani) ani->sequence("morir");
    Mensaje::create("No!!", sesion().SW2, sesion().SH2, sesion().FUENTE1, 100, 255, 0, 0, 1000);
}

} // namespace bolimo
