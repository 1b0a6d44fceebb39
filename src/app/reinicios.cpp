/*
 * Hands resetGlobals the callbacks that clear online, HUD and player state, so one process can
 * play several games in turn.
 */
#include "app/reinicios.hpp"

#include "hud/joystick.hpp"
#include "hud/mensaje.hpp"
#include "online/ajustes_online.hpp"
#include "online/grabadora.hpp"
#include "online/servicios.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

namespace bolimo {

void registraReinicios() {
    alReiniciarGlobales(reiniciaServicios);
    alReiniciarGlobales(olvidaLectoresJoystick);
    // The lambda supplies the empty observer, as reset callbacks take no arguments.
    alReiniciarGlobales([] { observaMensajes({}); });
    alReiniciarGlobales(Pj::reiniciaModulo);
    alReiniciarGlobales(repeticiones::olvida);
    alReiniciarGlobales(olvidaAjustesOnline);
}

} // namespace bolimo
