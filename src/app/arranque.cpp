#include "app/arranque.hpp"
#include "online/estado_online.hpp"

#include "app/reinicios.hpp"
#include "app/tipos_del_juego.hpp"

#include "book/menu_comic.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/font.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/botones.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "hud/overlay.hpp"
#include "hud/sonido.hpp"
#include "level/kinds.hpp"
#include "level/level_data.hpp"
#include "level/nivel.hpp"
#include "online/ajustes_online.hpp"
#include "online/analitica.hpp"
#include "online/cliente_scores.hpp"
#include "online/grabadora.hpp"
#include "online/my_test.hpp"
#include "online/servicios.hpp"
#include "panels/panel.hpp"
#include "panels/panel_opciones.hpp"
#include "player/pj.hpp"
#include "shell/comic.hpp"
#include "shell/config.hpp"
#include "shell/cuentas.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/globals.hpp"
#include "shell/idioma.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace bolimo {
namespace {

using Json = nlohmann::ordered_json;

// What the trace shows of the runner once it is built; nullptr before that and without one.
const EstadoNivel* nivelConstruido() {
    return sesion().NIVEL && sesion().NIVEL->construido() ? &sesion().NIVEL->estado() : nullptr;
}

// Floating texts created in the current frame, for the trace's "msg".
struct MensajesDelFrame {
    int64_t frame = -1;
    std::vector<std::string> textos;
};
MensajesDelFrame gMensajes;

void anotaMensaje(const std::string& texto) {
    const int64_t f = engine::rt().frame();
    if (gMensajes.frame != f) {
        gMensajes.frame = f;
        gMensajes.textos.clear();
    }
    gMensajes.textos.push_back(texto);
}

void olvidaMensajes() {
    gMensajes = {};
}

// What start-up ties together across the layers, once for every program: the kinds of this
// build into the level's kind table, and each state the layers keep outside the game into
// resetGlobals. Named as the program starts, from here because this file is linked into
// every program that has a start-up (tests fill the kind table before the first one exists).
void enlazaCapas() {
    rellenaTiposCon(registraTiposDelJuego);
    registraReinicios();
    alReiniciarGlobales(olvidaMensajes);
}
[[maybe_unused]] const bool kCapasEnlazadas = (enlazaCapas(), true);

} // namespace

Arranque::Arranque(GameOptions opciones) : opts_(std::move(opciones)) {
    // A new game starts with nothing pressed.
    myTest::olvidaEntradas();
}

Arranque::~Arranque() {
    if (engine::Runtime::exists()) {
        auto& r = engine::rt();
        r.remove(ang_);
        r.remove(keys_);
        r.remove(app_);
        r.cancel(poll_);
    }
    CAMBIA_IDIOMA = nullptr;
    observaMensajes({});
    if (online().DOCUMENTOS_ONLINE == files_.get()) online().DOCUMENTOS_ONLINE = nullptr;
    olvidaMensajes();
    push::olvidaOyente(); // it calls back into this start-up
    repeticiones::configura({});
    // The event log writes its last line and hands its last batch to the client below.
    analytics::ponDestino({});
    network::ponEnviador({});
    if (engine::Runtime::exists()) engine::rt().remove(analiticaFrame_);
    if (analitica_) analitica_->cierra();
    if (engine::Runtime::exists()) engine::rt().remove(scoresFrame_);
    online().SCORES = nullptr;
    scores_.reset();
    analitica_.reset();
    // Managers go before the runtime; nothing may reach them afterwards.
    if (sesion().NIVEL) sesion().NIVEL->elimina();
    // The book goes first: its actions and pages point into the store.
    sesion().MENU = nullptr;
    menu_.reset();
    // The store writes what it still could not, from the scoreboard's totals.
    comic_.reset();
    sesion().COMIC = nullptr;
    sesion().MARCADORES = nullptr;
    sesion().CUENTAS = nullptr;
    sesion().OVERLAY = nullptr;
    sesion().SOUND = nullptr;
    sesion().TEXTOS = nullptr;
    sesion().BOTON = nullptr;
    sesion().CONFIG = nullptr;
    marcadores_.reset();
    overlay_.reset();
    if (soloLectura_) engine::Files::setReadOnlyEverywhere(false);
    sonido_.reset();
    botones_.reset();
}

