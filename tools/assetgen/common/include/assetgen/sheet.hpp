// Sprite-sheet writers: NAME.png plus NAME.json in TexturePacker "JSON (Array)" form
// (frames[].filename, frame, rotated=false, trimmed=true, spriteSourceSize, sourceSize; meta).
// Frame k (1-based) is the k-th entry of the list you pass.
//
// Packed sheets: hand over untrimmed source frames; transparent borders are trimmed and the
// frames are shelf-packed with 2 px padding into a power-of-two sheet.
//   std::vector<SourceFrame> frames;
//   frames.push_back({"chica0001.png", Canvas(256, 256)});   // draw into frames.back().canvas
//   SheetInfo info = writePackedSheet(assetDir / "img", "chica", frames);
//
// Fixed sheets: where the game's tables fix every rectangle, pass them exactly; each source
// frame is rendered at source size, its trim rectangle is cut out and blitted at the texture
// rectangle. Pixels outside the trim rectangle are dropped, so draw the art inside it.
//   std::vector<FixedFrame> table = {{"a.png", 64, 64, {21, 22, 14, 12}, {34, 0, 14, 12}}, ...};
//   writeFixedSheet(assetDir / "img", "fxhumoCorrer", table, sources);   // sources[i]: srcW x srcH
//
// Both throw std::runtime_error naming the file on any failure (bad sizes, overlap, I/O).
#pragma once
#include "assetgen/canvas.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace bolimo::assetgen {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct SourceFrame {
    std::string name;
    Canvas canvas; // the untrimmed source frame
};

struct FrameInfo {
    std::string name;
    int srcW = 0, srcH = 0;
    Rect trim; // visible pixels inside the source frame (spriteSourceSize)
    Rect tex;  // the same pixels on the sheet (frame)
};

struct SheetInfo {
    int width = 0, height = 0;
    std::vector<FrameInfo> frames;
};

using FixedFrame = FrameInfo;

struct PackOptions {
    int padding = 2;
    int maxSide = 4096;
};

// Bounding box of pixels with alpha > 0; an empty canvas gives a 1x1 rect at its centre.
Rect opaqueBounds(const Canvas& c);

SheetInfo writePackedSheet(const std::filesystem::path& dir, const std::string& name,
                           const std::vector<SourceFrame>& frames, const PackOptions& opt = {});

// sheetW/sheetH 0 = the smallest powers of two holding every texture rectangle.
// Unless allowCrop is set, art that leaks outside a frame's trim rectangle (alpha > 8) is an
// error: the fixed rectangles would clip it.
SheetInfo writeFixedSheet(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<FixedFrame>& table, const std::vector<Canvas>& sources,
                          int sheetW = 0, int sheetH = 0, bool allowCrop = false);

// Number of pixels with alpha > threshold outside r (for checks of hand-fitted art).
int opaqueOutside(const Canvas& c, const Rect& r, int threshold = 8);

// The JSON text of a frame table (what both writers put into NAME.json).
std::string sheetJson(const std::string& imageName, const SheetInfo& info);
// Reads a NAME.json frame table back (for checks and the contact sheet).
SheetInfo readSheetJson(const std::filesystem::path& jsonPath);

} // namespace bolimo::assetgen
