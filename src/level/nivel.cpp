#include "level/nivel.hpp"

#include "engine/log.hpp"
#include "hud/botones.hpp"
#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "hud/overlay.hpp"
#include "hud/sonido.hpp"
#include "level/fichas.hpp"
#include "level/fx_creditos.hpp"
#include "level/sprite_animation.hpp"
#include "online/grabadora.hpp"
#include "online/servicios.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/globals.hpp"
#include "shell/leidos.hpp"
#include "shell/textos.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace bolimo {
namespace {

constexpr double kFinalZoom = 1.25;   // where the camera settles at the finish
constexpr double kZoomReinicio = 1.5; // every restart starts zoomed in
// As the camera zooms in, the runner group drifts right and up so that the view enlarges
// around the ninja while the ground line keeps its height on the screen.
constexpr double kDerivaCamaraX = 400, kDerivaCamaraY = 200;
// Widths after which the two far parallax layers repeat.
constexpr double kPeriodoCapa1 = 1024, kPeriodoCapa2 = 2048;

void suena(const std::string& clave) {
    if (sesion().SOUND) sesion().SOUND->play(clave);
}
void musicLoad(const std::string& f) {
    if (sesion().SOUND) sesion().SOUND->musicLoad(f);
}
void musicRestart(double v) {
    if (sesion().SOUND) sesion().SOUND->musicRestart(v);
}
void musicStop() {
    if (sesion().SOUND) sesion().SOUND->musicStop();
}
void cargando(bool on) {
    if (sesion().OVERLAY) sesion().OVERLAY->load(on);
}

// "corredor1".."corredor7" (flag true) and "corredor1B".."corredor7B" (flag false).
bool esCivil(const std::string& n, int& figura, bool& flag) {
    static const std::string pre = "corredor";
    if (n.size() < pre.size() + 1 || n.compare(0, pre.size(), pre) != 0) return false;
    const char d = n[pre.size()];
    if (d < '1' || d > '7') return false;
    const std::string resto = n.substr(pre.size() + 1);
    if (resto.empty())
        flag = true;
    else if (resto == "B")
        flag = false;
    else
        return false;
    figura = d - '0';
    return true;
}

// The picture of a backdrop or overlay entry, centred at its place, at its scale.
engine::Image* imagenDe(const Placement& p, engine::Group& capa) {
    auto* img = capa.add<engine::Image>(RUTA_IMG + p.nombre + ".png");
    img->x = p.x;
    img->y = p.y;
    img->xScale = p.tamx;
    img->yScale = p.tamy;
    return img;
}

// Upload time a frame may spend on the level's pictures before the countdown.
constexpr double kSubidaPorFrameMs = 4;
// The longest a frame before the build waits for the level's pictures to decode.
constexpr double kEsperaPorFrameMs = 15;

// What is not a placed kind → the pictures it draws or spawns (data/graficos.json: the ninja,
// the ambient effects, the tutorial panel), looked up once per game; a file read well is
// parsed once per process while it is unchanged (shell/leidos.hpp). Placed kinds say theirs
// in their records.
using TablaGraficos = std::map<std::string, std::vector<std::string>>;
struct GraficosDeTipos {
    std::shared_ptr<const TablaGraficos> tabla;
};
Leidos<TablaGraficos>& graficosLeidos() {
    static Leidos<TablaGraficos> l;
    return l;
}
const TablaGraficos& graficosDeTipos() {
    auto& tabla = Juego::actual().modulo<GraficosDeTipos>().tabla;
    if (tabla) return *tabla;
    tabla =
        graficosLeidos().lee(sesion().PATHS.data / "graficos.json",
                             [](const std::filesystem::path& ruta) -> std::optional<TablaGraficos> {
                                 std::ifstream in(ruta);
                                 nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
                                 if (!in || j.is_discarded() || !j.is_object()) {
                                     engine::logWarn("cannot read " + ruta.string() +
                                                     "; levels load their kinds' pictures as they stream in");
                                     return std::nullopt;
                                 }
                                 TablaGraficos t;
                                 for (const auto& [k, v] : j.items()) {
                                     if (!v.is_array()) continue;
                                     for (const auto& n : v)
                                         if (n.is_string()) t[k].push_back(n.get<std::string>());
                                 }
                                 return t;
                             });
    if (!tabla) tabla = std::make_shared<const TablaGraficos>();
    return *tabla;
}

bool dentro(double px, double py, double x1, double y1, double x2, double y2) {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

} // namespace

// ---------------------------------------------------------------- creation

Nivel* Nivel::create(const std::string& nombreNivel, int trofeo) {
    if (!sesion().CAPA0) {
        engine::logError("level " + nombreNivel + ": no display layer to run in");
        return nullptr;
    }
    cargando(true);
    auto* n = sesion().CAPA0->add<Nivel>(nombreNivel, trofeo);
    n->x = sesion().SW2;
    n->y = sesion().SH2;
    sesion().NIVEL = n;
    n->preparaGraficos();
    n->buildTimer_ = engine::rt().timer(
        1000, [n] { n->construye(); }, 1, n);
    if (sesion().BOTON) sesion().BOTON->reinicia();
    return n;
}

Nivel::Nivel(std::string nombre, int t) {
    nombreNivel = std::move(nombre);
    trofeo = t;
    tag = "nivel";
}

Nivel::~Nivel() {
    if (sesion().NIVEL == this) sesion().NIVEL = nullptr;
    if (engine::Runtime::exists()) {
        engine::rt().remove(carga_);
    }
    // The layers and their kinds go before the contexts and views they hold on to.
    freeChildren();
}

std::vector<std::string> Nivel::graficosDe(const LevelData& d) {
    std::vector<std::string> v;
    auto pon = [&](const std::string& n) {
        v.push_back(RUTA_IMG + n + (n.find('.') == std::string::npos ? ".png" : ""));
    };
    const auto& tabla = graficosDeTipos();
    auto delTipo = [&](const std::string& k) {
        auto it = tabla.find(k);
        if (it != tabla.end())
            for (const auto& n : it->second)
                pon(n);
    };
    for (const auto* lista : {&d.scroll0, &d.scroll1, &d.scroll2, &d.scroll5})
        for (const auto& p : *lista)
            pon(p.nombre);
    // What each placed kind's record says it draws or spawns.
    const Fichas& todas = fichas();
    for (const auto* lista : {&d.scroll3, &d.scroll4})
        for (const auto& p : *lista)
            if (const Ficha* f = todas.de(p))
                for (const auto& n : f->graficos)
                    pon(Ficha::conNombre(n, p));
    delTipo("_pj");
    delTipo("_pj_" + sesion().PERSONAJE);
    if (d.fx) delTipo(*d.fx);
    bool tutoriales = false;
    for (const auto& m : d.mask) {
        if (m.tipo != "TUT") continue;
        tutoriales = true;
        pon("tut_" + m.fx);
    }
    if (tutoriales) delTipo("_panelTutorial");
    // Each once, in the order first named.
    std::vector<std::string> unicos;
    std::set<std::string> vistos;
    for (auto& n : v)
        if (vistos.insert(n).second) unicos.push_back(std::move(n));
    return unicos;
}

std::vector<std::pair<std::string, double>> Nivel::mensajesDe(const LevelData& d) const {
    auto texto = [](const std::string& clave) {
        return sesion().TEXTOS ? std::string(sesion().TEXTOS->get(clave)) : clave;
    };
    // As the finish, the ninja, the pickups and the civilians show them.
    std::vector<std::pair<std::string, double>> v;
    v.emplace_back(sesion().TEXTOS ? sesion().TEXTOS->llegaMeta : std::string(), 50);
    for (int k = 0; k <= 8; ++k)
        v.emplace_back(texto("animo" + std::to_string(k)), 60);
    bool sushi = false, reliquia = false, civiles = false;
    for (const auto* lista : {&d.scroll3, &d.scroll4})
        for (const auto& p : *lista) {
            int figura = 0;
            bool flag = false;
            if (p.tipo == "OBJ" && p.nombre == "sushi") sushi = true;
            if (p.tipo == "OBJ" && p.nombre == "trofeo" && trofeo < 0) reliquia = true;
            if (p.tipo == "ENE" && esCivil(p.nombre, figura, flag)) civiles = true;
        }
    if (sushi)
        for (int k = 0; k <= 4; ++k)
            v.emplace_back(texto("sushi" + std::to_string(k)), 50);
    if (reliquia) v.emplace_back(sesion().TEXTOS ? sesion().TEXTOS->reliquia : std::string("reliquia"), 50);
    if (civiles) v.emplace_back("No!!", 100);
    return v;
}

void Nivel::preparaGraficos() {
    graficos_ = std::make_unique<engine::PictureSet>();
    engine::PictureSet::setActive(graficos_.get());
    // A record that cannot be read fails at the build, which reports it.
    if (LevelResult r = dameNivel(nombreNivel)) {
        const std::vector<std::string> rutas = graficosDe(*r.get());
        graficos_->want(rutas);
        // A sheet's animation table is named like its picture; reading it when the first
        // object of the kind streams in would cost a frame of play.
        for (const auto& ruta : rutas) {
            const std::filesystem::path f(ruta);
            if (f.extension() != ".png") continue;
            const std::string modulo = f.stem().string();
            std::error_code ec;
            if (std::filesystem::is_regular_file(sesion().PATHS.data / "sheets" / (modulo + ".json"), ec))
                cartas_.push_back(modulo);
        }
        mensajes_ = mensajesDe(*r.get());
        creditos_ = r.get()->fx.value_or("") == "FX_creditos";
    }
    carga_ = engine::rt().onFrame([this] { cargaGraficos(); });
}

void Nivel::cargaGraficos() {
    if (!graficos_ || eliminado_) return;
    // The build frame and the next, which draws the zoomed-in level for the first time, are
    // left alone.
    if (construido_ && engine::rt().frame() <= frameConstruido_ + 1) return;
    for (int i = 0; i < 4 && !cartas_.empty(); ++i) {
        getCartaRodaje(cartas_.back());
        cartas_.pop_back();
    }
    // Until the build each frame waits for its share of the decodes still running (with n
    // frames left by the game's clock, 1/n), for a part of a frame at most: none waits long,
    // however fast the frames come (a headless run), and the build finds everything decoded
    // (what a frame could not wait for, the next ones do). Only the waits depend on the
    // machine; what the game does, and when, does not.
    double parte = 0;
    if (!construido_) {
        const int64_t quedan = engine::rt().framesUntil(buildTimer_);
        parte = quedan > 0 ? 1.0 / static_cast<double>(quedan) : 1.0;
    }
    const bool cargados = graficos_->collect(parte, kEsperaPorFrameMs);
    const bool subidos = graficos_->upload(kSubidaPorFrameMs);
    // The credits' lines show from the build on, at any zoom of the camera: a few a frame
    // while the level waits to be built, so the build frame renders none of them.
    for (int i = 0; i < 2 && lineasCreditos_ < (creditos_ ? FX_creditos::LINEAS : 0); ++i)
        engine::prepareText(sesion().FUENTE1, FX_creditos::TAM_LETRA,
                            std::string(FX_creditos::TEXTOS[static_cast<size_t>(lineasCreditos_++)]), 0, 1,
                            kZoomReinicio);
    if (!cargados || !subidos) return;
    graficosListos_ = true;
    // Then the texts that swell over the level, one a frame, in the frames left before the
    // build or after it: the countdown, then the finish, the cheering after a death and
    // whatever the level's pickups and civilians say.
    if (sesion().MARCADORES && sesion().MARCADORES->preparaCuenta(textosPreparados_)) {
        ++textosPreparados_;
        return;
    }
    if (mensajesPreparados_ < mensajes_.size()) {
        const auto& [texto, tam] = mensajes_[mensajesPreparados_++];
        preparaMensaje(texto, sesion().FUENTE1, tam);
        return;
    }
    // Until the build, to upload whatever it loads that was not foreseen.
    if (construido_) engine::rt().remove(carga_);
}

void Nivel::construye() {
    engine::logInfo("level " + nombreNivel + ": building");
    enemigos.clear();
    objetos.clear();
    animaciones.clear();
    musica = engine::rt().random().range(3);
    musicaPlay = false;

    LevelResult r = dameNivel(nombreNivel);
    if (!r) {
        const std::string motivo = "level " + nombreNivel + " cannot start: " + r.error().text();
        engine::logError(motivo);
        fallido_ = true;
        cargando(false);
        if (alFallar_) alFallar_(motivo);
        elimina();
        return;
    }
    if (!r.get()->ordenado) ordena(*r.get());
    nivel = r.get();
    if (graficos_) graficos_->collect(1);

    for (int i = 0; i < 5; ++i)
        scroll[static_cast<size_t>(i)] = add<engine::Group>();
    capafx = add<engine::Group>();
    scroll[5] = add<engine::Group>();
    flash = add<engine::Rect>(sesion().SW, sesion().SH, engine::Color{255, 255, 255, 255});
    // Inside the group at the screen centre, (-SW2, -SH2) is the screen's top-left corner.
    for (auto* g : scroll) {
        g->x = -sesion().SW2;
        g->y = -sesion().SH2;
    }
    capafx->x = -sesion().SW2;
    capafx->y = -sesion().SH2;
    flash->setReferencePoint(engine::RefPoint::TopLeft);
    flash->x = -sesion().SW2;
    flash->y = -sesion().SH2;
    flash->alpha = 0;
    // A soft white border, for players who ask for fewer whole-screen flashes.
    borde = add<engine::Group>();
    borde->x = -sesion().SW2;
    borde->y = -sesion().SH2;
    borde->alpha = 0;
    borde->tag = "borde";
    constexpr double kGrosor = 18;
    for (const auto& [bx, by, bw, bh] :
         {std::array<double, 4>{0, 0, sesion().SW, kGrosor},
          {0, sesion().SH - kGrosor, sesion().SW, kGrosor},
          {0, kGrosor, kGrosor, sesion().SH - 2 * kGrosor},
          {sesion().SW - kGrosor, kGrosor, kGrosor, sesion().SH - 2 * kGrosor}}) {
        auto* lado = borde->add<engine::Rect>(bw, bh, engine::Color{255, 255, 230, 255});
        lado->setReferencePoint(engine::RefPoint::TopLeft);
        lado->x = bx;
        lado->y = by;
    }
    for (int i = 0; i < 6; ++i)
        scroll[static_cast<size_t>(i)]->tag = "scroll" + std::to_string(i);
    obj[3] = obj[4] = 1;

    scroll5loop = nivel->scroll5loop;
    vel1 = nivel->vel1;
    vel2 = nivel->vel2;
    vel34 = nivel->vel34;
    vel5 = nivel->vel5;
    zoom = 1;
    vel = 0;
    inix = iniy = finx = finy = finw = finh = 0;

    const CreaJugador* creaPj = Tipos::get().jugador();
    if (!creaPj) engine::logError("level " + nombreNivel + ": no ninja in this build");
    pj = creaPj ? (*creaPj)(*scroll[3], *this) : nullptr;
    preparaContexto();

    cargaFondos(nivel->scroll0, *scroll[0]);
    cargaFondos(nivel->scroll1, *scroll[1]);
    cargaFondos(nivel->scroll2, *scroll[2]);
    scroll5ancho = cargaOverLay(nivel->scroll5, *scroll[5]);
    preCargaGraficos(nivel->scroll3);
    preCargaGraficos(nivel->scroll4);
    cargaMascaras(nivel->mask);

    if (nivel->fx) {
        if (const CreaEfecto* crea = Tipos::get().efecto(*nivel->fx))
            fx = (*crea)(*capafx, pj);
        else
            tipoDesconocido(*nivel->fx);
    }
    if (pj) pj->toFront();

    construido_ = true;
    frameConstruido_ = engine::rt().frame();
    reinicia(true);

    // Its first drawing waits for the next frame, behind the loading screen one frame more:
    // the frame that builds the level does not also scale all of it for the first time.
    isVisible = false;
    engine::rt().timer(
        1,
        [this] {
            isVisible = true;
            cargando(false);
        },
        1, this);
    engine::rt().onFrame([this] { actualiza(); }, this);
    if (sesion().MARCADORES) {
        sesion().MARCADORES->iniciaTiempo();
        sesion().MARCADORES->activaGfxJuego();
    }
}

// ---------------------------------------------------------------- loading

void Nivel::cargaFondos(const std::vector<Placement>& lista, engine::Group& capa) {
    for (const auto& p : lista)
        imagenDe(p, capa);
}

double Nivel::cargaOverLay(const std::vector<Placement>& lista, engine::Group& capa) {
    double w = 0;
    for (const auto& p : lista) {
        auto* img = imagenDe(p, capa);
        img->rotation = p.ang;
        img->alpha = p.alfa;
        if (w < p.x) w = p.x + img->width() * p.tamx;
    }
    return w;
}

void Nivel::cargaMascaras(const std::vector<MaskRect>& lista) {
    for (const auto& m : lista) {
        if (m.tipo == "COL") {
            colisiones.push_back({m.x, m.y, m.x + m.ancho, m.y + m.alto, m.fx});
        } else if (m.tipo == "KIL") {
            kills.push_back({m.x, m.y, m.x + m.ancho, m.y + m.alto, m.fx});
        } else if (m.tipo == "TUT") {
            tutoriales.push_back({m.fx, false, m.x, m.y, m.x + m.ancho, m.y + m.alto});
        } else if (m.tipo == "STA") {
            inix = m.x + m.ancho / 2;
            iniy = m.y + m.alto / 2;
        } else if (m.tipo == "NEX" || m.tipo == "END") {
            finx = m.x;
            finy = m.y;
            finw = m.ancho;
            finh = m.alto;
        }
    }
}

void Nivel::preCargaGraficos(const std::vector<Placement>& lista) {
    const Fichas& todas = fichas();
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        const Ficha* f = todas.de(*it);
        if (!f || !f->precarga) continue;
        for (const auto& g : f->graficos) {
            const std::string nombre = Ficha::conNombre(g, *it);
            bool ya = false;
            for (const auto& [n, img] : preGraficos) {
                if (n == nombre) {
                    ya = true;
                    break;
                }
            }
            if (ya) continue;
            auto img = std::make_unique<engine::Image>(RUTA_IMG + nombre + ".png");
            img->isVisible = false;
            auto* raw = static_cast<engine::Image*>(insert(std::move(img), 0));
            preGraficos.emplace_back(nombre, raw);
        }
    }
}

