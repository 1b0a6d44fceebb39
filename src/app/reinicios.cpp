#include "app/reinicios.hpp"

#include "hud/joystick.hpp"
#include "hud/mensaje.hpp"
#include "online/servicios.hpp"
#include "player/pj.hpp"
#include "shell/globals.hpp"

namespace bolimo {

void registraReinicios() {
    alReiniciarGlobales(reiniciaServicios);
    alReiniciarGlobales(olvidaLectoresJoystick);
    alReiniciarGlobales([] { observaMensajes({}); });
    alReiniciarGlobales(Pj::reiniciaModulo);
}

namespace {
// Named as the program starts, so that a test's resetGlobals clears them even before the
// first shell exists.
[[maybe_unused]] const bool kReiniciosNombrados = (registraReinicios(), true);
} // namespace

} // namespace bolimo
