#include "online/my_test.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "online/grabadora.hpp"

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
} // namespace

std::string leeControles() {
    std::string s(13, '0');
    auto pon = [&s](int boton, bool held) {
        if (held) s[static_cast<size_t>(boton - 1)] = '1';
    };
    auto& r = engine::rt();
    for (const PadState& p : r.controllers().states())
        for (size_t i = 0; i < std::size(MANDO); ++i)
            pon(static_cast<int>(i) + 1, p.*MANDO[i]);
    for (const Tecla& t : TECLADO)
        pon(t.boton, r.isKeyDown(t.nombre));
    return s;
}

std::string estadoMando() {
    // A replay that plays hands out its own string; a recorded run notes each change.
    if (repeticiones::reproduciendo()) return repeticiones::pad({});
    const auto& guion = engine::rt().scriptedPad();
    return repeticiones::pad(guion ? *guion : leeControles());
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
