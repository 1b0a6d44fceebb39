// hazards_gen: draws the hazard, civilian and animated-decoration sheets and their single
// pictures into the image folder.
//
//   hazards_gen --out <assets/img> [--only a,b,c] [--list]
//               [--contact preview.png [--cell px] [--frames n]]
//   hazards_gen --kinds data/tipos.json [--others a,b,c] [--stamp FILE]
// --only draws just the named sheets and pictures; --contact also writes a preview of what
// was drawn, every frame on a light and a dark ground. --kinds reads the game's kind records
// and fails, naming each, when a picture a kind draws is neither drawn here nor among the
// --others (what the other generators draw); a placement-named picture ("$nombre") is the
// level art's.
#include "hz.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace bolimo;
using namespace bolimo::hazards;

namespace {

// The order of the transforms matters: the origin moves to the frame centre first, so the mirror
// flips x about the vertical centre line and the picture stays in its frame. With w = 128, a point
// drawn at x = 10 lands on column 74, or on 54 when mirrored. The flush completes pending cairo
// drawing before the pixels are read.
assetgen::Canvas render(int w, int h, bool mirror, const std::function<void(cairo_t*)>& draw) {
    assetgen::Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    if (mirror) cairo_scale(cr, -1, 1);
    draw(cr);
    cairo_restore(cr);
    c.flush();
    return c;
}

// Compares the bounds of the opaque pixels with the canvas borders, each axis on its own. Contact
// along a tiling axis is accepted, so a picture with only tileX set is still reported when it
// reaches the top or bottom.
bool touchesEdge(const assetgen::Canvas& c, bool tileX, bool tileY) {
    const assetgen::Rect b = assetgen::opaqueBounds(c);
    const bool x = b.x == 0 || b.x + b.w == c.width();
    const bool y = b.y == 0 || b.y + b.h == c.height();
    return (x && !tileX) || (y && !tileY);
}

// Empty items are dropped, so "a,,b" gives {a, b} and an empty string gives an empty set. Blanks
// are not trimmed: "a, b" yields " b", which matches no plain "b".
std::set<std::string> splitList(const std::string& s) {
    std::set<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (!item.empty()) out.insert(item);
    }
    return out;
}

struct Preview {
    std::string label;
    std::vector<assetgen::Canvas> frames;
};