// ---------------------------------------------------------------- what the kinds see

class Nivel::Vista final : public VistaNivel {
  public:
    explicit Vista(Nivel& n) : n_(n) {}
    double velCamara() const override { return n_.velCamara(); }
    double velCapa3() const override { return n_.estado().vel34; }
    int reliquia() const override { return n_.estado().trofeo; }
    void destello(double a) override { n_.ponFlash(a); }
    void anotaEnemigo(ObjetoCapa* o) override { n_.anotaEnemigo(o); }
    void anotaObjeto(ObjetoCapa* o) override { n_.anotaObjeto(o); }
    void ordena(engine::Group& capa) override { Nivel::ordenaCapa(capa); }
    void mensaje(const std::string& texto, double tam, int r, int g, int b, int ms) override {
        Mensaje::create(texto, sesion().SW2, sesion().SH2, sesion().FUENTE1, tam, r, g, b, ms);
    }
    std::string texto(const std::string& clave) const override {
        return sesion().TEXTOS ? std::string(sesion().TEXTOS->get(clave)) : clave;
    }

  private:
    Nivel& n_;
};

void Nivel::preparaContexto() {
    if (!vista_) vista_ = std::make_unique<Vista>(*this);
    Sesion& s = sesion();
    contexto_.nivel = vista_.get();
    contexto_.pj = pj;
    contexto_.marcadores = s.MARCADORES;
    contexto_.sonido = s.SOUND;
    contexto_.rt = &engine::rt();
    contexto_.azar = &engine::rt().random();
    contexto_.capa = scroll[3];
    contexto_.fichas = &fichas();
    contexto_.pausa = &s.PAUSA;
    contexto_.ang = &s.ANG;
    contexto_.estado = &s.ESTADO_JUEGO;
    contexto_.sw2 = s.SW2;
}

