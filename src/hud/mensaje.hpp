#pragma once
// Floating messages: a short text over the play screen that removes itself one duration
// later. Mensaje swells to 5 times its size and fades where it stands (announcements at the
// screen centre); Mensaje2 rises 100 units and fades over the second half (points where
// they were won). Neither stops for PAUSA. Nobody keeps them after creating them.
#include "engine/display.hpp"
#include "engine/runtime.hpp"

#include <functional>
#include <string>

namespace bolimo {

// Told the text of every message as it is created (the trace's "msg" field).
using ObservadorMensajes = std::function<void(const std::string& texto)>;
// Replaces the observer; an empty function removes it.
void observaMensajes(ObservadorMensajes fn);

// A number as a message shows it: whole numbers without a decimal point ("3", "-50").
std::string textoNumero(double n);

// What both kinds are: the text at its place in its colour, and how long it lives.
class MensajeFlotante : public engine::Group {
  public:
    // Use the kinds' create().
    MensajeFlotante(const std::string& texto, double x, double y, const std::string& fuente, double tam,
                    int r, int g, int b, double duracion);

    double duracion = 0;
    engine::Text* texto = nullptr;
    double escala = 1; // the text's starting scale: below 1 when it had to be fitted
};

// The widest a text may start: a wider one is scaled down to this width.
inline constexpr double ANCHO_MAXIMO = 900;
// Scales `t` (from 1) so that it is at most ANCHO_MAXIMO wide; returns the scale.
double ajustaAncho(engine::Text& t);

// The first kind swells to CRECE times its starting scale; past CRECE_NITIDO (by then it is
// a quarter faded) it stretches the picture of that size rather than rendering larger ones.
inline constexpr double CRECE = 5, CRECE_NITIDO = 2;
// Renders ahead the pictures a message of the first kind with this text, size and dark edge
// (before scaling) draws from, so showing it later uploads nothing. Without a window, nothing.
void preparaMensaje(const std::string& texto, const std::string& fuente, double tam, double borde = 0);

class Mensaje : public MensajeFlotante {
  public:
    using MensajeFlotante::MensajeFlotante;
    // `new`: the text at (x, y) in `fuente` at `tam` × FUENTEESCALA, colour (r, g, b), for
    // `duracion` ms, inside `padre` (CAPA2 when none).
    static Mensaje* create(const std::string& texto, double x, double y, const std::string& fuente,
                           double tam, int r, int g, int b, double duracion, engine::Group* padre = nullptr);
    static Mensaje* create(double numero, double x, double y, const std::string& fuente, double tam, int r,
                           int g, int b, double duracion, engine::Group* padre = nullptr);
};

class Mensaje2 : public MensajeFlotante {
  public:
    // A new one starts ESCALON higher while an earlier one (in the same parent) is within
    // CERCANIA of its place.
    static constexpr double CERCANIA = 60, ESCALON = 40;
    using MensajeFlotante::MensajeFlotante;
    static Mensaje2* create(const std::string& texto, double x, double y, const std::string& fuente,
                            double tam, int r, int g, int b, double duracion, engine::Group* padre = nullptr);
    static Mensaje2* create(double numero, double x, double y, const std::string& fuente, double tam, int r,
                            int g, int b, double duracion, engine::Group* padre = nullptr);
};

} // namespace bolimo
