#pragma once
// Sprite sheets, their animation tables and the animation player.
//
// A data module is named like its sheet: the picture is img/NAME.png with its frame table
// img/NAME.json (an asset), and the animation table is data/sheets/NAME.json:
//   {"sequences": [{"nombre": "correr", "tipo": "loop", "vel": 0.8333, "frames": [1, 2, 3]}]}
// Both loaders return a fresh record on every call; the files are read once per run.
#include "engine/runtime.hpp"
#include "engine/sheet.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bolimo {

namespace engine {
class Sprite;
}

// One named sequence of sheet frames.
struct Secuencia {
    std::string nombre;
    std::string tipo = "normal"; // "normal", "loop", "reverse", "reverseloop", "pingpong"
    double vel = 0;              // positions advanced per frame
    std::vector<int> frames;     // sheet frame shown at positions 1, 2, 3...
};

// The animation table of a sheet, searched in list order by name.
struct CartaRodaje {
    std::vector<Secuencia> secuencias;

    // The first sequence of that name, or nullptr.
    const Secuencia* busca(const std::string& nombre) const;
    // Highest sheet frame any sequence names (0 for an empty table).
    int maxFrame() const;
};

// The frame table of a sheet together with its picture (shared, reference-counted).
struct SpriteSheetData {
    std::string modulo;
    std::shared_ptr<engine::SpriteSheet> sheet;
    int numFrames() const { return sheet ? sheet->frameCount() : 0; }
};

// The animation table of module `modulo` from PATHS.data / "sheets" / (modulo + ".json").
// Looked up once per game and data folder; an unchanged file is parsed once per process, for
// every game in it (shell/leidos.hpp). A missing file is logged once and gives an empty
// table; a broken one is logged once with the file's name and what is wrong, and also gives
// an empty table.
CartaRodaje getCartaRodaje(const std::string& modulo);
// The largest animation table read.
inline constexpr size_t kMaxCartaBytes = 1u << 20;
// Parses an animation table; `fichero` names it in the error. nullopt + error on bad input.
std::optional<CartaRodaje> parseCartaRodaje(const std::string& texto, const std::string& fichero,
                                            std::string& error);

// The sheet of module `modulo`: RUTA_IMG + modulo + ".png" with its frame table. While the
// picture or table is missing, `fallbackFrames` labelled boxes of the given source size
// stand in (the engine logs the gap once).
SpriteSheetData getSpriteSheetData(const std::string& modulo, int fallbackFrames = 1, int fallbackW = 64,
                                   int fallbackH = 64);

// The animation player: advances a fractional position through a sequence once per frame
// (not while PAUSA is set) and shows the matching sheet frame on its sprite. The owner keeps
// it (std::unique_ptr) and calls elimina() when the sprite goes; the destructor also
// unregisters the step. The player never calls anybody back: callers read `playing` and
// getSequence().
class SpriteAnimation {
  public:
    // `new`: no current sequence, not playing; registers the per-frame step.
    SpriteAnimation(CartaRodaje carta, engine::Sprite* sprite);
    ~SpriteAnimation();
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    // Starts the named sequence from position 1 (also when it is the current one). An
    // unknown name changes nothing. The sprite's frame changes on the next step.
    void sequence(const std::string& nombre);
    const std::string& getSequence() const { return nombreSecuencia; }
    void play() { playing = true; }
    void pause() { playing = false; }
    // Not playing and back to position 1; the sprite keeps its last frame.
    void stop();
    // One step now, even while PAUSA is set (panels animating over a paused game).
    void forcePlaying();
    // Unregisters the step; the player does nothing afterwards.
    void elimina();
    bool eliminado() const { return eliminado_; }

    CartaRodaje carta;
    engine::Sprite* sprite = nullptr;
    std::string nombreSecuencia;
    const Secuencia* secuencia = nullptr; // points into `carta`
    std::string tipo;
    double frame = 0; // 1..totalFrames once a sequence runs
    int totalFrames = 0;
    double vel = 0; // signed step per frame
    bool playing = false;

    // The sheet frame that position `frame` stands for (0 before the first sequence).
    int frameHoja() const;

  private:
    void paso();
    engine::ListenerHandle listener_;
    bool eliminado_ = false;
};

} // namespace bolimo