const Contexto& Nivel::contextoEn(engine::Group& capa) {
    // Layer 3's is the runner's own; another layer's is made the first time a kind goes there
    // (the context is prepared once, at the build).
    if (&capa == contexto_.capa) return contexto_;
    return contextosEnCapa_.try_emplace(&capa, contexto_.enCapa(capa)).first->second;
}

void Nivel::tipoDesconocido(const std::string& nombre) {
    if (desconocidos_.insert(nombre).second)
        engine::logWarn("level " + nombreNivel + ": no kind " + nombre +
                        " in this build; its entries create nothing");
}

void Nivel::cargaObjeto(const Placement& p, engine::Group& capa) {
    const Ficha* f = fichas().de(p);
    if (!f) {
        tipoDesconocido(p.tipo + "_" + p.nombre);
        return;
    }
    const CreaTipo* crea = Tipos::get().entrada(f->clase);
    if (!crea) {
        tipoDesconocido(f->clave);
        return;
    }
    ObjetoCapa* o = (*crea)(p, *f, contextoEn(capa));
    if (!o) return;
    if (f->lista == "enemigos")
        enemigos.push_back(o);
    else if (f->lista == "objetos")
        objetos.push_back(o);
    else if (f->lista == "animaciones")
        animaciones.push_back(o);
}