// ---------------------------------------------------------------- load-time steps

void Arranque::cargaInicial() {
    fijaAjustes();
    escuchaNotificaciones();
    fijaPruebasEIdioma();
    ofreceCambioDeIdioma();
    reiniciaPreferencias();
    ponFuentes();
    fijaDispositivo();
    abreDocumentos();
    cargaConfig();
    fijaPantalla();
    creaCapas();
    reiniciaEstado(); // CONFIG, set by cargaConfig, stays
    escuchaTeclas();
    giraAng();
    sondeaMando();
    reiniciaMando();
    ponFondoBlanco();
    escuchaSistema();
    registraTrazas();
}

void Arranque::fijaAjustes() {
    sesion().OUYA = opts_.build == "console" || opts_.build == "console-std";
    sesion().JOYSTICKStandar = opts_.build == "console-std";
}

void Arranque::fijaPruebasEIdioma() {
    sesion().TEST = opts_.testBuild;
    sesion().INMUNIDAD = opts_.immune;
    sesion().DEBUG_INFO = opts_.debugInfo;
    sesion().TODO_ABIERTO = opts_.allOpen || sesion().TEST;
    // Where the shipped game always speaks English, a desktop speaks the player's language:
    // the one chosen in the options (settings.json), else the system's locale, else English.
    // A language given on the command line wins (development), and the test build keeps the
    // English it always had, so that its runs are the same on every machine.
    if (!opts_.lang.empty()) {
        sesion().IDIOMA = opts_.lang;
    } else if (sesion().TEST) {
        sesion().IDIOMA = "en";
    } else {
        const EleccionIdioma e =
            idiomaEscritorio(sesion().AJUSTES ? sesion().AJUSTES->language : std::string(),
                             [](const char* v) { return std::getenv(v); });
        sesion().IDIOMA = e.idioma;
        engine::logInfo("language: " + sesion().IDIOMA + " (" + e.origen + ")");
    }
}

void Arranque::cambiaIdioma(const std::string& idioma) {
    sesion().IDIOMA = idioma;
    ponFuentes();
    if (sesion().TEXTOS) *sesion().TEXTOS = sesion().OUYA ? TextosOuya::dameTextos() : Textos::dameTextos();
    if (sesion().COMIC) sesion().COMIC->ponTextos();
    if (sesion().MARCADORES) sesion().MARCADORES->cambiaIdioma();
    if (sesion().BOTON) sesion().BOTON->cambiaIdioma();
    if (sesion().OVERLAY) sesion().OVERLAY->cambiaIdioma();
    if (sesion().MENU) sesion().MENU->cambiaIdioma();
    for (Panel* p : Panel::abiertos())
        p->rehaz();
    engine::logInfo("language: now " + sesion().IDIOMA);
}

void Arranque::registraFuentes() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(engine::assetRoot()) / "fonts";
    const fs::path json = dir / "fonts.json";
    const engine::ReadResult in = engine::readFileBounded(json, engine::kMaxSmallFileBytes);
    if (!in) {
        engine::logWarn("fonts: " + json.string() + " cannot be read (" + in.error +
                        "); texts use the engine's default font");
        return;
    }
    Json j = Json::parse(in.data, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError("fonts: " + json.string() +
                         " is not a JSON object; texts use the engine's default font");
        return;
    }
    auto fichero = [&](const char* clave) -> std::string {
        auto it = j.find(clave);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
            engine::logWarn(std::string("fonts: ") + json.string() + " has no \"" + clave + "\"");
            return {};
        }
        return (dir / it->get<std::string>()).string();
    };
    // The Chinese table ("zh-Hans", "zh-Hant") is drawn in the game font, which has no Chinese
    // glyphs: the name then stands for the CJK file, or every text would be boxes.
    const auto familia = sesion().OUYA ? FamiliaTextos::TextosOuya : FamiliaTextos::Textos;
    const bool tablaChina = Textos::idiomaTabla(familia, sesion().IDIOMA) == "zh";
    if (auto f = fichero(tablaChina ? "cjk" : "TheRifleman"); !f.empty())
        engine::registerFont("TheRifleman", f);
    // The platform's default font: the CJK one where the texts need it.
    const bool cjk = sesion().IDIOMA == "ko" || sesion().IDIOMA == "ja" || sesion().IDIOMA == "zh";
    if (auto f = fichero(cjk ? "cjk" : "default"); !f.empty()) engine::registerFont("", f);
}

