#include "hud/mensaje.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <cmath>
#include <cstdio>

namespace bolimo {

namespace {
ObservadorMensajes& observador() {
    static ObservadorMensajes fn;
    return fn;
}

engine::Group& destino(engine::Group* padre) {
    if (padre) return *padre;
    if (CAPA2) return *CAPA2;
    return engine::rt().stage();
}

uint8_t canal(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

engine::Text* ponTexto(engine::Group& g, const std::string& texto, double x, double y,
                       const std::string& fuente, double tam, int r, int gr, int b) {
    auto* t = g.add<engine::Text>(texto, fuente, tam * FUENTEESCALA);
    t->x = x;
    t->y = y;
    t->setColor(engine::Color{canal(r), canal(gr), canal(b), 255});
    t->xScale = 1;
    t->alpha = 1;
    return t;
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
} // namespace

void observaMensajes(ObservadorMensajes fn) {
    observador() = std::move(fn);
}

std::string textoNumero(double n) {
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return std::to_string(static_cast<long long>(n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

// ------------------------------------------------------------------ Mensaje

Mensaje::Mensaje(const std::string& t, double x0, double y0, const std::string& fuente, double tam, int r,
                 int g, int b, double d)
    : duracion(d) {
    texto = ponTexto(*this, t, x0, y0, fuente, tam, r, g, b);
}

Mensaje* Mensaje::create(const std::string& t, double x0, double y0, const std::string& fuente, double tam,
                         int r, int g, int b, double d, engine::Group* padre) {
    auto* m = destino(padre).add<Mensaje>(t, x0, y0, fuente, tam, r, g, b, d);
    engine::rt().tween(m->texto, engine::TweenTo{.xScale = 5, .yScale = 5, .alpha = 0}, {.time = d});
    programaFin(m, d);
    avisa(t);
    return m;
}

Mensaje* Mensaje::create(double n, double x0, double y0, const std::string& fuente, double tam, int r, int g,
                         int b, double d, engine::Group* padre) {
    return create(textoNumero(n), x0, y0, fuente, tam, r, g, b, d, padre);
}

// ------------------------------------------------------------------ Mensaje2

Mensaje2::Mensaje2(const std::string& t, double x0, double y0, const std::string& fuente, double tam, int r,
                   int g, int b, double d)
    : duracion(d) {
    texto = ponTexto(*this, t, x0, y0, fuente, tam, r, g, b);
}

Mensaje2* Mensaje2::create(const std::string& t, double x0, double y0, const std::string& fuente, double tam,
                           int r, int g, int b, double d, engine::Group* padre) {
    auto* m = destino(padre).add<Mensaje2>(t, x0, y0, fuente, tam, r, g, b, d);
    engine::rt().tween(m->texto, engine::TweenTo{.y = y0 - 100}, {.time = d});
    engine::rt().tween(m->texto, engine::TweenTo{.alpha = 0}, {.time = d / 2, .delay = d / 2});
    programaFin(m, d);
    avisa(t);
    return m;
}

Mensaje2* Mensaje2::create(double n, double x0, double y0, const std::string& fuente, double tam, int r,
                           int g, int b, double d, engine::Group* padre) {
    return create(textoNumero(n), x0, y0, fuente, tam, r, g, b, d, padre);
}

} // namespace bolimo
