#pragma once
// Sprite sheets: a picture plus a TexturePacker "JSON (Array)" frame table beside it.
#include "engine/texture.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bolimo::engine {

struct SheetFrame {
    std::string filename;
    int x = 0, y = 0, w = 0, h = 0; // pixels on the sheet
    int offX = 0, offY = 0;         // trimmed pixels' place in the source frame
    int sourceW = 0, sourceH = 0;   // untrimmed source frame
    bool trimmed = false;
};

class SpriteSheet {
  public:
    SpriteSheet(std::string name, std::shared_ptr<Texture> tex, std::vector<SheetFrame> frames);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return tex_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // 1-based, as the game counts frames; out of range is clamped.
    const SheetFrame& frame(int k) const;
    bool isPlaceholder() const { return placeholder_; }

    // Parses a frame table. On error returns nullopt and sets `error` (names the problem).
    static std::optional<std::vector<SheetFrame>> parse(const std::string& json, std::string& error);

  private:
    friend std::shared_ptr<SpriteSheet> loadSheet(const std::string&, int, int, int);
    std::string name_;
    std::shared_ptr<Texture> tex_;
    std::vector<SheetFrame> frames_;
    bool placeholder_ = false;
};

// Loads (or shares) the sheet "img/NAME.png" with "img/NAME.json". A missing or bad table is
// logged once and replaced by `fallbackFrames` placeholder frames of the given source size.
std::shared_ptr<SpriteSheet> loadSheet(const std::string& imagePath, int fallbackFrames = 1,
                                       int fallbackW = 64, int fallbackH = 64);

} // namespace bolimo::engine