void Arranque::registraTrazas() {
    auto& r = engine::rt();
    r.addTraceField("estado", [] { return Json(nombreEstado(sesion().ESTADO_JUEGO)); });
    r.addTraceField("idioma", [] { return Json(sesion().IDIOMA); });
    r.addTraceField("pausa", [] { return Json(sesion().PAUSA); });
    r.addTraceField("panel", [] {
        const std::string& p = Panel::abierto();
        return p.empty() ? Json(nullptr) : Json(p);
    });
    registraTrazasPj();
    r.addTraceField("m", [] {
        if (!sesion().MARCADORES) return Json(nullptr);
        const Marcadores& m = *sesion().MARCADORES;
        return Json{{"puntos", m.puntos},     {"extras", m.extras}, {"muertes", m.muertes},
                    {"segundos", m.segundos}, {"sushi", m.sushi},   {"trofeo", m.trofeo}};
    });
    r.addTraceField("zoom", [] {
        const EstadoNivel* n = nivelConstruido();
        return n ? Json(n->zoom) : Json(nullptr);
    });
    r.addTraceField("scroll", [] {
        const EstadoNivel* n = nivelConstruido();
        if (!n) return Json(nullptr);
        Json a = Json::array();
        for (auto* g : n->scroll)
            a.push_back(g->x);
        return a;
    });
    r.addTraceField("objs", [] {
        const EstadoNivel* n = nivelConstruido();
        if (!n) return Json(nullptr);
        return Json::array({n->scroll[3]->numChildren(), n->scroll[4]->numChildren()});
    });
    r.addTraceField("msg", [] {
        Json a = Json::array();
        if (gMensajes.frame == engine::rt().frame())
            for (const auto& t : gMensajes.textos)
                a.push_back(t);
        return a;
    });
    observaMensajes(anotaMensaje);
    // What the frame statistics call a frame: the state, "loading" while a level waits to be
    // built, and a built level's clock ("nivelIniciando/-3").
    r.setFrameStatsTag([] {
        std::string t = nombreEstado(sesion().ESTADO_JUEGO);
        if (sesion().NIVEL && !sesion().NIVEL->construido()) return std::string("loading");
        if (sesion().NIVEL && sesion().MARCADORES) t += "/" + std::to_string(sesion().MARCADORES->segundos);
        return t;
    });
}

void Arranque::escuchaNotificaciones() {
    // The desktop keeps the screen awake and takes several touches by itself (SDL disables
    // the screen saver while the game runs).
    push::registerPushListener([this](const push::EventoPush& ev) { alNotificar(ev); });
}

void Arranque::ofreceCambioDeIdioma() {
    CAMBIA_IDIOMA = &Arranque::cambiaIdioma;
}

void Arranque::ponFuentes() {
    eligeFuente();
    registraFuentes();
}

void Arranque::fijaDispositivo() {
    // Only a model named exactly "iPad" is a tablet.
    std::string modelo = opts_.deviceModel;
    if (modelo.empty() && opts_.build == "tablet") modelo = "iPad";
    sesion().MODELO = engine::deviceModel(modelo);
    sesion().TIPO = sesion().MODELO == "iPad" ? "TABLETA" : "TELEFONO";
}

