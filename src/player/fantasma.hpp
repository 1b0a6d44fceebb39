#pragma once
// The ghost: the level's kept best run, its ninja drawn translucent beside the player along
// the track the run made, frame for frame from the run's start. One sprite, moved once a
// frame: nothing of the rules sees it.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "online/repeticion.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bolimo {

// A sprite of the level's layer 3: the layer owns it, so it goes with the level.
class Fantasma : public engine::Sprite {
  public:
    // Into `capa` (the level's layer 3), for level `nivel`. nullptr when the ghost is switched
    // off, a replay is being watched, or the level has no kept run with a track.
    static Fantasma* crea(engine::Group& capa, const std::string& nivel);
    Fantasma(std::shared_ptr<engine::SpriteSheet> hoja, int cuadros, double offset,
             std::vector<PasoFantasma> pista);
    ~Fantasma() override;

    static constexpr double ALFA = 0.35;

  private:
    void actualiza();
    std::vector<PasoFantasma> pista_;
    double offset_ = 0;
    engine::ListenerHandle frame_;
};

} // namespace bolimo
