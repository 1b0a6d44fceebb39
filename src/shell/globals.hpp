#pragma once
// The game's globals: build settings, flags, game state and the manager registry.
// Every part of the game reads these directly; the shell sets them at start-up.
#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bolimo {

namespace engine {
class Group;
}

class Botones;
class Textos;
class Sonido;
class Overlay;
class Marcadores;
class Comic;
class Libro;
struct Cuentas;
class OpenFeint;
class Nivel;
class Config;

// Build settings (fixed from the command line at start-up; defaults are the shipped values).
inline bool OUYA = true;
inline bool JOYSTICKStandar = false;
// The last button pressed was a key of the keyboard, not a controller's: prompts then name
// the keys. Set by the controller reader's source (myTest), back to false on a controller press.
inline bool TECLADO_ACTIVO = false;
inline bool TEST = false;
inline bool INMUNIDAD = false;
inline bool DEBUG_INFO = false;
inline bool TODO_ABIERTO = false;

inline std::string IDIOMA = "en";
inline std::string FUENTE1 = "TheRifleman"; // empty: the platform's default font
inline double FUENTEESCALA = 0.9;
inline std::string TIPO = "TELEFONO";
inline std::string MODELO = "Desktop"; // the device model name (set with TIPO at start-up)
inline std::string PERSONAJE = "chica";
inline bool SONIDO = false;
inline bool VIBRACION = false;
inline bool VALORADO = false;
inline int PARTIDAS = 0;

inline double SW = 960, SH = 640, SW2 = 480, SH2 = 320;
inline const std::string RUTA_IMG = "img/";

inline engine::Group* CAPA0 = nullptr;
inline engine::Group* CAPA1 = nullptr;
inline engine::Group* CAPA2 = nullptr;
inline engine::Group* CAPA3 = nullptr;

inline double ANG = 180;

// The game state. Each value prints as the game's own name for it ("nivelJugando"), in the
// trace and the log.
enum class EstadoJuego {
    intro,
    menu,
    nivelIniciando,
    nivelJugando,
    espera,
    pjMuerto,
    llegaFinal,
    finalizado,
    pausa
};
const char* nombreEstado(EstadoJuego e);
std::ostream& operator<<(std::ostream& os, EstadoJuego e);
namespace detalle {
inline EstadoJuego estadoJuego = EstadoJuego::intro;
}
// Read it here; change it only with ponEstadoJuego.
inline const EstadoJuego& ESTADO_JUEGO = detalle::estadoJuego;
void ponEstadoJuego(EstadoJuego e);

inline bool PAUSA = false;

// Managers: non-owning; the shell (or, for NIVEL, the level itself) owns them.
inline Nivel* NIVEL = nullptr;
inline Botones* BOTON = nullptr;
inline Textos* TEXTOS = nullptr;
inline Sonido* SOUND = nullptr;
inline Overlay* OVERLAY = nullptr;
inline Marcadores* MARCADORES = nullptr;
// The scoreboard's numbers (src/shell/cuentas.hpp): the same object as MARCADORES, seen as data.
inline Cuentas* CUENTAS = nullptr;
inline Comic* COMIC = nullptr;
inline Libro* MENU = nullptr; // the book (src/shell/libro.hpp)
inline OpenFeint* OPENFEINT = nullptr;
// The settings file (owned by the shell; saved on exit, suspend and from the main menu).
inline Config* CONFIG = nullptr;

// Controller buttons and state.
inline constexpr int B_O = 1, B_U = 2, B_Y = 3, B_A = 4, B_UP = 5, B_DOWN = 6, B_LEFT = 7, B_RIGHT = 8,
                     B_L1 = 9, B_R1 = 10, B_L2 = 11, B_R2 = 12, B_START = 13;
inline constexpr int NBOTONES = 13;
// Indexed 1..13 like the button numbers; slot 0 is unused.
inline std::array<int, NBOTONES + 1> JOY_DOWN{};
inline std::array<int, NBOTONES + 1> JOY_HIT{};
inline bool JOY_ACTIVO = true;
inline bool JOY_PANEL = false;

// Where the game finds its read-only data and generated assets, and the documents folder.
struct GamePaths {
    std::filesystem::path data;                         // data/ (levels, texts, sheets)
    std::filesystem::path assets;                       // assets/ (img, sound, music, fonts)
    std::vector<std::filesystem::path> levelDirs;       // searched before data/levels
    std::vector<std::filesystem::path> playerLevelDirs; // the player's own, searched after data/levels
    std::vector<std::filesystem::path> badLevels;       // player files found broken at start-up: never read
};
inline GamePaths PATHS;

// Initial values the start-up sets in groups (resetGlobals sets them too).
// SONIDO, VIBRACION, PERSONAJE, VALORADO, PARTIDAS: what the settings file then overrides.
void reiniciaPreferencias();
// ANG, ESTADO_JUEGO, PAUSA and every manager pointer but CONFIG.
void reiniciaEstado();
// JOY_DOWN, JOY_HIT, JOY_ACTIVO, JOY_PANEL.
void reiniciaMando();

// State that the layers above keep for themselves (caches, module-wide values, listeners) is
// named here with the function that clears it; start-up names them all.
using Reinicio = void (*)();
void alReiniciarGlobales(Reinicio fn); // once per function; naming one again does nothing

// Back to the values of a fresh start (tests call this between cases): these globals, then
// every state named with alReiniciarGlobales, in the order named.
void resetGlobals();

} // namespace bolimo
