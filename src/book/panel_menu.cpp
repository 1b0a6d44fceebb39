/*
 * Carries a panel through its states, from Entrando to Eliminado. abre() builds the common part,
 * pauses the book and starts the slide and the frame listener; derived classes add buttons through
 * boton() or escuchaToque(). cierra() only starts the slide out: cadaFrame() notices when the
 * panel has left the screen and calls elimina(), which resumes the book. A panel closed early
 * skips Abierto.
 */
#include "book/panel_menu.hpp"

#include "book/menu_comic.hpp"
#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "shell/globals.hpp"

namespace bolimo {

const engine::Color PanelMenu::kTitulo{0, 60, 120, 255};
const engine::Color PanelMenu::kCuerpo{80, 40, 0, 255};
const engine::Color PanelMenu::kBoton{200, 100, 0, 255};
const engine::Color PanelMenu::kPulsado{200, 50, 0, 255};

namespace {
constexpr double kDuracion = 250;
}

PanelMenu::PanelMenu(Opciones o) : opciones_(o) {}

PanelMenu::~PanelMenu() {
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
}

void PanelMenu::abre(const std::string& t) {
    auto& r = engine::rt();
    // 1.
    DESACTIVAJOYSTICK();
    if (opciones_.panelJoystick) JOY_PANEL = true;
    // 2.
    y = -SH;
    fondo = add<engine::Image>(engine::loadTexture(RUTA_IMG + "popup.png", 960, 640));
    fondo->setContentSize(SW, SH);
    fondo->setReferencePoint(engine::RefPoint::TopLeft);
    titulo = texto(t, SW2, 140, 40 * FUENTEESCALA, kTitulo);
    // 3.
    if (opciones_.apagaJoystick) JOY_ACTIVO = false;
    r.tween(this, engine::TweenTo{.y = 0.0}, {.time = kDuracion, .onComplete = [this] {
                                                 // Only a panel still entering becomes open, so this
                                                 // cannot undo a close.
                                                 if (estado == Estado::Entrando) estado = Estado::Abierto;
                                                 ACTIVAJOYSTICK();
                                             }});
    // 4.
    if (MENU) MENU->pausa(true);
    if (MARCADORES) MARCADORES->desactivaGfxMenu();
    frame_ = r.onFrame([this] { cadaFrame(); });
}

engine::Text* PanelMenu::texto(const std::string& t, double tx, double ty, double talla, engine::Color c) {
    auto* txt = add<engine::Text>(t, FUENTE1, talla);
    txt->x = tx;
    txt->y = ty;
    txt->setColor(c);
    return txt;
}

engine::Text* PanelMenu::boton(const std::string& t, double bx, double by, double talla, std::function<void()> accion) {
    auto* b = texto(t, bx, by, talla, kBoton);
    escuchaToque(b, b, std::move(accion));
    return b;
}

void PanelMenu::escuchaToque(engine::DisplayObject* o, engine::Text* t, std::function<void()> accion) {
    // Kept so that cadaFrame() can take the listeners off when the panel closes.
    botones_.push_back(o);
    o->setTouchListener([this, o, t, accion](const engine::TouchEvent& e) { return toque(e, o, t, accion); });
}

bool PanelMenu::toque(const engine::TouchEvent& e, engine::DisplayObject* o, engine::Text* t,
                      const std::function<void()>& accion) {
    // A closing panel still swallows touches, so they do not reach what lies beneath.
    if (estado == Estado::Saliendo || estado == Estado::Eliminado) return true;
    using Ph = engine::TouchEvent::Phase;
    auto reposo = [&] {
        o->setScale(1);
        // The label returns to the button colour when it is the button itself or when presses
        // recolour it; otherwise, as with a separate label, its colour stays.
        if (t) t->setColor(t == o || opciones_.botonCompleto ? kBoton : t->color());
    };
    switch (e.phase) {
    case Ph::Began:
        pulsado_ = o;
        o->yScale = 1.125;
        if (opciones_.botonCompleto) {
            o->xScale = 1.125;
            if (t) t->setColor(kPulsado);
        }
        return true;
    case Ph::Moved:
        // Moving drops the pressed look but keeps pulsado_, so a finger that slides a little still
        // acts when it lifts here.
        reposo();
        return true;
    case Ph::Ended: {
        reposo();
        const bool mio = pulsado_ == o;
        // Cleared before the action runs, because the action may close the panel.
        pulsado_ = nullptr;
        if (mio && accion) accion();
        return true;
    }
    case Ph::Cancelled:
        reposo();
        pulsado_ = nullptr;
        return true;
    }
    return true;
}

bool PanelMenu::cierra() {
    if (estado == Estado::Saliendo || estado == Estado::Eliminado) return false;
    // Closed before it arrived: the slide-in's completion will not come.
    if (estado == Estado::Entrando) ACTIVAJOYSTICK();
    estado = Estado::Saliendo;
    auto& r = engine::rt();
    // The slide in may still be running and would fight the slide out over y.
    r.cancelTweensOf(this);
    r.tween(this, engine::TweenTo{.y = SH + 10}, {.time = kDuracion});
    return true;
}

void PanelMenu::cadaFrame() {
    if (estado == Estado::Eliminado) return;
    if (estado != Estado::Saliendo) porFrame();
    // Tested again because porFrame() may have just closed the panel. The listeners go here and
    // not in cierra(), which may be running inside one of them: clearing it there could destroy
    // the function in mid-call.
    if (estado == Estado::Saliendo && !botones_.empty()) {
        for (auto* b : botones_) b->setTouchListener({});
        botones_.clear();
    }
    // The slide out aims at SH + 10, so it is sure to pass this test; the slide in runs from -SH
    // to 0 and does not meet it.
    if (y >= SH) elimina();
}

void PanelMenu::elimina() {
    if (estado == Estado::Eliminado) return;
    estado = Estado::Eliminado;
    engine::rt().remove(frame_);
    frame_ = {};
    removeSelf();
    if (MENU) MENU->pausa(false);
    if (MARCADORES) MARCADORES->activaGfxMenu();
    JOY_PANEL = false;
    alEliminar();
}

} // namespace bolimo
