#pragma once
// The level runner: turns one level record into a running level. It is a display group at
// the screen centre inside CAPA0 (scaling it is the camera zoom) holding, back to front,
// the layers scroll[0..4], the ambient-effect layer capafx, scroll[5] and the flash.
// The world moves, not the ninja: layers slide left and the ninja places itself from
// scroll[3]'s x. At most one runner exists, kept in NIVEL.
//
// Lifetime: Nivel::create() inserts it into CAPA0 and sets NIVEL; elimina() clears NIVEL
// and removes the group, which the engine frees at the end of that frame.
//
// Only the runner writes its state: other parts read it through estado() and ask for
// changes through the named operations (a flash, the camera closing in, a thrown object
// joining the registries).
#include "engine/display.hpp"
#include "engine/picture_set.hpp"
#include "engine/runtime.hpp"
#include "level/contexto.hpp"
#include "level/jugador.hpp"
#include "level/kinds.hpp"
#include "level/level_data.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bolimo {

// Margin beyond each screen edge within which layer objects exist.
inline constexpr double ANCHO_OBJETO = 300;

// A "COL" or "KIL" mask as a box (edges inclusive).
struct Caja {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string fx;
};

// A "TUT" mask: opens the tutorial panel of kind `tipo` once per full restart.
struct Tutorial {
    std::string tipo;
    bool visto = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What other parts read of the runner, through Nivel::estado(); only the runner writes it.
// The layer groups are display groups: kinds add their objects to them.
struct EstadoNivel {
    std::string nombreNivel;
    int trofeo = 0;                                 // relic code: -k hidden, +k found, 0 none
    const LevelData* nivel = nullptr;               // the record (prepared)
    Jugador* pj = nullptr;                          // the ninja, a child of scroll[3] with z 0
    ObjetoCapa* fx = nullptr;                       // ambient effect, if any
    double vel1 = 0, vel2 = 0, vel34 = 0, vel5 = 0; // layer speeds
    double scroll5ancho = 0;                        // where layer 5's strip ends
    double vel = 0;                                 // level speed factor
    double zoom = 1;                                // camera zoom (the group's scale)
    double inix = 0, iniy = 0;                      // start point
    std::vector<Caja> colisiones;                   // solid boxes ("COL")
    std::vector<Caja> kills;                        // deadly boxes ("KIL")
    ListaObjetos enemigos, objetos;                 // registries; hazards and effects join them
    bool musicaPlay = false;                        // level music started since the last full restart

    // Layer groups 0..5 (nullptr before the build), the effect layer and the flash.
    std::array<engine::Group*, 6> scroll{};
    engine::Group* capafx = nullptr;
    engine::Rect* flash = nullptr;
    engine::Group* borde = nullptr; // the soft border pulse that stands in for the flash when asked
    // Streaming cursors of layers 3 and 4 (1-based position in the prepared list).
    std::array<size_t, 6> obj{1, 1, 1, 1, 1, 1};
};

class Nivel : public engine::Group, private EstadoNivel {
  public:
    // `new`: shows the loading text, schedules the build 1000 ms later and returns at once
    // (no layers, no player, no per-frame update until then). Sets NIVEL.
    static Nivel* create(const std::string& nombreNivel, int trofeo);
    Nivel(std::string nombreNivel, int trofeo); // use create()
    ~Nivel() override;

    // What it shows of itself, read-only.
    const EstadoNivel& estado() const { return *this; }

    // Back to the level's beginning: complete after building and from the panels; not
    // complete after a death (no countdown, music and tutorials kept).
    void reinicia(bool completo);
    // Destroys the level (panels' exit and OK). Safe to call once; later calls do nothing.
    void elimina();
    // White flash of opacity a: 100 ms up, 200 ms down.
    void ponFlash(double a);
    // A strike or a charge: the camera jumps to zoom `z`, and play eases it back to 1.
    void acercaCamara(double z);
    // Thrown hazards and the effects of strikes join the registries, which streaming and
    // restarts go through.
    void anotaEnemigo(ObjetoCapa* o);
    void anotaObjeto(ObjetoCapa* o);

