// Helpers for sheets whose every rectangle is fixed by the game's tables.
#pragma once
#include "assetgen/common.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bolimo::sprites {

// Draws frame i (0-based) into cr; `trim` is where its visible pixels must stay.
using FrameArt = std::function<void(cairo_t* cr, const assetgen::Rect& trim, int i)>;

// Renders each source frame, clipped to its trim rectangle, and writes the sheet.
void writeFixed(const std::filesystem::path& dir, const std::string& name,
                const std::vector<assetgen::FixedFrame>& table, const FrameArt& art);

// Soft crescent of light along an elliptic arc (strike flashes).
void slashArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double thick,
              const assetgen::Rgba& glow, const assetgen::Rgba& core);

} // namespace bolimo::sprites