// ---------------------------------------------------------------- streaming

void Nivel::ordenaCapa(engine::Group& capa) {
    capa.sortChildren(zDe);
}

void Nivel::actualizaObjetos(const std::vector<Placement>& lista, int c) {
    const size_t ci = static_cast<size_t>(c);
    engine::Group& capa = *scroll[ci];
    if (obj[ci] >= lista.size()) return; // at the end marker: nothing more in this layer
    const double limite = std::abs(capa.x) + sesion().SW2 + ANCHO_OBJETO;
    // The end marker alone does not stop the cursor: a limit beyond its x (a huge speed, or
    // entries placed past it) would read beyond the list. The layer is put in order once
    // for everything this step created, the same order as sorting after each one.
    bool creados = false;
    while (obj[ci] < lista.size() && lista[obj[ci] - 1].x <= limite) {
        cargaObjeto(lista[obj[ci] - 1], capa);
        ++obj[ci];
        creados = true;
    }
    if (creados) ordenaCapa(capa);
    // Every child is looked at every frame: the edge is worked out once.
    const double izquierda = -sesion().SW2 - ANCHO_OBJETO;
    for (int i = capa.numChildren() - 1; i >= 0; --i) {
        if (i >= capa.numChildren()) continue; // an elimina took more than itself
        engine::DisplayObject* ch = capa.child(i);
        if (capa.x + ch->x < izquierda) {
            ObjetoCapa* o = objetoDe(ch);
            if (o && o->z < 0) o->elimina();
        }
    }
}

