/*
 * Draws the parts of a comic page straight onto a cairo context: paper, dotted or streaked
 * backdrops, scene crops, caption boxes, speech bubbles and inked panels. panel() is the frame for
 * the rest: it clips to a polygon, moves the origin to the polygon's bounding box and passes a
 * width and height to a callback, which can hand them on to a backdrop function. Both text boxes
 * run wrapText() first and size themselves from the measured result. halftone(), speedLines() and
 * sceneView() can paint past w x h, so they count on a clip set by the caller. paper() keeps
 * finished sheets in a cache between calls.
 */
#include "comic.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

namespace bolimo::pictures {

namespace {
const Rgba kInk = hex(0x1a1420);
}

// Greedy wrap: each word joins the current line if the measured result still fits, otherwise it
// starts a new one. Splitting on whitespace also folds line breaks already in s into plain spaces.
// A single word wider than maxWidth stays whole on its own line, and empty text gives an empty
// string.
std::string wrapText(cairo_t* cr, const std::string& s, const TextStyle& st, double maxWidth) {
    std::istringstream in(s);
    std::string word, line, out;
    while (in >> word) {
        const std::string tryLine = line.empty() ? word : line + " " + word;
        if (!line.empty() && assetgen::measureText(cr, tryLine, st).width > maxWidth) {
            out += (out.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = tryLine;
        }
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void paper(cairo_t* cr, double w, double h, const Rgba& base, std::uint64_t seed) {
    // The fibres are drawn once per size and colour and reused: every page shares its stock.
    struct Key {
        int w, h;
        std::uint32_t rgb;
        bool operator<(const Key& o) const { return std::tie(w, h, rgb) < std::tie(o.w, o.h, o.rgb); }
    };
    // The seed is not part of the key, so it only shapes the first sheet drawn for a size and
    // colour; later calls get that sheet whatever seed they pass.
    static std::map<Key, std::unique_ptr<Canvas>> cache;
    // Sizes lose their fraction and each channel becomes 8 bits: 300.7 x 200 in pure white gives
    // {300, 200, 0xffffff}.
    const Key key{static_cast<int>(w), static_cast<int>(h),
                  (static_cast<std::uint32_t>(base.r * 255) << 16) |
                      (static_cast<std::uint32_t>(base.g * 255) << 8) |
                      static_cast<std::uint32_t>(base.b * 255)};
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto c = std::make_unique<Canvas>(key.w, key.h);
        cairo_t* k = c->cr();
        fillRect(k, 0, 0, w, h, base);
        Rng r(seed);
        cairo_set_line_width(k, 0.6);
        // Each tone collects its 450 fibres in one path and strokes it once, so crossing fibres of
        // the same tone do not build up opacity.
        for (int tone = 0; tone < 2; ++tone) {
            cairo_new_path(k);
            for (int i = 0; i < 450; ++i) {
                const double x = r.range(0, w), y = r.range(0, h);
                const double a = r.range(0, kPi), L = r.range(2, 7);
                cairo_move_to(k, x, y);
                cairo_line_to(k, x + std::cos(a) * L, y + std::sin(a) * L);
            }
            assetgen::setSource(k, (tone == 0 ? base.darker(0.12) : base.lighter(0.3)).withAlpha(0.35));
            cairo_stroke(k);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2,
                                                         std::max(w, h) * 0.75);
        assetgen::addStop(p, 0, Rgba{0, 0, 0, 0});
        assetgen::addStop(p, 1, base.darker(0.5).withAlpha(0.25));
        cairo_rectangle(k, 0, 0, w, h);
        cairo_set_source(k, p);
        cairo_fill(k);
        cairo_pattern_destroy(p);
        it = cache.emplace(key, std::move(c)).first;
    }
    cairo_save(cr);
    cairo_set_source_surface(cr, it->second->surface(), 0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Lays a dot grid turned by angleDeg around the centre. R is the full diagonal while the corners
// lie only half of it away, so the grid covers the area at any angle. step must be positive or the
// loops never advance.
void halftone(cairo_t* cr, double w, double h, const Rgba& bg, const Rgba& dot, double step,
              double angleDeg) {
    fillRect(cr, 0, 0, w, h, bg);
    cairo_save(cr);
    const double a = deg(angleDeg);
    const double c = std::cos(a), s = std::sin(a);
    const double R = std::hypot(w, h);
    cairo_new_path(cr);
    for (double v = -R; v < R; v += step) {
        for (double u = -R; u < R; u += step) {
            const double x = w / 2 + u * c - v * s, y = h / 2 + u * s + v * c;
            if (x < -step || y < -step || x > w + step || y > h + step) continue;
            // Dots grow towards the top right. With a step of 10 the radius runs from 0.75 at the
            // bottom left to 4.5 at the top right, so neighbours never touch.
            const double t = std::clamp((x / w) * 0.6 + (1 - y / h) * 0.4, 0.0, 1.0);
            const double r = step * 0.5 * (0.15 + 0.75 * t);
            // Without a new sub-path cairo would join each circle to the one before it with a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
    }
    assetgen::setSource(cr, dot);
    cairo_fill(cr);
    cairo_restore(cr);
}

void speedLines(cairo_t* cr, double w, double h, double cx, double cy, const Rgba& bg, const Rgba& line,
                std::uint64_t seed) {
    fillRect(cr, 0, 0, w, h, bg);
    Rng r(seed);
    const double R = std::hypot(w, h);
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 90; ++i) {
        const double a = r.range(0, 2 * kPi), da = r.range(0.006, 0.02);
        const double r0 = r.range(0.18, 0.4) * std::min(w, h);
        // The wedge starts as a point at r0 and widens outwards to the diagonal R, which takes it
        // past the corners when the focus lies inside the area.
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a - da) * R, cy + std::sin(a - da) * R);
        cairo_line_to(cr, cx + std::cos(a + da) * R, cy + std::sin(a + da) * R);
        cairo_close_path(cr);
    }
    assetgen::setSource(cr, line);
    cairo_fill(cr);
    cairo_restore(cr);
    radialGlow(cr, cx, cy, std::min(w, h) * 0.45, bg.lighter(0.6).withAlpha(0.8), bg.withAlpha(0));
}

void sceneView(cairo_t* cr, const std::string& chapter, double w, double h, double panX, double zoom) {
    const Canvas& pano = chapterPanorama(chapter);
    // The larger ratio makes the scene cover the whole area. A 2000 x 800 panorama in a 400 x 400
    // view gets k = 0.5 and is 1000 wide, so panX = 0.5 shifts it by -300. A zoom below 1 would
    // leave a gap.
    const double k = std::max(h / pano.height(), w / pano.width()) * zoom;
    const double sw = pano.width() * k;
    const double ox = -(sw - w) * std::clamp(panX, 0.0, 1.0);
    const double oy = -(pano.height() * k - h) * 0.75;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, pano.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void captionBox(cairo_t* cr, double x, double y, double maxW, const std::string& s, bool dark) {
    TextStyle st = font("Comic Neue", 14, dark ? hex(0xfaf4e4) : kInk);
    st.align = 0;
    const std::string wrapped = wrapText(cr, s, st, maxW - 16);
    const auto sz = assetgen::measureText(cr, wrapped, st);
    // The 16 matches the width taken off before wrapping, 8 on each side; the box shrinks to short
    // text.
    const double bw = sz.width + 16, bh = sz.height + 10;
    const Rgba fill = dark ? hex(0x221a24, 0.92) : hex(0xfbe38a);
    assetgen::flatShape(
        cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, x, y, bw, bh, 3); }, fill, kInk, 1.3);
    text(cr, wrapped, x + 8, y + bh / 2, st);
}

void speechBubble(cairo_t* cr, double x, double y, const std::string& s, double tx, double ty, double size) {
    TextStyle st = font("Comic Neue", size, kInk);
    const std::string wrapped = wrapText(cr, s, st, 150);
    const auto sz = assetgen::measureText(cr, wrapped, st);
    const double rx = sz.width * 0.5 + 16, ry = sz.height * 0.5 + 11;
    const double ang = std::atan2(ty - y, tx - x);
    auto shape = [&](cairo_t* c) {
        assetgen::ellipsePath(c, x, y, rx, ry);
        const double bx = x + std::cos(ang) * rx * 0.6, by = y + std::sin(ang) * ry * 0.6;
        const double px = -std::sin(ang) * 9, py = std::cos(ang) * 9;
        assetgen::polygonPath(c, {{bx + px, by + py}, {tx, ty}, {bx - px, by - py}});
    };
    assetgen::flatShape(cr, shape, hex(0xffffff), kInk, 1.3);
    // A second ellipse, one unit smaller and with outline 0, paints over the tail edges that run
    // inside the bubble.
    assetgen::flatShape(
        cr, [&](cairo_t* c) { assetgen::ellipsePath(c, x, y, rx - 1, ry - 1); }, hex(0xffffff), kInk, 0);
    text(cr, wrapped, x, y, st);
}

void panel(cairo_t* cr, const std::vector<Pt>& poly,
           const std::function<void(cairo_t*, double, double)>& draw) {
    // poly needs at least one point: these start values would otherwise give draw() a negative
    // size.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : poly) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr, poly);
    cairo_clip(cr);
    // Moving the origin after clipping keeps poly in page coordinates. Corners spanning (20, 30)
    // to (220, 180) make draw() see 200 x 150 starting at 0, 0.
    cairo_translate(cr, x0, y0);
    draw(cr, x1 - x0, y1 - y0);
    cairo_restore(cr);
    // The border is stroked after the clip is gone, or its outer half would be cut off.
    // cairo_restore does not bring back the path, so it is laid again.
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr, poly);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    assetgen::setSource(cr, kInk);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace bolimo::pictures