    // True once the build has run.
    bool construido() const { return construido_; }
    // The build failed (level record missing or invalid): the message is logged, the function
    // given here is told, and the runner removes itself (NIVEL is cleared; the state stays as
    // it was).
    bool fallido() const { return fallido_; }
    void alFallar(std::function<void(const std::string& motivo)> fn) { alFallar_ = std::move(fn); }

    // The speed factor the camera moves by in this frame: `vel` once the runner has moved
    // it, or the value it is about to take (objects made before the runner's listener run
    // before it, and must not lag it while the speed changes, as in the finish run-out).
    double velCamara() const;

    // ---- steps
    // One frame of the layers' motion; public for tests.
    void actualizaScrolls();
    void cargaObjeto(const Placement& p, engine::Group& capa);
    void preCargaGraficos(const std::vector<Placement>& lista);
    // Puts the layer's children in order of increasing z from back to front (stable).
    static void ordenaCapa(engine::Group& capa);

    // Every picture the level may show: its layers' pictures and what each kind it places
    // (and the ninja, the effect, the tutorial cards) draws or spawns. Decoded on worker
    // threads from the runner's creation, loaded and uploaded a little each frame, all of
    // it by the build (loads) and, on a machine that keeps up, before it (uploads); kept until
    // the runner goes, together with anything else loaded meanwhile.
    static std::vector<std::string> graficosDe(const LevelData& nivel);
    const engine::PictureSet* graficos() const { return graficos_.get(); }
    // True once every picture of the level is loaded and uploaded.
    bool graficosListos() const { return graficosListos_; }

    // The context its placed kinds are made with (layer 3's; valid from the build on).
    const Contexto& contexto() const { return contexto_; }

    // Kinds the level named that no module provides (each logged once per level).
    const std::set<std::string>& tiposDesconocidos() const { return desconocidos_; }

  private:
    class Vista; // what the kinds see of it
    void construye();
    // The context every placed kind is made with (the build, once the ninja exists).
    void preparaContexto();
    void actualiza(); // the per-frame update
    void actualizaObjetos(const std::vector<Placement>& lista, int capa);
    void actualizaZoom();
    void hayTutorial();
    void pjLlegaFinal();
    void cargaFondos(const std::vector<Placement>& lista, engine::Group& capa);
    double cargaOverLay(const std::vector<Placement>& lista, engine::Group& capa);
    void cargaMascaras(const std::vector<MaskRect>& lista);
    // The messages that may swell over this level (text and size), made ahead with its pictures.
    std::vector<std::pair<std::string, double>> mensajesDe(const LevelData& nivel) const;
    // The group's place for the current zoom (the camera).
    void colocaCamara();
    void destruyeNegativos(engine::Group& capa);
    void tipoDesconocido(const std::string& nombre);
    void preparaGraficos();
    void cargaGraficos();

    bool scroll5loop = true;
    int64_t velFrame = -1;                         // the frame in which the runner last moved vel
    double finx = 0, finy = 0, finw = 0, finh = 0; // finish rectangle
    std::vector<Tutorial> tutoriales;
    ListaObjetos animaciones;
    std::vector<std::pair<std::string, engine::Image*>> preGraficos; // hidden preloaded pictures
    int musica = 1; // level track 1..3, drawn once per runner

    std::function<void(const std::string& motivo)> alFallar_;
    bool construido_ = false, fallido_ = false, eliminado_ = false;
    int64_t frameConstruido_ = -1;
    engine::TimerHandle buildTimer_;
    engine::ListenerHandle carga_;
    std::unique_ptr<engine::PictureSet> graficos_;
    bool graficosListos_ = false;
    int textosPreparados_ = 0;
    std::vector<std::pair<std::string, double>> mensajes_;
    size_t mensajesPreparados_ = 0;
    std::vector<std::string> cartas_; // animation tables to read while the level loads
    bool creditos_ = false;           // the credits' lines roll over this level
    int lineasCreditos_ = 0;          // how many of them are made ahead
    std::set<std::string> desconocidos_;
    std::unique_ptr<Vista> vista_;
    Contexto contexto_;
    // The context of each other layer kinds are made in, kept for as long as the runner: kinds
    // hold it.
    std::map<const engine::Group*, Contexto> contextosEnCapa_;
    const Contexto& contextoEn(engine::Group& capa);
};

} // namespace bolimo
