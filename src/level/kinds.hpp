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
// Kinds register a creator under the name the level uses: "ENE_" + nombre for hazards,
// "OBJ_" + nombre for pickups, "ENE_civil" and "OBJ_trofeo" with their extra arguments,
// "_decorado" and "_animacion" for "DEC" and "ANI" entries, and the ambient effects under
// their record name ("FX_florecillas"); the ninja has its own entry. The runner never
// switches on a kind: it looks the name up here; a name nobody registered is logged once per
// level and creates nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bolimo {

namespace engine {
class Group;
class DisplayObject;
} // namespace engine

struct Placement;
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

// Creators. Each returns the object already inserted into `capa`, carrying the entry's z,
// or nullptr when it made nothing.
using CreaEntrada = std::function<ObjetoCapa*(const Placement& p, engine::Group& capa, Jugador* pj)>;
// "ENE_civil": figure 1 to 7 and the flag (true for "corredorN", false for "corredorNB").
using CreaCivil =
    std::function<ObjetoCapa*(const Placement& p, engine::Group& capa, Jugador* pj, int figura, bool flag)>;
// "OBJ_trofeo": the relic kind (1 to 6) first.
using CreaTrofeo =
    std::function<ObjetoCapa*(int tipoTrofeo, const Placement& p, engine::Group& capa, Jugador* pj)>;
// Ambient effects: the effect layer and the player.
using CreaEfecto = std::function<ObjetoCapa*(engine::Group& capafx, Jugador* pj)>;
// In-level panels: "_panelTutorial" (argument: the tutorial kind), "_panelPuntosFinNivel"
// (results) and "_panelPausa" (pause). The panel module registers its opener.
using AbrePanel = std::function<void(const std::string& argumento)>;
// The ninja, in the runner's layer 3 (start-up registers the player layer's).
using CreaJugador = std::function<Jugador*(engine::Group& capa, Nivel& nivel)>;

class Tipos {
  public:
    static Tipos& get();

    // Registering an empty function takes the name out of the table again.
    void registra(const std::string& nombre, CreaEntrada fn);
    void registraCivil(CreaCivil fn);
    void registraTrofeo(CreaTrofeo fn);
    void registraEfecto(const std::string& nombre, CreaEfecto fn);
    void registraPanel(const std::string& nombre, AbrePanel fn);
    void registraJugador(CreaJugador fn);

    const CreaEntrada* entrada(const std::string& nombre) const;
    const CreaCivil* civil() const;
    const CreaTrofeo* trofeo() const;
    const CreaEfecto* efecto(const std::string& nombre) const;
    const AbrePanel* panel(const std::string& nombre) const;
    const CreaJugador* jugador() const;

    // Every name with a creator, sorted (tests and the log).
    std::vector<std::string> nombres() const;

  private:
    Tipos();
    std::map<std::string, CreaEntrada> entradas_;
    std::map<std::string, CreaEfecto> efectos_;
    std::map<std::string, AbrePanel> paneles_;
    CreaCivil civil_;
    CreaTrofeo trofeo_;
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

// The kinds this layer provides: "_decorado", "_animacion" and the ambient effects.
void registraTiposDelNivel(Tipos& t);

} // namespace bolimo
