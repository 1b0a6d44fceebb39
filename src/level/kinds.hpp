#pragma once
// Layer objects and the table of kinds the runner can create from a level's placements.
//
// Everything the runner keeps in layers 3 and 4 (decorations, animations, hazards, pickups,
// the ninja and what it and the hazards spawn) is a display object that also derives from
// ObjetoCapa: it carries its draw order `z` and an `elimina` that removes it completely.
// Each one names itself to its display object (gameObject), so the runner finds it among a
// layer's children without a type check; a child that is not an ObjetoCapa counts as z 0 (it
// survives restarts and streaming).
//
// Every kind a level places (hazards, pickups, civilians, the relic, decorations,
// animations) is one record of data/tipos.json (fichas.hpp) and is made by one creator, from
// its placement, its record and one context (contexto.hpp). The record's `clase` names the
// creator registered here; the empty name is the hazards' behaviour by the record alone. The
// runner never switches on a kind: it looks the record up by the placement and its creator
// here; a placement with no record, or a record whose class nobody registered, is logged once
// per level and creates nothing. The ninja, the ambient effects (by the name the level
// record gives, "FX_florecillas") and the in-level panels are not placed kinds: each has
// its own small entry. A name registered twice is an error (TipoRepetido); tests swap
// entries with the reemplaza calls.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bolimo {

namespace engine {
class Group;
class DisplayObject;
} // namespace engine

struct Placement;
struct Ficha;
struct Contexto;
class Jugador;
class Nivel;
class ListaObjetos;

class ObjetoCapa {
  public:
    // `yo` is the display object this one is part of (the derived object itself: `this`);
    // the display base comes first in the class's base list, so it is whole by then.
    explicit ObjetoCapa(engine::DisplayObject* yo);
    virtual ~ObjetoCapa();
    ObjetoCapa(const ObjetoCapa&) = delete;
    ObjetoCapa& operator=(const ObjetoCapa&) = delete;

    // Removes it completely, once (a second call does nothing): alEliminar() ends what the
    // kind owns besides its pictures (animation players, sheets, links to others), then the
    // display object leaves the tree, which also ends its per-frame step and the timers and
    // tweens bound to it; it is freed at the end of the frame.
    void elimina();
    bool eliminado() const { return eliminado_; }

    // Draw order in the layer: 0 the ninja, negative for the level's own objects (only those
    // are destroyed by streaming and restarts).
    double z = 0;
    // Kind tag copied from the placement ("DEC", "ANI", "ENE", "OBJ"); "PJ" for the ninja.
    std::string tipo;

  protected:
    virtual void alEliminar() {}

  private:
    friend class ListaObjetos;
    engine::DisplayObject* yo_;
    ListaObjetos* lista_ = nullptr; // the runner's list that holds it, if any
    bool eliminado_ = false;
};

// z of a layer child: its ObjetoCapa's z, or 0 for a plain display object.
double zDe(const engine::DisplayObject* obj);
// The ObjetoCapa behind a layer child, or nullptr.
ObjetoCapa* objetoDe(engine::DisplayObject* obj);

// A registry of the runner (enemigos, objetos, animaciones): objects enter it with push_back
// and leave it by themselves when they are freed, so it never holds a dangling pointer. An
// object is in at most one list; pushing it into a second one moves it.
class ListaObjetos {
  public:
    ListaObjetos() = default;
    ~ListaObjetos();
    ListaObjetos(const ListaObjetos&) = delete;
    ListaObjetos& operator=(const ListaObjetos&) = delete;

    void push_back(ObjetoCapa* o);
    void quita(ObjetoCapa* o);
    void clear();
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<ObjetoCapa*> items_;
};

// The creator of a placed kind. It returns the object already inserted into the context's
// layer, carrying the placement's z, or nullptr when it made nothing (the relic once found).
using CreaTipo = std::function<ObjetoCapa*(const Placement& p, const Ficha& f, const Contexto& ctx)>;
// Ambient effects: the effect layer and the player.
using CreaEfecto = std::function<ObjetoCapa*(engine::Group& capafx, Jugador* pj)>;
// In-level panels: "_panelTutorial" (argument: the tutorial kind), "_panelPuntosFinNivel"
// (results) and "_panelPausa" (pause). The panel module registers its opener.
using AbrePanel = std::function<void(const std::string& argumento)>;
// The ninja, in the runner's layer 3 (start-up registers the player layer's).
using CreaJugador = std::function<Jugador*(engine::Group& capa, Nivel& nivel)>;

// A name registered a second time.
struct TipoRepetido : std::logic_error {
    explicit TipoRepetido(const std::string& nombre)
        : std::logic_error("the kind " + nombre + " is registered twice") {}
};

class Tipos {
  public:
    static Tipos& get();

    // Each name once (a second time throws TipoRepetido); an empty function is refused too.
    void registra(const std::string& nombre, CreaTipo fn);
    void registraEfecto(const std::string& nombre, CreaEfecto fn);
    void registraPanel(const std::string& nombre, AbrePanel fn);
    void registraJugador(CreaJugador fn);
    // Tests: put `fn` in the name's place (an empty one takes it out) and get the old one back.
    CreaTipo reemplaza(const std::string& nombre, CreaTipo fn);
    AbrePanel reemplazaPanel(const std::string& nombre, AbrePanel fn);

    const CreaTipo* entrada(const std::string& nombre) const;
    const CreaEfecto* efecto(const std::string& nombre) const;
    const AbrePanel* panel(const std::string& nombre) const;
    const CreaJugador* jugador() const;

    // Every name with a creator (placed kinds and effects), sorted (tests and the log).
    std::vector<std::string> nombres() const;

  private:
    Tipos();
    std::map<std::string, CreaTipo> entradas_;
    std::map<std::string, CreaEfecto> efectos_;
    std::map<std::string, AbrePanel> paneles_;
    CreaJugador jugador_;
};

// Opens a panel through the table. A panel that no module provides yet is logged once (by
// name) and nothing opens; returns whether a panel was opened.
bool abrePanel(const std::string& nombre, const std::string& argumento = {});

// The function that fills the table with the kinds of this build. The table is made at its
// first use and calls it then, once; start-up names it, because the kinds live in layers
// above this one (self-registering statics in a static library are dropped by the linker).
using RellenaTipos = void (*)(Tipos& t);
void rellenaTiposCon(RellenaTipos fn);

// The kinds this layer provides: "DEC" (decorations), "ANI" (animations) and the ambient
// effects.
void registraTiposDelNivel(Tipos& t);

} // namespace bolimo