void Arranque::abreDocumentos() {
    files_ = std::make_unique<engine::Files>(engine::documentsDir(opts_.dataDir));
    // One game per documents folder: a second one plays but writes nothing, not even the
    // launch count, so neither can spoil the other's files.
    if (files_->lock() == engine::Files::Lock::InUse) {
        engine::Files::setReadOnlyEverywhere(true);
        soloLectura_ = true;
        engine::logWarn("files: " + files_->dir().string() +
                        " is in use by another game; playing without saving anything");
    }
}

void Arranque::cargaConfig() {
    config_ = std::make_unique<Config>(*files_);
    sesion().CONFIG = config_.get();
    config_->load();
    if (const Repeticion* vista = repeticiones::actual()) {
        // A watched run counts no launch and writes no setting; it plays its own character.
        sesion().PERSONAJE = vista->personaje;
    } else {
        sesion().PARTIDAS += 1;
        config_->save();
        repeticiones::configura(files_->dir());
        online().AJUSTES_ONLINE.carga(*files_);
        online().DOCUMENTOS_ONLINE = files_.get();
    }
    if (!opts_.scoresUrl.empty()) online().AJUSTES_ONLINE.servidor = opts_.scoresUrl;
    online().SERVICIOS.pushHost = online().AJUSTES_ONLINE.servidorPush;
    while (!online().SERVICIOS.pushHost.empty() && online().SERVICIOS.pushHost.back() == '/')
        online().SERVICIOS.pushHost.pop_back();
}

void Arranque::fijaPantalla() {
    sesion().SW = engine::kLogicalW;
    sesion().SH = engine::kLogicalH;
    sesion().SW2 = sesion().SW / 2;
    sesion().SH2 = sesion().SH / 2;
}

void Arranque::creaCapas() {
    auto& r = engine::rt();
    sesion().CAPA0 = r.stage().add<engine::Group>();
    sesion().CAPA1 = r.stage().add<engine::Group>();
    sesion().CAPA2 = r.stage().add<engine::Group>();
    sesion().CAPA3 = r.stage().add<engine::Group>();
    sesion().CAPA0->tag = "CAPA0", sesion().CAPA1->tag = "CAPA1", sesion().CAPA2->tag = "CAPA2",
    sesion().CAPA3->tag = "CAPA3";
}

void Arranque::escuchaTeclas() {
    auto& r = engine::rt();
    keys_ = r.onKey([this](const engine::KeyEvent& e) { return onKeyEvent(e); });
    // The in-game dialog reads the keyboard as the controller reader does: LEFT and RIGHT
    // move, O (and Enter) chooses, A (and Escape) picks the last button.
    engine::Runtime::DialogKeys k;
    for (const auto& t : myTest::TECLADO) {
        if (t.boton == B_LEFT) k.left.emplace_back(t.nombre);
        if (t.boton == B_RIGHT) k.right.emplace_back(t.nombre);
        if (t.boton == B_O) k.choose.emplace_back(t.nombre);
        if (t.boton == B_A) k.last.emplace_back(t.nombre);
    }
    r.setDialogKeys(std::move(k));
}

void Arranque::giraAng() {
    ang_ = engine::rt().onFrame([] { sesion().ANG += 2; });
}

void Arranque::sondeaMando() {
    poll_ = engine::rt().timer(1000.0 / 240.0, leeMando, 0);
}

void Arranque::ponFondoBlanco() {
    fondoBlanco = engine::rt().stage().add<engine::Rect>(2000, 2000, engine::Color{255, 255, 255, 255});
    fondoBlanco->setReferencePoint(engine::RefPoint::TopLeft);
    fondoBlanco->x = -200;
    fondoBlanco->y = -200;
    fondoBlanco->tag = "fondoBlanco";
}

void Arranque::escuchaSistema() {
    app_ = engine::rt().onApp([this](engine::AppEvent e) { onSystemEvent(e); });
}

// ---------------------------------------------------------------- splash

