#include "online/my_test.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "online/grabadora.hpp"
#include "shell/globals.hpp"

#include <iterator>

namespace bolimo::myTest {

namespace {
using engine::PadState;
// A controller's buttons in the string's order: O, U, Y, A, up, down, left, right, L1, R1, L2, R2, START.
constexpr bool PadState::*MANDO[] = {&PadState::south, &PadState::west, &PadState::north, &PadState::east,
                                     &PadState::up,    &PadState::down, &PadState::left,  &PadState::right,
                                     &PadState::l1,    &PadState::r1,   &PadState::l2,    &PadState::r2,
                                     &PadState::start};
static_assert(std::size(MANDO) == 13);

// The last strings of each source, to tell which one a new press came from.
struct Previos {
    std::string mando = std::string(13, '0'), teclas = std::string(13, '0'), guion = std::string(13, '0');
};
Previos& previos() {
    static Previos p;
    return p;
}

// Whether `ahora` holds a button that `antes` did not, and remembers `ahora`.
bool nuevaPulsacion(std::string& antes, const std::string& ahora) {
    bool nueva = false;
    for (size_t i = 0; i < ahora.size() && i < antes.size(); ++i)
        nueva = nueva || (ahora[i] == '1' && antes[i] == '0');
    antes = ahora;
    return nueva;
}
} // namespace

std::string leeControles() {
    std::string mando(13, '0'), teclas(13, '0');
    auto pon = [](std::string& s, int boton, bool held) {
        if (held) s[static_cast<size_t>(boton - 1)] = '1';
    };
    auto& r = engine::rt();
    for (const PadState& p : r.controllers().states())
        for (size_t i = 0; i < std::size(MANDO); ++i)
            pon(mando, static_cast<int>(i) + 1, p.*MANDO[i]);
    for (const Tecla& t : TECLADO)
        pon(teclas, t.boton, r.isKeyDown(t.nombre));
    if (nuevaPulsacion(previos().teclas, teclas)) TECLADO_ACTIVO = true;
    if (nuevaPulsacion(previos().mando, mando)) TECLADO_ACTIVO = false;
    std::string s(13, '0');
    for (size_t i = 0; i < s.size(); ++i)
        if (mando[i] == '1' || teclas[i] == '1') s[i] = '1';
    return s;
}

std::string estadoMando() {
    // A replay that plays hands out its own string; a recorded run notes each change.
    if (repeticiones::reproduciendo()) return repeticiones::pad({});
    const auto& guion = engine::rt().scriptedPad();
    const std::string propios = leeControles(); // the devices still tell which was used last
    if (!guion) return repeticiones::pad(propios);
    // A script's pad string stands for a controller.
    if (nuevaPulsacion(previos().guion, *guion)) TECLADO_ACTIVO = false;
    return repeticiones::pad(*guion);
}

void olvidaEntradas() {
    previos() = {};
}

void callReaderFunction(Lector lector) {
    if (!lector) return;
    const std::string s = estadoMando();
    lector(s);
}

void joystickStandar(Lector lector) {
    callReaderFunction(lector);
}

void callChartbootAsync(std::function<void()> alLanzar) {
    (void)alLanzar;
    engine::logInfo("chartboost: interstitial requested (no advert service on this platform)");
}

} // namespace bolimo::myTest
