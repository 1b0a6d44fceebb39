#pragma once
// What a placed kind may use, handed to it when it is created: the runner's view, the
// ninja's view, the scoreboard, sound, the random generator, the runtime (for its per-frame
// handler, timers and tweens), the layer it lives in and the few game values hazards read.
// The runner keeps one for each layer it makes kinds in, and a kind holds on to it: the
// context, the runner's and the ninja's views and the managers outlive every kind.
// Kinds use nothing else of the game.
#include "shell/globals.hpp"

#include <string>

namespace bolimo {

namespace engine {
class Group;
class Random;
class Runtime;
} // namespace engine

class Fichas;
class Jugador;
class Marcadores;
class Sonido;
class ObjetoCapa;

// The runner as its kinds see it (Nivel implements it).
class VistaNivel {
  public:
    virtual ~VistaNivel() = default;
    // The camera: the speed factor it moves layer 3 by in this frame, and layer 3's own speed.
    virtual double velCamara() const = 0;
    virtual double velCapa3() const = 0;
    // The level's relic code: -k hidden, +k found, 0 none.
    virtual int reliquia() const = 0;
    // White flash of opacity a (as the player's settings allow).
    virtual void destello(double a) = 0;
    // The registries that thrown objects and effects join (streaming and restarts find them).
    virtual void anotaEnemigo(ObjetoCapa* o) = 0;
    virtual void anotaObjeto(ObjetoCapa* o) = 0;
    // Puts a layer's children back in z order (after adding one).
    virtual void ordena(engine::Group& capa) = 0;
    // A floating message at the screen centre, in the game's font; the text of a key.
    virtual void mensaje(const std::string& texto, double tam, int r, int g, int b, int ms) = 0;
    virtual std::string texto(const std::string& clave) const = 0;
};

struct Contexto {
    VistaNivel* nivel = nullptr;
    Jugador* pj = nullptr; // the ninja (nullptr: none in this build)
    Marcadores* marcadores = nullptr;
    Sonido* sonido = nullptr;
    engine::Random* azar = nullptr;
    engine::Runtime* rt = nullptr;
    engine::Group* capa = nullptr;  // the layer the kind lives in
    const Fichas* fichas = nullptr; // every kind's record (what a kind spawns has its own)

    // The game values hazards read, live: the pause flag, the frame angle ANG (degrees, it
    // turns every frame), half the screen width, the game state.
    const bool* pausa = nullptr;
    const double* ang = nullptr;
    const EstadoJuego* estado = nullptr;
    double sw2 = 480;

    bool PAUSA() const { return pausa && *pausa; }
    double ANG() const { return ang ? *ang : 0; }
    double SW2() const { return sw2; }
    EstadoJuego ESTADO_JUEGO() const { return estado ? *estado : EstadoJuego::intro; }
    // The same context for a kind in another layer.
    Contexto enCapa(engine::Group& otra) const {
        Contexto c = *this;
        c.capa = &otra;
        return c;
    }
};

} // namespace bolimo
