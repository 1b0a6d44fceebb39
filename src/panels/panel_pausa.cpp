#include "panels/panel_pausa.hpp"

#include "engine/log.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "hud/overlay.hpp"
#include "hud/sonido.hpp"
#include "level/nivel.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

namespace bolimo {

namespace {

constexpr double kDuracion = 250; // ms, both slides
constexpr double kFuera = 650;    // where the panel slides away to
constexpr double kVuelta = 1000;  // ms from quitting to the menu
const engine::Color kNaranja{200, 100, 0, 255};
const engine::Color kPulsado{200, 50, 0, 255};

const std::string& textoDe(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

void suena(Efecto Sonido::*campo) {
    if (SOUND) SOUND->play(SOUND->*campo);
}

void normal(engine::Text* b) {
    b->setColor(kNaranja);
    b->setScale(1);
}

} // namespace

PanelPausa* PanelPausa::create() {
    engine::Group& capa = CAPA2 ? *CAPA2 : engine::rt().stage();
    auto* p = capa.add<PanelPausa>();
    p->construye();
    return p;
}

PanelPausa::PanelPausa() {
    this->tag = "panelPausa";
}

PanelPausa::~PanelPausa() {
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
}

void PanelPausa::construye() {
    auto& r = engine::rt();
    // 1. The controller stays off until the panel has arrived, so the press that opened it
    // does not choose anything.
    DESACTIVAJOYSTICK();
    y = -640;

    fondo = add<engine::Image>(RUTA_IMG + "popup.png", 960, 640);
    fondo->setReferencePoint(engine::RefPoint::TopLeft);
    fondo->x = 0;
    fondo->y = 0;

    auto linea = [this](const std::string& clave, double ty, double talla, engine::Color c) {
        auto* t = add<engine::Text>(textoDe(clave), FUENTE1, talla * FUENTEESCALA);
        t->x = 480;
        t->y = ty;
        t->setColor(c);
        return t;
    };
    titulo = linea("panelPausa", 140, 40, {0, 60, 120, 255});
    txt1 = linea("panelTxt1", 250, 50, {80, 40, 0, 255});
    txt2 = linea("panelTxt2", 320, 50, {80, 40, 0, 255});
    txt3 = linea("panelTxt3", 390, 50, {80, 40, 0, 255});
    btnSalir = linea("panelQuit", 510, 50, kNaranja);
    btnSalir->x = 290;
    btnRepetir = linea("panelRepeat", 510, 50, kNaranja);
    btnJugar = linea("panelPlay", 510, 60, kNaranja);
    btnJugar->x = 675;
    for (engine::Text* b : {btnSalir, btnRepetir, btnJugar})
        b->setTouchListener([this, b](const engine::TouchEvent& e) { return toque(e, b); });

    // 2 - 5.
    if (MARCADORES) {
        MARCADORES->pausaTiempo();
        MARCADORES->desactivaGfxJuego();
    }
    PAUSA = true;
    if (SOUND) SOUND->musicPause(true);
    suena(&Sonido::snd_event);

    // 6.
    JOY_ACTIVO = false;
    r.tween(this, engine::TweenTo{.y = 0.0}, {.time = kDuracion, .onComplete = [this] {
                                                  if (estado == Estado::Entrando) estado = Estado::Abierto;
                                                  ACTIVAJOYSTICK();
                                              }});
    frame_ = r.onFrame([this] { porFrame(); });
    engine::logInfo("panelPausa: open");
}

void PanelPausa::porFrame() {
    if (estado == Estado::Eliminado) return;
    // 1.
    if (opcion == Opcion::Ninguna) {
        if (JOYSTICKStandar) {
            if (JOY_HIT[B_START] == 1 || JOY_HIT[B_Y] == 1 || JOY_HIT[B_O] == 1)
                jugar();
            else if (JOY_HIT[B_U] == 1)
                repetir();
            else if (JOY_HIT[B_A] == 1)
                salir();
        } else {
            if (JOY_HIT[B_O] == 1)
                jugar();
            else if (JOY_HIT[B_Y] == 1)
                repetir();
            else if (JOY_HIT[B_A] == 1)
                salir();
        }
    }
    // The touch handlers go here rather than inside their own call.
    if (estado == Estado::Saliendo && btnJugar->hasTouchListener())
        for (engine::Text* b : {btnSalir, btnRepetir, btnJugar})
            b->setTouchListener({});
    // 2.
    if (y > 640) elimina();
}

bool PanelPausa::toque(const engine::TouchEvent& e, engine::Text* b) {
    if (opcion != Opcion::Ninguna) return false;
    using Phase = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Phase::Began:
        if (dedo_ >= 0) return false; // one button at a time
        dedo_ = e.id;
        pulsado_ = b;
        b->setColor(kPulsado);
        b->setScale(1.125);
        engine::rt().setFocus(b, e.id);
        return true;
    case Phase::Moved:
        if (e.id != dedo_ || b != pulsado_) return false;
        normal(b);
        return true;
    case Phase::Ended:
    case Phase::Cancelled: {
        // Only a touch that began on this button: a finger already down on a game button
        // when the panel opened does not choose by letting go.
        if (e.id != dedo_ || b != pulsado_) return false;
        engine::rt().setFocus(nullptr, e.id);
        dedo_ = -1;
        pulsado_ = nullptr;
        normal(b);
        if (e.phase == Phase::Cancelled) return true;
        if (b == btnJugar)
            jugar();
        else if (b == btnRepetir)
            repetir();
        else
            salir();
        return true;
    }
    }
    return false;
}

bool PanelPausa::elige(Opcion o) {
    if (opcion != Opcion::Ninguna || estado == Estado::Eliminado) return false;
    // Chosen by touch while still sliding in: the slide-in's completion will not come.
    if (estado == Estado::Entrando) ACTIVAJOYSTICK();
    opcion = o;
    estado = Estado::Saliendo;
    suena(&Sonido::snd_boton);
    engine::rt().cancelTweensOf(this);
    engine::rt().tween(this, engine::TweenTo{.y = kFuera}, {.time = kDuracion});
    return true;
}

void PanelPausa::jugar() {
    if (!elige(Opcion::Jugar)) return;
    if (MARCADORES) {
        MARCADORES->restauraTiempo();
        MARCADORES->activaGfxJuego();
    }
    PAUSA = false;
    if (SOUND) SOUND->musicPause(false);
    engine::logInfo("panelPausa: resume");
}

// Lifetime totals: the attempt is added and saved by the page table's guardaGlobales(true);
// this build has no page table yet, so there is nothing to add them to.

void PanelPausa::repetir() {
    if (!elige(Opcion::Repetir)) return;
    if (MARCADORES) {
        MARCADORES->paraTiempo();
        MARCADORES->reinicia();
        MARCADORES->activaGfxJuego();
    }
    // Starts over with its countdown and fresh music, and clears PAUSA.
    if (NIVEL) NIVEL->reinicia(true);
    if (MARCADORES) MARCADORES->iniciaTiempo();
    engine::logInfo("panelPausa: repeat");
}

void PanelPausa::salir() {
    if (!elige(Opcion::Salir)) return;
    if (OVERLAY) OVERLAY->load(true);
    // Also stops the music and hides the touch buttons.
    if (NIVEL) NIVEL->elimina();
    engine::rt().timer(kVuelta, [] {
        // The book rebuilds itself here (recargaComic without unlocking) once it exists;
        // with no book there is nothing to rebuild.
        if (MARCADORES) MARCADORES->paraTiempo();
        ponEstadoJuego(EstadoJuego::menu);
        if (OVERLAY) OVERLAY->load(false);
        engine::logInfo("panelPausa: back to the menu");
    });
    engine::logInfo("panelPausa: quit");
}

void PanelPausa::elimina() {
    if (estado == Estado::Eliminado) return;
    estado = Estado::Eliminado;
    engine::rt().remove(frame_);
    frame_ = {};
    for (engine::Text* b : {btnSalir, btnRepetir, btnJugar})
        b->setTouchListener({});
    if (dedo_ >= 0) engine::rt().setFocus(nullptr, dedo_);
    dedo_ = -1;
    removeSelf();
    JOY_PANEL = false;
}

} // namespace bolimo
