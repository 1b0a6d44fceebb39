#pragma once
// Start-up and the shell's own handlers: the load-time steps, the splash logos,
// inicializaTodo (every manager, in order), the back-key exit dialog, the system events
// and the frame-angle counter ANG. The shell owns the managers; the globals point at them.
#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "online/servicios.hpp"
#include "shell/comic.hpp"
#include "shell/options.hpp"

#include <memory>
#include <string>

namespace bolimo {

class Analitica;
class Botones;
class ClienteScores;
class Comic;
class MenuComic;
struct ComicPage;
class Config;
class Marcadores;
class Overlay;
class Sonido;
class Textos;

class Shell {
  public:
    explicit Shell(GameOptions opciones);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Load-time steps 1 to 17, in order. Needs the Runtime (its stage, timers, listeners);
    // the splash starts when the runtime reports applicationStart.
    void cargaInicial();

    // Splash: each logo fades in over 1000 ms, stays, and fades out from 3000 ms to 4000 ms.
    void ponZorvikGames();
    void ponLogoVextara();
    // Creates every manager in order and makes the game live; then starts --level, if any.
    void inicializaTodo();

    // Back key: the exit dialog. Volume keys are left to the system. Everything else handled.
    bool onKeyEvent(const engine::KeyEvent& e);
    // Exit dialog answer: 1 "Yes" saves the settings and quits; 2 "No" does nothing.
    void salirListener(int boton);
    void onSystemEvent(engine::AppEvent e);

    const GameOptions& opciones() const { return opts_; }
    bool inicializado() const { return inicializado_; }
    engine::Image* logotipo = nullptr;
    engine::Rect* fondoBlanco = nullptr;

  private:
    void fijaAjustes();            // step 1: build settings from the command line
    void fijaPruebasEIdioma();     // step 3: test flags and the language
    static void registraFuentes(); // fonts from assets/fonts/fonts.json, for IDIOMA
    // Everything that shows texts, again in another language (the options panel).
    static void cambiaIdioma(const std::string& idioma);
    void registraTrazas(); // trace fields of the shell, the runner and the scoreboard
    void ponLogo(const std::string& nombre, void (Shell::*siguiente)());
    void arrancaNivel();                          // --level: what the level start panel will do
    void alNotificar(const push::EventoPush& ev); // the push listener of step 2
    void guardaAjustes();                         // the settings file, unless a watched replay plays

    GameOptions opts_;
    std::unique_ptr<engine::Files> files_;
    bool soloLectura_ = false; // another game holds the documents folder
    std::unique_ptr<Config> config_;
    std::unique_ptr<Textos> textos_;
    std::unique_ptr<Botones> botones_;
    std::unique_ptr<Sonido> sonido_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<Marcadores> marcadores_;
    std::unique_ptr<Comic> comic_;
    std::unique_ptr<MenuComic> menu_;
    ComicPage sinPagina_;                   // what the book remembers for a level outside it
    std::unique_ptr<ClienteScores> scores_; // only with a leaderboard or push server configured
    std::unique_ptr<Analitica> analitica_;  // the event log (none while a replay is watched)
    engine::ListenerHandle scoresFrame_, analiticaFrame_;
    bool consentia_ = false; // the analytics consent as of the last frame
    engine::ListenerHandle ang_, keys_, app_;
    engine::TimerHandle poll_;
    bool inicializado_ = false;
    bool musicaSuspendida_ = false; // the suspend paused a playing track
};

} // namespace bolimo
