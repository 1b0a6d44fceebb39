/*
 * Edits its own copy of a name until it is accepted or cancelled. Touches and the controller's O
 * reach a key through pulsa(), while text from a physical keyboard goes straight to escribe();
 * both routes meet there, so the character and length checks live in one place. construye() makes
 * the labels, and pinta() fills and colours them from nombre, mayusculas and the cursor (cfila,
 * ccol), so a change to these shows after the next pinta(). acepta() hands the name to the
 * callback; cancela() ends without calling it.
 */
#include "panels/panel_nombre.hpp"

#include "engine/log.hpp"
#include "online/ajustes_online.hpp"
#include "panels/textos_opciones.hpp"

#include <algorithm>
#include <cctype>

namespace bolimo {

namespace {
// Lower case is shown with the case switch; the signs are the ones a name may hold.
constexpr const char* kFilas[PanelNombre::FILAS_LETRAS] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ.-_ ",
                                                           "0123456789"};
constexpr double kCampoY = 190, kAvisoY = 228, kGrillaY = 272, kPasoY = 44, kPasoX = 58;
// Half of the nine steps between ten columns lies on each side of 480: 480 - 4.5 * 58 = 219 for
// the first column and 741 for the last.
constexpr double kGrillaX = 480 - 4.5 * kPasoX;
constexpr double kEspecialY = kGrillaY + kPasoY * PanelNombre::FILAS_LETRAS;
constexpr double kEspecialX[PanelNombre::NumEspeciales] = {330, 480, 630};

// The cast matters: isalnum() is undefined for a negative value, which a plain char may hold for
// bytes above 127.
bool permitido(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '.' || c == '-' || c == '_';
}
} // namespace

PanelNombre::PanelNombre(std::string n, std::function<void(const std::string&)> alAceptar)
    : Panel({.tag = "panelNombre", .fuera = sesion().SH + 10}), nombre(std::move(n)),
      alAceptar_(std::move(alAceptar)) {}

void PanelNombre::construye() {
    // Laid out again in a new language: the old places are gone.
    teclas_.clear();
    especiales_.clear();
    // The listener from the earlier layout goes before a new one is added below, or each typed
    // character would be entered twice.
    engine::rt().remove(texto_);
    poneTitulo(textoOpcion("nameTitle", "- YOUR NAME -"));
    campo_ = rotulo("", sesion().SW2, kCampoY, 38, AZUL);
    aviso_ = rotulo("", sesion().SW2, kAvisoY, 22, ROJIZO);
    // Each key takes touches over its whole cell, not just its letter.
    auto celda = [this](double px, double py, double w) {
        auto* z = add<engine::Rect>(w, kPasoY, engine::Color{0, 0, 0, 0});
        z->x = px;
        z->y = py;
        return z;
    };
    // Row by row, because pinta() finds a key at f * COLUMNAS + c: row 2, column 3 is entry 23,
    // the X.
    for (int f = 0; f < FILAS_LETRAS; ++f)
        for (int c = 0; c < COLUMNAS; ++c) {
            const double px = kGrillaX + kPasoX * c, py = kGrillaY + kPasoY * f;
            auto* t = rotulo("", px, py, 32, MARRON);
            teclas_.push_back(t);
            hazTarjeta(celda(px, py, kPasoX), t, [this, f, c] { pulsa(f, c); });
        }
    // Same order as Especial, since the index k is what pulsa() receives as the column.
    const std::string textos[NumEspeciales] = {textoOpcion("nameCase", "abc / ABC"),
                                               textoOpcion("nameDelete", "Delete"),
                                               textoOpcion("nameCancel", "Cancel")};
    for (int k = 0; k < NumEspeciales; ++k) {
        auto* t = rotulo(textos[k], kEspecialX[k], kEspecialY, 28, MARRON);
        // A long translation is shrunk to stay inside its 150-wide cell: a label 200 wide gets
        // scale 0.7.
        if (t->contentWidth() > 140) t->setScale(140 / t->contentWidth());
        especiales_.push_back(t);
        hazTarjeta(celda(kEspecialX[k], kEspecialY, 150), t, [this, k] { pulsa(FILAS_LETRAS, k); });
    }
    botonTexto("panelOK", sesion().SW2, 50, [this] { acepta(); });
    // Touches that fall between the keys stop here instead of reaching the panel beneath.
    if (fondo) fondo->setTouchListener([](const engine::TouchEvent&) { return true; });
    // Typing on a physical keyboard: the system's text input, so any layout types what it shows.
    engine::rt().setTextInput(true);
    texto_ = engine::rt().onText([this](const std::string& t) {
        if (!puedeElegir()) return false;
        escribe(t);
        return true;
    });
    // Comes last: pinta() uses campo_ and every entry of teclas_ and especiales_.
    pinta();
    if (!rehaciendo()) engine::logInfo("panelNombre: open");
}

