#pragma once
// The engine's part of one game: what its pictures, texts, fonts and display tree keep
// between calls. A runtime owns one and makes it current on its thread; code running on a
// thread with no runtime (tools, some tests) gets a stand-in of that thread's own. Nothing
// in here is shared with another thread.
#include "engine/display.hpp"
#include "engine/sheet.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace bolimo::engine {

class PictureSet;

// What the textures of one game share. Every texture holds it, so it outlives the last
// of them; it holds no texture itself (no cycle).
struct TextureBook {
    std::unordered_map<std::string, std::weak_ptr<Texture>> cache; // by asset name
    std::unordered_set<Texture*> live;
    TextureCounts counts;
    SDL_Renderer* windowRenderer = nullptr;
    // Scaled copies: the pictures holding some, the bytes they take, each slot's frame count.
    std::unordered_set<Texture*> scaledOwners;
    size_t scaledBytes = 0;
    std::array<uint64_t, 2> scaledFrame{};
};

struct EngineState {
    EngineState();
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    std::shared_ptr<TextureBook> textures;
    // Rendered texts shared by every Text showing the same words at the same size.
    std::map<std::tuple<std::string, int, std::string, int>, std::weak_ptr<Texture>> texts;
    std::unordered_map<std::string, std::weak_ptr<SpriteSheet>> sheets;
    PictureSet* activeSet = nullptr;

    // Fonts: the game's names for files, and what is open at each size.
    std::unordered_map<std::string, std::string> fontNames;
    std::map<std::pair<std::string, int>, TTF_Font*> openFonts;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> outlinedFonts;
    std::map<std::tuple<std::string, int, int>, GlyphStrip> strips;
    bool ttf = false; // holds one of SDL_ttf's users (see font.cpp)

    // Display objects removed this frame, freed at its end; the runtime hears of each removal.
    std::vector<std::unique_ptr<DisplayObject>> removed;
    void freeRemoved();
    std::function<void(DisplayObject&)> removalHook;
    double windowScale = 0;
};

// This thread's: its runtime's, or the stand-in.
EngineState& engineState();
// The runtime makes its own current on its thread (nullptr: back to the stand-in).
void bindEngineState(EngineState* s);
// Closes the state's fonts and lets go of its hold on SDL_ttf.
void closeFontsOf(EngineState& s);

// Held around what touches SDL's process-wide parts: SDL_Init and SDL_Quit of its
// subsystems, SDL_image's, hints and the environment SDL reads.
std::mutex& sdlLock();

// A sprite sheet's frame table kept for the process while pictures are retained (see
// retainTextures), or nullptr.
void retainTable(const std::string& path, std::shared_ptr<const void> table);
std::shared_ptr<const void> retainedTable(const std::string& path);

} // namespace bolimo::engine
