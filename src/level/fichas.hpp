#pragma once
// The record of every kind a level places (data/tipos.json, read by the game and the level
// tool alike): hazards "ENE_name", pickups "OBJ_name", civilians "ENE_corredorN[B]",
// animations "ANI_name" and the generic "DEC" and "ANI" (any placement of that tag whose
// name has no record of its own: its picture is the one its placement names).
//
// A record says what a kind draws, its box, score, sounds, what each of the ninja's actions
// does on contact, and its spent motion; `clase` names the behaviour registered in the kind
// table (kinds.hpp) under that name, or is empty for a kind that behaves by its record alone.
// Its "nivelkit" part is the level tool's (feet, movement class, scenery) and is only checked
// here. Every field is required: a record missing one, a value of the wrong type or a kind
// named twice stops start-up with one line naming the file and the kind.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bolimo {

struct Placement;

// One sound of a list: "snd_x" (the key), "snd_x:N" (entry N of it), "grito:A-B" (one of
// the scream entries A to B) or "espada" (one of the two sword entries, drawn at random).
struct SonidoFicha {
    enum class Forma { Clave, Entrada, Grito, EspadaAlAzar };
    Forma forma = Forma::Clave;
    std::string clave;
    int indice = 0;           // Entrada
    int desde = 0, hasta = 0; // Grito
};

// What a contact does, by the ninja's action at that moment.
enum class Contacto {
    mata,    // the ninja dies
    derriba, // the kind is struck down (spent, its score, its knock-away speed)
    pasa,    // nothing happens; it stays armed
    puntua,  // spent, its score: the ninja is safe
    coge,    // a pickup taken
    resbala, // no jump for a while (ice)
    nada     // the kind never touches anything
};

struct Ficha {
    std::string clave; // the record's name, "ENE_cuervo"
    std::string clase; // the behaviour registered under this name; empty: the record alone
    // The runner's registry it joins: "enemigos", "objetos", "animaciones", or "" for none.
    std::string lista;
    bool precarga = false; // its pictures are kept loaded, hidden, from the build on
    // Every picture the kind draws or spawns ("$nombre": the placement's name).
    std::vector<std::string> graficos;
    // The kind's main picture: a sheet `hoja` over `frames` frames (0: all) with `secuencia`
    // started (empty: none), stand-in frames w × h; or a single picture `imagen` (w × h when
    // both are given). "$nombre" stands for the placement's name.
    struct Dibujo {
        std::string hoja, imagen, secuencia;
        int frames = 0, w = 0, h = 0;
    } dibujo;
    bool visible = false; // shown from creation, not only from its first armed frame
    // Half-width and half-height; desplazada 0: x - W .. x + W, 1: x + W .. x + 2W, 2:
    // x + 2W .. x + 3W; bajada moves it down; bajoRasando: the low top of a sliding ninja;
    // escalada: W × the placement's yScale, H × its xScale.
    struct Caja {
        double W = 0, H = 0, bajada = 0;
        int desplazada = 0;
        bool bajoRasando = false, escalada = false;
    } caja;
    int score = 0;
    // Sound lists by the moment they play: "mata", "derriba", "pasa" always; a kind may add
    // its own ("dispara", "coge", ...).
    std::map<std::string, std::vector<SonidoFicha>> sonidos;
    // The contact rule: run and jump, slide, strike, charge. A charge counts before a strike,
    // a strike before a slide.
    struct Reglas {
        Contacto corre = Contacto::nada, rasa = Contacto::nada, golpea = Contacto::nada,
                 embiste = Contacto::nada;
    } contacto;
    std::string causa; // the death cause for the log
    // The pass award: once the ninja is past, its score at y + paso.y (and, for a kind of
    // the record alone, spent with its spent frame).
    struct Paso {
        bool premia = false;
        double y = 0;
    } paso;
    int frameGastado = 0; // the sheet's frame once spent (0: as it is)
    struct Gastado {
        std::string movimiento = "ninguno"; // "ninguno", "despide", "vuelca", "balancea"
        double giro = 0, desvanece = 0.05;
        bool parpadea = true;
    } gastado;
    // Struck down: the knock-away speed, the death effect, the death sequence (empty: none).
    struct Derriba {
        double vx = 30, vy = -10;
        bool efecto = false;
        std::string secuencia;
    } derriba;
    struct Cae {
        double vx = 0, vy = 0;
    } cae;                // its speed after it killed the ninja
    nlohmann::json extra; // what only its class reads

    // The sounds of one moment (empty when the record names none).
    const std::vector<SonidoFicha>& sonido(const std::string& momento) const;
    // The outcome for a ninja charging, striking, sliding (first that holds) or running.
    Contacto contactoPara(bool embiste, bool golpea, bool rasa) const;
    // `s` with "$nombre" replaced by the placement's name.
    static std::string conNombre(const std::string& s, const Placement& p);
};

class Fichas {
  public:
    // Reads and checks a whole file's text; on a fault, nullopt and `error` is one line
    // naming `fichero` and the kind.
    static std::optional<Fichas> lee(const std::string& texto, const std::string& fichero,
                                     std::string& error);
    static std::optional<Fichas> carga(const std::filesystem::path& fichero, std::string& error);

    // The record of a placement: "TIPO_nombre", else the tag's generic "TIPO"; nullptr when
    // there is neither.
    const Ficha* de(const Placement& p) const;
    const Ficha* busca(const std::string& clave) const;
    const std::map<std::string, Ficha>& todas() const { return fichas_; }

  private:
    std::map<std::string, Ficha> fichas_;
};

// The game's records, read from PATHS.data / "tipos.json" at the game's first use, and
// parsed once per process while the file is unchanged (start-up checks the file first and
// stops on a fault; read here anyway, a fault is logged and leaves the table empty).
// Read-only once read: the games of one data folder share them.
const Fichas& fichas();
// The records of `fichero` as it is now, read and checked once per process while it is
// unchanged; nullptr with the fault in `error`.
std::shared_ptr<const Fichas> cargaFichas(const std::filesystem::path& fichero, std::string& error);
// Tests: other records in their place, while no game runs a level (hazards point into them).
void ponFichas(Fichas f);

} // namespace bolimo
