#include "online/my_test.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace bolimo::myTest {

std::string leeControles() {
    std::string s(13, '0');
    auto pon = [&s](int boton, bool held) {
        if (held) s[static_cast<size_t>(boton - 1)] = '1';
    };
    auto& r = engine::rt();
    for (const engine::PadState& p : r.controllers().states()) {
        pon(1, p.south);
        pon(2, p.west);
        pon(3, p.north);
        pon(4, p.east);
        pon(5, p.up);
        pon(6, p.down);
        pon(7, p.left);
        pon(8, p.right);
        pon(9, p.l1);
        pon(10, p.r1);
        pon(11, p.l2);
        pon(12, p.r2);
        pon(13, p.start);
    }
    for (const Tecla& t : TECLADO)
        pon(t.boton, r.isKeyDown(t.nombre));
    return s;
}

std::string estadoMando() {
    const auto& guion = engine::rt().scriptedPad();
    return guion ? *guion : leeControles();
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