void Nivel::destruyeNegativos(engine::Group& capa) {
    for (int i = capa.numChildren() - 1; i >= 0; --i) {
        if (i >= capa.numChildren()) continue;
        ObjetoCapa* o = objetoDe(capa.child(i));
        if (o && o->z < 0) o->elimina();
    }
}

// ---------------------------------------------------------------- motion

namespace {
// The runner's speed factor: it eases towards 1 every frame the scrolls move, and the
// finish run-out brakes it first.
double aceleraScroll(double v) {
    return v + (1 - v) / 20;
}
double frenaFinal(double v) {
    return v - v / 20;
}
} // namespace

double Nivel::velCamara() const {
    if (velFrame == engine::rt().frame()) return vel;
    if (sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal) return aceleraScroll(frenaFinal(vel));
    if (sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando) return aceleraScroll(vel);
    return vel;
}

void Nivel::actualizaScrolls() {
    vel = aceleraScroll(vel);
    velFrame = engine::rt().frame();
    double v = vel;
    if (pj) v *= pj->velocidad();
    scroll[1]->x -= vel1 * v;
    scroll[2]->x -= vel2 * v;
    scroll[3]->x -= vel34 * v;
    scroll[4]->x = scroll[3]->x;
    scroll[5]->x -= vel5 * v;
    if (scroll[1]->x < -(kPeriodoCapa1 + sesion().SW2)) scroll[1]->x = -sesion().SW2;
    if (scroll[2]->x < -(kPeriodoCapa2 + sesion().SW2)) scroll[2]->x = -sesion().SW2;
    if (scroll5loop && scroll[5]->x < -(scroll5ancho + sesion().SW)) scroll[5]->x = sesion().SW;
    scroll[5]->alpha = 1 - vel * 0.4;
}

