/*
 * Shows which keys and controller buttons trigger each game action and lets the player rebind
 * them. A press on a cell goes through espera(), which starts a wait; tecla() (keyboard) or
 * anima() (controller) catches the next press and hands it to asigna(), which swaps names in a
 * copy of the bindings, applies the copy and ends in termina(). The selected row, the column and
 * the wait flag are shared by touch, keyboard and controller input, and pinta() redraws the
 * visible rows from them, so a change to them must be followed by pinta(). Bindings take effect at
 * once, but cierra() is what saves them.
 */
#include "panels/panel_controles.hpp"

#include "engine/log.hpp"
#include "online/my_test.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/desktop_settings.hpp"

#include <algorithm>

namespace bolimo {

namespace {

constexpr int kVisibles = 8;
constexpr double kPrimeraFila = 226, kPasoFila = 32, kTalla = 26, kCabeceraY = 188;
constexpr double kEtiquetaX = 290, kTeclaX = 545, kMandoX = 705;
constexpr double kEtiquetaAncho = 240, kTeclaAncho = 200, kMandoAncho = 120;

// Shrinks a text to fit `ancho` units, never grows it.
void encaja(engine::Text* t, double ancho) {
    // The eight text slots are reused for other rows, so the scale goes back to 1 first; otherwise
    // a short text would keep the shrink of the long one before it. A text 300 wide in a space of
    // 240 gets scale 0.8.
    t->setScale(1);
    const double w = t->contentWidth();
    if (w > ancho && w > 0) t->setScale(ancho / w);
}

// Takes an action number, not a row: callers holding a row or table index pass it plus one, so row
// 0 is action 1.
std::string etiqueta(int boton) {
    switch (boton) {
    case B_O:
        return textoOpcion("ctlO", "Strike / OK (O)");
    case B_U:
        return textoOpcion("ctlU", "Charge (U)");
    case B_Y:
        return textoOpcion("ctlY", "Pause / Repeat (Y)");
    case B_A:
        return textoOpcion("ctlA", "Charge / Back (A)");
    case B_UP:
        return textoOpcion("ctlUp", "Up / Jump");
    case B_DOWN:
        return textoOpcion("ctlDown", "Down / Slide");
    case B_LEFT:
        return textoOpcion("ctlLeft", "Left / Page back");
    case B_RIGHT:
        return textoOpcion("ctlRight", "Right / Page on");
    case B_START:
        return textoOpcion("ctlStart", "Start / Pause");
    default:
        return myTest::nombreAccion(boton); // L1, R1, L2, R2
    }
}

using Tabla = std::vector<std::vector<std::string>>; // per action 1..13 at index 0..12

// A copy of one device's current bindings, with action b at index b - 1. intercambia() works on
// this copy, so a refused swap changes nothing in the game.
Tabla tabla(bool esTecla) {
    Tabla t;
    for (int b = 1; b <= PanelControles::NUM_ACCIONES; ++b)
        t.push_back(esTecla ? PanelControles::teclas(b) : PanelControles::botones(b));
    return t;
}

// Puts `nombre` first among action `a`'s keys (or buttons). The one it replaces goes to the
// action that had `nombre`, so nothing is bound twice. An empty string: done; otherwise why
// it was refused.
std::string intercambia(Tabla& t, size_t a, const std::string& nombre) {
    // Only the first name of an action is ever replaced; its other names stay. This reference
    // stays valid because the outer table is never resized here, only its inner lists.
    auto& propia = t[a];
    if (!propia.empty() && propia[0] == nombre) return {};
    for (size_t b = 0; b < t.size(); ++b) {
        auto it = std::find(t[b].begin(), t[b].end(), nombre);
        if (it == t[b].end()) continue;
        if (b == a) {
            // The action already had the name further back, so it just moves to the front: [x, n]
            // becomes [n, x].
            std::iter_swap(propia.begin(), it);
            return {};
        }
        if (propia.empty()) {
            // Nothing to give back: taking the other action's last key would strand it.
            if (t[b].size() == 1)
                return textoOpcion("ctlOnlyKey", "That is the only one for") + " " +
                       etiqueta(static_cast<int>(b) + 1);
            // The other action has at least two names here, so it can lose this one and still be
            // usable.
            t[b].erase(it);
            propia.push_back(nombre);
            return {};
        }
        *it = propia[0];
        // Both sides keep their number of names: with [x, y] here and [n, z] there, choosing n
        // gives [n, y] and [x, z].
        propia[0] = nombre;
        // A file that bound one name twice: the swap leaves no duplicate behind.
        std::vector<std::string> unicos;
        // Needed when the other action already had the name it is given: [n, x] has just become
        // [x, x], and this pass reduces it to [x], keeping the order.
        for (const auto& n : t[b])
            if (std::find(unicos.begin(), unicos.end(), n) == unicos.end()) unicos.push_back(n);
        t[b] = std::move(unicos);
        return {};
    }
    // No action had the name, so there is nobody to hand the old one to: [x, y] becomes [n, y] and
    // x is dropped from this action.
    if (propia.empty())
        propia.push_back(nombre);
    else
        propia[0] = nombre;
    return {};
}

// Turns the table into a map by action name, covering all 13 actions of one device. With a
// settings object, that device's map is replaced whole and the other's is left as it was;
// APLICA_AJUSTES, when set, then does the applying instead of the direct call.
void aplica(const Tabla& t, bool esTecla) {
    std::map<std::string, std::vector<std::string>> m;
    for (size_t i = 0; i < t.size(); ++i)
        m[myTest::nombreAccion(static_cast<int>(i) + 1)] = t[i];
    if (sesion().AJUSTES) {
        (esTecla ? sesion().AJUSTES->keys : sesion().AJUSTES->pad) = m;
        if (sesion().APLICA_AJUSTES) {
            sesion().APLICA_AJUSTES();
            return;
        }
        myTest::fijaControles(sesion().AJUSTES->keys, sesion().AJUSTES->pad);
    } else {
        std::map<std::string, std::vector<std::string>> vacio;
        myTest::fijaControles(esTecla ? m : vacio, esTecla ? vacio : m);
    }
}

// One flag per entry of buttonNames(), in that order, set when any controller holds the button.
// Two of these snapshots can be compared index by index to find a new press.
std::vector<bool> pulsados() {
    const auto& nombres = engine::Controllers::buttonNames();
    std::vector<bool> v(nombres.size(), false);
    for (const auto& p : engine::rt().controllers().states())
        for (size_t i = 0; i < nombres.size(); ++i)
            if (p.*engine::Controllers::field(nombres[i])) v[i] = true;
    return v;
}

bool algunoAbajo() {
    for (int b = 1; b <= PanelControles::NUM_ACCIONES; ++b)
        if (mandos().JOY_DOWN[b] != 0) return true;
    return false;
}

} // namespace

// The slide-out ends at SH + 10 because the base removes a panel only once its y is greater than
// SH.
PanelControles::PanelControles() : Panel({.tag = "panelControles", .fuera = sesion().SH + 10}) {}

std::vector<std::string> PanelControles::teclas(int boton) {
    return myTest::teclasDe(boton);
}

std::vector<std::string> PanelControles::botones(int boton) {
    return myTest::botonesDe(boton);
}

// tecla() checks this before binding; asigna() and intercambia() do not. The volume keys are
// refused too, and F11 is matched in both spellings.
bool PanelControles::reservada(const std::string& t) {
    return t == "back" || t == "f1" || t == "F11" || t == "f11" || t == "volumeUp" || t == "volumeDown";
}

std::string PanelControles::nombreTecla(const std::string& t) {
    if (t == "up") return textoOpcion("keyUp", "Up");
    if (t == "down") return textoOpcion("keyDown", "Down");
    if (t == "left") return textoOpcion("keyLeft", "Left");
    if (t == "right") return textoOpcion("keyRight", "Right");
    if (t == "space") return textoOpcion("keySpace", "Space");
    if (t == "enter") return textoOpcion("keyEnter", "Enter");
    if (t == "tab") return "Tab";
    if (t == "leftShift") return textoOpcion("keyLeftShift", "Left Shift");
    if (t == "rightShift") return textoOpcion("keyRightShift", "Right Shift");
    if (t == "deleteBack") return textoOpcion("keyBackspace", "Backspace");
    return engine::keyLabel(t);
}

// Button names are positions, so the label depends on the controller: "east" reads A on the
// console's own controller and B on a standard one.
std::string PanelControles::nombreBoton(const std::string& b) {
    // The console's controller is labelled O, U, Y, A; the others as the common layout is.
    const bool consola = sesion().OUYA && !sesion().JOYSTICKStandar;
    if (b == "south") return consola ? "O" : "A";
    if (b == "west") return consola ? "U" : "X";
    if (b == "north") return "Y";
    if (b == "east") return consola ? "A" : "B";
    if (b == "up") return textoOpcion("padUp", "Pad up");
    if (b == "down") return textoOpcion("padDown", "Pad down");
    if (b == "left") return textoOpcion("padLeft", "Pad left");
    if (b == "right") return textoOpcion("padRight", "Pad right");
    if (b == "start") return "START";
    if (b == "back") return "BACK";
    std::string s = b;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s; // L1, R1, L2, R2
}

void PanelControles::construye() {
    // Laid out again in a new language: the old places are gone.
    etiquetas_.clear();
    celdasTecla_.clear();
    celdasMando_.clear();
    poneTitulo(textoOpcion("ctlTitle", "- CONTROLS -"));
    cabTecla_ = rotulo(textoOpcion("ctlKeyboard", "Keyboard"), kTeclaX, kCabeceraY, 24, AZUL);
    cabMando_ = rotulo(textoOpcion("ctlController", "Controller"), kMandoX, kCabeceraY, 24, AZUL);
    // The message line sits at the same height as the two column headings, which is why pinta()
    // shows either one or the other.
    aviso_ = rotulo("", sesion().SW2, kCabeceraY, 24, ROJIZO);
    aviso_->isVisible = false;
    for (int i = 0; i < kVisibles; ++i) {
        const double fy = kPrimeraFila + kPasoFila * i;
        auto* e = rotulo("", kEtiquetaX, fy, kTalla, MARRON);
        auto* k = rotulo("", kTeclaX, fy, kTalla, MARRON);
        auto* m = rotulo("", kMandoX, fy, kTalla, MARRON);
        etiquetas_.push_back(e);
        celdasTecla_.push_back(k);
        celdasMando_.push_back(m);
        // The handlers capture the slot, not the row, and add primera_ when touched: with primera_
        // at 6, slot 2 is row 8. During a wait a touch on a label is ignored, while one on a cell
        // reaches espera() and cancels.
        hazBoton(e, [this, i] {
            if (esperando_) return;
            fila = primera_ + i;
            if (fila == FILA_RESET)
                restablece();
            else
                pinta();
        });
        hazBoton(k, [this, i] { espera(primera_ + i, Teclado); });
        hazBoton(m, [this, i] { espera(primera_ + i, Mando); });
    }
    // Scrolling by touch: a chevron above and below the list.
    const Flechas flechas = flechasDeLista(kPrimeraFila, kPasoFila, kVisibles, [this](int sentido) {
        if (esperando_) return;
        // Pages count from the edge of the visible rows, so a page always moves the window unless
        // it is at its end. With rows 0 to 7 shown, down gives min(13, 7 + 8) = 13; pinta() then
        // scrolls to rows 6 to 13.
        if (sentido < 0)
            fila = std::max(0, std::min(fila, primera_) - kVisibles);
        else
            fila = std::min(FILA_RESET, std::max(fila, primera_ + kVisibles - 1) + kVisibles);
        pinta();
    });
    flechaArriba_ = flechas.arriba;
    flechaAbajo_ = flechas.abajo;
    botonTexto("panelOK", sesion().SW2, 50, [this] { cierra(); });
    if (fondo) fondo->setTouchListener([](const engine::TouchEvent&) { return true; });
    if (!rehaciendo()) {
        // mando() reads previos_.back(), so the snapshot must be filled before the first frame. A
        // new layout for another language skips this and keeps the current snapshot and any wait
        // in progress.
        previos_ = pulsados();
        sueltaPrimero_ = true; // the press that opened the panel
        engine::logInfo("panelControles: open");
    }
    pinta();
}

void PanelControles::pinta() {
    fila = std::clamp(fila, 0, FILA_RESET);
    // The window moves just enough to hold the selected row: with primera_ at 0, row 9 gives 9 - 8
    // + 1 = 2, showing rows 2 to 9. Row 13 gives 6, the highest start, so no slot passes the reset
    // row.
    if (fila < primera_) primera_ = fila;
    if (fila >= primera_ + kVisibles) primera_ = fila - kVisibles + 1;
    auto une = [](const std::vector<std::string>& v, auto nombre) {
        std::string s;
        // At most three names are shown; further ones stay bound but unseen. An action with none
        // shows "-".
        for (size_t i = 0; i < v.size() && i < 3; ++i)
            s += (i ? " / " : "") + nombre(v[i]);
        return s.empty() ? std::string("-") : s;
    };
    for (int i = 0; i < kVisibles; ++i) {
        const int f = primera_ + i;
        auto* e = etiquetas_[static_cast<size_t>(i)];
        auto* k = celdasTecla_[static_cast<size_t>(i)];
        auto* m = celdasMando_[static_cast<size_t>(i)];
        const bool sel = f == fila;
        if (f == FILA_RESET) {
            e->setText(textoOpcion("optReset", "Reset to defaults"));
            e->x = sesion().SW2;
            k->setText("");
            m->setText("");
            e->setColor(sel ? NARANJA : MARRON);
            encaja(e, 500);
            continue;
        }
        // This slot may have held the centred reset row before scrolling, so its place is set
        // again each time.
        e->x = kEtiquetaX;
        e->setText(etiqueta(f + 1));
        k->setText(une(teclas(f + 1), nombreTecla));
        m->setText(une(botones(f + 1), nombreBoton));
        e->setColor(sel ? NARANJA : MARRON);
        k->setColor(sel && columna == Teclado ? NARANJA : MARRON);
        m->setColor(sel && columna == Mando ? NARANJA : MARRON);
        if (sel && esperando_) {
            auto* c = columna == Teclado ? k : m;
            c->setText(columna == Teclado ? textoOpcion("ctlPressKey", "Press a key...")
                                          : textoOpcion("ctlPressButton", "Press a button..."));
            c->setColor(ROJIZO);
        }
        encaja(e, kEtiquetaAncho);
        encaja(k, kTeclaAncho);
        encaja(m, kMandoAncho);
    }
    flechaArriba_->isVisible = primera_ > 0;
    flechaAbajo_->isVisible = primera_ + kVisibles <= FILA_RESET;
    const bool conAviso = esperando_ || engine::rt().nowMs() < avisoHasta_;
    aviso_->isVisible = conAviso;
    cabTecla_->isVisible = cabMando_->isVisible = !conAviso;
    if (esperando_) {
        aviso_->setText(columna == Teclado ? textoOpcion("ctlCancelKey", "Escape cancels")
                                           : textoOpcion("ctlCancelButton", "BACK cancels"));
        encaja(aviso_, 600);
    }
}

// Sets the text and its end time only; the line appears at the caller's next pinta().
void PanelControles::avisa(const std::string& aviso) {
    aviso_->setText(aviso);
    encaja(aviso_, 600);
    avisoHasta_ = engine::rt().nowMs() + 2500;
}

void PanelControles::espera(int f, int c) {
    if (!puedeElegir()) return;
    // A touch while waiting: the player changed their mind (a touch screen has no Escape).
    if (esperando_) {
        termina(textoOpcion("ctlCancelled", "Nothing changed"));
        return;
    }
    // The reset row's key and button slots are blank but can still be touched; this turns them
    // away, so fila is always an action during a wait.
    if (f < 0 || f >= NUM_ACCIONES) return;
    fila = f;
    columna = c;
    esperando_ = true;
    desde_ = engine::rt().nowMs();
    // Buttons held now, such as the O that began the wait, are not taken as the answer; they must
    // be released and pressed again.
    previos_ = pulsados();
    avisoHasta_ = 0;
    suena(&Sonido::snd_boton);
    pinta();
}

// Every wait ends here. An empty message brings the column headings back at once; any other text
// stays for 2.5 seconds.
void PanelControles::termina(const std::string& aviso) {
    esperando_ = false;
    sueltaPrimero_ = true;
    if (!aviso.empty())
        avisa(aviso);
    else
        avisoHasta_ = 0;
    pinta();
}

// fila still points to the row the wait began on, since labels, chevrons and mando() do nothing
// meanwhile. When the swap is refused nothing is applied, and the reason becomes the message.
void PanelControles::asigna(const std::string& nombre, bool esTecla) {
    Tabla t = tabla(esTecla);
    const std::string porque = intercambia(t, static_cast<size_t>(fila), nombre);
    if (porque.empty()) {
        aplica(t, esTecla);
        engine::logInfo(std::string("panelControles: ") + myTest::nombreAccion(fila + 1) + " <- " +
                        (esTecla ? "key " : "button ") + nombre);
        suena(&Sonido::snd_boton);
    }
    termina(porque);
}

// Clears both devices' bindings, whichever column is selected.
void PanelControles::restablece() {
    if (!puedeElegir()) return;
    if (sesion().AJUSTES) {
        sesion().AJUSTES->keys.clear();
        sesion().AJUSTES->pad.clear();
    }
    if (sesion().APLICA_AJUSTES)
        sesion().APLICA_AJUSTES();
    else
        myTest::controlesPorDefecto();
    engine::logInfo("panelControles: defaults");
    suena(&Sonido::snd_boton);
    avisa(textoOpcion("ctlDefaultsBack", "Default controls back"));
    pinta();
}

bool PanelControles::tecla(const engine::KeyEvent& e) {
    // Key releases are swallowed during a wait and passed on otherwise, including the release of a
    // key just bound, as the wait is over by then.
    if (e.phase != engine::KeyEvent::Phase::Down) return esperando_;
    if (esperando_) {
        if (e.name == "back")
            termina(textoOpcion("ctlCancelled", "Nothing changed"));
        else if (columna == Teclado && !reservada(e.name) && !e.name.empty())
            asigna(e.name, true);
        // Every key press is taken during a wait, even a reserved one or one made while a
        // controller button is expected; those leave the wait running.
        return true;
    }
    if (e.name == "back") {
        cierra();
        return true;
    }
    return e.name == "f1"; // the options stay beneath; F1 opens nothing more here
}

void PanelControles::anima() {
    if (!esperando_) return;
    const auto ahora = pulsados();
    const auto& nombres = engine::Controllers::buttonNames();
    std::string nuevo;
    // Only a button that was up in the last snapshot counts. If two go down on the same frame, the
    // first in buttonNames() order wins.
    for (size_t i = 0; i < ahora.size(); ++i)
        if (ahora[i] && !previos_[i] && nuevo.empty()) nuevo = nombres[i];
    previos_ = ahora;
    if (nuevo == "back") {
        termina(textoOpcion("ctlCancelled", "Nothing changed"));
    } else if (!nuevo.empty() && columna == Mando) {
        asigna(nuevo, false);
    } else if (engine::rt().nowMs() - desde_ >= ESPERA_MS) {
        engine::logInfo("panelControles: no press, nothing changed");
        termina(textoOpcion("ctlCancelled", "Nothing changed"));
    } else if (avisoHasta_ > 0 && engine::rt().nowMs() >= avisoHasta_) {
        pinta();
    }
}

void PanelControles::mando() {
    if (!esperando_ && avisoHasta_ > 0 && engine::rt().nowMs() >= avisoHasta_) {
        // Zero means no message is pending, so the repaint that restores the headings happens
        // once, not on every later frame.
        avisoHasta_ = 0;
        pinta();
    }
    if (esperando_) return;
    // The press that bound a key presses its new action too: it is not a choice here.
    if (sueltaPrimero_) {
        if (algunoAbajo()) return;
        sueltaPrimero_ = false;
    }
    // The controller's Back button closes, as Escape does.
    const auto ahora = pulsados();
    // back() here is the vector's last flag, so the test relies on Back being the last entry of
    // buttonNames(). A Back press that has just cancelled a wait is already in previos_, so
    // holding it does not close the panel too.
    const bool back = ahora.back() && !previos_.back();
    previos_ = ahora;
    if (back) {
        cierra();
    } else if (mandos().JOY_HIT[B_DOWN] == 1 && fila < FILA_RESET) {
        ++fila;
        pinta();
    } else if (mandos().JOY_HIT[B_UP] == 1 && fila > 0) {
        --fila;
        pinta();
    } else if (mandos().JOY_HIT[B_LEFT] == 1 || mandos().JOY_HIT[B_RIGHT] == 1) {
        // With two columns, LEFT and RIGHT both simply switch to the other one.
        columna = columna == Teclado ? Mando : Teclado;
        pinta();
    } else if (mandos().JOY_HIT[B_O] == 1) {
        if (fila == FILA_RESET)
            restablece();
        else
            espera(fila, columna);
    } else if (mandos().JOY_HIT[B_A] == 1 || mandos().JOY_HIT[B_START] == 1) {
        cierra();
    }
}

void PanelControles::cierra() {
    // During a wait, closing only cancels it; a second request is needed to leave.
    if (esperando_) {
        termina(textoOpcion("ctlCancelled", "Nothing changed"));
        return;
    }
    // elige() accepts one call only, so repeated presses during the slide-out do not write the
    // file again.
    if (!elige()) return;
    if (sesion().AJUSTES && sesion().AJUSTES_FICHERO) sesion().AJUSTES_FICHERO->save(*sesion().AJUSTES);
    engine::logInfo("panelControles: closed");
}

} // namespace bolimo