// Works in two passes: the first finds the column count and total rows, because the canvas size
// must be known up front, and the second draws. Each frame takes two cells side by side, hence the
// factor 2 in every x computation.
void writeContact(const std::vector<Preview>& items, const fs::path& path, int cell) {
    const int labelW = 150;
    int cols = 1;
    for (const Preview& p : items)
        cols = std::max(cols, static_cast<int>(p.frames.size()));
    // Limits the cells to roughly 1300 pixels across, but allows at least two frames per row. At
    // cell = 132 this is 1300 / 264 = 4 frames, and longer sheets wrap.
    cols = std::min(cols, std::max(2, 1300 / (2 * cell)));
    int rows = 0;
    // Division rounded up: 5 frames in 4 columns need (5 + 3) / 4 = 2 rows. The row advance at the
    // end of the drawing loop must use the same formula, or items would overlap or run off the
    // sheet.
    for (const Preview& p : items)
        rows += (static_cast<int>(p.frames.size()) + cols - 1) / cols;
    assetgen::Canvas sheet(labelW + cols * cell * 2, rows * cell);
    sheet.fill(hex(0x888888));
    cairo_t* cr = sheet.cr();
    int row = 0;
    for (const Preview& p : items) {
        assetgen::TextStyle ts;
        ts.size = 13;
        ts.align = 0;
        ts.fill = hex(0x000000);
        assetgen::drawText(cr, p.label, 4, row * cell + 14, ts);
        for (std::size_t i = 0; i < p.frames.size(); ++i) {
            const int cx = static_cast<int>(i) % cols, cy = row + static_cast<int>(i) / cols;
            const assetgen::Canvas& f = p.frames[i];
            // Fits the longer side into the cell less 4 pixels, keeping the proportions. At cell =
            // 132, a 192x384 frame is scaled by 128 / 384, one third.
            const double sc = (cell - 4.0) / std::max(f.width(), f.height());
            for (int bg = 0; bg < 2; ++bg) {
                const double x0 = labelW + (cx * 2 + bg) * cell, y0 = cy * cell;
                assetgen::setSource(cr, bg == 0 ? hex(0xe4ead2) : hex(0x1f2436));
                cairo_rectangle(cr, x0, y0, cell, cell);
                cairo_fill(cr);
                cairo_save(cr);
                cairo_translate(cr, x0 + cell * 0.5, y0 + cell * 0.5);
                cairo_scale(cr, sc, sc);
                // The origin is at the cell centre by now, so an offset of minus half the frame
                // size, in unscaled frame units, centres the picture.
                cairo_set_source_surface(cr, f.surface(), -f.width() * 0.5, -f.height() * 0.5);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            ts.size = 10;
            assetgen::drawText(cr, std::to_string(i + 1), labelW + cx * 2 * cell + 3, cy * cell + 8, ts);
        }
        row += (static_cast<int>(p.frames.size()) + cols - 1) / cols;
    }
    assetgen::writePng(sheet, path);
}

// Every picture the kind records name must be drawn by someone. Returns the exit code.
int checkKinds(const Registry& reg, const fs::path& kinds, const std::set<std::string>& others,
               const fs::path& stamp) {
    std::ifstream in(kinds);
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test turns into an error message and exit code 1.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        std::cerr << "hazards_gen: " << kinds.string() << ": cannot read the kind records\n";
        return 1;
    }
    std::set<std::string> drawn = others;
    for (const SheetDef& s : reg.sheets)
        drawn.insert(s.name);
    // Image names carry their file extension while the kind records use bare names, so only the
    // stem is compared.
    for (const ImageDef& im : reg.images)
        drawn.insert(fs::path(im.name).stem().string());
    int missing = 0;
    for (const auto& [kind, rec] : j.items()) {
        const auto g = rec.value("graficos", nlohmann::json::array());
        for (const auto& n : g) {
            if (!n.is_string() || n.get<std::string>() == "$nombre") continue;
            if (drawn.count(n.get<std::string>())) continue;
            std::cerr << "hazards_gen: " << kinds.string() << ": kind " << kind
                      << ": no drawing for its picture " << n.get<std::string>() << "\n";
            // Counting instead of returning lets one run report every gap. A picture missing from
            // two kinds is reported twice.
            ++missing;
        }
    }
    if (missing > 0) return 1;
    // Written only when nothing is missing; a failed check leaves an existing stamp file
    // untouched.
    if (!stamp.empty()) std::ofstream(stamp) << "every kind has its drawing\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path contact;
    fs::path kinds, stamp;
    std::set<std::string> only, others;
    bool list = false;
    int cell = 132;
    int maxFrames = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last fails its i + 1 < argc test and falls
        // through to the usage message, exit code 2.
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = splitList(argv[++i]);
        else if (a == "--contact" && i + 1 < argc)
            contact = argv[++i];
        else if (a == "--kinds" && i + 1 < argc)
            kinds = argv[++i];
        else if (a == "--others" && i + 1 < argc)
            others = splitList(argv[++i]);
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (a == "--list")
            list = true;
        else if (a == "--cell" && i + 1 < argc)
            cell = std::stoi(argv[++i]);
        else if (a == "--frames" && i + 1 < argc)
            maxFrames = std::stoi(argv[++i]);
        else {
            std::cerr << "usage: hazards_gen --out DIR [--only a,b] [--list] [--contact FILE [--cell PX] "
                         "[--frames N]]\n"
                         "       hazards_gen --kinds FILE [--others a,b] [--stamp FILE]\n";
            return 2;
        }
    }
    const Registry reg = allArt();
    // The kinds check takes precedence over listing and drawing, and needs no --out.
    if (!kinds.empty()) return checkKinds(reg, kinds, others, stamp);
    if (list) {
        // A sheet yields two files, the packed picture and its JSON, while an image is a single
        // file under its own name.
        for (const SheetDef& s : reg.sheets)
            std::cout << s.name << ".png\n" << s.name << ".json\n";
        for (const ImageDef& im : reg.images)
            std::cout << im.name << "\n";
        return 0;
    }
    if (out.empty()) {
        std::cerr << "hazards_gen: --out is required\n";
        return 2;
    }
    try {
        fs::create_directories(out);
        std::vector<Preview> previews;
        int warnings = 0;
        for (const SheetDef& s : reg.sheets) {
            if (!only.empty() && !only.count(s.name)) continue;
            std::vector<assetgen::SourceFrame> frames;
            Preview pv{s.name + " " + std::to_string(s.w) + "x" + std::to_string(s.h), {}};
            for (int k = 1; k <= s.n; ++k) {
                char nm[64];
                std::snprintf(nm, sizeof nm, "%04d.png", k);
                assetgen::Canvas c = render(s.w, s.h, s.mirror, [&](cairo_t* cr) { s.draw(cr, k); });
                // Sheet frames never tile, so contact with any border counts.
                if (touchesEdge(c, false, false)) {
                    std::cerr << "hazards_gen: warning: " << s.name << " frame " << k
                              << " touches its frame edge\n";
                    ++warnings;
                }
                // Drawn a second time because c is moved into frames just below. maxFrames
                // shortens the preview only; the packed sheet still gets all n frames.
                if (!contact.empty() && k <= maxFrames)
                    pv.frames.push_back(render(s.w, s.h, s.mirror, [&](cairo_t* cr) { s.draw(cr, k); }));
                frames.push_back({s.name + nm, std::move(c)});
            }
            assetgen::writePackedSheet(out, s.name, frames);
            if (!contact.empty()) previews.push_back(std::move(pv));
        }
        for (const ImageDef& im : reg.images) {
            // Matches the full image name, extension included, whereas sheets are selected by
            // their bare name.
            if (!only.empty() && !only.count(im.name)) continue;
            assetgen::Canvas c = render(im.w, im.h, im.mirror, im.draw);
            if (touchesEdge(c, im.tileX, im.tileY)) {
                std::cerr << "hazards_gen: warning: " << im.name << " touches its edge\n";
                ++warnings;
            }
            assetgen::writePng(c, out / im.name);
            if (!contact.empty()) {
                Preview pv{im.name, {}};
                // The canvas is given away here, so this has to follow the edge test and the PNG
                // write.
                pv.frames.push_back(std::move(c));
                previews.push_back(std::move(pv));
            }
        }
        if (!contact.empty()) writeContact(previews, contact, cell);
        // Warnings are reported but leave the exit code at 0.
        if (warnings > 0) std::cerr << "hazards_gen: " << warnings << " warnings\n";
    } catch (const std::exception& e) {
        // Files written before the exception stay in the output folder.
        std::cerr << "hazards_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
