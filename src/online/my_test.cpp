/*
 * Merges the controllers and the keyboard into one 13-character string and passes it to the game's
 * reader. On each poll callReaderFunction asks estadoMando for the string; that reads the devices
 * through leeControles, lets a script's string take their place, and sends the result through the
 * recorder, which may record it or answer with a replay's. The bindings and the last string of
 * each source live in function statics shared by these calls. Comparing each new string with the
 * last one tells which kind of device was used most recently.
 */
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
// A button's place in this table is its index in the string and in Controles::mando, so the count
// has to stay 13.
static_assert(std::size(MANDO) == 13);

// In the same order as MANDO: the index plus one is the button number, so "UP" at index 4 is
// button 5.
constexpr const char* ACCIONES[] = {"O",     "U",  "Y",  "A",  "UP", "DOWN", "LEFT",
                                    "RIGHT", "L1", "R1", "L2", "R2", "START"};
struct BotonMando {
    const char* nombre;
    bool PadState::*campo;
};
// Names for the bindings, looked up in both directions. "back" can be bound although no default
// action uses it.
constexpr BotonMando BOTONES[] = {
    {"south", &PadState::south}, {"east", &PadState::east},   {"west", &PadState::west},
    {"north", &PadState::north}, {"up", &PadState::up},       {"down", &PadState::down},
    {"left", &PadState::left},   {"right", &PadState::right}, {"l1", &PadState::l1},
    {"r1", &PadState::r1},       {"l2", &PadState::l2},       {"r2", &PadState::r2},
    {"start", &PadState::start}, {"back", &PadState::back}};

// The bindings in force. One key may appear in several pairs and then presses several buttons.
struct Controles {
    std::vector<std::pair<std::string, int>> teclas;  // key name, button
    std::vector<std::vector<bool PadState::*>> mando; // per button 1..13 (index 0..12)
};
Controles porDefecto() {
    Controles c;
    for (const Tecla& t : TECLADO)
        c.teclas.emplace_back(t.nombre, t.boton);
    for (auto campo : MANDO)
        c.mando.push_back({campo});
    return c;
}
// Built from the defaults on first use, so polling works before any bindings have been set.
Controles& controles() {
    static Controles c = porDefecto();
    return c;
}
// Button number 1..13 of an action, or 0 when the name is unknown; the match is case-sensitive.
int numeroAccion(const std::string& a) {
    for (size_t i = 0; i < std::size(ACCIONES); ++i)
        if (a == ACCIONES[i]) return static_cast<int>(i) + 1;
    return 0;
}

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

void controlesPorDefecto() {
    controles() = porDefecto();
}

void fijaControles(const std::map<std::string, std::vector<std::string>>& teclas,
                   const std::map<std::string, std::vector<std::string>>& mando) {
    // Starts from the defaults rather than the current bindings, so an action left out of both
    // maps loses any earlier custom binding.
    Controles c = porDefecto();
    for (const auto& [accion, lista] : teclas) {
        const int b = numeroAccion(accion);
        if (!b) {
            engine::logWarn("controls: no action \"" + accion + "\" for keys; ignored");
            continue;
        }
        // Removes the action's default keys only. A key given to it here keeps its other default:
        // binding "w" to "O" makes "w" press both UP and O. An empty list leaves the action with
        // no key.
        std::erase_if(c.teclas, [b](const auto& t) { return t.second == b; });
        for (const auto& k : lista)
            c.teclas.emplace_back(k, b);
    }
    for (const auto& [accion, lista] : mando) {
        const int b = numeroAccion(accion);
        if (!b) {
            engine::logWarn("controls: no action \"" + accion + "\" for the controller; ignored");
            continue;
        }
        auto& campos = c.mando[static_cast<size_t>(b - 1)];
        // Cleared before the names are checked, so an action whose names are all unknown ends up
        // with no controller button.
        campos.clear();
        for (const auto& n : lista) {
            bool visto = false;
            for (const auto& bm : BOTONES)
                if (n == bm.nombre) {
                    campos.push_back(bm.campo);
                    visto = true;
                }
            if (!visto) engine::logWarn("controls: no controller button \"" + n + "\"; ignored");
        }
    }
    controles() = std::move(c);
}

std::vector<std::string> teclasDe(int boton) {
    std::vector<std::string> v;
    for (const auto& [k, b] : controles().teclas)
        if (b == boton) v.push_back(k);
    return v;
}

std::vector<std::string> botonesDe(int boton) {
    std::vector<std::string> v;
    // The number is used as an index below; teclasDe needs no such check because an unknown number
    // simply matches no key.
    if (boton < 1 || boton > 13) return v;
    for (auto campo : controles().mando[static_cast<size_t>(boton - 1)])
        for (const auto& bm : BOTONES)
            if (bm.campo == campo) v.emplace_back(bm.nombre);
    return v;
}

std::string nombreAccion(int boton) {
    return boton >= 1 && boton <= 13 ? ACCIONES[boton - 1] : "";
}

std::string leeControles() {
    std::string mando(13, '0'), teclas(13, '0');
    auto pon = [](std::string& s, int boton, bool held) {
        // Sets and never clears, so a button released on one controller does not cancel the same
        // button held on another.
        if (held) s[static_cast<size_t>(boton - 1)] = '1';
    };
    auto& r = engine::rt();
    const Controles& c = controles();
    for (const PadState& p : r.controllers().states())
        for (size_t i = 0; i < c.mando.size(); ++i)
            for (auto campo : c.mando[i])
                pon(mando, static_cast<int>(i) + 1, p.*campo);
    for (const auto& [tecla, boton] : c.teclas)
        pon(teclas, boton, r.isKeyDown(tecla));
    // The keyboard is checked first, so when both sources have a new press in the same poll, the
    // controller wins. With no new press the flag keeps its value.
    if (nuevaPulsacion(previos().teclas, teclas)) mandos().TECLADO_ACTIVO = true;
    if (nuevaPulsacion(previos().mando, mando)) mandos().TECLADO_ACTIVO = false;
    std::string s(13, '0');
    for (size_t i = 0; i < s.size(); ++i)
        if (mando[i] == '1' || teclas[i] == '1') s[i] = '1';
    return s;
}

std::string estadoMando() {
    // A replay that plays hands out its own string; a recorded run notes each change.
    if (repeticiones::reproduciendo() && !repeticiones::mirandoEnJuego()) return repeticiones::pad({});
    const auto& guion = engine::rt().scriptedPad();
    const std::string propios = leeControles(); // the devices still tell which was used last
    if (!guion) return repeticiones::pad(propios);
    // A script's pad string stands for a controller.
    if (nuevaPulsacion(previos().guion, *guion)) mandos().TECLADO_ACTIVO = false;
    return repeticiones::pad(*guion);
}

void olvidaEntradas() {
    // A button still held at the next poll then counts as a new press.
    previos() = {};
}

void callReaderFunction(Lector lector) {
    // Leaves before polling, so without a reader no input is recorded and no press is used up.
    if (!lector) return;
    // Kept in a local because the reader receives only a view of it, valid until the call returns;
    // a reader that needs the string later must copy it.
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
