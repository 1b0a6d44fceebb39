/*
 * Turns a sheet picture and the JSON frame table beside it into a shared SpriteSheet. loadSheet
 * first looks for a live sheet in the engine state, then for a retained table, and only then reads
 * and parses the file. A good table is paired with the picture from loadTexture, while a failed
 * one leads to placeholder frames, so callers get a usable sheet either way. parse is all or
 * nothing: the first bad frame rejects the whole table with a message that loadSheet logs.
 */
#include "engine/sheet.hpp"

#include "engine/engine_state.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/picture_set.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace bolimo::engine {
namespace {
// The slash check keeps a dot in a folder name from being cut: "img/hero.png" gives "img/hero",
// but "img.v2/hero" comes back whole.
std::string stripExt(const std::string& p) {
    auto dot = p.find_last_of('.');
    auto slash = p.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return p;
    return p.substr(0, dot);
}
} // namespace

// Keeps frames_ from ever being empty, which frame() relies on. An empty list becomes one frame
// covering the whole texture, or 1 × 1 without a texture. The body reads tex_ because the
// parameter has already been moved from.
SpriteSheet::SpriteSheet(std::string name, std::shared_ptr<Texture> tex, std::vector<SheetFrame> frames)
    : name_(std::move(name)), tex_(std::move(tex)), frames_(std::move(frames)) {
    if (frames_.empty())
        frames_.push_back(SheetFrame{"", 0, 0, tex_ ? tex_->width() : 1, tex_ ? tex_->height() : 1, 0, 0,
                                     tex_ ? tex_->width() : 1, tex_ ? tex_->height() : 1, false});
}

const SheetFrame& SpriteSheet::frame(int k) const {
    const int n = frameCount();
    // With 5 frames, k = 0 gives index 0 and k = 9 gives index 4. std::clamp needs n to be at
    // least 1, which the constructor ensures.
    const int i = std::clamp(k, 1, n) - 1;
    return frames_[static_cast<size_t>(i)];
}

namespace {
constexpr double kMaxFrameUnits = 1 << 16;
}

std::optional<std::vector<SheetFrame>> SpriteSheet::parse(const std::string& text, std::string& error) {
    using nlohmann::json;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array()) {
        error = "missing field 'frames'";
        return std::nullopt;
    }
    std::vector<SheetFrame> out;
    // Counts from 1, so messages number frames as frame() does.
    int index = 0;
    for (const json& f : j["frames"]) {
        ++index;
        auto need = [&](const json& o, const char* key) -> const json* {
            if (!o.is_object() || !o.contains(key)) {
                error = "frame " + std::to_string(index) + ": missing field '" + key + "'";
                return nullptr;
            }
            return &o[key];
        };
        auto num = [&](const json& o, const char* key, int& dst) {
            const json* v = need(o, key);
            if (!v) return false;
            if (!v->is_number()) {
                error = "frame " + std::to_string(index) + ": field '" + key + "' is not a number";
                return false;
            }
            // Pictures are far smaller than this; beyond it the sums of drawing overflow.
            const double d = v->get<double>();
            // Tested as a double, before the cast, because converting a value that int can't hold
            // is undefined. Both ends are allowed, and fractions are cut toward zero: 12.9 becomes
            // 12.
            if (!(d >= -kMaxFrameUnits && d <= kMaxFrameUnits)) {
                error = "frame " + std::to_string(index) + ": field '" + key + "' is out of range";
                return false;
            }
            dst = static_cast<int>(d);
            return true;
        };
        // A flag is true, false or absent.
        auto flag = [&](const char* key, bool& dst) {
            auto it = f.find(key);
            if (it == f.end()) return true;
            if (!it->is_boolean()) {
                error = "frame " + std::to_string(index) + ": field '" + key + "' is not true or false";
                return false;
            }
            dst = it->get<bool>();
            return true;
        };
        if (!f.is_object()) {
            error = "frame " + std::to_string(index) + " is not an object";
            return std::nullopt;
        }
        SheetFrame fr;
        // The name is optional, and read before the flags so that the message about rotation can
        // include it.
        if (f.contains("filename") && f["filename"].is_string())
            fr.filename = f["filename"].get<std::string>();
        bool rotated = false;
        if (!flag("rotated", rotated) || !flag("trimmed", fr.trimmed)) return std::nullopt;
        if (rotated) {
            error = "frame " + std::to_string(index) + " (" + fr.filename +
                    ") is rotated; rotated frames are not supported";
            return std::nullopt;
        }
        const json* rect = need(f, "frame");
        if (!rect || !num(*rect, "x", fr.x) || !num(*rect, "y", fr.y) || !num(*rect, "w", fr.w) ||
            !num(*rect, "h", fr.h))
            return std::nullopt;
        // Without "sourceSize" the frame counts as untrimmed in size; with it, a 40-pixel-wide
        // frame can stand for a 64-pixel-wide source.
        fr.sourceW = fr.w;
        fr.sourceH = fr.h;
        if (f.contains("spriteSourceSize")) {
            // The width and height must be present and numeric, but only the offsets are kept.
            int sw = 0, sh = 0;
            if (!num(f["spriteSourceSize"], "x", fr.offX) || !num(f["spriteSourceSize"], "y", fr.offY) ||
                !num(f["spriteSourceSize"], "w", sw) || !num(f["spriteSourceSize"], "h", sh))
                return std::nullopt;
        }
        if (f.contains("sourceSize")) {
            if (!num(f["sourceSize"], "w", fr.sourceW) || !num(f["sourceSize"], "h", fr.sourceH))
                return std::nullopt;
        }
        // Runs after truncation, so a width of 0.5, now 0, is refused here too.
        if (fr.w <= 0 || fr.h <= 0 || fr.sourceW <= 0 || fr.sourceH <= 0) {
            error = "frame " + std::to_string(index) + " has an empty size";
            return std::nullopt;
        }
        out.push_back(fr);
    }
    if (out.empty()) {
        error = "no frames";
        return std::nullopt;
    }
    return out;
}

