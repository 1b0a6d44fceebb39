#pragma once
// Start-up (Arranque) and its own handlers: the load-time steps, the splash logos,
// inicializaTodo (every manager, in order), the back-key exit dialog, the system events
// and the frame-angle counter ANG. Start-up owns the managers; the globals point at them.
// As the program starts (before main), once, it also names the kinds of this build to the
// level's kind table and the layers' own states to resetGlobals; nothing else does.
#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "online/servicios.hpp"
#include "shell/comic.hpp"
#include "shell/linea_de_ordenes.hpp"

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

class Arranque {
  public:
    explicit Arranque(GameOptions opciones);
    ~Arranque();
    Arranque(const Arranque&) = delete;
    Arranque& operator=(const Arranque&) = delete;

    // The load-time steps, in order: build settings, the push listener, test flags and
    // language, preferences, fonts, device kind, documents folder, settings file and launch
    // count, screen size, the four layers, state, keys, ANG, the controller poll, controller
    // state, the white backdrop, system events, trace fields. Needs the Runtime (its stage,
    // timers, listeners); the splash starts when the runtime reports applicationStart.
    void cargaInicial();

    // Splash: each logo fades in over 1000 ms, stays, and fades out from 3000 ms to 4000 ms.
    void ponZorvikGames();
    void ponLogoVextara();
    // Creates every manager in order (BOTON, TEXTOS, SOUND, OVERLAY, MARCADORES, COMIC, MENU),
    // loads the stored totals, enters the menu, connects the online services (OPENFEINT stays
    // empty: the component is the openfeint module, its client the score worker), removes
    // the splash, starts analytics and the controller readers; then starts --level, if any.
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
    // Load-time steps, as cargaInicial calls them.
    void fijaAjustes();            // build settings from the command line
    void escuchaNotificaciones();  // the push listener
    void fijaPruebasEIdioma();     // test flags and the language
    void ofreceCambioDeIdioma();   // CAMBIA_IDIOMA, for the options panel
    static void ponFuentes();      // the font for the language (IDIOMA)
    static void registraFuentes(); // fonts from assets/fonts/fonts.json, for IDIOMA
    void fijaDispositivo();        // MODELO and TIPO
    void abreDocumentos();         // the documents folder, read-only when another game holds it
    void cargaConfig();            // the settings file, this launch counted, the online settings
    void fijaPantalla();           // SW, SH and their halves
    void creaCapas();              // CAPA0 to CAPA3, back to front
    void escuchaTeclas();          // the back key and the dialog's keys
    void giraAng();                // ANG turns 60 degrees a second, always
    void sondeaMando();            // the controller poll; before inicializaTodo there is no reader
    void ponFondoBlanco();         // white backdrop above the layers while the logos show
    void escuchaSistema();         // applicationStart (the splash), suspend, resume, exit
    void registraTrazas();         // trace fields of start-up, the runner and the scoreboard
    // Everything that shows texts, again in another language (the options panel).
    static void cambiaIdioma(const std::string& idioma);
    // Steps of inicializaTodo.
    void creaBotones();
    void creaTextos();
    void creaSonido();
    void creaOverlay();
    void creaMarcadores();
    void creaComic();     // the page table, which reads the progress files
    void creaMenu();      // the book, right after it
    void conectaScores(); // the leaderboard client, with a server configured
    void abreAnalitica(); // the event log
    void quitaLogo();     // the logo and the backdrop go; the game shows
    void anunciaInicio(); // analytics starts; the device registers for push

    void ponLogo(const std::string& nombre, void (Arranque::*siguiente)());
    void arrancaNivel();                          // --level: what the level start panel will do
    void alNotificar(const push::EventoPush& ev); // the push listener (escuchaNotificaciones)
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
