/*
 * Turns the controller's string into held and new-press states and copies five of its buttons onto
 * the game's four. defineLectoresJoystick must choose a mode first; until then leeMando hands the
 * bridge a null reader. In the empty mode the reader and both switches return at once.
 */
#include "hud/joystick.hpp"

#include "hud/botones.hpp"
#include "shell/globals.hpp"

namespace bolimo {

namespace {
enum class Modo { SinDefinir, Vacio, Lector };
Modo modo = Modo::SinDefinir;

bool lee() {
    return modo == Modo::Lector;
}

// A held state that is neither 0 nor 1 (a bad character) leaves the button as it was.
void copiaDown(GameButton& b, int boton) {
    const int d = mandos().JOY_DOWN[static_cast<size_t>(boton)];
    if (d == 1)
        b.down = true;
    else if (d == 0)
        b.down = false;
}
void copiaHit(GameButton& b, int boton) {
    // Only a new press is written; the count is never cleared here, since Botones::actualiza runs
    // it down.
    if (mandos().JOY_HIT[static_cast<size_t>(boton)] == 1) b.hit = HIT_PULSADO;
}
} // namespace

void LEEJOYSTICK(std::string_view botones) {
    if (!lee()) return;
    if (!mandos().JOY_ACTIVO) {
        mandos().JOY_DOWN.fill(0);
        mandos().JOY_HIT.fill(0);
        return;
    }
    for (size_t i = 1; i <= static_cast<size_t>(NBOTONES); ++i) {
        // A string shorter than NBOTONES reads as bad characters at its end, which gives those
        // buttons a held state of -1.
        const char c = i <= botones.size() ? botones[i - 1] : '\0';
        int& down = mandos().JOY_DOWN[i];
        int& hit = mandos().JOY_HIT[i];
        down = (c >= '0' && c <= '9') ? c - '0' : -1;
        // Ageing comes before the new-press test, so a 1 lasts one poll: readings of 1, 1, 0 give
        // hits of 1, 2, 0. A reading of -1 starts no press and ends none.
        if (hit == 1) hit = 2;
        if (down == 1 && hit == 0)
            hit = 1;
        else if (down == 0)
            hit = 0;
    }
    if (!sesion().BOTON) return;
    auto& btn = sesion().BOTON->btn;
    // In this order: charge's held state ends up following A, while U and A both press it.
    copiaDown(btn[BTN_SALTAR], B_UP);
    copiaDown(btn[BTN_RASA], B_DOWN);
    copiaDown(btn[BTN_EMBESTIR], B_U);
    copiaDown(btn[BTN_EMBESTIR], B_A);
    copiaDown(btn[BTN_ATACAR], B_O);
    copiaHit(btn[BTN_SALTAR], B_UP);
    copiaHit(btn[BTN_RASA], B_DOWN);
    copiaHit(btn[BTN_EMBESTIR], B_U);
    copiaHit(btn[BTN_EMBESTIR], B_A);
    copiaHit(btn[BTN_ATACAR], B_O);
}

void ACTIVAJOYSTICK() {
    if (!lee()) return;
    mandos().JOY_ACTIVO = true;
}

void DESACTIVAJOYSTICK() {
    if (!lee()) return;
    mandos().JOY_ACTIVO = false;
    mandos().JOY_DOWN.fill(0);
    mandos().JOY_HIT.fill(0);
}

void defineLectoresJoystick() {
    modo = (sesion().OUYA || sesion().JOYSTICKStandar) ? Modo::Lector : Modo::Vacio;
}

myTest::Lector lectorJoystick() {
    // The empty mode also returns LEEJOYSTICK, which then does nothing; null means only that no
    // mode was chosen yet.
    return modo == Modo::SinDefinir ? nullptr : &LEEJOYSTICK;
}

void olvidaLectoresJoystick() {
    modo = Modo::SinDefinir;
}

void leeMando() {
    if (sesion().JOYSTICKStandar)
        myTest::joystickStandar(lectorJoystick());
    else
        myTest::callReaderFunction(lectorJoystick());
}

} // namespace bolimo
