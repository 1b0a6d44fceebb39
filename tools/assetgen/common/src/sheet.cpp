/*
 * Gathers separate sprite frames into one PNG sheet and records in JSON where each frame lies, or
 * reads such JSON back. The packing path trims frames to their visible pixels and searches for a
 * small layout, while the fixed path checks a given table against the source art. Both end in one
 * shared step that copies the pixels and writes image and table. Throughout, trim is a rectangle
 * in the source frame, tex the same-sized rectangle in the sheet, and index i of the frame list
 * must keep matching index i of the sources.
 */
#include "assetgen/sheet.hpp"

#include "assetgen/image_io.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace bolimo::assetgen {
namespace {

// Doubles from 1 until v is reached: 65 gives 128, 64 stays 64, and zero or a negative value gives
// 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Edges that only touch do not count: x 0 with w 10 against x 10 fails at 10 < 10.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Replaces the target pixels, alpha included, instead of blending. Nothing is clipped, so callers
// must pass rectangles that lie inside both canvases.
void blit(const Canvas& src, const Rect& from, Canvas& dst, int dx, int dy) {
    // Rows are reached as raw memory, so pending drawing has to land first, and the target is
    // marked dirty afterwards so that later drawing sees the copied pixels.
    src.flush();
    dst.flush();
    for (int y = 0; y < from.h; ++y) {
        const std::uint32_t* s = src.row(from.y + y) + from.x;
        std::uint32_t* d = dst.row(dy + y) + dx;
        std::copy(s, s + from.w, d);
    }
    dst.markDirty();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    // The error code keeps directory creation from throwing; if the folder is really missing, the
    // stream cannot open and the check after the flush reports it.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

SheetInfo finish(const std::filesystem::path& dir, const std::string& name, SheetInfo info,
                 const std::vector<const Canvas*>& sources) {
    Canvas sheet(info.width, info.height);
    for (std::size_t i = 0; i < info.frames.size(); ++i) {
        const FrameInfo& f = info.frames[i];
        blit(*sources[i], f.trim, sheet, f.tex.x, f.tex.y);
    }
    writePng(sheet, dir / (name + ".png"));
    writeText(dir / (name + ".json"), sheetJson(name + ".png", info));
    return info;
}

} // namespace

Rect opaqueBounds(const Canvas& c) {
    c.flush();
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        const std::uint32_t* r = c.row(y);
        for (int x = 0; x < c.width(); ++x) {
            if ((r[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // A fully transparent frame gets one pixel at its centre, so it still has a non-empty
    // rectangle to pack and copy.
    if (x1 < 0) return Rect{c.width() / 2, c.height() / 2, 1, 1};
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int opaqueOutside(const Canvas& c, const Rect& r, int threshold) {
    c.flush();
    int n = 0;
    for (int y = 0; y < c.height(); ++y) {
        const std::uint32_t* row = c.row(y);
        for (int x = 0; x < c.width(); ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (!inside && static_cast<int>(row[x] >> 24) > threshold) ++n;
        }
    }
    return n;
}

SheetInfo writePackedSheet(const std::filesystem::path& dir, const std::string& name,
                           const std::vector<SourceFrame>& frames, const PackOptions& opt) {
    const std::string where = (dir / (name + ".png")).string();
    if (frames.empty()) throw std::runtime_error(where + ": no frames");
    SheetInfo info;
    std::vector<const Canvas*> sources;
    int widest = 0;
    for (const SourceFrame& f : frames) {
        FrameInfo fi;
        fi.name = f.name;
        fi.srcW = f.canvas.width();
        fi.srcH = f.canvas.height();
        fi.trim = opaqueBounds(f.canvas);
        fi.tex.w = fi.trim.w;
        fi.tex.h = fi.trim.h;
        widest = std::max(widest, fi.trim.w);
        info.frames.push_back(fi);
        sources.push_back(&f.canvas);
    }
    // Only indices are sorted, tallest first and then widest, so info.frames keeps the caller's
    // order. The stable sort leaves equal-sized frames in input order, which keeps the layout
    // repeatable.
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Rect& ra = info.frames[a].trim;
        const Rect& rb = info.frames[b].trim;
        if (ra.h != rb.h) return ra.h > rb.h;
        return ra.w > rb.w;
    });

    const int pad = opt.padding;
    long bestCost = -1;
    int bestW = 0, bestH = 0;
    std::vector<Rect> bestPos;
    // Each power-of-two width is tried with shelf packing: frames go left to right, and a full row
    // starts a new shelf below the tallest frame of the last one. With padding 2 and width 64,
    // frames of 30x20 and 30x10 cannot share a row (34 + 30 + 2 = 66), so the second lands at y 24
    // and the height of 36 rounds up to 64.
    for (int w = 16; w <= opt.maxSide; w <<= 1) {
        // Skipping widths too narrow for the widest frame means that a frame at the start of a
        // shelf always fits across.
        if (widest + 2 * pad > w) continue;
        std::vector<Rect> pos(frames.size());
        int x = pad, y = pad, shelf = 0;
        for (std::size_t i : order) {
            const Rect& t = info.frames[i].trim;
            if (x + t.w + pad > w) {
                y += shelf + pad;
                x = pad;
                shelf = 0;
            }
            pos[i] = Rect{x, y, t.w, t.h};
            x += t.w + pad;
            shelf = std::max(shelf, t.h);
        }
        const int h = nextPow2(y + shelf + pad);
        if (h > opt.maxSide) continue;
        const long cost = static_cast<long>(w) * h;
        // The smallest area wins; on a tie the shorter long side does, so 128x128 beats 64x256. A
        // result that is equal in both does not replace the earlier, narrower one.
        const bool better =
            bestCost < 0 || cost < bestCost || (cost == bestCost && std::max(w, h) < std::max(bestW, bestH));
        if (better) {
            bestCost = cost;
            bestW = w;
            bestH = h;
            bestPos = pos;
        }
    }
    if (bestCost < 0) throw std::runtime_error(where + ": frames do not fit in a sheet");
    info.width = bestW;
    info.height = bestH;
    for (std::size_t i = 0; i < frames.size(); ++i)
        info.frames[i].tex = bestPos[i];
    return finish(dir, name, std::move(info), sources);
}

SheetInfo writeFixedSheet(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<FixedFrame>& table, const std::vector<Canvas>& sources,
                          int sheetW, int sheetH, bool allowCrop) {
    const std::string where = (dir / (name + ".png")).string();
    if (table.size() != sources.size() || table.empty()) {
        throw std::runtime_error(where + ": frame table and source frames differ in count");
    }
    SheetInfo info;
    // The table is used as the layout unchanged; the loop below only checks it, so a rejected row
    // throws before anything is written.
    info.frames = table;
    int maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FixedFrame& f = table[i];
        const std::string fw = where + " frame " + std::to_string(i + 1) + " (" + f.name + ")";
        if (sources[i].width() != f.srcW || sources[i].height() != f.srcH) {
            throw std::runtime_error(fw + ": source canvas size differs from the table");
        }
        if (f.trim.w != f.tex.w || f.trim.h != f.tex.h || f.trim.w <= 0 || f.trim.h <= 0) {
            throw std::runtime_error(fw + ": trim and texture rectangles differ in size");
        }
        if (f.trim.x < 0 || f.trim.y < 0 || f.trim.x + f.trim.w > f.srcW || f.trim.y + f.trim.h > f.srcH) {
            throw std::runtime_error(fw + ": trim rectangle outside the source frame");
        }
        // Visible pixels outside the trim rectangle would be missing from the sheet, so they are
        // an error unless the caller allows cropping.
        if (!allowCrop && opaqueOutside(sources[i], f.trim) > 0) {
            throw std::runtime_error(fw + ": art leaks outside the trim rectangle");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (overlaps(table[j].tex, f.tex)) {
                throw std::runtime_error(fw + ": overlaps frame " + std::to_string(j + 1));
            }
        }
        maxX = std::max(maxX, f.tex.x + f.tex.w);
        maxY = std::max(maxY, f.tex.y + f.tex.h);
    }
    // A size of zero or less asks for the next power of two that reaches the farthest edge; an
    // explicit size is kept as given and checked below.
    info.width = sheetW > 0 ? sheetW : nextPow2(maxX);
    info.height = sheetH > 0 ? sheetH : nextPow2(maxY);
    if (maxX > info.width || maxY > info.height) {
        throw std::runtime_error(where + ": texture rectangles outside the sheet");
    }
    std::vector<const Canvas*> ptrs;
    for (const Canvas& c : sources)
        ptrs.push_back(&c);
    return finish(dir, name, std::move(info), ptrs);
}

// Only the single objects go through the JSON library, and ordered_json keeps their keys in the
// order assigned here. No comma follows the last frame, so an empty list still gives valid JSON.
std::string sheetJson(const std::string& imageName, const SheetInfo& info) {
    // One frame per line: readable diffs, stable bytes.
    std::ostringstream o;
    o << "{\"frames\":[\n";
    for (std::size_t i = 0; i < info.frames.size(); ++i) {
        const FrameInfo& f = info.frames[i];
        nlohmann::ordered_json j;
        j["filename"] = f.name;
        j["frame"] = {{"x", f.tex.x}, {"y", f.tex.y}, {"w", f.tex.w}, {"h", f.tex.h}};
        j["rotated"] = false;
        j["trimmed"] = true;
        j["spriteSourceSize"] = {{"x", f.trim.x}, {"y", f.trim.y}, {"w", f.trim.w}, {"h", f.trim.h}};
        j["sourceSize"] = {{"w", f.srcW}, {"h", f.srcH}};
        o << j.dump() << (i + 1 < info.frames.size() ? ",\n" : "\n");
    }
    nlohmann::ordered_json meta;
    meta["image"] = imageName;
    meta["size"] = {{"w", info.width}, {"h", info.height}};
    meta["scale"] = "1";
    o << "],\n\"meta\":" << meta.dump() << "}\n";
    return o.str();
}

// Takes back the sizes, names and rectangles that sheetJson wrote, and ignores the image name, the
// scale and the two flags.
SheetInfo readSheetJson(const std::filesystem::path& jsonPath) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + jsonPath.string());
    // Malformed text, a missing key or a wrong type raises the library's own exception, which is
    // turned into a runtime_error naming the file.
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        SheetInfo info;
        info.width = j.at("meta").at("size").at("w").get<int>();
        info.height = j.at("meta").at("size").at("h").get<int>();
        for (const auto& f : j.at("frames")) {
            FrameInfo fi;
            fi.name = f.at("filename").get<std::string>();
            const auto& fr = f.at("frame");
            fi.tex = Rect{fr.at("x").get<int>(), fr.at("y").get<int>(), fr.at("w").get<int>(),
                          fr.at("h").get<int>()};
            const auto& ss = f.at("spriteSourceSize");
            fi.trim = Rect{ss.at("x").get<int>(), ss.at("y").get<int>(), ss.at("w").get<int>(),
                           ss.at("h").get<int>()};
            fi.srcW = f.at("sourceSize").at("w").get<int>();
            fi.srcH = f.at("sourceSize").at("h").get<int>();
            info.frames.push_back(fi);
        }
        return info;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(jsonPath.string() + ": bad frame table: " + e.what());
    }
}

} // namespace bolimo::assetgen
