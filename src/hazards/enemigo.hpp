#pragma once
// The contract every hazard and pickup keeps. A kind derives from Enemigo and says only how
// it differs from its record (data/tipos.json, level/fichas.hpp): its trigger and motion
// while armed, its pass award, its contact rule and its spent motion when these are more than
// the record says. The record gives its box, score, sounds, main picture, contact outcome per
// action and spent motion; a kind whose behaviour is all in its record has no class at all
// (its record's `clase` is empty and the default below plays it). The common frame, the hit
// test with its variants, the popup position, the spent motions and removal live here.
//
// A hazard is a group centred on its place in a level layer (3 or 4), with the placement's
// z, so the runner orders it and removes it when it scrolls off and at every restart. It is
// hidden from creation until its first armed update, unless its record shows it at once. It
// is armed (`estado` true) until an outcome or a pass spends it; it never re-arms: after a
// death the runner creates every hazard again from the level.
//
// Creation: every kind is made from its placement, its record and the context (the runner's
// and the ninja's views, scoreboard, sound, random generator, runtime, layer and game values:
// level/contexto.hpp); it uses nothing else of the game. A kind's create() calls
// Enemigo::inserta<Kind>(ctx, arguments of its constructor...), which builds it, inserts it
// into the context's layer and only then registers its per-frame update (after the kind's
// animation player, so a finished sequence is seen on the frame it ends).
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/contexto.hpp"
#include "level/fichas.hpp"
#include "level/jugador.hpp"
#include "level/kinds.hpp"
#include "level/sprite_animation.hpp"

#include <memory>
#include <string>

namespace bolimo {

struct Placement;

class Enemigo : public engine::Group, public ObjetoCapa {
  public:
    // Builds a kind in the context's layer, then registers its update. Returns it (the layer
    // owns it).
    template <class K, class... A> static K* inserta(const Contexto& ctx, A&&... args) {
        auto* k = ctx.capa->add<K>(std::forward<A>(args)...);
        k->registra();
        return k;
    }
    // A kind of the record alone: its picture, and the default behaviour below.
    static Enemigo* creaPorFicha(const Placement& p, const Ficha& f, const Contexto& ctx);

    // ---- the hit test
    // The kind's box (W, H and its variant below) against the ninja's box.
    virtual bool choca() const;
    // Any box, x1..x2 across and y1..y2 down, against the ninja's box px ± ancho across and
    // py - alto .. py + tobillo down; all four comparisons strict. With `bajoRasando`, a
    // sliding ninja's top counts as py - alto * 0.5.
    bool chocaCaja(double x1, double x2, double y1, double y2, bool bajoRasando = false) const;

    // ---- fields (x, y, z, scale, rotation, alpha and visibility are the display object's)
    double inix = 0, iniy = 0;       // the starting point
    const Contexto& ctx;             // what it may use (the runner's, for its layer)
    engine::Group* scroll = nullptr; // the layer it lives in (the context's)
    Jugador* pj = nullptr;           // the ninja's view (the context's)
    const Ficha* ficha = nullptr;    // its record (the game's records outlive it)
    int score = 0;                   // points for passing or striking it down
    bool estado = true;              // true armed, false spent
    double vx = 0, vy = 0;           // speed of the spent motion
    SpriteSheetData spr_sheet;       // sheet kinds: the sheet,
    engine::Sprite* spr = nullptr;   // the sprite over frames 1..n of it,
    SpriteAnimation* ani = nullptr;  // and its animation player (none for still sheets)

    // The box: half-width W and half-height H around (x, y); 0 × 0 touches nothing. A scaled
    // box (the record's `escalada`) is W × yScale and H × xScale at creation.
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
    // inix, iniy, the context; armed, and hidden unless the record shows it; box, score,
    // pass award and spent motion from the record.
    Enemigo(const Placement& p, const Ficha& f, const Contexto& c);
    // Thrown objects: at (x, y) with `z`, no kind tag, armed, from their record as above.
    Enemigo(double x0, double y0, double z0, const Ficha& f, const Contexto& c);

    // ---- what kinds fill in (the defaults play the record)
    virtual void siempre() {} // every frame unless PAUSA, armed or spent, before the rest
    virtual void acciona() {} // armed: the kind's trigger and motion
    // Armed: the ninja has just passed (premiaPaso), once. By the record: its score at
    // y + paso.y, spent, its spent frame, the "pasa" sounds.
    virtual void alPasar();
    // Armed: the ninja touches the box. By the record, for the ninja's action: "pasa" and
    // "nada" do nothing; "mata" plays the "mata" sounds, spends it (spent frame), kills with
    // its cause and sets the `cae` speed; "derriba" plays the "derriba" sounds, spends it
    // (spent frame) and strikes it down as the record's `derriba` says; "puntua" plays the
    // "puntua" sounds, spends it (spent frame) and pays its score at y + paso.y; "resbala"
    // spends it, stops the ninja's jumps for its extra "resbala" frames and plays the
    // "resbala" sounds. Taking ("coge") is the pickups' own.
    virtual void alChocar();
    virtual void gastado(); // spent: the motion set in `movimiento`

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
    // The record's sounds of one moment ("mata", "derriba", "pasa", or the kind's own), in order.
    void suenaFicha(const std::string& momento);

    // ---- building the display (in the kind's constructor)
    // The record's main picture (its sheet with its sequence, or its single picture).
    engine::Image* dibuja(); // the single picture, or nullptr for a sheet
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
    // The record's extra value `clave` (what only the kind's class reads).
    template <class T> T extra(const char* clave) const { return ficha->extra.at(clave).get<T>(); }

    // Removal (elimina): ends the animation player and lets go of the sheet.
    void alEliminar() override;

  private:
    void registra();
    void armado();
    void deFicha(const Ficha& f);
    std::string nombre_; // the placement's name, for "$nombre" in the record

    std::unique_ptr<SpriteAnimation> ani_;
};

} // namespace bolimo