void Nivel::actualizaZoom() {
    zoom = zoom + (1 - zoom) / 10;
    setScale(zoom);
    colocaCamara();
}

void Nivel::colocaCamara() {
    x = sesion().SW2 + kDerivaCamaraX * (zoom - 1);
    y = sesion().SH2 - kDerivaCamaraY * (zoom - 1);
}

void Nivel::hayTutorial() {
    if (!pj) return;
    for (auto& t : tutoriales) {
        if (!t.visto && dentro(pj->x, pj->y, t.x1, t.y1, t.x2, t.y2)) {
            t.visto = true;
            abrePanel("_panelTutorial", t.tipo);
        }
    }
}

void Nivel::pjLlegaFinal() {
    if (!pj || !dentro(pj->x, pj->y, finx, finy, finx + finw, finy + finh)) return;
    ponEstadoJuego(EstadoJuego::llegaFinal);
    suena("snd_finNivel");
    pj->alcanzaMeta();
    musicStop();
    Mensaje::create(sesion().TEXTOS ? sesion().TEXTOS->llegaMeta : std::string(), sesion().SW2, sesion().SH2,
                    sesion().FUENTE1, 50, 0, 128, 255, 3000);
    if (sesion().MARCADORES) sesion().MARCADORES->pausaTiempo();
}

