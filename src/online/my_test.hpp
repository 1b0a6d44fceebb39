#pragma once
// myTest keeps its design name: it is the app's native bridge. On this platform (the desktop)
// that is the input of the controllers and the keyboard: it reads every connected game
// controller (SDL's GameController API) and the keyboard, through the player's bindings, and
// hands the controller reader a string of 13 characters, "1" held and "0" up, in the order O,
// U, Y, A, up, down, left, right, L1, R1, L2, R2, START. An automation script's "pad" string,
// when set, replaces both. Nothing here is a test. Adverts have no desktop service:
// callChartbootAsync only logs the request.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo::myTest {

// The controller reader the bridge calls back (LEEJOYSTICK); nullptr passes no reader.
using Lector = void (*)(std::string_view botones);

// Keyboard → controller buttons (1 = O … 13 = START), the one table of the keyboard layout.
struct Tecla {
    const char* nombre; // engine key name
    int boton;
};
// clang-format off
inline constexpr Tecla TECLADO[] = {
    {"up", 5}, {"w", 5}, {"space", 5},   // UP
    {"down", 6}, {"s", 6},               // DOWN
    {"left", 7}, {"a", 7},               // LEFT
    {"right", 8}, {"d", 8},              // RIGHT
    {"x", 1}, {"j", 1},                  // O
    {"c", 2}, {"l", 2},                  // U
    {"z", 4}, {"k", 4},                  // A
    {"y", 3}, {"tab", 3},                // Y
    {"q", 9}, {"e", 10},                 // L1, R1
    {"enter", 13}, {"p", 13},            // START
};
// clang-format on

// The 13-character string from every connected controller and the keyboard, a button held
// on any of them counting as held.
std::string leeControles();
// The string the reader gets now: the script's pad when set, else leeControles(). A new
// press sets TECLADO_ACTIVO: true when it came from the keyboard, false from a controller
// (or the script's pad).
std::string estadoMando();
// Forgets what each source last held (a new game starts with nothing pressed).
void olvidaEntradas();

// Reads the controller and calls `lector` with the string; with no reader it does nothing.
void callReaderFunction(Lector lector);
// The same for the standard-controller build.
void joystickStandar(Lector lector);
// The player's bindings. Actions are named as the string's buttons: "O", "U", "Y", "A", "UP",
// "DOWN", "LEFT", "RIGHT", "L1", "R1", "L2", "R2", "START". An action named in `teclas` is
// pressed by exactly those keys (engine key names, which follow the key's position for
// letters), one named in `mando` by those controller buttons ("south", "east", "west",
// "north", "up", "down", "left", "right", "l1", "r1", "l2", "r2", "start", "back"); the
// others keep the defaults. Unknown actions and buttons are logged and ignored.
void fijaControles(const std::map<std::string, std::vector<std::string>>& teclas,
                   const std::map<std::string, std::vector<std::string>>& mando);
// Back to TECLADO and the controller's own layout.
void controlesPorDefecto();
// The keys that press button `boton` (1 = O … 13 = START) now.
std::vector<std::string> teclasDe(int boton);
// The controller buttons (names as fijaControles takes them) that press button `boton` now.
std::vector<std::string> botonesDe(int boton);
// Action name of a button number, "" when out of range.
std::string nombreAccion(int boton);

// Would ask the advert network for an interstitial; the desktop has none, so it logs the
// request and never calls back.
void callChartbootAsync(std::function<void()> alLanzar);

} // namespace bolimo::myTest