void Arranque::ponLogo(const std::string& nombre, void (Arranque::*siguiente)()) {
    auto& r = engine::rt();
    if (logotipo) logotipo->removeSelf();
    logotipo = r.stage().add<engine::Image>(engine::loadTexture(RUTA_IMG + nombre, 960, 640));
    logotipo->tag = "logotipo";
    logotipo->x = sesion().SW2;
    logotipo->y = sesion().SH2;
    logotipo->alpha = 0;
    r.tween(logotipo, engine::TweenTo{.alpha = 1.0}, {.time = 1000});
    r.tween(logotipo, engine::TweenTo{.alpha = 0.0},
            {.time = 1000, .delay = 3000, .onComplete = [this, siguiente] { (this->*siguiente)(); }});
}

void Arranque::ponZorvikGames() {
    ponLogo("zorvikgames.jpg", &Arranque::ponLogoVextara);
}

void Arranque::ponLogoVextara() {
    ponLogo(sesion().OUYA ? "logoVextaraOUYA.jpg" : "logoVextara.jpg", &Arranque::inicializaTodo);
}

void Arranque::inicializaTodo() {
    if (inicializado_) return;
    inicializado_ = true;
    engine::logInfo("inicializaTodo");
    creaBotones();
    creaTextos();
    creaSonido();
    creaOverlay();
    creaMarcadores();
    creaComic();
    creaMenu();
    comic_->cargaGlobales();
    ponEstadoJuego(EstadoJuego::menu);
    conectaScores();
    abreAnalitica();
    quitaLogo();
    anunciaInicio();
    defineLectoresJoystick();
    if (!opts_.level.empty()) arrancaNivel();
}

void Arranque::creaBotones() {
    botones_ = std::make_unique<Botones>();
    sesion().BOTON = botones_.get();
}

void Arranque::creaTextos() {
    const std::string idiomaDispositivo = engine::deviceLanguage(opts_.lang);
    textos_ = std::make_unique<Textos>(sesion().OUYA ? TextosOuya::dameTextos(idiomaDispositivo)
                                                     : Textos::dameTextos(idiomaDispositivo));
    sesion().TEXTOS = textos_.get();
}

void Arranque::creaSonido() {
    sonido_ = std::make_unique<Sonido>();
    sesion().SOUND = sonido_.get();
}

void Arranque::creaOverlay() {
    overlay_ = std::make_unique<Overlay>(sesion().DEBUG_INFO);
    sesion().OVERLAY = overlay_.get();
    overlay_->cuentaObjetos = []() -> std::optional<Overlay::ObjetosNivel> {
        if (!sesion().NIVEL) return std::nullopt;
        const EstadoNivel& n = sesion().NIVEL->estado();
        if (!n.nivel || !n.scroll[3] || !n.scroll[4]) return std::nullopt;
        // The prepared lists as the record holds them (the end marker included).
        return Overlay::ObjetosNivel{n.scroll[3]->numChildren() + n.scroll[4]->numChildren(),
                                     n.nivel->scroll3.size() + n.nivel->scroll4.size()};
    };
}

void Arranque::creaMarcadores() {
    marcadores_ = std::make_unique<Marcadores>();
    sesion().MARCADORES = marcadores_.get();
    sesion().CUENTAS = marcadores_.get();
    marcadores_->alAbrirPausa = [] { abrePanel("_panelPausa"); };
    marcadores_->alFlash = [](double a) {
        if (sesion().NIVEL) sesion().NIVEL->ponFlash(a);
    };
}

void Arranque::creaComic() {
    comic_ = std::make_unique<Comic>(sesion().TODO_ABIERTO, *files_);
    sesion().COMIC = comic_.get();
}

void Arranque::creaMenu() {
    menu_ = std::make_unique<MenuComic>("fxComic_");
    sesion().MENU = menu_.get();
}

