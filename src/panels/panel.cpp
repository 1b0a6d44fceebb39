/*
 * Runs a panel from its slide in, through one choice, to its slide out and removal. Once built, a
 * panel needs inicia, which creates its contents, freezes the game or the book and starts the
 * frame step. Each frame paso rebuilds if asked, reads the controller, animates, and removes the
 * panel when it has left the screen. `estado` ties these together: elige moves it to Saliendo,
 * elimina to Eliminado, and both refuse a second pass. What inicia froze, descongela gives back
 * once.
 */
#include "panels/panel.hpp"

#include "hud/mensaje.hpp"

#include "hud/joystick.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace bolimo {

// Returns a reference, so the case without texts needs a static empty string that outlives the
// call.
const std::string& Panel::textoDe(const std::string& clave) {
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

// Takes a pointer to member, such as &Sonido::snd_boton, so a caller can name a sound without
// checking that SOUND exists.
void Panel::suena(Efecto Sonido::*sonido) {
    if (sesion().SOUND) sesion().SOUND->play(sesion().SOUND->*sonido);
}

namespace {
// The panels made so far, oldest first; each drops out by itself once removed or freed.
std::vector<engine::WeakRef<Panel>>& vivos() {
    static std::vector<engine::WeakRef<Panel>> v;
    return v;
}
} // namespace

// The newest live panel is the last one after the dead references are pruned. The reference is to
// that panel's own tag, so copy it if it must outlive the panel.
const std::string& Panel::abierto() {
    static const std::string ninguno;
    auto& v = vivos();
    std::erase_if(v, [](const engine::WeakRef<Panel>& p) { return p == nullptr; });
    return v.empty() ? ninguno : v.back()->tag;
}

engine::Group& Panel::capa() {
    return sesion().CAPA2 ? *sesion().CAPA2 : engine::rt().stage();
}

Panel::Panel(Forma forma) : forma_(std::move(forma)) {
    tag = forma_.tag;
    vivos().push_back(this);
    // One screen height up: with SH at 640 the panel starts at -640, its background just out of
    // view above.
    y = -sesion().SH;
    fondo = add<engine::Image>(RUTA_IMG + "popup.png", sesion().SW, sesion().SH);
    fondo->setReferencePoint(engine::RefPoint::TopLeft);
    fondo->x = 0;
    fondo->y = 0;
}

void Panel::inicia() {
    // The controller stays off until the panel has arrived, so the press that opened it
    // does not choose anything.
    DESACTIVAJOYSTICK();
    if (forma_.joyPanel) mandos().JOY_PANEL = true;
    construye();
    if (forma_.congela == Congela::Juego) {
        if (sesion().MARCADORES) {
            // Read before pausaTiempo, so it records the clock as the player left it and not as
            // this panel sets it.
            relojContaba_ = sesion().MARCADORES->tiempo;
            sesion().MARCADORES->pausaTiempo();
            sesion().MARCADORES->desactivaGfxJuego();
        }
        sesion().PAUSA = true;
        if (sesion().SOUND) sesion().SOUND->musicPause(true);
    } else if (forma_.congela == Congela::Libro) {
        if (sesion().MENU) sesion().MENU->pausa(true);
        if (sesion().MARCADORES) sesion().MARCADORES->desactivaGfxMenu();
    }
    // Arms descongela, which does nothing while this is false.
    congelado_ = forma_.congela != Congela::Nada;
    auto& r = engine::rt();
    if (forma_.apagaMando) mandos().JOY_ACTIVO = false;
    r.tween(this, engine::TweenTo{.y = 0.0}, {.time = DURACION, .onComplete = [this] {
                                                  // The test keeps a state that has already moved on,
                                                  // such as Saliendo, from being set back to Abierto.
                                                  if (estado == Estado::Entrando) estado = Estado::Abierto;
                                                  alEntrar();
                                                  ACTIVAJOYSTICK();
                                              }});
    r.onFrame([this] { paso(); }, this);
}

std::vector<Panel*> Panel::abiertos() {
    std::vector<Panel*> out;
    // Looks only at direct children of CAPA2, so a panel placed on the stage because there was no
    // such layer is not listed.
    if (!sesion().CAPA2) return out;
    for (int i = 0; i < sesion().CAPA2->numChildren(); ++i)
        if (auto* p = dynamic_cast<Panel*>(sesion().CAPA2->child(i));
            p && p->estado != Estado::Eliminado && !p->isRemoved())
            out.push_back(p);
    return out;
}

// The order counts: a rebuild comes first so that the later steps work on the new objects, the
// listeners go after mando because it may just have made the choice, and a panel that has left is
// removed before refresca could touch it.
void Panel::paso() {
    if (estado == Estado::Eliminado) return;
    if (rehacer_) reconstruye();
    // teclado_ holds the mode the labels were last written for, so they change once per switch and
    // not every frame. The width is fitted again because the other text may be longer.
    if (teclado_ != mandos().TECLADO_ACTIVO) {
        teclado_ = mandos().TECLADO_ACTIVO;
        for (auto& [texto, clave] : avisos_) {
            texto->setText(textoDe(claveMando(clave)));
            ajustaAncho(*texto);
        }
    }
    if (puedeElegir()) mando();
    // The handlers go here rather than inside their own call.
    if (estado == Estado::Saliendo && escuchan_) sueltaBotones();
    anima();
    if (y > sesion().SH) {
        elimina();
        return;
    }
    refresca();
}

// Listeners, finger and pressed button are let go first, because they refer to entries and objects
// about to disappear. Children are then removed from the last down, so a removal does not shift
// the indices still to visit.
void Panel::reconstruye() {
    rehacer_ = false;
    sueltaBotones();
    if (dedo_ >= 0) engine::rt().setFocus(nullptr, dedo_);
    dedo_ = -1;
    pulsado_ = nullptr;
    botones_.clear();
    avisos_.clear();
    // Everything but the background goes (freed at the end of the frame).
    for (int i = numChildren() - 1; i >= 0; --i)
        if (child(i) != fondo) child(i)->removeSelf();
    rehaciendo_ = true;
    construye();
    rehaciendo_ = false;
}

// Lets one choice through: the caller should act only on true, since a call made when choosing is
// no longer possible gets false.
bool Panel::elige() {
    if (!puedeElegir()) return false;
    // Chosen by touch while still sliding in: the slide-in's completion will not come.
    if (estado == Estado::Entrando) ACTIVAJOYSTICK();
    estado = Estado::Saliendo;
    suena(&Sonido::snd_boton);
    // Without this the slide-in would still be driving y against the slide-out. paso removes the
    // panel once y passes SH, so `fuera` must lie beyond that.
    engine::rt().cancelTweensOf(this);
    engine::rt().tween(this, engine::TweenTo{.y = forma_.fuera}, {.time = DURACION});
    return true;
}

void Panel::descongela() {
    if (!congelado_) return;
    // Cleared first, so an early call and the later one from elimina together restore the game
    // only once.
    congelado_ = false;
    if (forma_.congela == Congela::Juego) {
        if (sesion().MARCADORES) {
            // A clock that had stopped (the finish run-out) stays stopped.
            if (relojContaba_) sesion().MARCADORES->restauraTiempo();
            sesion().MARCADORES->activaGfxJuego();
        }
        sesion().PAUSA = false;
        if (sesion().SOUND) sesion().SOUND->musicPause(false);
    } else if (forma_.congela == Congela::Libro) {
        if (sesion().MARCADORES) sesion().MARCADORES->activaGfxMenu();
        if (sesion().MENU) sesion().MENU->pausa(false);
    }
}

void Panel::elimina() {
    if (estado == Estado::Eliminado) return;
    estado = Estado::Eliminado;
    sueltaBotones();
    if (dedo_ >= 0) engine::rt().setFocus(nullptr, dedo_);
    dedo_ = -1;
    pulsado_ = nullptr;
    // Runs while the panel is still on its layer and the game still frozen.
    alEliminar();
    // Removal detaches the panel now but frees it only at the end of the frame, so its members can
    // still be used below.
    removeSelf();
    descongela();
    // A panel opened over another that holds the controller leaves it held.
    if (!forma_.devuelveMando) {
        bool otro = false;
        for (const Panel* p : abiertos())
            otro = otro || (p != this && p->forma_.joyPanel);
        mandos().JOY_PANEL = otro;
    }
}

// ------------------------------------------------------------------ layout

Panel::Flechas Panel::flechasDeLista(double primeraY, double paso, int visibles,
                                     std::function<void(int)> pagina) {
    // The arrows sit by the first and last visible rows: with primeraY 200, paso 100 and visibles
    // 5 they are at y 210 and 590. The quarter turn below makes "<" point up and ">" down.
    Flechas f{rotulo("<", 800, primeraY + 10, 34, NARANJA),
              rotulo(">", 800, primeraY + paso * (visibles - 1) - 10, 34, NARANJA)};
    // A chevron is small: a finger-sized clear area around it takes the touch.
    for (engine::Text* flecha : {f.arriba, f.abajo}) {
        const int sentido = flecha == f.arriba ? -1 : +1;
        flecha->rotation = 90;
        auto* zona = add<engine::Rect>(80, 120, engine::Color{0, 0, 0, 0});
        zona->x = flecha->x;
        zona->y = flecha->y;
        // The clear area stays in place when its arrow is hidden, so the action tests isVisible;
        // hiding the arrow is enough to switch that direction off.
        hazTarjeta(zona, flecha, [flecha, sentido, pagina] {
            if (flecha->isVisible) pagina(sentido);
        });
    }
    return f;
}

engine::Text* Panel::rotulo(const std::string& texto, double px, double py, double talla,
                            engine::Color color) {
    auto* t = add<engine::Text>(texto, sesion().FUENTE1, talla * sesion().FUENTEESCALA);
    t->x = px;
    t->y = py;
    t->setColor(color);
    ajustaAncho(*t);
    return t;
}

// With OUYA set and the keyboard in use, a key "x" becomes "xTeclado", so a key shown through
// lineaMando needs both entries in the texts.
std::string Panel::claveMando(const std::string& clave) {
    return sesion().OUYA && mandos().TECLADO_ACTIVO ? clave + "Teclado" : clave;
}

engine::Text* Panel::lineaMando(const std::string& clave, double px, double py, double talla,
                                engine::Color color) {
    teclado_ = mandos().TECLADO_ACTIVO;
    engine::Text* t = rotulo(textoDe(claveMando(clave)), px, py, talla, color);
    // The plain key is kept, without the suffix, so that paso can work out the right one again at
    // each switch.
    avisos_.emplace_back(t, clave);
    return t;
}

engine::Text* Panel::botonTexto(const std::string& clave, double px, double talla,
                                std::function<void()> accion) {
    engine::Text* t = linea(clave, px, BOTON_Y, talla, NARANJA);
    hazBoton(t, std::move(accion));
    return t;
}

// For a zone that is not a Text the cast gives null, and aspecto then changes only its scale.
void Panel::hazBoton(engine::DisplayObject* zona, std::function<void()> accion) {
    agrega({.zona = zona,
            .muestra = zona,
            .texto = dynamic_cast<engine::Text*>(zona),
            .accion = std::move(accion)});
}

void Panel::hazTarjeta(engine::DisplayObject* zona, engine::DisplayObject* muestra,
                       std::function<void()> accion) {
    agrega({.zona = zona, .muestra = muestra, .accion = std::move(accion), .tarjeta = true});
}

void Panel::agrega(Boton b) {
    // The listener keeps a reference to this entry and pulsado_ a pointer, so botones_ must be a
    // container that leaves its elements in place as it grows.
    Boton& nuevo = botones_.emplace_back(std::move(b));
    // The resting size is taken now: scale the object before it becomes a button, or the first
    // release will undo the change.
    nuevo.escala = nuevo.muestra->xScale;
    // A button placed once the choice is made never listens.
    if (!puedeElegir()) return;
    nuevo.zona->setTouchListener([this, &nuevo](const engine::TouchEvent& e) { return toque(e, nuevo); });
    escuchan_ = true;
}

void Panel::sueltaBotones() {
    for (Boton& b : botones_)
        b.zona->setTouchListener({});
    escuchan_ = false;
}

// ------------------------------------------------------------------ touch

void Panel::aspecto(Boton& b, bool pulsado) {
    if (b.texto && !b.tarjeta) b.texto->setColor(pulsado ? ROJIZO : NARANJA);
    // Worked out from the stored scale, not the current one, so repeated presses do not add up.
    b.muestra->setScale(pulsado ? b.escala * PULSADO : b.escala);
}

bool Panel::toque(const engine::TouchEvent& e, Boton& b) {
    if (!puedeElegir()) return false;
    using Phase = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Phase::Began:
        if (dedo_ >= 0 && !b.tarjeta) return false; // one button at a time
        dedo_ = e.id;
        pulsado_ = &b;
        aspecto(b, true);
        engine::rt().setFocus(b.zona, e.id);
        return true;
    case Phase::Moved:
        if (e.id != dedo_ || &b != pulsado_) return false;
        // Only the look goes back: dedo_ and pulsado_ stay set, so the touch is followed until it
        // ends.
        if (!b.tarjeta) aspecto(b, false);
        return true;
    case Phase::Ended:
    case Phase::Cancelled:
        // Only a touch that began on this button: a finger already down on a game button
        // when the panel opened does not choose by letting go.
        if (e.id != dedo_ || &b != pulsado_) return false;
        engine::rt().setFocus(nullptr, e.id);
        // Finger and button are let go before the action runs, since it may start the panel's
        // exit.
        dedo_ = -1;
        pulsado_ = nullptr;
        aspecto(b, false);
        // Lifted off the button: the player changed their mind.
        if (e.phase == Phase::Ended && b.accion && b.zona->containsLocal(b.zona->localToContent({e.x, e.y})))
            b.accion();
        return true;
    }
    return false;
}

// Swings between 5 and -5, five times per full turn of ANG: 0 degrees gives 5, 36 gives -5 and 72
// gives 5 again.
double Panel::bamboleo() {
    return 5 * std::cos(5 * sesion().ANG * std::numbers::pi / 180.0);
}

void Panel::repiteNivel() {
    if (sesion().MARCADORES) {
        sesion().MARCADORES->paraTiempo();
        sesion().MARCADORES->reinicia();
        sesion().MARCADORES->activaGfxJuego();
    }
    if (sesion().NIVEL) sesion().NIVEL->reinicia(true);
    // Started last, so the clock does not run while the level is being reset.
    if (sesion().MARCADORES) sesion().MARCADORES->iniciaTiempo();
}

} // namespace bolimo