void Nivel::acercaCamara(double z) {
    zoom = z;
}

void Nivel::anotaEnemigo(ObjetoCapa* o) {
    enemigos.push_back(o);
}

void Nivel::anotaObjeto(ObjetoCapa* o) {
    objetos.push_back(o);
}

void Nivel::ponFlash(double a) {
    if (!flash) return;
    // The player may ask for a soft border pulse instead of the whole screen, or for nothing.
    const std::string modo = sesion().AJUSTES ? sesion().AJUSTES->flashing : std::string("full");
    if (modo == "none") return;
    engine::DisplayObject* destello = flash;
    if (modo == "pulse" && borde) destello = borde;
    engine::rt().tween(destello, engine::TweenTo{.alpha = a}, {.time = 100});
    engine::rt().tween(destello, engine::TweenTo{.alpha = 0.0}, {.time = 200, .delay = 100});
}

// ---------------------------------------------------------------- the frame

void Nivel::actualiza() {
    if (sesion().PAUSA || eliminado_ || !construido_) return;
    actualizaObjetos(nivel->scroll3, 3);
    actualizaObjetos(nivel->scroll4, 4);
    const EstadoJuego e = sesion().ESTADO_JUEGO;
    if (e == EstadoJuego::nivelIniciando) {
        const int seg = sesion().MARCADORES ? sesion().MARCADORES->segundos : 0;
        if (seg >= -3 && !musicaPlay) {
            musicaPlay = true;
            musicRestart(0.2);
        }
        colocaCamara();
        if (seg >= 0) {
            ponEstadoJuego(EstadoJuego::nivelJugando);
            vel = 1;
            if (pj) pj->empiezaACorrer();
        }
    } else if (e == EstadoJuego::pjMuerto) {
        reinicia(false);
    } else if (e == EstadoJuego::llegaFinal) {
        vel = frenaFinal(vel);
        actualizaScrolls();
        zoom = zoom + (kFinalZoom - zoom) / 10;
        setScale(zoom);
        analytics::logEvent(nombreNivel);
    } else if (e == EstadoJuego::finalizado) {
        repeticiones::terminaCorrida(sesion().MARCADORES ? sesion().MARCADORES->puntos : 0);
        abrePanel("_panelPuntosFinNivel");
        ponEstadoJuego(EstadoJuego::pausa);
        sesion().PAUSA = true;
        if (sesion().MARCADORES) {
            sesion().MARCADORES->pausaTiempo();
            sesion().MARCADORES->desactivaGfxJuego();
        }
    } else if (e == EstadoJuego::nivelJugando) {
        pjLlegaFinal();
        hayTutorial();
        actualizaZoom();
        actualizaScrolls();
    }
}