void Arranque::conectaScores() {
    // The client's worker, with a leaderboard or push server configured. The results panel
    // hands it each completed run (openfeint::enviaPuntos); the leaderboard screen reads the
    // boards through it; the analytics batches go through it when the player agrees.
    const bool conScores = !online().AJUSTES_ONLINE.servidor.empty();
    const bool conLotes = conScores && online().AJUSTES_ONLINE.analitica;
    if ((conScores || !online().SERVICIOS.pushHost.empty()) && !repeticiones::reproduciendo()) {
        scores_ = std::make_unique<ClienteScores>(*files_, online().AJUSTES_ONLINE.servidor, conLotes);
        if (conScores) online().SCORES = scores_.get();
        network::ponEnviador([this](const std::string& url, const network::Campos& campos) {
            scores_->enviaFormulario(url, campos);
        });
        scoresFrame_ = engine::rt().onFrame([this] { scores_->entrega(); });
    }
}

void Arranque::abreAnalitica() {
    // A watched replay counts nothing. The consent is read as it is now: the options may
    // change it while the game runs.
    if (repeticiones::reproduciendo()) return;
    const bool conScores = !online().AJUSTES_ONLINE.servidor.empty();
    Analitica::Envio envio;
    if (conScores && scores_)
        envio = [this](const std::string& cuerpo, int64_t n) { scores_->encolaLote(cuerpo, n); };
    analitica_ = std::make_unique<Analitica>(*files_, std::move(envio), online().SERVICIOS.analyticsKey,
                                             [] { return online().AJUSTES_ONLINE.analitica; });
    // A run watched from the menus counts nothing either.
    analytics::ponDestino([this](const std::string& e) {
        if (!repeticiones::reproduciendo()) analitica_->anota(e);
    });
    consentia_ = online().AJUSTES_ONLINE.analitica;
    analiticaFrame_ = engine::rt().onFrame([this] {
        // Withdrawn: what waits to be sent is deleted.
        if (consentia_ && !online().AJUSTES_ONLINE.analitica && scores_) scores_->olvidaLotes();
        consentia_ = online().AJUSTES_ONLINE.analitica;
        analitica_->tick();
    });
}

void Arranque::quitaLogo() {
    if (logotipo) logotipo->removeSelf();
    logotipo = nullptr;
    if (fondoBlanco) fondoBlanco->removeSelf();
    fondoBlanco = nullptr;
}

void Arranque::anunciaInicio() {
    analytics::init(online().SERVICIOS.analyticsKey);
    analytics::logEvent("Inicio Juego");
    // The desktop's stand-in for the platform registering the device: this install's token,
    // handed to the push listener as the platform would.
    if (!online().SERVICIOS.pushHost.empty() && !repeticiones::reproduciendo())
        push::entrega({"remoteRegistration", online().AJUSTES_ONLINE.dameTokenPush(*files_), {}});
}

void Arranque::arrancaNivel() {
    int reliquia = opts_.relic.value_or(0);
    // A level of the book starts as its page's play button would, without the start panel.
    // A watched replay plays its level as one outside the book: no page of it is saved,
    // unlocked, counted or sent.
    const bool mirada = repeticiones::reproduciendo();
    if (ComicPage* p = sesion().COMIC && !mirada ? sesion().COMIC->paginaDeNivel(opts_.level) : nullptr) {
        sesion().COMIC->cargaNivel(*p);
        const int n = static_cast<int>(p - sesion().COMIC->pagina.data());
        if (sesion().MENU) sesion().MENU->ponPagina(n % 2 == 1 ? n : n - 1);
        sesion().MARCADORES->pagina = p;
        if (sesion().MENU) sesion().MENU->liberaComic(*p);
        if (!opts_.relic) reliquia = std::atoi(p->trofeo.c_str());
    } else if (sesion().MENU) {
        // A level outside the book: the book lets go all the same, and comes back on its spread.
        sesion().MENU->liberaComic(sinPagina_);
    }
    engine::logInfo("--level " + opts_.level + " (relic " + std::to_string(reliquia) + ")");
    sesion().MARCADORES->reinicia();
    sesion().NIVEL = Nivel::create(opts_.level, reliquia);
    // Started from the command line, a level that cannot be built ends the program.
    if (sesion().NIVEL) sesion().NIVEL->alFallar([](const std::string&) { engine::rt().quit(1); });
}

