#pragma once
// The ninja. It never steers sideways: its x follows the camera (layer 3's offset) and its
// speed factor `vel` scales the level's scroll. The player only decides when to jump, slide,
// strike and charge. It stands on and bumps into the runner's solid boxes (`colisiones`),
// dies on a wall, a deadly box (`kills`), the bottom of the level, or when a hazard calls
// `muere`, and runs out the "final" sequence at the finish.
//
// Lives in the level's layer 3 with z 0 (so restarts keep it); created by the runner (through
// the kind table's ninja entry) while it builds a level, restarted by it at every start and
// after each death, removed with it.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/jugador.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"
#include "player/caracteristicas.hpp"
#include "player/fisica.hpp"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace bolimo {

class Nivel;
class FX_embestir;
class Fantasma;
struct Caja;

// The action the ninja last began. Each value prints as the game's own name for it
// ("sarrando"), in the trace and the log. The actions under way (Pj::saltando() ...,
// what the rules test) are kept beside it: a jump begun during a strike still strikes in
// that frame, a charge that reaches the finish stops while it still shows the charge.
enum class EstadoPj { corriendo, saltando, cayendo, sarrando, golpeando, embistiendo, muriendo };
const char* nombreEstado(EstadoPj e);
std::ostream& operator<<(std::ostream& os, EstadoPj e);

class Pj : public Jugador {
  public:
    // The game buttons it reads are BOTON->btn[BTN_SALTAR .. BTN_ATACAR] (hud/botones.hpp).
    // The movement numbers, read from data/fisica.json when the ninja is created.
    double VEL_SALTO = Fisica{}.VEL_SALTO;           // upward speed of a jump and a double jump
    double VEL_DOBLESALTO = Fisica{}.VEL_DOBLESALTO; // fall speed at which a rise turns into a fall
    double GRAVEDAD = Fisica{}.GRAVEDAD;
    double GRAVEDAD2 = Fisica{}.GRAVEDAD2; // while a jump rises with the button held

    // The character's profile, kept by the ninja when it is created. CABEZA and TOBILLO are
    // the full offsets that a finished slide restores.
    double OFFSET = 0, ALTO = 50, ANCHO = 10, STEP = 8, CABEZA = 40, TOBILLO = 30;
    int TOTAL_FRAMES = 0, GRITO = 0;
    bool ESPADA = false;
    std::string FXGOLPE;

    // `new`: reads the profile of PERSONAJE, builds the sprites and animation players,
    // inserts the ninja into `capa` (the level's layer 3) and registers its update.
    static Pj* create(engine::Group& capa, Nivel& nivel);
    // The ninja behind the runner's view of it (the only Jugador there is).
    static Pj* de(Jugador* j) { return static_cast<Pj*>(j); }
    Pj(engine::Group& capa, Nivel& nivel); // use create()
    ~Pj() override;

    // Back to (x, y) with the screen offset and the falling flag: 0.5/false at the start of
    // a level, 1/true after a death. Resets the scoreboard's score, yen and sushi.
    void reinicia(double x, double y, double offsetx, bool cayendo) override;
    double velocidad() const override { return vel; }
    void empiezaACorrer() override;
    void alcanzaMeta() override;
    // Death, from hazards (with a cause for the log) or from the ninja itself. Ignored
    // while INMUNIDAD is set and during a death already under way.
    void muere(const std::string& causa = {}) override;
    void resbala(int frames) override { resbalando_ = frames; }

    // ---- the hazards' view
    CajaPj caja() const override { return {x, y, ancho, alto, tobillo}; }
    bool muriendo() const override { return estado_ == EstadoPj::muriendo; }
    const char* nombreDeEstado() const override { return nombreEstado(estado_); }

