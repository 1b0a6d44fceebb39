#pragma once
// The game's state, owned: the session (build settings, flags, game state, the manager
// registry), the input bridge's state and the module states of the layers above, held by one
// Juego per game. Start-up sets them; every part reads them through sesion() and
// mandos(), which name the game of the running thread.
#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>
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

struct DesktopSettings;
class DesktopSettingsFile;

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

inline const std::string RUTA_IMG = "img/";

// Controller buttons (constants of the game).
inline constexpr int B_O = 1, B_U = 2, B_Y = 3, B_A = 4, B_UP = 5, B_DOWN = 6, B_LEFT = 7, B_RIGHT = 8,
                     B_L1 = 9, B_R1 = 10, B_L2 = 11, B_R2 = 12, B_START = 13;
inline constexpr int NBOTONES = 13;

// Where the game finds its read-only data and generated assets, and the documents folder.
struct GamePaths {
    std::filesystem::path data;                         // data/ (levels, texts, sheets)
    std::filesystem::path assets;                       // assets/ (img, sound, music, fonts)
    std::vector<std::filesystem::path> levelDirs;       // searched before data/levels
    std::vector<std::filesystem::path> playerLevelDirs; // the player's own, searched after data/levels
    std::vector<std::filesystem::path> badLevels;       // player files found broken at start-up: never read
};

// The session's state: build settings, the player's preferences, the game state and the
// managers. One per game; every part reads it through sesion(). The names are the game's own.
struct Sesion {
    Sesion() = default;
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // Build settings (fixed from the command line at start-up; defaults are the shipped values).
    bool OUYA = true;
    bool JOYSTICKStandar = false;
    bool TEST = false;
    bool INMUNIDAD = false;
    bool DEBUG_INFO = false;
    bool TODO_ABIERTO = false;

    std::string IDIOMA = "en";
    std::string FUENTE1 = "TheRifleman"; // empty: the platform's default font
    double FUENTEESCALA = 0.9;
    std::string TIPO = "TELEFONO";
    std::string MODELO = "Desktop"; // the device model name (set with TIPO at start-up)
    // What the settings file then overrides.
    std::string PERSONAJE = "chica";
    bool SONIDO = false;
    bool VIBRACION = false;
    bool VALORADO = false;
    int PARTIDAS = 0;

    double SW = 960, SH = 640, SW2 = 480, SH2 = 320;

    engine::Group* CAPA0 = nullptr;
    engine::Group* CAPA1 = nullptr;
    engine::Group* CAPA2 = nullptr;
    engine::Group* CAPA3 = nullptr;

    double ANG = 180;

    // Read it here; change it only with ponEstadoJuego.
    const EstadoJuego& ESTADO_JUEGO = estadoJuego_;
    bool PAUSA = false;

    // Managers: non-owning; start-up (or, for NIVEL, the level itself) owns them.
    Nivel* NIVEL = nullptr;
    Botones* BOTON = nullptr;
    Textos* TEXTOS = nullptr;
    Sonido* SOUND = nullptr;
    Overlay* OVERLAY = nullptr;
    Marcadores* MARCADORES = nullptr;
    // The scoreboard's numbers (src/shell/cuentas.hpp): the same object as MARCADORES, seen as data.
    Cuentas* CUENTAS = nullptr;
    Comic* COMIC = nullptr;
    Libro* MENU = nullptr; // the book (src/shell/libro.hpp)
    OpenFeint* OPENFEINT = nullptr;
    // The settings file (owned by start-up; saved on exit, suspend and from the main menu).
    Config* CONFIG = nullptr;