// ---------------------------------------------------------------- restart and removal

void Nivel::reinicia(bool completo) {
    if (!construido_ || eliminado_) return;
    // A full restart starts a run: it is recorded (or a replay's run plays) from here, with
    // the generator reseeded before anything of the level is drawn from it.
    if (completo) repeticiones::empiezaCorrida(nombreNivel, trofeo, nivel->huella);
    if (sesion().BOTON && sesion().BOTON->grupo) sesion().BOTON->grupo->alpha = 1;
    destruyeNegativos(*scroll[3]);
    destruyeNegativos(*scroll[4]);
    obj[3] = obj[4] = 1;
    vel = 0;
    zoom = kZoomReinicio;
    setScale(zoom);
    colocaCamara();
    for (auto* g : scroll)
        g->x = -sesion().SW2;
    if (completo) {
        if (pj) pj->reinicia(inix, iniy, 0.5, false);
        if (sesion().BOTON) sesion().BOTON->ponAyuda();
        musicLoad("music_nivel" + std::to_string(musica) + ".mp3");
        musicaPlay = false;
        for (auto& t : tutoriales)
            t.visto = false;
    } else {
        if (pj) pj->reinicia(inix, iniy, 1, true);
    }
    actualizaObjetos(nivel->scroll3, 3);
    actualizaObjetos(nivel->scroll4, 4);
    ponEstadoJuego(EstadoJuego::nivelIniciando);
    sesion().PAUSA = false;
}

void Nivel::elimina() {
    if (eliminado_) return;
    eliminado_ = true;
    // The build timer and the frame step are bound to the runner: they end with removeSelf.
    repeticiones::abandonaCorrida();
    if (sesion().BOTON) sesion().BOTON->pausa();
    if (sesion().NIVEL == this) sesion().NIVEL = nullptr;
    engine::rt().remove(carga_);
    if (engine::PictureSet::active() == graficos_.get()) engine::PictureSet::setActive(nullptr);
    for (auto& [n, img] : preGraficos)
        img->removeSelf();
    preGraficos.clear();
    if (construido_) {
        for (int c : {0, 1, 2, 5})
            scroll[static_cast<size_t>(c)]->removeChildren();
        for (int c : {3, 4}) {
            engine::Group& capa = *scroll[static_cast<size_t>(c)];
            for (int i = capa.numChildren() - 1; i >= 0; --i) {
                if (i >= capa.numChildren()) continue;
                engine::DisplayObject* ch = capa.child(i);
                if (ObjetoCapa* o = objetoDe(ch))
                    o->elimina();
                else
                    ch->removeSelf();
            }
        }
        pj = nullptr;
        if (fx) fx->elimina();
        fx = nullptr;
    }
    enemigos.clear();
    objetos.clear();
    animaciones.clear();
    colisiones.clear();
    kills.clear();
    tutoriales.clear();
    nivel = nullptr;
    removeSelf();
    musicStop();
    graficos_.reset();
}

} // namespace bolimo
