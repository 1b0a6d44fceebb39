#pragma once
// The contract every hazard and pickup keeps. A kind derives from Enemigo and says only how
// it differs: its pictures (a sheet with its animation player, or single images), its box,
// its score, its trigger and motion while armed, its pass award, its contact rule and its
// spent motion. The common frame, the hit test with its variants, the popup position, the
// spent motions and removal live here.
//
// A hazard is a group centred on its place in a level layer (3 or 4), with the placement's
// z, so the runner orders it and removes it when it scrolls off and at every restart. It is
// hidden from creation until its first armed update, unless the kind shows it at once. It is
// armed (`estado` true) until an outcome or a pass spends it; it never re-arms: after a death
// the runner creates every hazard again from the level.
//
// Creation: a kind's create() calls Enemigo::inserta<Kind>(capa, arguments of its
// constructor...), which builds it, inserts it into the layer and only then registers its
// per-frame update (after the kind's animation player, so a finished sequence is seen on
// the frame it ends).
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"

#include <memory>
#include <string>

namespace bolimo {

struct Placement;
class Pj;

class Enemigo : public engine::Group, public ObjetoCapa {
  public:
    // Builds a kind in `capa`, then registers its update. Returns it (the layer owns it).
    template <class K, class... A> static K* inserta(engine::Group& capa, A&&... args) {
        auto* k = capa.add<K>(std::forward<A>(args)...);
        k->registra();
        return k;
    }

    // ---- the hit test
    // The kind's box (W, H and its variant below) against the ninja's box.
    virtual bool choca() const;
    // Any box, x1..x2 across and y1..y2 down, against the ninja's box px ± ancho across and
    // py - alto .. py + tobillo down; all four comparisons strict. With `bajoRasando`, a
    // sliding ninja's top counts as py - alto * 0.5.
    bool chocaCaja(double x1, double x2, double y1, double y2, bool bajoRasando = false) const;

    // ---- fields (x, y, z, scale, rotation, alpha and visibility are the display object's)
    double inix = 0, iniy = 0;       // the starting point
    engine::Group* scroll = nullptr; // the layer it lives in
    Pj* pj = nullptr;
    int score = 0;                  // points for passing or striking it down
    bool estado = true;             // true armed, false spent
    double vx = 0, vy = 0;          // speed of the spent motion
    SpriteSheetData spr_sheet;      // sheet kinds: the sheet,
    engine::Sprite* spr = nullptr;  // the sprite over frames 1..n of it,
    SpriteAnimation* ani = nullptr; // and its animation player (none for still sheets)

    // The box: half-width W and half-height H around (x, y); 0 × 0 touches nothing. A scaled
    // box is a kind setting W and H from its own scale when it is created.
    double W = 0, H = 0;
    enum class Desplazada {
        No,       // x - W .. x + W
        UnAncho,  // x + W .. x + 2W
        DosAnchos // x + 2W .. x + 3W
    };
    Desplazada desplazada = Desplazada::No;
    double bajada = 0;        // the box moved down by this much (fire: 30)
    bool bajoRasando = false; // the low top while the ninja slides

    // Rewards passing: once the ninja's x is beyond x + 45, alPasar() runs once.
    bool premiaPaso = false;
    bool pasado = false;

    // The spent motion that the default gastado() runs.
    enum class Movimiento { Ninguno, Despide, Vuelca, Balancea };
    Movimiento movimiento = Movimiento::Ninguno;
    double giro = 0;         // degrees a frame: every frame (Despide), while vx > 0 (Vuelca)
    double desvanece = 0.05; // Despide: opacity lost per frame while above 0
    bool parpadea = true;    // Despide: the body blinks
    double angulo = 0;       // Balancea: degrees, from 0
    double pasoAngulo = 0;   // Balancea: degrees a frame
    double amplitud = 0;     // Balancea: units across

    // The common frame: nothing while PAUSA; then siempre(); armed: show, acciona(), the pass
    // test, and the contact rule if choca(); spent: gastado(). The pass and the contact both
    // run in every armed frame, so a pass does not spare the ninja a contact the same frame.
    virtual void actualiza();

    // Screen x of the hazard at zoom 1: x + the layer's offset + SW2 (where popups go).
    double xPantalla() const;

  protected:
    // From a placement: tipo, x, y, z, scale (tamx, tamy), rotation (ang), opacity (alfa);
    // inix, iniy, the layer and the player; armed and hidden.
    Enemigo(const Placement& p, engine::Group& capa, Pj* jugador);
    // Thrown objects and effects: at (x, y) with `z`, no kind tag, armed and hidden.
    Enemigo(double x0, double y0, double z0, engine::Group& capa, Pj* jugador);

    // ---- what kinds fill in
    virtual void siempre() {}  // every frame unless PAUSA, armed or spent, before the rest
    virtual void acciona() {}  // armed: the kind's trigger and motion
    virtual void alPasar() {}  // armed: the ninja has just passed (premiaPaso), once
    virtual void alChocar() {} // armed: the ninja touches the box
    virtual void gastado();    // spent: the motion set in `movimiento`

    // ---- the spent motions, one frame each
    // Knock-away: x += vx, y += vy, vy += 1, rotation += giro, blink, fade.
    void despide();
    // Topple: x += vx; y += vy only while y <= iniy; vy += 1; while vx > 0, vx -= 1 and
    // rotation += giro.
    void vuelca();
    // Swing: angulo += pasoAngulo; x = inix + sin(angulo) * amplitud; rotation =
    // -sin(angulo) * amplitud * 0.1.
    void balancea();

    // ---- outcomes and what they call
    bool golpea() const;     // the ninja strikes or charges
    bool embiste() const;    // the ninja charges
    bool rasa() const;       // the ninja slides
    bool pjMuriendo() const; // the ninja is dying already
    // Ninja killed: muere with the cause text (ignored by a ninja already dying).
    void mata(const std::string& causa);
    // Struck down: spent, the death sequence (if it has one; empty: none), the death effect
    // at (x, y, z) if asked, the knock-away speed, and the score with the charge as the
    // flash flag. The kind plays its own sounds first.
    void derriba(double vx0, double vy0, bool conEfecto, const std::string& secuencia = "muere");
    // puntua of the scoreboard at (xPantalla(), yPopup); nothing when `puntos` is 0.
    void puntua(int puntos, double yPopup, bool flash = false);
    void suena(const std::string& clave);
    void suena(const std::string& clave, int indice);
    void grito(int desde, int hasta);
    void espadaAlAzar(); // one of the two snd_espada entries at random

    // ---- building the display (in the kind's constructor)
    // Sheet `modulo` (RUTA_IMG + modulo + ".png"), a centred sprite over its first n frames
    // (0: all), and, when `secuencia` is given, an animation player on the module's table
    // starting it. Stand-in frames of fw × fh while the art is missing.
    void cargaHoja(const std::string& modulo, int n, const std::string& secuencia = {}, int fw = 128,
                   int fh = 128);
    // A single centred picture RUTA_IMG + nombre + ".png" (w × h when given).
    engine::Image* cargaImagen(const std::string& nombre, double w = 0, double h = 0);
    // Shows frame k of the sheet (traps: 2 once sprung).
    void muestraFrame(int k);
    // The pickups' wobble: rotation = cos(ANG × 5°) × 5.
    void bambolea();

    // Removal (elimina): ends the animation player and lets go of the sheet.
    void alEliminar() override;

  private:
    void registra();
    void armado();

    std::unique_ptr<SpriteAnimation> ani_;
};

} // namespace bolimo