std::shared_ptr<SpriteSheet> loadSheet(const std::string& imagePath, int fallbackFrames, int fallbackW,
                                       int fallbackH) {
    auto& sheets = engineState().sheets;
    auto it = sheets.find(imagePath);
    if (it != sheets.end()) {
        // The map holds weak pointers: an entry whose sheet is gone fails to lock, and the load
        // below replaces it.
        if (auto s = it->second.lock()) {
            PictureSet::keepLoaded(s);
            return s;
        }
    }
    const std::string tablePath = stripExt(imagePath) + ".json";
    std::string error;
    std::optional<std::vector<SheetFrame>> frames;
    // A table read by an earlier game of the process, while pictures are retained.
    using Table = std::vector<SheetFrame>;
    const std::string tableFile = assetPath(tablePath);
    // The cast is unchecked, so whatever is retained under a table's path must be exactly a const
    // Table.
    if (auto kept = std::static_pointer_cast<const Table>(retainedTable(tableFile))) {
        frames = *kept;
    } else if (ReadResult in = readFileBounded(tableFile, kMaxSheetBytes)) {
        frames = SpriteSheet::parse(in.data, error);
        // Stores a copy, since the frames are moved into the sheet below. A table that failed to
        // parse is not retained.
        if (frames) retainTable(tableFile, std::make_shared<const Table>(*frames));
    } else {
        error = in.status == ReadResult::Status::Missing ? "file not found" : in.error;
    }
    std::shared_ptr<SpriteSheet> sheet;
    if (frames) {
        auto tex = loadTexture(imagePath);
        sheet = std::make_shared<SpriteSheet>(imagePath, tex, std::move(*frames));
        // A good table with a missing picture keeps its real frames, but the sheet still reports
        // itself as a placeholder.
        sheet->placeholder_ = tex->isPlaceholder();
    } else {
        logOnce(LogLevel::Warn, "sheet:" + imagePath, "sprite sheet " + tablePath + ": " + error);
        // The real picture is not loaded here, even if it exists. Sizes are then taken from the
        // texture, because placeholder() turns a width or height of 0 or less into 64.
        auto tex = Texture::placeholder(imagePath, fallbackW, fallbackH);
        std::vector<SheetFrame> fs;
        // At least one frame is made, even for a count of 0 or less.
        const int n = std::max(1, fallbackFrames);
        for (int k = 0; k < n; ++k)
            fs.push_back(
                SheetFrame{"", 0, 0, tex->width(), tex->height(), 0, 0, tex->width(), tex->height(), false});
        sheet = std::make_shared<SpriteSheet>(imagePath, tex, std::move(fs));
        sheet->placeholder_ = true;
    }
    // Placeholder sheets are shared as well, so a bad table is not read again while its sheet is
    // alive.
    sheets[imagePath] = sheet;
    PictureSet::keepLoaded(sheet);
    return sheet;
}

} // namespace bolimo::engine