// ---------------------------------------------------------------- push notifications

void Arranque::alNotificar(const push::EventoPush& ev) {
    if (ev.tipo == "remoteRegistration") {
        // The device's own language (its locale), not the one the game shows, even when the
        // command line chose that.
        network::post(
            online().SERVICIOS.pushPath,
            {{"token", ev.token}, {"appid", "7"}, {"language", engine::deviceLanguage()}, {"v", "1.0"}});
    } else if (ev.tipo == "remote") {
        engine::rt().showDialog("remote", push::aJson(ev), {"OK"}, [](int) {});
    } else if (ev.tipo == "launch") {
        engine::rt().showDialog("launchArgs", push::aJson(ev), {"OK"}, [](int) {});
    }
}

// ---------------------------------------------------------------- keys and system events

bool Arranque::onKeyEvent(const engine::KeyEvent& e) {
    if (e.phase == engine::KeyEvent::Phase::Down) {
        // The topmost panel first (the options take back and F1 as their close, the controls
        // panel waits for a key); F1 opens the options over the pause panel.
        Panel* arriba = nullptr;
        for (Panel* p : Panel::abiertos())
            if (p->puedeElegir()) arriba = p;
        if (arriba && arriba->tecla(e)) return true;
        if (e.name == "f1" && Panel::abierto() == "panelPausa") {
            PanelOpciones::create(false);
            return true;
        }
        // While a dialog is up, back does nothing more.
        if (e.name == "back" && engine::rt().dialogOpen()) return true;
        if (e.name == "back") {
            engine::rt().showDialog("Bolimo Ninja", "Close Application?", {"Yes", "No"},
                                    [this](int b) { salirListener(b); });
        } else if (e.name == "volumeUp" || e.name == "volumeDown") {
            return false;
        }
    }
    return true;
}

void Arranque::guardaAjustes() {
    // A watched run writes nothing: not the settings, not the progress.
    if (repeticiones::reproduciendo()) return;
    if (config_) config_->save();
    if (sesion().COMIC) sesion().COMIC->escribePendientes();
}

void Arranque::salirListener(int boton) {
    if (boton != 1) return;
    guardaAjustes();
    engine::rt().quit(0);
}

void Arranque::onSystemEvent(engine::AppEvent e) {
    switch (e) {
    case engine::AppEvent::Start:
        if (sesion().TEST)
            inicializaTodo();
        else if (sesion().OUYA)
            ponLogoVextara();
        else
            ponZorvikGames();
        break;
    case engine::AppEvent::Suspend:
        guardaAjustes();
        if (sesion().SOUND) {
            musicaSuspendida_ = musicaSuspendida_ || !engine::rt().audio().musicPaused();
            sesion().SOUND->musicPause(true);
        }
        // Away from the window, the level must not run on: the pause panel opens, as its
        // button would, unless a panel is up already or play is not under way.
        if (marcadores_ && sesion().NIVEL &&
            (sesion().ESTADO_JUEGO == EstadoJuego::nivelIniciando ||
             sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando) &&
            Panel::abiertos().empty()) {
            engine::logInfo("shell: suspended during play, pausing");
            marcadores_->abrePausa();
        }
        break;
    case engine::AppEvent::Resume: {
        // The music stays paused while a panel that paused play is open; that panel gives
        // it back when it closes.
        bool retenida = false;
        for (const Panel* p : Panel::abiertos())
            retenida = retenida || p->congelaJuego();
        if (sesion().SOUND && musicaSuspendida_ && !retenida) sesion().SOUND->musicPause(false);
        musicaSuspendida_ = false;
        break;
    }
    case engine::AppEvent::Exit:
        guardaAjustes();
        break;
    }
}

} // namespace bolimo
