#pragma once
// The ninja as the level layer and the kinds see it. The runner creates it through the kind
// table (start-up registers the player layer's creator), places it in layer 3 with z 0,
// restarts it and tells it when play starts and when it reaches the finish; it reads only
// its position and its speed factor. Hazards and pickups read its box and its actions
// through the same view and may kill it or make it slip; they never see more of it.
#include "engine/display.hpp"
#include "level/kinds.hpp"

#include <string>

namespace bolimo {

class Jugador : public engine::Group, public ObjetoCapa {
  public:
    Jugador() : ObjetoCapa(this) {}
    // The speed factor that scales the level's scroll.
    virtual double velocidad() const = 0;
    // Back to (x, y) with the screen offset and the falling flag: 0.5/false at the start of
    // a level, 1/true after a death.
    virtual void reinicia(double x, double y, double offsetx, bool cayendo) = 0;
    // Play starts after the countdown: off at 1.5, easing to the normal speed, running.
    virtual void empiezaACorrer() = 0;
    // The finish is reached: the "final" sequence, and a charge stops.
    virtual void alcanzaMeta() = 0;

    // ---- the hazards' view
    // The box hazards test: x ± ancho across, y - alto .. y + tobillo down (x, y are the
    // group's own position in layer 3).
    struct CajaPj {
        double x = 0, y = 0, ancho = 0, alto = 0, tobillo = 0;
    };
    virtual CajaPj caja() const = 0;
    // The actions the contact rules test.
    virtual bool saltando() const = 0;
    virtual bool rasando() const = 0;
    virtual bool atacando() const = 0;
    virtual bool embistiendo() const = 0;
    // A death is under way.
    virtual bool muriendo() const = 0;
    // Its action state's name ("sarrando"), for death causes.
    virtual const char* nombreDeEstado() const = 0;
    // Death with a cause for the log (ignored while immune and during a death under way).
    virtual void muere(const std::string& causa) = 0;
    // No jump can start for this many frames (ice).
    virtual void resbala(int frames) = 0;
};

} // namespace bolimo