// The text listener holds a pointer to this panel, so it must not outlive it.
void PanelNombre::alEliminar() {
    engine::rt().remove(texto_);
    engine::rt().setTextInput(false);
}

// Both the drawn key and the typed character come from here, so they cannot differ in case. Digits
// and signs pass through tolower() unchanged. f must be a letter row, not FILAS_LETRAS.
char PanelNombre::caracter(int f, int c) const {
    const char ch = kFilas[f][c];
    return mayusculas ? ch : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

void PanelNombre::pinta() {
    campo_->setText(nombre + "_");
    if (campo_->contentWidth() > 600)
        campo_->setScale(600 / campo_->contentWidth());
    else
        campo_->setScale(1);
    for (int f = 0; f < FILAS_LETRAS; ++f)
        for (int c = 0; c < COLUMNAS; ++c) {
            auto* t = teclas_[static_cast<size_t>(f * COLUMNAS + c)];
            const char ch = caracter(f, c);
            // A lone space would be an invisible key, so it is drawn as brackets; pulsa() still
            // types a real space.
            t->setText(ch == ' ' ? std::string("[ ]") : std::string(1, ch));
            const bool sel = f == cfila && c == ccol;
            t->setColor(sel ? NARANJA : MARRON);
            t->setScale(sel ? 1.3 : 1);
        }
    for (int k = 0; k < NumEspeciales; ++k)
        especiales_[static_cast<size_t>(k)]->setColor(cfila == FILAS_LETRAS && ccol == k ? NARANJA : MARRON);
}

void PanelNombre::avisa(const std::string& texto) {
    aviso_->setText(texto);
    // Back to full size first, so a short message after a long one is not left shrunk. One 775
    // wide gets 620 / 775 = 0.8.
    aviso_->setScale(1);
    if (aviso_->contentWidth() > 620) aviso_->setScale(620 / aviso_->contentWidth());
}

// Works before construye() has made the label too, and then gives an empty string.
std::string PanelNombre::aviso() const {
    return aviso_ ? aviso_->text() : "";
}

// Checks character by character and keeps the good ones: "a/b" adds "ab" and leaves the message
// about allowed characters. The old message is cleared first, so what shows belongs to the latest
// input.
void PanelNombre::escribe(const std::string& texto) {
    if (!puedeElegir()) return;
    avisa("");
    for (char ch : texto) {
        if (!permitido(ch)) {
            avisa(textoOpcion("nameOnlyThese", "Letters, digits, spaces and . - _ only"));
            continue;
        }
        // With 23 characters in place, typing "xyz" adds x, then y sets the message and ends the
        // loop.
        if (nombre.size() >= MAX) {
            avisa(textoOpcion("nameTooLong", "24 characters at most"));
            break;
        }
        nombre += ch;
    }
    pinta();
}

void PanelNombre::borra() {
    if (!puedeElegir()) return;
    avisa("");
    // pop_back() on an empty string is undefined, hence the test; deleting from an empty name just
    // clears the message.
    if (!nombre.empty()) nombre.pop_back();
    pinta();
}

void PanelNombre::acepta() {
    if (!puedeElegir()) return;
    if (nombre.empty()) {
        avisa(textoOpcion("nameEmpty", "A name cannot be empty"));
        suena(&Sonido::snd_boton);
        return;
    }
    // escribe() has already checked the characters and length of typed text, so the message speaks
    // of the spaces, which can only be judged once the name is finished.
    if (!AjustesOnline::nombreValido(nombre)) {
        avisa(textoOpcion("nameSpaces", "No space at the start or the end"));
        suena(&Sonido::snd_boton);
        return;
    }
    // Asked after the checks, so a refused name does not use up the panel's choice and the player
    // can go on typing.
    if (!elige()) return;
    engine::logInfo("panelNombre: name accepted");
    if (alAceptar_) alAceptar_(nombre);
}

void PanelNombre::cancela() {
    if (!elige()) return;
    engine::logInfo("panelNombre: cancelled");
}

// The cursor moves to the pressed key even for a touch, so a controller carries on from there. Row
// FILAS_LETRAS means the special row, with c read as an Especial.
void PanelNombre::pulsa(int f, int c) {
    if (!puedeElegir()) return;
    cfila = f;
    ccol = c;
    suena(&Sonido::snd_boton);
    if (f < FILAS_LETRAS) {
        escribe(std::string(1, caracter(f, c)));
        return;
    }
    switch (c) {
    case Mayusculas:
        mayusculas = !mayusculas;
        pinta();
        break;
    case Borra:
        borra();
        break;
    case Cancela:
        cancela();
        break;
    default:
        break;
    }
}

void PanelNombre::mueve(int df, int dc) {
    if (df != 0) {
        const int antes = cfila;
        // Five rows in a ring, the special one included. Adding the row count before % keeps the
        // result from going negative: up from row 0 gives (0 - 1 + 5) % 5 = 4.
        cfila = (cfila + df + FILAS_LETRAS + 1) % (FILAS_LETRAS + 1);
        // Between the grid and the special row, the column follows the place across.
        if (antes == FILAS_LETRAS && cfila < FILAS_LETRAS)
            ccol = std::min(COLUMNAS - 1, ccol * COLUMNAS / NumEspeciales + 1);
        else if (antes < FILAS_LETRAS && cfila == FILAS_LETRAS)
            ccol = std::min(NumEspeciales - 1, ccol * NumEspeciales / COLUMNAS);
    }
    // Taken after the row change, as the special row has three keys and the grid ten; ccol then
    // wraps within the right width.
    const int ancho = cfila == FILAS_LETRAS ? NumEspeciales : COLUMNAS;
    ccol = (ccol + dc + ancho) % ancho;
    pinta();
}

bool PanelNombre::tecla(const engine::KeyEvent& e) {
    if (e.phase != engine::KeyEvent::Phase::Down) return false;
    if (e.name == "back") {
        cancela();
    } else if (e.name == "deleteBack") {
        borra();
    } else if (e.name == "enter") {
        acepta();
    } else if (e.name == "up") {
        mueve(-1, 0);
    } else if (e.name == "down") {
        mueve(1, 0);
    } else if (e.name == "left") {
        mueve(0, -1);
    } else if (e.name == "right") {
        mueve(0, 1);
    } else {
        // Letters arrive as typed text; F1 and the rest open nothing over this panel.
        return e.name == "f1";
    }
    return true;
}

void PanelNombre::mando() {
    // Keys type (text input) and move (arrows) here themselves; the controller string only
    // counts while a controller was used last, or typing "x" would also press O.
    if (mandos().TECLADO_ACTIVO) return;
    if (mandos().JOY_HIT[B_UP] == 1)
        mueve(-1, 0);
    else if (mandos().JOY_HIT[B_DOWN] == 1)
        mueve(1, 0);
    else if (mandos().JOY_HIT[B_LEFT] == 1)
        mueve(0, -1);
    else if (mandos().JOY_HIT[B_RIGHT] == 1)
        mueve(0, 1);
    else if (mandos().JOY_HIT[B_O] == 1)
        pulsa(cfila, ccol);
    else if (mandos().JOY_HIT[B_U] == 1)
        borra();
    else if (mandos().JOY_HIT[B_START] == 1)
        acepta();
    else if (mandos().JOY_HIT[B_A] == 1)
        cancela();
}

} // namespace bolimo
