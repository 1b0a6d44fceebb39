/*
 * Builds short-lived text groups, animates them and removes them. A create() call turns a number
 * into text if needed, then goes through lanza, which inserts the group, starts the tweens on its
 * text, sets the removal timer and finally tells the observer. The constructor fits the text to
 * the width limit before any tween starts, so the tweens can read the fitted scale. Tweens and
 * timer take the same duration, so a text reaches zero opacity as its group goes.
 */
#include "hud/mensaje.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <cmath>
#include <cstdio>

namespace bolimo {

namespace {
// A function-local static, built on first use and shared by observaMensajes, which replaces it,
// and avisa, which calls it.
ObservadorMensajes& observador() {
    static ObservadorMensajes fn;
    return fn;
}

// An explicit parent wins, then CAPA2, then the stage, so a message still has a place when CAPA2
// is not set.
engine::Group& destino(engine::Group* padre) {
    if (padre) return *padre;
    if (sesion().CAPA2) return *sesion().CAPA2;
    return engine::rt().stage();
}

// Clamps before narrowing: 300 becomes 255 and -20 becomes 0, where a bare cast would wrap 300
// round to 44.
uint8_t canal(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One-shot removal after the duration; the timer dies with the group if someone else removes it.
void programaFin(engine::Group* g, double duracion) {
    engine::rt().timer(
        duracion,
        [g] {
            engine::logInfo("mensaje eliminado");
            g->removeSelf();
        },
        1, g);
}

void avisa(const std::string& texto) {
    if (auto& fn = observador()) fn(texto);
}

// Inserts a message of kind M into `padre` (CAPA2 when none), lets `anima` start the tweens
// of its text, and schedules its removal.
template <class M, class Anima>
M* lanza(const std::string& t, double x0, double y0, const std::string& fuente, double tam, int r, int g,
         int b, double d, engine::Group* padre, Anima anima) {
    // The constructor runs inside add, so m->texto already exists, coloured and fitted, when anima
    // receives it.
    auto* m = destino(padre).add<M>(t, x0, y0, fuente, tam, r, g, b, d);
    anima(m->texto);
    programaFin(m, d);
    avisa(t);
    return m;
}

} // namespace

void observaMensajes(ObservadorMensajes fn) {
    observador() = std::move(fn);
}

std::string textoNumero(double n) {
    // Below 1e15 a whole double converts to long long exactly. Fractions, larger values,
    // infinities and NaN take the general format: 2.5 gives "2.5" and 1e15 gives "1e+15".
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return std::to_string(static_cast<long long>(n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

MensajeFlotante::MensajeFlotante(const std::string& t, double x0, double y0, const std::string& fuente,
                                 double tam, int r, int g, int b, double d)
    : duracion(d) {
    texto = add<engine::Text>(t, fuente, tam * sesion().FUENTEESCALA);
    texto->x = x0;
    texto->y = y0;
    texto->setColor(engine::Color{canal(r), canal(g), canal(b), 255});
    // A text too wide for the screen starts scaled to fit; any swell grows from there.
    escala = ajustaAncho(*texto);
    texto->alpha = 1;
}

double ajustaAncho(engine::Text& t) {
    const double ancho = t.contentWidth();
    // A text 1800 wide gets 900 / 1800 = 0.5. One of 900 or less, even an empty one of width 0,
    // keeps 1 and never reaches the division.
    const double s = ancho > ANCHO_MAXIMO ? ANCHO_MAXIMO / ancho : 1.0;
    t.setScale(s);
    return s;
}

// ------------------------------------------------------------------ Mensaje

void preparaMensaje(const std::string& t, const std::string& fuente, double tam, double borde) {
    // A local text used only for measuring, in no group. Its font size must be worked out as in
    // the MensajeFlotante constructor, or the scale found here would differ from the one shown.
    engine::Text medida(t, fuente, tam * sesion().FUENTEESCALA);
    const double s = ajustaAncho(medida);
    engine::prepareText(fuente, tam * sesion().FUENTEESCALA, t, borde * sesion().FUENTEESCALA, s,
                        s * CRECE_NITIDO);
}

Mensaje* Mensaje::create(const std::string& t, double x0, double y0, const std::string& fuente, double tam,
                         int r, int g, int b, double d, engine::Group* padre) {
    return lanza<Mensaje>(t, x0, y0, fuente, tam, r, g, b, d, padre, [d](engine::Text* tx) {
        tx->limitRenderScale(CRECE_NITIDO);
        // Grows from the fitted scale, not from 1: a text fitted at 0.5 ends at 2.5.
        const double s = tx->xScale * CRECE;
        engine::rt().tween(tx, engine::TweenTo{.xScale = s, .yScale = s, .alpha = 0}, {.time = d});
    });
}

Mensaje* Mensaje::create(double n, double x0, double y0, const std::string& fuente, double tam, int r, int g,
                         int b, double d, engine::Group* padre) {
    return create(textoNumero(n), x0, y0, fuente, tam, r, g, b, d, padre);
}

// ------------------------------------------------------------------ Mensaje2

Mensaje2* Mensaje2::create(const std::string& t, double x0, double y0, const std::string& fuente, double tam,
                           int r, int g, int b, double d, engine::Group* padre) {
    // Points won together (coins in a row) stack upwards instead of piling into one blob.
    const engine::Group& g2 = destino(padre);
    // Each step up restarts the scan, since the new place may be near another message. With one
    // resting at y 300, a new one at the same point tries 300, then 260 (40 away, still near), and
    // settles at 220 (80 away). After 20 steps, 800 units up, it is placed wherever it is.
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        bool cerca = false;
        for (int i = 0; i < g2.numChildren() && !cerca; ++i) {
            const auto* m = dynamic_cast<const Mensaje2*>(g2.child(i));
            // Compares with where the other text is now, part way through its rise, so one that
            // has climbed 60 or more no longer blocks the spot.
            if (m && !m->isRemoved() && std::hypot(m->texto->x - x0, m->texto->y - y0) < CERCANIA)
                cerca = true;
        }
        if (!cerca) break;
        y0 -= ESCALON;
    }
    // y0 is captured after the stacking above, so the rise is 100 units from the raised start.
    return lanza<Mensaje2>(t, x0, y0, fuente, tam, r, g, b, d, padre, [d, y0](engine::Text* tx) {
        engine::rt().tween(tx, engine::TweenTo{.y = y0 - 100}, {.time = d});
        // With d = 1000 the text stays opaque for 500 ms, then fades during the other 500.
        engine::rt().tween(tx, engine::TweenTo{.alpha = 0}, {.time = d / 2, .delay = d / 2});
    });
}

Mensaje2* Mensaje2::create(double n, double x0, double y0, const std::string& fuente, double tam, int r,
                           int g, int b, double d, engine::Group* padre) {
    return create(textoNumero(n), x0, y0, fuente, tam, r, g, b, d, padre);
}

} // namespace bolimo
