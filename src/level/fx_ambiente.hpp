#pragma once
// What the ambient effects share: a display group at (0, 0) of the runner's effect layer that
// steps from its own per-frame handler (standing still while PAUSA is set) and is removed
// whole by `elimina`. The particles of the particle kinds live here too, with the flakes
// blown by the wind (ash and snow differ only in picture and wind).
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "level/kinds.hpp"

#include <string>
#include <vector>

namespace bolimo {

class EfectoAmbiente : public engine::Group, public ObjetoCapa {
  public:
    // Its per-frame step lives as long as the group; elimina removes the group with all its
    // pictures and texts.
    EfectoAmbiente();

  protected:
    // Makes the effect in `capafx` at (0, 0); it steps from the next frame on.
    template <class T> static T* coloca(engine::Group& capafx) {
        T* fx = capafx.add<T>();
        fx->x = 0;
        fx->y = 0;
        return fx;
    }
    // One unpaused frame.
    virtual void paso() = 0;
};

// One picture of a particle effect with its own motion.
struct Particula {
    engine::Image* img = nullptr;
    double vx = 0, vy = 0; // units per frame
    double vang = 0;       // degrees per frame
    double ang = 0;        // phase of the sway, degrees
    double rot = 0;        // base rotation
    double yy = 0;         // base height (fireflies)
};

// Four pictures of the same particle kind, full resolution, centred on their places.
class EfectoParticulas : public EfectoAmbiente {
  public:
    static constexpr int PARTICULAS = 4;
    std::vector<Particula> particulas; // in creation order

  protected:
    explicit EfectoParticulas(const std::string& imagen);
};

// Flakes blown left by a wind of `viento` units per frame, falling and turning; sent back
// to the top when below the screen, then to the right edge when past the left one.
class CoposAlViento : public EfectoParticulas {
  public:
    const double viento;

  protected:
    CoposAlViento(const std::string& imagen, double viento);
    void paso() override;

  private:
    static void sorteaMovimiento(Particula& p);
};

} // namespace bolimo