    // ---- its state: the action last begun, and the actions under way. Only the ninja's
    // own steps change them.
    EstadoPj estado() const { return estado_; }
    bool saltando() const override { return saltando_; } // rising from a jump
    bool cayendo() const { return cayendo_; }            // falling after a rise, or placed falling
    bool ensuelo() const { return ensuelo_; }            // standing on a solid box this frame
    bool rasando() const override { return rasando_; }
    bool atacando() const override { return atacando_; }
    bool embistiendo() const override { return embistiendo_; }
    int resbalando() const { return resbalando_; } // frames left in which no jump can start (ice)
    // Hit flash: frame 1-3 of the effect sheet for a strike, 4 for a charge.
    void ponFxGolpe(int frame);
    // A random encouragement text at the screen centre (end of a death fall).
    void mensajeAnimo();

    // ---- steps of the per-frame update (public for the runner's restart and tests)
    void actualiza();
    void jugando();       // the play update
    void finalizando();   // a frame of the finish run-out ("llegaFinal")
    void cayendoMuerto(); // a step of the death fall ("espera")
    void desplaza(double destino);
    void mueveX();
    void mueveY();
    // Ground under the lying ninja: y1 - ancho of the first solid box that holds (x, y + ancho).
    std::optional<double> dameSuelo();
    void salto();
    void rasa();
    void ataque();
    void embiste();
    void enPantalla();

    // ---- fields (hazards and the runner see only its Jugador). x, y are the group's own
    // position in layer 3.
    engine::Group* scroll = nullptr; // the layer it lives in
    Nivel* nivel = nullptr;
    Caracteristicas perfil;
    SpriteSheetData hoja;   // the character's sheet
    SpriteSheetData hojaFx; // the hit-effect sheet
    engine::Sprite* spr = nullptr;
    engine::Sprite* sprfx = nullptr;     // hit flash, in front of spr
    engine::Sprite* sprestela = nullptr; // charge trail, behind spr
    std::unique_ptr<SpriteAnimation> ani;
    std::unique_ptr<SpriteAnimation> aniestela;

    double ancho = 10, alto = 50, cabeza = 40, tobillo = 30;
    double vel = 1;
    double veldest = 1;
    double aceleracion = 20;
    double offsetx = 1;
    double vely = 0;
    double velx = 0;
    EstadoPj estadoold = EstadoPj::corriendo; // the last state written to the log
    int doblesalto = 0;                       // 0 not armed, 1 armed, 2 used or forbidden by a strike
    int numGolpe = 1;
    int reboteMuerte = 0;
    int humoPaso = 0;
    int paso = 1;
    int contPaso = 0;
    engine::WeakRef<FX_embestir> fx_embestir; // the running charge's streaks, while they last
    engine::WeakRef<Fantasma> fantasma; // the level's best run beside the ninja, if any (layer 3 owns it)

  private:
    void finGolpe();
    void finRasa();
    // The end of a strike or a charge: normal speed, running on the ground or falling.
    void vuelveACorrer();
    bool dentro(const Caja& c, double px, double py) const;
    void sonido(const std::string& clave, std::optional<int> entrada = std::nullopt);
    // Removal (elimina): ends both animation players and lets go of the sheets.
    void alEliminar() override;

    // Begins an action: its state and its sequence together, the one way the state changes.
    void pasaA(EstadoPj e, const std::string& secuencia);

    // The ninja's state, in one place and written only by its own steps: the action last
    // begun, and the actions under way.
    EstadoPj estado_ = EstadoPj::corriendo;
    bool saltando_ = false;
    bool cayendo_ = false;
    bool ensuelo_ = false;
    bool rasando_ = false;
    bool atacando_ = false;
    bool embistiendo_ = false;
    bool muerto_ = false; // hit a wall, a deadly box or the bottom in this frame
    int resbalando_ = 0;
};

// Adds the trace fields "pj" {x, y, vely, estado, seq, vel, offsetx} (null while no level
// runs) and "joy" {down, hit} (13 digits each, button 1 first) to the runtime, once per
// runtime. Start-up calls it; calling it again replaces them.
void registraTrazasPj();

} // namespace bolimo