    // The desktop's live settings and their file, set by start-up for the options panel.
    // APLICA_AJUSTES puts AJUSTES into effect at once (volumes, window, picture, bindings);
    // start-up wires it, since the bindings live above this layer.
    DesktopSettings* AJUSTES = nullptr;
    DesktopSettingsFile* AJUSTES_FICHERO = nullptr;
    void (*APLICA_AJUSTES)() = nullptr;
    // Puts a language into effect while the game runs: texts, fonts and everything on screen
    // that shows them. Start-up wires it (the texts' owners live above this layer).
    void (*CAMBIA_IDIOMA)(const std::string& idioma) = nullptr;

    GamePaths PATHS;

  private:
    friend void ponEstadoJuego(EstadoJuego e);
    EstadoJuego estadoJuego_ = EstadoJuego::intro;
};

// The input bridge's state: what the controller reader made of the pads and keys.
struct Mandos {
    // Indexed 1..13 like the button numbers; slot 0 is unused.
    std::array<int, NBOTONES + 1> JOY_DOWN{};
    std::array<int, NBOTONES + 1> JOY_HIT{};
    bool JOY_ACTIVO = true;
    bool JOY_PANEL = false;
    // The last button pressed was a key of the keyboard, not a controller's: prompts then name
    // the keys. Set by the controller reader's source (myTest), back to false on a controller press.
    bool TECLADO_ACTIVO = false;
};

// One game: its session, its input bridge, and the state that the layers above keep for
// themselves (modulo<T>: recorder, services, panels open, caches ...). No layer above the
// engine keeps a game's state anywhere else, so a fresh Juego is a fresh game. Whoever runs
// a game owns it (the program, a verifier, a test); while it lives it is the game of the
// thread that made it, so two games run side by side on two threads. Made and destroyed on
// one thread; a nested one hides the outer one until it goes.
class Juego {
  public:
    Juego();
    // A fresh game on these files (a verified replay on the records its caller's game finds).
    explicit Juego(GamePaths rutas);
    ~Juego();
    Juego(const Juego&) = delete;
    Juego& operator=(const Juego&) = delete;

    Sesion& sesion() { return sesion_; }
    Mandos& mandos() { return mandos_; }

    // The state of one layer above (a default-constructed T, made on first use); it goes
    // with the game, the last made first.
    template <class T> T& modulo() {
        // Some are reached several times a frame (the recorder): the way in is kept short.
        const size_t i = indiceModulo<T>();
        if (i < modulos_.size())
            if (void* p = modulos_[i].get()) return *static_cast<T*>(p);
        return creaModulo<T>(i);
    }

    // The game of this thread; aborts with a message when there is none.
    static Juego& actual() {
        if (!actual_) sinJuego();
        return *actual_;
    }
    static bool existe() { return actual_ != nullptr; }

  private:
    static size_t nuevoIndice();
    template <class T> static size_t indiceModulo() {
        static const size_t i = nuevoIndice();
        return i;
    }
    template <class T> T& creaModulo(size_t i) {
        if (i >= modulos_.size()) modulos_.resize(i + 1);
        modulos_[i] = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        orden_.push_back(i);
        return *static_cast<T*>(modulos_[i].get());
    }
    [[noreturn]] static void sinJuego();
    void sueltaModulos();

    Sesion sesion_;
    Mandos mandos_;
    std::vector<std::shared_ptr<void>> modulos_;
    std::vector<size_t> orden_;
    Juego* anterior_ = nullptr;
    static thread_local Juego* actual_;
};

inline Sesion& sesion() {
    return Juego::actual().sesion();
}
inline Mandos& mandos() {
    return Juego::actual().mandos();
}

void ponEstadoJuego(EstadoJuego e);

// Start-up sets these groups of the session to their initial values.
// SONIDO, VIBRACION, PERSONAJE, VALORADO, PARTIDAS: what the settings file then overrides.
void reiniciaPreferencias();
// ANG, ESTADO_JUEGO, PAUSA and every manager pointer but CONFIG.
void reiniciaEstado();
// JOY_DOWN, JOY_HIT, JOY_ACTIVO, JOY_PANEL.
void reiniciaMando();

} // namespace bolimo
