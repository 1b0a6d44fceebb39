#include "panels/panel_tutorial.hpp"

#include "engine/log.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <array>
#include <string_view>

namespace bolimo {

namespace {

// Card order: the text keys are tutoNombreN / tutoTextoN.
constexpr std::array<std::string_view, 11> kTipos = {"salto",    "saltolargo", "doblesalto",  "doblesaltolargo",
                                                     "sarra",    "ataque",     "saltoataque", "embestir",
                                                     "saltoembestir", "aldeano", "sushi"};

constexpr double kDuracion = 250; // ms, both slides
constexpr double kFuera = 650;    // where the card slides away to

const std::string& textoDe(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

void suena(Efecto Sonido::*campo) {
    if (SOUND) SOUND->play(SOUND->*campo);
}

} // namespace

int PanelTutorial::indice(const std::string& t) {
    for (size_t i = 0; i < kTipos.size(); ++i)
        if (kTipos[i] == t) return static_cast<int>(i) + 1;
    return 0;
}

std::string PanelTutorial::hojaBotones() {
    if (TIPO == "TABLETA") return "botonesTactilesiPad";
    return OUYA ? "botones_tutorial" : "botonesTactiles";
}

PanelTutorial* PanelTutorial::create(const std::string& tipo) {
    engine::Group& capa = CAPA2 ? *CAPA2 : engine::rt().stage();
    auto* p = capa.add<PanelTutorial>(tipo);
    p->construye();
    return p;
}

PanelTutorial::PanelTutorial(std::string t) : tipo(std::move(t)) { this->tag = "panelTutorial"; }

PanelTutorial::~PanelTutorial() {
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
}

void PanelTutorial::construye() {
    auto& r = engine::rt();
    // 1. The game freezes; the controller stays off until the card has arrived.
    DESACTIVAJOYSTICK();
    PAUSA = true;

    // 2. Above the screen.
    y = -640;
    const int n = indice(tipo);
    if (n == 0) engine::logWarn("panelTutorial: unknown tutorial kind \"" + tipo + "\"");
    const std::string num = std::to_string(n);

    fondo = add<engine::Image>(RUTA_IMG + "popup.png", 960, 640);
    fondo->setReferencePoint(engine::RefPoint::TopLeft);
    fondo->x = 0;
    fondo->y = 0;

    titulo = add<engine::Text>(n ? textoDe("tutoNombre" + num) : std::string(), FUENTE1, 40 * FUENTEESCALA);
    titulo->x = 480;
    titulo->y = 140;
    titulo->setColor({0, 60, 120, 255});

    texto = add<engine::Text>(n ? textoDe("tutoTexto" + num) : std::string(), FUENTE1, 30 * FUENTEESCALA);
    texto->x = 480;
    texto->y = 220;
    texto->setColor({80, 40, 0, 255});

    imagen = add<engine::Image>(RUTA_IMG + "tut_" + tipo + ".png");
    imagen->x = 360;
    imagen->y = 320;

    // Every sheet has the same five frames; the table of the phone sheet serves all three.
    const std::string modulo = hojaBotones();
    hoja = getSpriteSheetData(modulo, 5, 256, 150);
    demo = add<engine::Sprite>(hoja.sheet);
    demo->x = 600;
    demo->y = 400;
    demo->setFrame(1);
    ani_ = std::make_unique<SpriteAnimation>(getCartaRodaje("botonesTactiles"), demo);
    ani = ani_.get();
    ani->sequence(tipo); // "sushi" has none: frame 1 stands

    ok = add<engine::Text>(textoDe("tutoOK"), FUENTE1, 60 * FUENTEESCALA);
    ok->x = 480;
    ok->y = 510;
    ok->setColor({200, 100, 0, 255});

    // 3.
    fondo->setTouchListener([this](const engine::TouchEvent& e) { return toque(e); });

    // 4. Reading comes back on only once the card is in place, so the press under way when
    // the card opened never closes it.
    JOY_ACTIVO = false;
    r.tween(this, engine::TweenTo{.y = 0.0}, {.time = kDuracion, .onComplete = [this] {
                                                  if (estado == Estado::Entrando) estado = Estado::Abierto;
                                                  ACTIVAJOYSTICK();
                                              }});
    frame_ = r.onFrame([this] { porFrame(); });

    // 5 - 7.
    if (MARCADORES) {
        MARCADORES->desactivaGfxJuego();
        MARCADORES->pausaTiempo();
    }
    if (SOUND) SOUND->musicPause(true);
    suena(&Sonido::snd_event);
    engine::logInfo("panelTutorial: " + tipo);
}

void PanelTutorial::porFrame() {
    if (estado == Estado::Eliminado) return;
    // 1.
    if (estado != Estado::Saliendo && JOY_HIT[B_O] == 1) {
        suena(&Sonido::snd_boton);
        cierra();
    }
    // The handler goes here rather than inside its own call.
    if (estado == Estado::Saliendo && fondo->hasTouchListener()) fondo->setTouchListener({});
    // 2. PAUSA holds the player's own step.
    if (ani) ani->forcePlaying();
    // 3.
    if (y > 640) elimina();
}

bool PanelTutorial::toque(const engine::TouchEvent& e) {
    if (estado != Estado::Entrando && estado != Estado::Abierto) return false;
    using Phase = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Phase::Began:
        dedo_ = e.id;
        ok->setScale(1.125);
        engine::rt().setFocus(fondo, e.id);
        return true;
    case Phase::Moved:
        return e.id == dedo_;
    case Phase::Ended:
        // Only a touch that began on the card: a finger already down on a game button when
        // the card opened does not close it by letting go.
        if (e.id != dedo_) return false;
        engine::rt().setFocus(nullptr, e.id);
        dedo_ = -1;
        ok->setScale(1);
        suena(&Sonido::snd_boton);
        cierra();
        return true;
    case Phase::Cancelled:
        if (e.id != dedo_) return false;
        engine::rt().setFocus(nullptr, e.id);
        dedo_ = -1;
        ok->setScale(1);
        return true;
    }
    return false;
}

void PanelTutorial::cierra() {
    if (estado != Estado::Entrando && estado != Estado::Abierto) return;
    // Closed while still sliding in (a touch): the slide-in's completion will not come, so
    // the controller goes back on here.
    if (estado == Estado::Entrando) ACTIVAJOYSTICK();
    estado = Estado::Saliendo;
    engine::rt().cancelTweensOf(this);
    engine::rt().tween(this, engine::TweenTo{.y = kFuera}, {.time = kDuracion});
}

void PanelTutorial::elimina() {
    if (estado == Estado::Eliminado) return;
    estado = Estado::Eliminado;
    // 1.
    engine::rt().remove(frame_);
    frame_ = {};
    if (ani_) ani_->elimina();
    ani = nullptr;
    hoja.sheet.reset();
    if (dedo_ >= 0) engine::rt().setFocus(nullptr, dedo_);
    removeSelf();
    // 2 - 5.
    PAUSA = false;
    if (MARCADORES) {
        MARCADORES->activaGfxJuego();
        MARCADORES->restauraTiempo();
    }
    if (SOUND) SOUND->musicPause(false);
    JOY_PANEL = false;
    engine::logInfo("panelTutorial: closed");
}

} // namespace bolimo
