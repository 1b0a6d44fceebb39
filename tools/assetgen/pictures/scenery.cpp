/*
 * Paints scenery with Cairo in given sizes and colours. The shape functions put silhouettes
 * straight onto a canvas at the coordinates they receive. For single props and overlays, paintProp
 * packs canvas, size, palette, random stream and outline width into one Ctx and picks a painter by
 * key. Painters place their parts mostly as fractions of width and height and draw back to front,
 * so the order of calls decides what covers what. Many take values from the random stream, which
 * starts from the seed passed in, so an added draw shifts the values after it.
 */
#include "scenery.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::pictures {

using assetgen::capsulePath;
using assetgen::circlePath;
using assetgen::drawShape;
using assetgen::ellipsePath;
using assetgen::flatShape;
using assetgen::polygonPath;
using assetgen::roundedRectPath;
using assetgen::smoothClosedPath;
using assetgen::smoothOpenPath;

// Starts from shadeOf and keeps whatever it set, apart from the ink and rim overridden here. The
// result is a copy, so callers go on to change split, dark or radial for a single shape.
Shade toon(const Rgba& c, double outline, const Rgba& ink, double rim) {
    Shade s = assetgen::shadeOf(c, outline);
    s.ink = ink;
    s.rim = rim;
    return s;
}

// ---------------------------------------------------------------------------------------
// Background silhouettes.

void mountainRange(cairo_t* cr, double W, double H, double baseY, double amp, std::uint64_t seed,
                   const Rgba& top, const Rgba& bottom, int waves, double sharp) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Mixes smooth noise with a creased one. 1 - 2|n| peaks where the noise crosses zero, which
    // gives pointed crests, and sharp sets its share. With sharp 0.5, n = 0.2 and a second noise
    // of 0 the mix is 0.1 + 0.5 = 0.6, so the ridge lies at baseY - 0.8 * amp. Both noises have
    // period W, so the left and right edges meet when the picture repeats.
    auto y = [&](double x) {
        double n = wrapNoise(x, W, seed, 4, waves);
        if (sharp > 0) n = (1 - sharp) * n + sharp * (1 - 2 * std::abs(wrapNoise(x, W, seed + 7, 2, waves)));
        return baseY - amp * (0.5 + 0.5 * n);
    };
    // Runs two pixels past both sides and the bottom, so the soft edge of the fill falls outside
    // the picture.
    ridgePath(cr, -2, W + 2, H + 2, y, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseY - amp, 0, H);
    assetgen::addStop(p, 0, top);
    assetgen::addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Finds the ridge again from the noise, clips to the area below it and fills what lies above a
// wavy snow line. W, baseY, amp, seed, waves and sharp must equal those given to mountainRange, or
// the snow will not sit on its peaks.
void snowCaps(cairo_t* cr, double W, double baseY, double amp, std::uint64_t seed, int waves, double sharp,
              double capDepth, const Rgba& snow) {
    auto y = [&](double x) {
        double n = wrapNoise(x, W, seed, 4, waves);
        if (sharp > 0) n = (1 - sharp) * n + sharp * (1 - 2 * std::abs(wrapNoise(x, W, seed + 7, 2, waves)));
        return baseY - amp * (0.5 + 0.5 * n);
    };
    // capDepth is the snowy share of the height. With baseY 400, amp 200 and capDepth 0.3 the line
    // is at 260, while a full crest is at 200; 0 puts it at the crest and 1 at baseY.
    const double limit = baseY - amp * (1 - capDepth);
    cairo_save(cr);
    cairo_new_path(cr);
    ridgePath(cr, -2, W + 2, baseY + 4, y, 1.0);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -2, limit);
    for (double x = -2; x <= W + 2; x += 2) {
        cairo_line_to(cr, x, limit + 3 * std::sin(x * 0.35) + 2 * std::sin(x * 0.9 + 1));
    }
    // The fill is closed above the picture. Its upper border comes from the ridge clip, so the sky
    // stays untouched.
    cairo_line_to(cr, W + 2, -10);
    cairo_line_to(cr, -2, -10);
    cairo_close_path(cr);
    assetgen::setSource(cr, snow);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Five circles along the width and a rounded bar form one path with one fill, so a translucent
// colour is laid once even where they overlap. y is the middle of the bar, and the circles rise
// from there.
void cloud(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_new_path(cr);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        // The sine makes the middle circle largest: before the random factor the radii run 0.44h,
        // 0.59h, 0.65h and back down.
        const double r = h * (0.35 + 0.3 * std::sin(t * kPi)) * rng.range(0.8, 1.1);
        circlePath(cr, x - w / 2 + t * w, y - r * 0.4, r);
    }
    roundedRectPath(cr, x - w / 2, y - h * 0.25, w, h * 0.5, h * 0.25);
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Here x, y is the centre. A corner radius of half the height gives round ends as long as w is at
// least h.
void cloudStreak(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, x - w / 2, y - h / 2, w, h, h / 2);
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The trunk and the triangles share a single fill. They are wound the same way round, which
// matters because opposite windings would cancel where a tier overlaps the trunk and leave a hole.
void pineShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, int tiers) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w * 0.05, baseY - h * 0.2, w * 0.1, h * 0.2);
    for (int i = 0; i < tiers; ++i) {
        const double t0 = static_cast<double>(i) / tiers;
        // Tiers start at 0.12h and are spread over 0.75h, with a tip 0.38h above each foot. Three
        // tiers end exactly at h (0.12 + 0.5 + 0.38); four reach 1.06h.
        const double yb = baseY - h * 0.12 - t0 * h * 0.75;
        const double ww = w * (1 - t0 * 0.7) * 0.5;
        const double yt = yb - h * 0.38;
        cairo_move_to(cr, x - ww, yb);
        cairo_line_to(cr, x, yt);
        cairo_line_to(cr, x + ww, yb);
        cairo_close_path(cr);
    }
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The canopy is six random circles used twice: full size in the dark colour, then smaller and
// shifted up and left in the light one, so a dark rim stays at the lower right. They are kept in a
// list because fresh random values for the second pass would not match the first.
void roundTreeShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& leaf,
                    const Rgba& leafDark, const Rgba& trunk, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.06, baseY);
    cairo_line_to(cr, x - w * 0.03, baseY - h * 0.55);
    cairo_line_to(cr, x + w * 0.03, baseY - h * 0.55);
    cairo_line_to(cr, x + w * 0.06, baseY);
    cairo_close_path(cr);
    assetgen::setSource(cr, trunk);
    cairo_fill(cr);
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 6; ++i) {
        // Centres stay within 0.28w sideways and 0.168h vertically of a point 0.62h up, so the end
        // of the trunk at 0.55h lies among the leaves.
        const double a = rng.range(0, 2 * kPi);
        const double d = rng.range(0, 0.28);
        blobs.push_back(
            {x + std::cos(a) * d * w, baseY - h * 0.62 + std::sin(a) * d * h * 0.6, w * rng.range(0.2, 0.3)});
    }
    cairo_new_path(cr);
    for (const auto& b : blobs)
        circlePath(cr, b.x, b.y, b.r);
    assetgen::setSource(cr, leafDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (const auto& b : blobs)
        circlePath(cr, b.x - b.r * 0.15, b.y - b.r * 0.2, b.r * 0.8);
    assetgen::setSource(cr, leaf);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a stalk from y1 at the foot to y0 at the top, with rings and optional leaves. lean moves
// the top sideways and leaves the foot in place. nodeStep must be positive, since the ring loop
// counts down by it.
void bambooShape(cairo_t* cr, double x, double y0, double y1, double w, const Rgba& c, const Rgba& dark,
                 double nodeStep, bool leaves, std::uint64_t seed, double lean) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2 + lean, y0);
    cairo_line_to(cr, x + w / 2 + lean, y0);
    cairo_line_to(cr, x + w / 2, y1);
    cairo_line_to(cr, x - w / 2, y1);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    assetgen::addStop(p, 0, c.lighter(0.15));
    assetgen::addStop(p, 0.45, c);
    assetgen::addStop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The random offset lets stalks with different seeds carry their rings at different heights.
    // The lowest ring lies within one step of the foot.
    const double off = rng.range(0, nodeStep);
    for (double y = y1 - off; y > y0; y -= nodeStep) {
        const double t = (y - y0) / (y1 - y0);
        // Follows the slant: with y0 0, y1 100 and lean 20, a ring at y = 25 has t 0.25 and moves
        // 15 sideways.
        const double lx = lean * (1 - t);
        // Rings stick out 8% of the width on both sides and are at least one pixel high, so they
        // still show on thin stalks.
        fillRect(cr, x - w / 2 - w * 0.08 + lx, y - std::max(1.0, w * 0.08), w * 1.16,
                 std::max(1.0, w * 0.16), dark);
        // A ring has a 35% chance of a tuft, and its three leaves share one side.
        if (leaves && rng.uniform() < 0.35) {
            const double side = rng.uniform() < 0.5 ? -1 : 1;
            for (int k = 0; k < 3; ++k) {
                const double a = side * (0.3 + 0.35 * k) + rng.range(-0.1, 0.1);
                const double L = w * rng.range(3.5, 5.0);
                cairo_new_path(cr);
                const double bx = x + lx + side * w * 0.4, by = y;
                // Leaves further out hang lower: at a = 0.3 the tip is 0.03L above the ring, at a
                // = 1.0 it is 0.13L below.
                const double ex = bx + std::sin(a) * L, ey = by - std::cos(a) * L * 0.4 + L * 0.35;
                cairo_move_to(cr, bx, by);
                cairo_curve_to(cr, bx + (ex - bx) * 0.3, by - L * 0.15, ex, ey - L * 0.12, ex, ey);
                cairo_curve_to(cr, ex - (ex - bx) * 0.2, ey + L * 0.05, bx + (ex - bx) * 0.3, by + L * 0.1,
                               bx, by);
                assetgen::setSource(cr, k == 1 ? c : dark);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

void houseShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& wall, const Rgba& roof,
                const Rgba& window, bool thatched) {
    cairo_save(cr);
    const double wallH = h * 0.5;
    fillRect(cr, x - w * 0.42, baseY - wallH, w * 0.84, wallH, wall);
    // windows
    for (int i = 0; i < 2; ++i) {
        fillRect(cr, x - w * 0.3 + i * w * 0.38, baseY - wallH * 0.75, w * 0.22, wallH * 0.35, window);
    }
    cairo_new_path(cr);
    if (thatched) {
        cairo_move_to(cr, x - w * 0.55, baseY - wallH + h * 0.05);
        cairo_line_to(cr, x - w * 0.12, baseY - h);
        cairo_line_to(cr, x + w * 0.12, baseY - h);
        cairo_line_to(cr, x + w * 0.55, baseY - wallH + h * 0.05);
    } else {
        cairo_move_to(cr, x - w * 0.56, baseY - wallH);
        cairo_curve_to(cr, x - w * 0.4, baseY - wallH - h * 0.1, x - w * 0.25, baseY - h * 0.85, x - w * 0.2,
                       baseY - h * 0.95);
        cairo_line_to(cr, x + w * 0.2, baseY - h * 0.95);
        cairo_curve_to(cr, x + w * 0.25, baseY - h * 0.85, x + w * 0.4, baseY - wallH - h * 0.1, x + w * 0.56,
                       baseY - wallH);
    }
    cairo_close_path(cr);
    assetgen::setSource(cr, roof);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Storeys, roofs and spire are one path with one fill, wound the same way so that overlaps stay
// solid. Widths shrink by 0.09w per floor. A roof runs from 0.7 to 1.1 of its storey height, so it
// covers the foot of the storey above, and the spire starts inside the top storey at 0.75h.
void pagodaShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, int floors) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double fh = h * 0.8 / floors;
    for (int i = 0; i < floors; ++i) {
        const double yb = baseY - i * fh;
        const double ww = w * (1 - 0.09 * i) * 0.5;
        cairo_rectangle(cr, x - ww * 0.55, yb - fh, ww * 1.1, fh);
        cairo_move_to(cr, x - ww, yb - fh * 0.7);
        cairo_curve_to(cr, x - ww * 0.6, yb - fh * 0.75, x - ww * 0.4, yb - fh * 1.05, x - ww * 0.3,
                       yb - fh * 1.1);
        cairo_line_to(cr, x + ww * 0.3, yb - fh * 1.1);
        cairo_curve_to(cr, x + ww * 0.4, yb - fh * 1.05, x + ww * 0.6, yb - fh * 0.75, x + ww, yb - fh * 0.7);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, x - w * 0.015, baseY - h, w * 0.03, h * 0.25);
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The posts lean inwards, from 0.32w at the foot to 0.30w at the top. The upper beam sags in the
// middle and its ends reach 0.52w to both sides, so the drawing is slightly wider than w.
void toriiShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double pw = w * 0.08;
    cairo_move_to(cr, x - w * 0.32 - pw / 2, baseY);
    cairo_line_to(cr, x - w * 0.30 - pw / 2, baseY - h * 0.85);
    cairo_line_to(cr, x - w * 0.30 + pw / 2, baseY - h * 0.85);
    cairo_line_to(cr, x - w * 0.32 + pw / 2, baseY);
    cairo_close_path(cr);
    cairo_move_to(cr, x + w * 0.32 - pw / 2, baseY);
    cairo_line_to(cr, x + w * 0.30 - pw / 2, baseY - h * 0.85);
    cairo_line_to(cr, x + w * 0.30 + pw / 2, baseY - h * 0.85);
    cairo_line_to(cr, x + w * 0.32 + pw / 2, baseY);
    cairo_close_path(cr);
    cairo_rectangle(cr, x - w * 0.42, baseY - h * 0.72, w * 0.84, h * 0.07);
    cairo_move_to(cr, x - w * 0.5, baseY - h * 0.9);
    cairo_curve_to(cr, x - w * 0.2, baseY - h * 0.86, x + w * 0.2, baseY - h * 0.86, x + w * 0.5,
                   baseY - h * 0.9);
    cairo_line_to(cr, x + w * 0.52, baseY - h);
    cairo_curve_to(cr, x + w * 0.2, baseY - h * 0.96, x - w * 0.2, baseY - h * 0.96, x - w * 0.52, baseY - h);
    cairo_close_path(cr);
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Nine soft puffs from base to top. Going up, the radius grows from 0.18w to 0.48w, the strength
// falls to 40% and the plume drifts right by 0.3w, with a random sway on top. Puffs overlap, so
// the colour builds up where they are dense.
void smokePlume(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double cx = x + std::sin(t * 3 + rng.range(0, 1)) * w * 0.25 + t * w * 0.3;
        const double cy = baseY - t * h;
        const double r = w * (0.18 + t * 0.3);
        radialGlow(cr, cx, cy, r, c.withAlpha(c.a * (1 - t * 0.6)), c.withAlpha(0));
    }
    cairo_restore(cr);
}

// Spikes hang from topY, or stand on it when up is set. Positions, half widths and lengths are
// drawn before wrapX so that its callback repeats identical spikes for the offsets it receives;
// random values taken inside would differ between copies and break the wrap.
void stalactiteRow(cairo_t* cr, double W, double topY, double len, std::uint64_t seed, const Rgba& c,
                   bool up) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_new_path(cr);
    // One spike per 14 pixels: a width of 960 gives 68, a width below 14 none.
    const int n = static_cast<int>(W / 14);
    std::vector<double> xs, ws, ls;
    for (int i = 0; i < n; ++i) {
        xs.push_back(rng.range(0, W));
        ws.push_back(rng.range(5, 14));
        ls.push_back(len * rng.range(0.3, 1.0));
    }
    wrapX(W, [&](double dx) {
        for (int i = 0; i < n; ++i) {
            const double s = up ? -1 : 1;
            cairo_move_to(cr, xs[i] + dx - ws[i], topY);
            cairo_line_to(cr, xs[i] + dx, topY + s * ls[i]);
            cairo_line_to(cr, xs[i] + dx + ws[i], topY);
            cairo_close_path(cr);
        }
    });
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a crystal standing on its foot at (x, baseY) and tilted by ang radians about it. The right
// half is painted again in a darker tone and a pale strip is added on the left, which makes two
// facets.
void crystalShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, const Rgba& glow,
                  double ang) {
    cairo_save(cr);
    // The glow is painted before the canvas is turned, so it stays centred straight above the foot
    // whatever the tilt. Zero alpha skips it.
    if (glow.a > 0) radialGlow(cr, x, baseY - h * 0.5, std::max(w, h) * 0.9, glow, glow.withAlpha(0));
    cairo_translate(cr, x, baseY);
    cairo_rotate(cr, ang);
    cairo_new_path(cr);
    polygonPath(cr, {{-w / 2, 0}, {-w / 2, -h * 0.75}, {0, -h}, {w / 2, -h * 0.75}, {w / 2, 0}});
    assetgen::setSource(cr, c);
    cairo_fill(cr);
    cairo_new_path(cr);
    polygonPath(cr, {{0, 0}, {0, -h}, {w / 2, -h * 0.75}, {w / 2, 0}});
    assetgen::setSource(cr, c.darker(0.25));
    cairo_fill(cr);
    cairo_new_path(cr);
    polygonPath(cr, {{-w / 2 + w * 0.12, -h * 0.1},
                     {-w / 2 + w * 0.12, -h * 0.7},
                     {-w * 0.1, -h * 0.82},
                     {-w * 0.1, -h * 0.1}});
    assetgen::setSource(cr, c.lighter(0.4).withAlpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------
// Props: outlined, two-tone shaded, standing on the bottom row of their picture.
namespace {

// State handed to the painters for one picture. The palette is held by reference, so it must
// outlive the Ctx. The random stream is shared by the parts of a painter: an extra draw in one
// part changes the random parts after it.
struct Ctx {
    cairo_t* cr;
    // Shapes standing on the ground mostly end at h - 1, which leaves the last row for the lower
    // part of their outline.
    double w, h;
    const Palette& p;
    Rng rng;
    double ol; // outline width
};

// Parts from the foot up to the roof overlap slightly, which hides the joints. The flags add snow
// or moss at the end, over the finished stone.
void stoneLantern(Ctx& c, bool snow, bool moss) {
    const double w = c.w, h = c.h;
    const double cx = w / 2;
    Shade st = toon(c.p.stone, c.ol, c.p.ink);
    auto shape = [&](const assetgen::PathFn& f) { drawShape(c.cr, f, st); };
    shape([&](cairo_t* cr) { roundedRectPath(cr, cx - w * 0.36, h - h * 0.1, w * 0.72, h * 0.09, 2); });
    shape([&](cairo_t* cr) { cairo_rectangle(cr, cx - w * 0.13, h * 0.52, w * 0.26, h * 0.4); });
    shape([&](cairo_t* cr) { roundedRectPath(cr, cx - w * 0.34, h * 0.47, w * 0.68, h * 0.07, 2); });
    shape([&](cairo_t* cr) { cairo_rectangle(cr, cx - w * 0.26, h * 0.3, w * 0.52, h * 0.18); });
    flatShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, cx - w * 0.13, h * 0.33, w * 0.26, h * 0.12); },
        hex(0xffd070), c.p.ink, c.ol * 0.6);
    // Comes after the window and before the roof, so it brightens the stone around the light but
    // does not tint the roof.
    radialGlow(c.cr, cx, h * 0.39, w * 0.32, hex(0xffe0a0, 0.5), hex(0xffe0a0, 0));
    shape([&](cairo_t* cr) {
        polygonPath(cr, {{cx - w * 0.48, h * 0.31},
                         {cx - w * 0.2, h * 0.16},
                         {cx + w * 0.2, h * 0.16},
                         {cx + w * 0.48, h * 0.31}});
    });
    shape([&](cairo_t* cr) { circlePath(cr, cx, h * 0.12, w * 0.09); });
    if (snow) {
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                smoothClosedPath(cr, {{cx - w * 0.5, h * 0.31},
                                      {cx - w * 0.3, h * 0.17},
                                      {cx, h * 0.12},
                                      {cx + w * 0.3, h * 0.17},
                                      {cx + w * 0.5, h * 0.31},
                                      {cx, h * 0.26}});
            },
            hex(0xf4f8ff), c.p.ink, c.ol * 0.7);
    }
    if (moss) {
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                ellipsePath(cr, cx - w * 0.25, h * 0.29, w * 0.16, h * 0.03);
                ellipsePath(cr, cx + w * 0.1, h * 0.9, w * 0.2, h * 0.03);
                ellipsePath(cr, cx - w * 0.2, h * 0.48, w * 0.12, h * 0.025);
            },
            c.p.leaf, c.p.ink, 0);
    }
}

// The pole and crossbar come first and the glow next, so the lantern body painted over them shows
// light just around its edge. The two dark caps at the end cover the top and bottom of the
// ellipse, which spans 0.18h to 0.42h.
void paperLantern(Ctx& c) {
    const double w = c.w, h = c.h, cx = w / 2;
    Shade pole = toon(c.p.wood, c.ol, c.p.ink);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, cx - w * 0.07, h * 0.12, w * 0.14, h * 0.88 - 1); },
        pole);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, cx - w * 0.4, h * 0.1, w * 0.8, h * 0.04); }, pole);
    radialGlow(c.cr, cx, h * 0.3, w * 0.6, hex(0xffb060, 0.45), hex(0xffb060, 0));
    Shade paper = toon(c.p.accent, c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, cx, h * 0.3, w * 0.36, h * 0.12); }, paper);
    cairo_save(c.cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, cx - w * 0.33, h * 0.3 + i * h * 0.06);
        cairo_line_to(c.cr, cx + w * 0.33, h * 0.3 + i * h * 0.06);
        assetgen::strokeRound(c.cr, c.p.accent.darker(0.35), 1);
    }
    cairo_restore(c.cr);
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, cx - w * 0.18, h * 0.17, w * 0.36, h * 0.025);
            cairo_rectangle(cr, cx - w * 0.18, h * 0.405, w * 0.36, h * 0.025);
        },
        hex(0x2a2024), c.p.ink, c.ol * 0.5);
}

// The coverings are drawn after the stone and its crack. Moss and snow follow the upper contour
// from the point list, so moving those points means moving the patches as well. Variant 0 or an
// unknown number adds nothing.
void rock(Ctx& c, int variant) { // 0 plain, 1 moss, 2 snow, 3 cave
    const double w = c.w, h = c.h;
    Shade s = toon(c.p.stone, c.ol, c.p.ink, 2);
    s.split = 0.5;
    std::vector<Pt> pts{{w * 0.04, h - 1},    {w * 0.1, h * 0.45}, {w * 0.35, h * 0.12},
                        {w * 0.62, h * 0.18}, {w * 0.88, h * 0.4}, {w * 0.97, h - 1}};
    drawShape(
        c.cr, [&](cairo_t* cr) { smoothClosedPath(cr, pts, 0.35); }, s);
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, w * 0.45, h * 0.25);
    cairo_curve_to(c.cr, w * 0.5, h * 0.5, w * 0.42, h * 0.7, w * 0.5, h * 0.9);
    assetgen::strokeRound(c.cr, c.p.stoneDark, c.ol * 0.8);
    cairo_restore(c.cr);
    if (variant == 1) {
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                smoothClosedPath(cr, {{w * 0.12, h * 0.42},
                                      {w * 0.35, h * 0.14},
                                      {w * 0.6, h * 0.2},
                                      {w * 0.75, h * 0.3},
                                      {w * 0.5, h * 0.34},
                                      {w * 0.25, h * 0.5}});
            },
            c.p.leaf, c.p.ink, c.ol * 0.6);
    } else if (variant == 2) {
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                smoothClosedPath(cr, {{w * 0.06, h * 0.5},
                                      {w * 0.35, h * 0.08},
                                      {w * 0.62, h * 0.13},
                                      {w * 0.92, h * 0.42},
                                      {w * 0.6, h * 0.32},
                                      {w * 0.3, h * 0.36}});
            },
            hex(0xf4f8ff), c.p.ink, c.ol * 0.6);
    } else if (variant == 3) {
        // Zero alpha makes crystalShape skip its glow. The crystal starts at 0.3h and, tilted by
        // 0.4, ends just below the top edge, since 0.3 * cos 0.4 is 0.276.
        crystalShape(c.cr, w * 0.7, h * 0.3, w * 0.08, h * 0.3, c.p.accent, c.p.accent.withAlpha(0.0), 0.4);
    }
}

// Posts stand at 0.12w, 0.50w and 0.88w, and the rails painted after them pass in front. When
// broken, the last post starts at 0.45h and not 0.08h, and the lower rail is replaced by a
// slanting piece that ends at 0.57w.
void woodenFence(Ctx& c, bool broken) {
    const double w = c.w, h = c.h;
    Shade wd = toon(c.p.wood, c.ol, c.p.ink);
    const int posts = 3;
    for (int i = 0; i < posts; ++i) {
        const double x = w * (0.12 + 0.38 * i);
        const double top = broken && i == 2 ? h * 0.45 : h * 0.08;
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{x - w * 0.04, h - 1},
                                 {x - w * 0.04, top + 4},
                                 {x, top},
                                 {x + w * 0.04, top + 4},
                                 {x + w * 0.04, h - 1}});
            },
            wd);
    }
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.03, h * 0.28, w * 0.94, h * 0.12); }, wd);
    if (broken) {
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(
                    cr,
                    {{w * 0.05, h * 0.62}, {w * 0.55, h * 0.48}, {w * 0.57, h * 0.58}, {w * 0.07, h * 0.72}});
            },
            toon(c.p.woodDark, c.ol, c.p.ink));
    } else {
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.03, h * 0.6, w * 0.94, h * 0.12); }, wd);
    }
}

// The three circles and the bar go into one drawShape call, so they are shaded and outlined
// together as a single mass. The flowers are placed afterwards with two numbers each from the
// shared stream.
void bush(Ctx& c, bool flowers) {
    const double w = c.w, h = c.h;
    Shade lf = toon(c.p.leaf, c.ol, c.p.ink, 2.5);
    lf.radial = true;
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            circlePath(cr, w * 0.28, h * 0.62, h * 0.36);
            circlePath(cr, w * 0.5, h * 0.45, h * 0.42);
            circlePath(cr, w * 0.72, h * 0.6, h * 0.37);
            roundedRectPath(cr, w * 0.1, h * 0.6, w * 0.8, h * 0.4 - 1, h * 0.1);
        },
        lf);
    if (flowers) {
        for (int i = 0; i < 6; ++i) {
            const double x = c.rng.range(w * 0.2, w * 0.8), y = c.rng.range(h * 0.25, h * 0.75);
            flatShape(
                c.cr, [&](cairo_t* cr) { circlePath(cr, x, y, h * 0.05); }, c.p.accent2, c.p.ink, 0.8);
        }
    }
}

// The post goes first so the board hides its upper end. The dojo form has a pale board with a cap
// strip and two characters; the other takes the wood colour and has one character.
void sign(Ctx& c, bool dojo) {
    const double w = c.w, h = c.h;
    Shade wd = toon(c.p.wood, c.ol, c.p.ink);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.45, h * 0.3, w * 0.1, h * 0.7 - 1); },
        toon(c.p.woodDark, c.ol, c.p.ink));
    Shade board = toon(dojo ? hex(0xe8d8b0) : c.p.wood.lighter(0.2), c.ol, c.p.ink);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.18, h * 0.06, w * 0.64, h * 0.48); }, board);
    if (dojo) {
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.12, h * 0.03, w * 0.76, h * 0.05); }, wd);
    }
    // For the single character the smaller of the two limits is used, so it fits the board, 0.64w
    // by 0.48h, whether the picture is narrow or low.
    TextStyle st = font("AoyagiKouzanFontT", dojo ? h * 0.19 : std::min(w * 0.42, h * 0.3), hex(0x2a1a14), 0,
                        c.p.ink, false);
    text(c.cr, dojo ? "道\n場" : "忍", w * 0.5, h * 0.3, st);
}

// Works from the plinth up to the roof, then the ridge and the name board, so the roof covers the
// wall top and the board sits in front of the roof. The text is centred at 0.27h, the middle of
// the board's 0.20h to 0.34h.
void dojo(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wall = toon(hex(0xeee2c8), c.ol, c.p.ink);
    Shade wood = toon(c.p.wood, c.ol, c.p.ink);
    Shade roof = toon(c.p.stoneDark.mix(hex(0x3a4a6a), 0.5), c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.06, h * 0.86, w * 0.88, h * 0.14 - 1); },
        toon(c.p.stone, c.ol, c.p.ink));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.45); }, wall);
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.12 + 0.19 * i);
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, x - w * 0.015, h * 0.42, w * 0.03, h * 0.45); },
            wood);
    }
    // Shoji panels with a lattice.
    cairo_save(c.cr);
    // Panels fit between the five posts: the first runs from 0.14w to 0.29w, with posts 0.03w wide
    // at 0.12w and 0.31w. Five horizontal lines, from 0.50h to 0.78h, cross one vertical line in
    // the middle.
    for (int i = 0; i < 4; ++i) {
        const double x0 = w * (0.14 + 0.19 * i), x1 = x0 + w * 0.15;
        for (double yy = h * 0.5; yy < h * 0.84; yy += h * 0.07)
            strokeLine(c.cr, x0, yy, x1, yy, c.p.woodDark.withAlpha(0.6), 1);
        strokeLine(c.cr, (x0 + x1) / 2, h * 0.45, (x0 + x1) / 2, h * 0.85, c.p.woodDark.withAlpha(0.6), 1);
    }
    cairo_restore(c.cr);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, w * 0.0, h * 0.44);
            cairo_curve_to(cr, w * 0.12, h * 0.4, w * 0.2, h * 0.3, w * 0.26, h * 0.14);
            cairo_line_to(cr, w * 0.74, h * 0.14);
            cairo_curve_to(cr, w * 0.8, h * 0.3, w * 0.88, h * 0.4, w * 1.0, h * 0.44);
            cairo_close_path(cr);
        },
        roof);
    drawShape(
        c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.22, h * 0.08, w * 0.56, h * 0.07, 3); }, roof);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.42, h * 0.2, w * 0.16, h * 0.14); },
        toon(hex(0xe8d8b0), c.ol, c.p.ink));
    TextStyle st = font("AoyagiKouzanFontT", h * 0.1, hex(0x2a1a14), 0, c.p.ink, false);
    text(c.cr, "道場", w * 0.5, h * 0.27, st);
}

// The roof is painted after walls and posts because its lower edge, at about 0.52h to 0.58h, has
// to cover their tops at 0.50h.
void strawHut(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wall = toon(hex(0xc8a878), c.ol, c.p.ink);
    Shade wood = toon(c.p.woodDark, c.ol, c.p.ink);
    Shade straw = toon(hex(0xd8b85a), c.ol, c.p.ink, 2.5);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.14, h * 0.5, w * 0.72, h * 0.5 - 1); }, wall);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.42, h * 0.62, w * 0.16, h * 0.38 - 1); },
        toon(hex(0x3a2a22), c.ol, c.p.ink));
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, w * 0.2, h * 0.6, w * 0.14, h * 0.14);
            cairo_rectangle(cr, w * 0.66, h * 0.6, w * 0.14, h * 0.14);
        },
        toon(hex(0xffd890), c.ol * 0.8, c.p.ink));
    for (double x : {0.14, 0.86})
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * x - w * 0.02, h * 0.5, w * 0.04, h * 0.5 - 1); },
            wood);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr,
                             {{w * 0.02, h * 0.58},
                              {w * 0.3, h * 0.2},
                              {w * 0.5, h * 0.06},
                              {w * 0.7, h * 0.2},
                              {w * 0.98, h * 0.58},
                              {w * 0.5, h * 0.52}},
                             0.3);
        },
        straw);
    cairo_save(c.cr);
    for (int i = 0; i < 14; ++i) {
        const double x = w * (0.08 + i * 0.062);
        // Strands lean towards the ridge: the upper end keeps 35% of the distance to the centre,
        // so a strand from 0.08w ends at 0.353w.
        strokeLine(c.cr, x, h * 0.55, w * 0.5 + (x - w * 0.5) * 0.35, h * 0.15, hex(0xa8883a, 0.6), 1.2);
    }
    cairo_restore(c.cr);
    drawShape(
        c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.36, h * 0.03, w * 0.28, h * 0.06, 3); }, wood);
}

// Walls and roof use uneven polygons for the burnt edges. The window glow goes on before the roof,
// so the roof stays dark, and a charred beam is laid across the roof afterwards. Both glows sit on
// the window centres, 0.28w and 0.70w at 0.68h, so windows and glows have to be moved together.
void burntHouse(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wall = toon(hex(0x5a3a2e), c.ol, c.p.ink);
    Shade beam = toon(hex(0x2e2224), c.ol, c.p.ink);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.1, h - 1},
                             {w * 0.1, h * 0.45},
                             {w * 0.3, h * 0.4},
                             {w * 0.45, h * 0.52},
                             {w * 0.6, h * 0.38},
                             {w * 0.9, h * 0.46},
                             {w * 0.9, h - 1}});
        },
        wall);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, w * 0.2, h * 0.6, w * 0.16, h * 0.16);
            cairo_rectangle(cr, w * 0.62, h * 0.6, w * 0.16, h * 0.16);
        },
        toon(hex(0xff9a30), c.ol * 0.8, c.p.ink, 0));
    radialGlow(c.cr, w * 0.28, h * 0.68, w * 0.14, hex(0xffd060, 0.7), hex(0xffd060, 0));
    radialGlow(c.cr, w * 0.7, h * 0.68, w * 0.14, hex(0xffd060, 0.7), hex(0xffd060, 0));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.42, h * 0.66, w * 0.14, h * 0.34 - 1); }, beam);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.0, h * 0.5},
                             {w * 0.22, h * 0.24},
                             {w * 0.3, h * 0.3},
                             {w * 0.4, h * 0.16},
                             {w * 0.5, h * 0.26},
                             {w * 0.56, h * 0.14},
                             {w * 0.78, h * 0.18},
                             {w * 1.0, h * 0.5},
                             {w * 0.6, h * 0.42},
                             {w * 0.4, h * 0.5}});
        },
        toon(hex(0x3a2a2e), c.ol, c.p.ink, 2));
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(
                cr, {{w * 0.3, h * 0.12}, {w * 0.34, h * 0.1}, {w * 0.62, h * 0.48}, {w * 0.58, h * 0.5}});
        },
        beam);
    // Embers glow on the broken edges.
    for (int i = 0; i < 7; ++i) {
        const double x = c.rng.range(w * 0.1, w * 0.9), y = c.rng.range(h * 0.2, h * 0.5);
        radialGlow(c.cr, x, y, w * 0.03, hex(0xffb040, 0.9), hex(0xff6020, 0));
    }
}

// The trunk and its three branches are one polygon, drawn first so the blossom can cover the
// branch tips. The blossom swaps the shadow colour from shadeOf for a pink one.
void cherryTree(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade bark = toon(hex(0x5a3a3a), c.ol, c.p.ink);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.42, h - 1},
                             {w * 0.45, h * 0.6},
                             {w * 0.3, h * 0.38},
                             {w * 0.34, h * 0.36},
                             {w * 0.49, h * 0.52},
                             {w * 0.56, h * 0.3},
                             {w * 0.6, h * 0.31},
                             {w * 0.55, h * 0.56},
                             {w * 0.72, h * 0.42},
                             {w * 0.74, h * 0.45},
                             {w * 0.56, h * 0.64},
                             {w * 0.58, h - 1}});
        },
        bark);
    Shade bl = toon(hex(0xf6b8c8), c.ol, c.p.ink, 2.5);
    bl.dark = hex(0xd884a0);
    bl.radial = true;
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            // Columns are centre x, centre y and radius. The radius is scaled by w alone, so the
            // circles stay round at other proportions.
            const double blobs[][3] = {{0.3, 0.3, 0.17},   {0.5, 0.2, 0.2},    {0.7, 0.3, 0.18},
                                       {0.2, 0.42, 0.13},  {0.82, 0.42, 0.14}, {0.5, 0.38, 0.18},
                                       {0.38, 0.14, 0.12}, {0.64, 0.12, 0.12}};
            for (const auto& b : blobs)
                circlePath(cr, w * b[0], h * b[1], w * b[2]);
        },
        bl);
    for (int i = 0; i < 24; ++i) {
        const double x = c.rng.range(w * 0.15, w * 0.85), y = c.rng.range(h * 0.08, h * 0.5);
        flatShape(
            c.cr, [&](cairo_t* cr) { circlePath(cr, x, y, w * 0.012); }, hex(0xfff0f4), c.p.ink, 0);
    }
}

// Order matters: the head is laid over the top of the body, and the red cloth over the body after
// that.
void jizo(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade st = toon(c.p.stone, c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.1, h * 0.86, w * 0.8, h * 0.14 - 1, 2); }, st);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr, {{w * 0.16, h * 0.87},
                                  {w * 0.2, h * 0.45},
                                  {w * 0.5, h * 0.36},
                                  {w * 0.8, h * 0.45},
                                  {w * 0.84, h * 0.87}});
        },
        st);
    drawShape(
        c.cr, [&](cairo_t* cr) { circlePath(cr, w * 0.5, h * 0.27, w * 0.26); }, st);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.2, h * 0.46},
                             {w * 0.8, h * 0.46},
                             {w * 0.62, h * 0.66},
                             {w * 0.5, h * 0.6},
                             {w * 0.38, h * 0.66}});
        },
        toon(hex(0xd0302a), c.ol, c.p.ink));
    cairo_new_path(c.cr);
    // With y pointing down, angles from 0.2 to pi - 0.2 trace the lower half of the circle, which
    // gives closed eyes curved downwards. cairo_new_sub_path stops Cairo from joining the two arcs
    // with a line.
    cairo_arc(c.cr, w * 0.4, h * 0.27, w * 0.05, 0.2, kPi - 0.2);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, w * 0.6, h * 0.27, w * 0.05, 0.2, kPi - 0.2);
    assetgen::strokeRound(c.cr, c.p.ink, 1.2);
}

// The second sheaf is darker and drawn over the first; they overlap from 0.48w to 0.52w at the
// foot. The band lies at 0.42h to 0.48h, around the waist of the outline at 0.45h.
void sheaves(Ctx& c) {
    const double w = c.w, h = c.h;
    for (int i = 0; i < 2; ++i) {
        const double x = w * (0.3 + 0.4 * i);
        Shade s = toon(hex(0xd8b85a).darker(i * 0.1), c.ol, c.p.ink, 2);
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{x - w * 0.22, h - 1},
                                 {x - w * 0.08, h * 0.45},
                                 {x - w * 0.14, h * 0.1},
                                 {x, h * 0.02},
                                 {x + w * 0.14, h * 0.1},
                                 {x + w * 0.08, h * 0.45},
                                 {x + w * 0.22, h - 1}});
            },
            s);
        flatShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, x - w * 0.1, h * 0.42, w * 0.2, h * 0.06); },
            hex(0x8a5a2a), c.p.ink, c.ol * 0.6);
    }
}

// Deck, posts and handrail are painted in that order. The rail's control points lie above the
// picture, but in the middle a curve follows just three quarters of their pull: the lower edge
// gets to 0.58h - 0.75 * 0.70h = 0.055h.
void bridge(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wd = toon(hex(0xc0402e), c.ol, c.p.ink);
    Shade deck = toon(c.p.wood, c.ol, c.p.ink);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, 0, h - 1);
            cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.3, w, h - 1);
            cairo_line_to(cr, w, h * 0.86);
            cairo_curve_to(cr, w * 0.7, h * 0.16, w * 0.3, h * 0.16, 0, h * 0.86);
            cairo_close_path(cr);
        },
        deck);
    for (int i = 0; i < 5; ++i) {
        const double t = 0.1 + 0.2 * i;
        // Puts the post feet on the deck with a sine that runs close to its curve: in the middle
        // 0.86h - 0.52h = 0.34h, where the deck's upper edge is at 0.335h.
        const double yb = h * 0.86 - std::sin(t * kPi) * h * 0.52;
        drawShape(
            c.cr,
            [&](cairo_t* cr) { cairo_rectangle(cr, w * t - w * 0.015, yb - h * 0.32, w * 0.03, h * 0.32); },
            wd);
    }
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, 0, h * 0.58);
            cairo_curve_to(cr, w * 0.3, -h * 0.12, w * 0.7, -h * 0.12, w, h * 0.58);
            cairo_line_to(cr, w, h * 0.5);
            cairo_curve_to(cr, w * 0.7, -h * 0.2, w * 0.3, -h * 0.2, 0, h * 0.5);
            cairo_close_path(cr);
        },
        wd);
}

// The sides bulge because the points at 0.5h lie at 0.08w and 0.92w, against 0.14w and 0.86w at
// the top and bottom. Hoops and lid are laid over the finished body.
void barrel(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wd = toon(c.p.wood, c.ol, c.p.ink, 2);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr,
                             {{w * 0.14, h - 1},
                              {w * 0.08, h * 0.5},
                              {w * 0.14, h * 0.04},
                              {w * 0.86, h * 0.04},
                              {w * 0.92, h * 0.5},
                              {w * 0.86, h - 1}},
                             0.3);
        },
        wd);
    for (double y : {0.2, 0.8})
        flatShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.1, h * y - h * 0.04, w * 0.8, h * 0.08); },
            hex(0x4a4a50), c.p.ink, c.ol * 0.6);
    flatShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.5, h * 0.06, w * 0.36, h * 0.05); }, c.p.woodDark,
        c.p.ink, c.ol * 0.6);
}

// The wheel is drawn after the box and shaft, so it stands in front. Its radii use h, not w, which
// keeps it round, and its rim ends at 0.98h, just above the ground. Four full diameters at steps
// of 45 degrees give eight spokes.
void cart(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wd = toon(c.p.wood, c.ol, c.p.ink);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(
                cr, {{w * 0.05, h * 0.25}, {w * 0.7, h * 0.35}, {w * 0.7, h * 0.65}, {w * 0.08, h * 0.6}});
        },
        wd);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(
                cr, {{w * 0.7, h * 0.5}, {w * 0.98, h * 0.78}, {w * 0.95, h * 0.82}, {w * 0.68, h * 0.58}});
        },
        toon(c.p.woodDark, c.ol, c.p.ink));
    Shade wh = toon(c.p.woodDark, c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { circlePath(cr, w * 0.4, h * 0.68, h * 0.3); }, wh);
    flatShape(
        c.cr, [&](cairo_t* cr) { circlePath(cr, w * 0.4, h * 0.68, h * 0.2); }, c.p.wood, c.p.ink,
        c.ol * 0.6);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        strokeLine(c.cr, w * 0.4 - std::cos(a) * h * 0.2, h * 0.68 - std::sin(a) * h * 0.2,
                   w * 0.4 + std::cos(a) * h * 0.2, h * 0.68 + std::sin(a) * h * 0.2, c.p.ink, 1.5);
    }
}

// The stone ring hides the feet of the roof posts, which reach down to 0.72h behind it. Rope and
// bucket come last and hang above the ring: the bucket ends at 0.58h and the stone starts at
// 0.60h.
void well(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade st = toon(c.p.stone, c.ol, c.p.ink);
    Shade wd = toon(c.p.woodDark, c.ol, c.p.ink);
    for (double x : {0.14, 0.86})
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * x - w * 0.04, h * 0.12, w * 0.08, h * 0.6); },
            wd);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.0, h * 0.2},
                             {w * 0.5, h * 0.02},
                             {w * 1.0, h * 0.2},
                             {w * 0.9, h * 0.24},
                             {w * 0.1, h * 0.24}});
        },
        toon(hex(0x4a3430), c.ol, c.p.ink, 2));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.08, h * 0.6, w * 0.84, h * 0.4 - 1); }, st);
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 4; ++k) {
            // Odd rows shift by 0.1w, about half the 0.21w between joints, so the joints do not
            // line up from row to row.
            const double x0 = w * (0.08 + 0.21 * k + (r % 2) * 0.1);
            strokeLine(c.cr, x0, h * (0.6 + 0.13 * r), x0, h * (0.6 + 0.13 * (r + 1)), c.p.stoneDark, 1.2);
        }
        strokeLine(c.cr, w * 0.08, h * (0.6 + 0.13 * r), w * 0.92, h * (0.6 + 0.13 * r), c.p.stoneDark, 1.2);
    }
    strokeLine(c.cr, w * 0.5, h * 0.24, w * 0.5, h * 0.5, c.p.ink, 1.5);
    drawShape(
        c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.42, h * 0.46, w * 0.16, h * 0.12, 2); },
        toon(c.p.wood, c.ol, c.p.ink));
}

// The trunk is cut off by the top edge at y = 0, so it seems to go on above the picture. Bark
// lines, knot and moss are laid over the one outlined shape.
void treeTrunk(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade bark = toon(c.p.wood, c.ol, c.p.ink, 2);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.0, h - 1},
                             {w * 0.18, h * 0.88},
                             {w * 0.25, h * 0.3},
                             {w * 0.22, 0},
                             {w * 0.78, 0},
                             {w * 0.75, h * 0.3},
                             {w * 0.82, h * 0.88},
                             {w * 1.0, h - 1}});
        },
        bark);
    cairo_save(c.cr);
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.3 + 0.05 * i) + c.rng.range(-3, 3);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, x, c.rng.range(0, h * 0.2));
        // The lower end moves away from the centre by 40% of the line's offset: a line at 0.3w
        // ends at 0.22w, following the flare of the foot.
        cairo_curve_to(c.cr, x + c.rng.range(-6, 6), h * 0.4, x + c.rng.range(-6, 6), h * 0.6,
                       x + (x - w * 0.5) * 0.4, h * 0.85);
        assetgen::strokeRound(c.cr, c.p.woodDark.withAlpha(0.7), 1.6);
    }
    cairo_restore(c.cr);
    flatShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.42, h * 0.45, w * 0.06, h * 0.04); },
        c.p.woodDark.darker(0.4), c.p.ink, c.ol * 0.6);
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            ellipsePath(cr, w * 0.3, h * 0.92, w * 0.18, h * 0.03);
            ellipsePath(cr, w * 0.72, h * 0.94, w * 0.16, h * 0.025);
        },
        c.p.leaf, c.p.ink, 0);
}

// One index picks position, height and cap radius from the three tables. The order is stem, glow,
// cap: the cap hides the stem's upper end, and the glow shows around the cap and over the stem.
// Spots are added to the plain kind, which has the red cap.
void mushrooms(Ctx& c, bool glow) {
    const double w = c.w, h = c.h;
    const double xs[] = {0.3, 0.62, 0.82}, hs[] = {0.9, 0.6, 0.45}, rs[] = {0.26, 0.2, 0.14};
    for (int i = 0; i < 3; ++i) {
        const double x = w * xs[i], top = h * (1 - hs[i]), r = w * rs[i];
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                // The stem starts at top + 0.4r, inside the cap, whose flat underside is at top +
                // 0.55r, and its height is what remains down to h - 1.
                cairo_rectangle(cr, x - r * 0.3, top + r * 0.4, r * 0.6, h - 1 - top - r * 0.4);
            },
            toon(hex(0xf0e6d0), c.ol, c.p.ink));
        if (glow)
            radialGlow(c.cr, x, top + r * 0.3, r * 2.2, c.p.accent.withAlpha(0.5), c.p.accent.withAlpha(0));
        Shade cap = toon(glow ? c.p.accent : hex(0xd0402e), c.ol, c.p.ink, 2);
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, x - r, top + r * 0.55);
                cairo_curve_to(cr, x - r, top - r * 0.4, x + r, top - r * 0.4, x + r, top + r * 0.55);
                cairo_close_path(cr);
            },
            cap);
        if (!glow)
            flatShape(
                c.cr,
                [&](cairo_t* cr) {
                    circlePath(cr, x - r * 0.4, top + r * 0.1, r * 0.15);
                    circlePath(cr, x + r * 0.3, top, r * 0.12);
                },
                hex(0xfff4e8), c.p.ink, 0);
    }
}

// The light is laid on the dark opening before the roof, so the roof keeps its colour. The pale
// strip comes last because it crosses the roof's lower edge at 0.34h and has to lie in front.
void shrine(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade wd = toon(c.p.wood, c.ol, c.p.ink);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.4, h * 0.6, w * 0.2, h * 0.4 - 1); },
        toon(c.p.stone, c.ol, c.p.ink));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.22, h * 0.3, w * 0.56, h * 0.32); }, wd);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.34, h * 0.38, w * 0.32, h * 0.24); },
        toon(hex(0x2a1e22), c.ol * 0.7, c.p.ink, 0));
    radialGlow(c.cr, w * 0.5, h * 0.5, w * 0.2, hex(0xffd080, 0.6), hex(0xffd080, 0));
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.06, h * 0.34}, {w * 0.5, h * 0.08}, {w * 0.94, h * 0.34}});
        },
        toon(c.p.woodDark, c.ol, c.p.ink, 2));
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr,
                        {{w * 0.4, h * 0.3}, {w * 0.6, h * 0.3}, {w * 0.56, h * 0.36}, {w * 0.44, h * 0.36}});
        },
        hex(0xf4f0e0), c.p.ink, c.ol * 0.5);
}

// The cut face is an ellipse centred on the trunk's flat top at 0.2h, so it covers that straight
// edge. Both rings share its centre and go into one path for a single stroke.
void stump(Ctx& c) {
    const double w = c.w, h = c.h;
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.04, h - 1},
                             {w * 0.18, h * 0.8},
                             {w * 0.2, h * 0.2},
                             {w * 0.8, h * 0.2},
                             {w * 0.82, h * 0.8},
                             {w * 0.96, h - 1}});
        },
        toon(c.p.wood, c.ol, c.p.ink, 2));
    flatShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.5, h * 0.2, w * 0.3, h * 0.1); }, hex(0xd8b888),
        c.p.ink, c.ol * 0.8);
    cairo_new_path(c.cr);
    ellipsePath(c.cr, w * 0.5, h * 0.2, w * 0.18, h * 0.06);
    ellipsePath(c.cr, w * 0.5, h * 0.2, w * 0.08, h * 0.03);
    assetgen::strokeRound(c.cr, hex(0xa88858), 1);
    flatShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.3, h * 0.5, w * 0.1, h * 0.12); }, c.p.leaf, c.p.ink,
        0);
}

// The stalk starts at y = 0 and is cut by the top edge. Rings keep a fixed distance of 56 pixels,
// counted from 30 above the bottom, so a taller picture shows more rings and not wider gaps.
void bambooStalkProp(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade s = toon(c.p.leaf, c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.25, 0, w * 0.5, h - 1); }, s);
    for (double y = h - 30; y > 0; y -= 56) {
        flatShape(
            c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.2, y - 3, w * 0.6, 6, 3); }, c.p.leafDark,
            c.p.ink, c.ol * 0.7);
    }
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.15 + 0.25 * i);
        const double side = i % 2 ? -1 : 1;
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                const double bx = w * 0.5 + side * w * 0.2;
                cairo_move_to(cr, bx, y);
                cairo_curve_to(cr, bx + side * w * 0.3, y - 10, bx + side * w * 0.45, y, bx + side * w * 0.48,
                               y + 14);
                cairo_curve_to(cr, bx + side * w * 0.3, y + 6, bx + side * w * 0.1, y + 4, bx, y);
                cairo_close_path(cr);
            },
            c.p.leaf.lighter(0.1), c.p.ink, c.ol * 0.6);
    }
}

// The stalks start at different heights and alternate between two tones, so they can be told apart
// where they stand close. The leaves are drawn last, across them.
void bambooCluster(Ctx& c) {
    const double w = c.w, h = c.h;
    const double xs[] = {0.22, 0.42, 0.58, 0.78};
    const double tops[] = {0.1, 0.0, 0.18, 0.06};
    for (int i = 0; i < 4; ++i) {
        const double x = w * xs[i];
        Shade s = toon(i % 2 ? c.p.leaf : c.p.leaf.darker(0.15), c.ol, c.p.ink, 1.8);
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                cairo_rectangle(cr, x - w * 0.045, h * tops[i], w * 0.09, h * (1 - tops[i]) - 1);
            },
            s);
        // Rings of successive stalks begin 9 pixels higher, so they do not form level rows, and
        // they stop short of the stalk's top by 8 pixels.
        for (double y = h - 20 - i * 9; y > h * tops[i] + 8; y -= 44) {
            flatShape(
                c.cr, [&](cairo_t* cr) { roundedRectPath(cr, x - w * 0.055, y - 2, w * 0.11, 4, 2); },
                c.p.leafDark, c.p.ink, c.ol * 0.6);
        }
    }
    Shade lf = toon(c.p.leaf.lighter(0.12), c.ol, c.p.ink, 1.5);
    for (int i = 0; i < 10; ++i) {
        const double x = c.rng.range(w * 0.1, w * 0.9), y = c.rng.range(h * 0.05, h * 0.45);
        // Leaves left of the middle are turned by pi, so leaves point away from the centre. The
        // angle also moves the ellipse along its own direction, which leaves its inner end near
        // (x, y).
        const double a = c.rng.range(-0.8, 0.8) + (x < w / 2 ? kPi : 0);
        drawShape(
            c.cr, [&](cairo_t* cr) { ellipsePath(cr, x + std::cos(a) * 14, y + std::sin(a) * 6, 16, 4, a); },
            lf);
    }
}

// The cut slants: the left edge lies 8 pixels below the right one. The pale face starts from the
// same two corners, so both polygons must change together.
void bambooStumps(Ctx& c) {
    const double w = c.w, h = c.h;
    const double xs[] = {0.25, 0.5, 0.74}, hs[] = {0.7, 0.95, 0.55};
    for (int i = 0; i < 3; ++i) {
        const double x = w * xs[i], top = h * (1 - hs[i]);
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(
                    cr,
                    {{x - w * 0.1, h - 1}, {x - w * 0.1, top + 8}, {x + w * 0.1, top}, {x + w * 0.1, h - 1}});
            },
            toon(c.p.leaf, c.ol, c.p.ink, 1.8));
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{x - w * 0.1, top + 8},
                                 {x + w * 0.1, top},
                                 {x + w * 0.06, top + 6},
                                 {x - w * 0.06, top + 10}});
            },
            hex(0xe8e0a0), c.p.ink, c.ol * 0.6);
    }
}

// Tiers go from the bottom up, and each gets its snow before the next tier is painted. That way
// the higher tier covers the snow beneath it; painting the snow at the end would lay it over the
// branches above.
void snowPine(Ctx& c) {
    const double w = c.w, h = c.h;
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.45, h * 0.8, w * 0.1, h * 0.2 - 1); },
        toon(c.p.wood, c.ol, c.p.ink));
    for (int i = 0; i < 4; ++i) {
        const double t = i / 4.0;
        // Feet rise from 0.85h to 0.385h over the four tiers while the half width shrinks from
        // 0.48w to 0.405w; the last tip is at 0.085h.
        const double yb = h * (0.85 - t * 0.62), ww = w * (0.48 - t * 0.1), yt = yb - h * 0.3;
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{w * 0.5 - ww, yb}, {w * 0.5, yt}, {w * 0.5 + ww, yb}});
            },
            toon(c.p.leaf, c.ol, c.p.ink, 1.5));
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, w * 0.5, yt);
                cairo_line_to(cr, w * 0.5 + ww * 0.75, yb - h * 0.06);
                cairo_curve_to(cr, w * 0.5 + ww * 0.4, yb - h * 0.02, w * 0.5 + ww * 0.2, yb - h * 0.1,
                               w * 0.5, yb - h * 0.05);
                cairo_curve_to(cr, w * 0.5 - ww * 0.2, yb - h * 0.1, w * 0.5 - ww * 0.4, yb - h * 0.02,
                               w * 0.5 - ww * 0.75, yb - h * 0.06);
                cairo_close_path(cr);
            },
            hex(0xf4f8ff), c.p.ink, c.ol * 0.6);
    }
}

// The ice is slightly see-through, and its dark tone is given by hand with the same 0.95 alpha so
// the shaded side matches. The two white glints go on before the snow, which is laid along the top
// edge last.
void iceBlock(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade ice = toon(hex(0xa8dcf0, 0.95), c.ol, c.p.ink, 3);
    ice.dark = hex(0x6aa8d0, 0.95);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.06, h - 1},
                             {w * 0.04, h * 0.14},
                             {w * 0.2, h * 0.04},
                             {w * 0.94, h * 0.1},
                             {w * 0.96, h - 1}});
        },
        ice);
    strokeLine(c.cr, w * 0.2, h * 0.2, w * 0.4, h * 0.45, hex(0xffffff, 0.8), 3);
    strokeLine(c.cr, w * 0.25, h * 0.55, w * 0.35, h * 0.68, hex(0xffffff, 0.6), 2);
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr, {{w * 0.04, h * 0.16},
                                  {w * 0.2, h * 0.02},
                                  {w * 0.95, h * 0.08},
                                  {w * 0.7, h * 0.16},
                                  {w * 0.3, h * 0.14}});
        },
        hex(0xf4f8ff), c.p.ink, c.ol * 0.6);
}

// The lamp box covers the tops of the legs and the roof covers the top of the box. The snow comes
// last and lies over the roof's outline.
void snowLantern(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade st = toon(c.p.stone, c.ol, c.p.ink);
    for (double x : {0.25, 0.5, 0.75})
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                // The legs draw together upwards: their tops keep 30% of the spread between the
                // feet, so the leg at 0.25w ends around 0.425w.
                polygonPath(cr, {{w * x - w * 0.1, h - 1},
                                 {w * 0.5 - w * 0.04 + (x - 0.5) * w * 0.3, h * 0.6},
                                 {w * 0.5 + w * 0.04 + (x - 0.5) * w * 0.3, h * 0.6},
                                 {w * x - w * 0.04, h - 1}});
            },
            st);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.3, h * 0.42, w * 0.4, h * 0.2); }, st);
    flatShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.38, h * 0.45, w * 0.24, h * 0.13); },
        hex(0xffd070), c.p.ink, c.ol * 0.6);
    radialGlow(c.cr, w * 0.5, h * 0.5, w * 0.3, hex(0xffe0a0, 0.5), hex(0xffe0a0, 0));
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(
                cr, {{w * 0.02, h * 0.44}, {w * 0.3, h * 0.24}, {w * 0.7, h * 0.24}, {w * 0.98, h * 0.44}});
        },
        st);
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr, {{w * 0.0, h * 0.44},
                                  {w * 0.25, h * 0.18},
                                  {w * 0.5, h * 0.08},
                                  {w * 0.75, h * 0.18},
                                  {w * 1.0, h * 0.44},
                                  {w * 0.5, h * 0.36}});
        },
        hex(0xf4f8ff), c.p.ink, c.ol * 0.7);
}

void icicles(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade ice = toon(hex(0xc8ecff, 0.95), c.ol * 0.8, c.p.ink, 1.5);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, w, h * 0.15);
            const int n = static_cast<int>(w / 16);
            for (int i = 0; i < n; ++i) {
                const double x = (i + 0.5) * w / n;
                // The sine spreads the lengths between 0.35h and 0.95h without the random stream,
                // so they are the same for every seed; the first is 0.74h. std::min keeps the tip
                // off the last row in low pictures.
                const double L = h * (0.35 + 0.6 * std::abs(std::sin(i * 2.3 + 0.7)));
                polygonPath(
                    cr,
                    {{x - w / n * 0.45, h * 0.1}, {x, std::min(h - 1.0, L)}, {x + w / n * 0.45, h * 0.1}});
            }
        },
        ice);
}

// The three prisms are handed to drawShape as one path, so the group is shaded and outlined in one
// go. dark is set by hand to keep the 0.95 alpha of the main colour.
void iceCrystal(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade ice = toon(hex(0x9ad8f4, 0.95), c.ol, c.p.ink, 2.5);
    ice.dark = hex(0x5a98c8, 0.95);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            polygonPath(cr, {{w * 0.3, h - 1},
                             {w * 0.3, h * 0.25},
                             {w * 0.5, h * 0.02},
                             {w * 0.7, h * 0.25},
                             {w * 0.7, h - 1}});
            polygonPath(cr, {{w * 0.1, h - 1},
                             {w * 0.05, h * 0.6},
                             {w * 0.18, h * 0.48},
                             {w * 0.32, h * 0.62},
                             {w * 0.3, h - 1}});
            polygonPath(cr, {{w * 0.7, h - 1},
                             {w * 0.72, h * 0.55},
                             {w * 0.84, h * 0.42},
                             {w * 0.96, h * 0.56},
                             {w * 0.9, h - 1}});
        },
        ice);
    strokeLine(c.cr, w * 0.42, h * 0.2, w * 0.42, h * 0.8, hex(0xffffff, 0.7), 2.5);
}

// The hanging form is the standing one mirrored: moving the origin to h and flipping y maps y to h
// - y, so the tip goes from 0.02h to 0.98h. The flip also holds for the cracks drawn later and
// ends at cairo_restore.
void stalagmite(Ctx& c, bool hanging) {
    const double w = c.w, h = c.h;
    Shade st = toon(c.p.stone, c.ol, c.p.ink, 2);
    cairo_save(c.cr);
    if (hanging) {
        cairo_translate(c.cr, 0, h);
        cairo_scale(c.cr, 1, -1);
    }
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr,
                             {{w * 0.02, h - 1},
                              {w * 0.2, h * 0.7},
                              {w * 0.38, h * 0.25},
                              {w * 0.5, h * 0.02},
                              {w * 0.62, h * 0.3},
                              {w * 0.78, h * 0.72},
                              {w * 0.98, h - 1}},
                             0.3);
        },
        st);
    for (int i = 0; i < 3; ++i)
        strokeLine(c.cr, w * 0.3 + i * w * 0.12, h * (0.9 - i * 0.05), w * 0.42 + i * w * 0.05,
                   h * (0.55 - i * 0.1), c.p.stoneDark, 1.2);
    cairo_restore(c.cr);
}

// A glow lies behind five leaning crystals in two alternating colours, and the stone mound painted
// last hides their feet.
void crystals(Ctx& c) {
    const double w = c.w, h = c.h;
    radialGlow(c.cr, w * 0.5, h * 0.6, w * 0.55, c.p.accent.withAlpha(0.4), c.p.accent.withAlpha(0));
    const double xs[] = {0.3, 0.52, 0.72, 0.16, 0.86}, hs[] = {0.8, 0.98, 0.7, 0.45, 0.4},
                 as[] = {-0.25, 0.05, 0.3, -0.5, 0.55};
    for (int i = 0; i < 5; ++i) {
        Shade cs = toon(i % 2 ? c.p.accent : c.p.accent2, c.ol, c.p.ink, 2);
        cairo_save(c.cr);
        // Moving to the foot before turning makes the crystal lean about that point, and upwards
        // is negative y from here on. The tallest is 0.98 * 0.95 = 0.93h long.
        cairo_translate(c.cr, w * xs[i], h - 2);
        cairo_rotate(c.cr, as[i]);
        const double hh = h * hs[i] * 0.95, ww = w * 0.12;
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{-ww, 0}, {-ww, -hh * 0.75}, {0, -hh}, {ww, -hh * 0.75}, {ww, 0}});
            },
            cs);
        strokeLine(c.cr, -ww * 0.4, -hh * 0.1, -ww * 0.4, -hh * 0.7, hex(0xffffff, 0.6), 2);
        cairo_restore(c.cr);
    }
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr, {{w * 0.05, h - 1},
                                  {w * 0.2, h * 0.85},
                                  {w * 0.5, h * 0.8},
                                  {w * 0.8, h * 0.85},
                                  {w * 0.95, h - 1}});
        },
        toon(c.p.stone, c.ol, c.p.ink));
}

// The light is painted after the post and arm but before the lamp, so it tints the wood and leaves
// the lamp clear. Lamp, hook and glow share x = 0.82w, and the two dark strips overlap the lamp's
// upper and lower edges.
void minerLantern(Ctx& c) {
    const double w = c.w, h = c.h;
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.42, h * 0.1, w * 0.16, h * 0.9 - 1); },
        toon(c.p.wood, c.ol, c.p.ink));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.42, h * 0.1, w * 0.5, h * 0.06); },
        toon(c.p.woodDark, c.ol, c.p.ink));
    strokeLine(c.cr, w * 0.82, h * 0.16, w * 0.82, h * 0.26, c.p.ink, 1.4);
    radialGlow(c.cr, w * 0.82, h * 0.36, w * 0.7, hex(0xffc060, 0.55), hex(0xffc060, 0));
    drawShape(
        c.cr, [&](cairo_t* cr) { roundedRectPath(cr, w * 0.66, h * 0.26, w * 0.32, h * 0.2, 3); },
        toon(hex(0xffd070), c.ol, c.p.ink, 0));
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, w * 0.64, h * 0.24, w * 0.36, h * 0.04);
            cairo_rectangle(cr, w * 0.64, h * 0.44, w * 0.36, h * 0.04);
        },
        hex(0x3a3a40), c.p.ink, c.ol * 0.5);
}

void lanternString(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 0, h * 0.12);
    cairo_curve_to(c.cr, w * 0.33, h * 0.42, w * 0.67, h * 0.42, w, h * 0.12);
    assetgen::strokeRound(c.cr, c.p.ink, 2);
    const Rgba cols[] = {c.p.accent, c.p.accent2, hex(0xf2c53d), c.p.accent};
    for (int i = 0; i < 4; ++i) {
        const double t = (i + 0.5) / 4;
        const double x = w * t;
        // 3t(1 - t) is the form of the rope's curve, as both its control points have one height; x
        // can follow w * t because they lie near the thirds. The factor 1.33 sets the lanterns a
        // bit lower: the first, at t = 0.125, gets y = 0.25h.
        const double y = h * 0.12 + (3 * t * (1 - t)) * h * 0.3 * 1.33;
        radialGlow(c.cr, x, y + h * 0.3, h * 0.45, cols[i].withAlpha(0.35), cols[i].withAlpha(0));
        strokeLine(c.cr, x, y, x, y + h * 0.1, c.p.ink, 1.2);
        drawShape(
            c.cr, [&](cairo_t* cr) { ellipsePath(cr, x, y + h * 0.3, w * 0.055, h * 0.2); },
            toon(cols[i], c.ol, c.p.ink, 2));
        flatShape(
            c.cr,
            [&](cairo_t* cr) {
                cairo_rectangle(cr, x - w * 0.03, y + h * 0.09, w * 0.06, h * 0.03);
                cairo_rectangle(cr, x - w * 0.03, y + h * 0.48, w * 0.06, h * 0.03);
            },
            hex(0x2a2024), c.p.ink, 0.6);
    }
}

// Posts come first, then the beams across them. The red upper beam is painted after the black one
// and overlaps it by about 0.01h at the ends, so the two read as one stacked lintel.
void toriiProp(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade red = toon(hex(0xd0402e), c.ol, c.p.ink, 2);
    Shade blk = toon(hex(0x2a2226), c.ol, c.p.ink, 1.5);
    for (double x : {0.22, 0.78}) {
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                polygonPath(cr, {{w * x - w * 0.045, h - 1 - h * 0.06},
                                 {w * x - w * 0.035, h * 0.12},
                                 {w * x + w * 0.035, h * 0.12},
                                 {w * x + w * 0.045, h - 1 - h * 0.06}});
            },
            red);
        drawShape(
            c.cr,
            [&](cairo_t* cr) { cairo_rectangle(cr, w * x - w * 0.06, h * 0.93, w * 0.12, h * 0.07 - 1); },
            blk);
    }
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.1, h * 0.28, w * 0.8, h * 0.06); }, red);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.46, h * 0.16, w * 0.08, h * 0.13); }, blk);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, w * 0.02, h * 0.12);
            cairo_curve_to(cr, w * 0.3, h * 0.17, w * 0.7, h * 0.17, w * 0.98, h * 0.12);
            cairo_line_to(cr, w * 1.0, h * 0.03);
            cairo_curve_to(cr, w * 0.7, h * 0.09, w * 0.3, h * 0.09, w * 0.0, h * 0.03);
            cairo_close_path(cr);
        },
        blk);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, w * 0.05, h * 0.18);
            cairo_curve_to(cr, w * 0.3, h * 0.22, w * 0.7, h * 0.22, w * 0.95, h * 0.18);
            cairo_line_to(cr, w * 0.96, h * 0.11);
            cairo_curve_to(cr, w * 0.7, h * 0.15, w * 0.3, h * 0.15, w * 0.04, h * 0.11);
            cairo_close_path(cr);
        },
        red);
}

// The free edge of the cloth is a curve and the other sides are straight, so it seems to wave from
// the pole. The two characters are placed separately at 0.25h and 0.5h, close to the cloth's
// middle at 0.535w.
void banner(Ctx& c) {
    const double w = c.w, h = c.h;
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.1, h * 0.02, w * 0.1, h * 0.98 - 1); },
        toon(c.p.woodDark, c.ol, c.p.ink));
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.1, h * 0.05, w * 0.75, h * 0.03); },
        toon(c.p.woodDark, c.ol, c.p.ink));
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            cairo_move_to(cr, w * 0.22, h * 0.08);
            cairo_line_to(cr, w * 0.85, h * 0.08);
            cairo_curve_to(cr, w * 0.9, h * 0.3, w * 0.8, h * 0.5, w * 0.86, h * 0.7);
            cairo_line_to(cr, w * 0.22, h * 0.7);
            cairo_close_path(cr);
        },
        toon(c.p.accent, c.ol, c.p.ink, 2));
    TextStyle st = font("AoyagiKouzanFontT", w * 0.42, hex(0xfff4e0), 0, c.p.ink, false);
    text(c.cr, "祭", w * 0.53, h * 0.25, st);
    text(c.cr, "り", w * 0.53, h * 0.5, st);
}

// Built from the ground up, so the wall of a storey is painted over the roof below it. Storeys are
// 0.195h high, and ww shrinks from 0.36w to 0.21w. Roofs reach 1.35ww to both sides, which is
// 0.486w for the lowest and just stays inside the picture.
void pagodaProp(Ctx& c) {
    const double w = c.w, h = c.h;
    const int floors = 4;
    const double fh = h * 0.78 / floors;
    Shade wall = toon(hex(0xd0402e), c.ol, c.p.ink);
    Shade roof = toon(hex(0x3a3a48), c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.18, h * 0.95, w * 0.64, h * 0.05 - 1); },
        toon(c.p.stone, c.ol, c.p.ink));
    for (int i = 0; i < floors; ++i) {
        const double yb = h * 0.95 - i * fh;
        const double ww = w * (0.36 - 0.05 * i);
        drawShape(
            c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.5 - ww * 0.6, yb - fh, ww * 1.2, fh); }, wall);
        flatShape(
            c.cr,
            [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.5 - ww * 0.2, yb - fh * 0.7, ww * 0.4, fh * 0.45); },
            hex(0xffd070), c.p.ink, c.ol * 0.5);
        drawShape(
            c.cr,
            [&](cairo_t* cr) {
                cairo_move_to(cr, w * 0.5 - ww * 1.35, yb - fh * 0.92);
                cairo_curve_to(cr, w * 0.5 - ww, yb - fh * 0.98, w * 0.5 - ww * 0.8, yb - fh * 1.2,
                               w * 0.5 - ww * 0.6, yb - fh * 1.25);
                cairo_line_to(cr, w * 0.5 + ww * 0.6, yb - fh * 1.25);
                cairo_curve_to(cr, w * 0.5 + ww * 0.8, yb - fh * 1.2, w * 0.5 + ww, yb - fh * 0.98,
                               w * 0.5 + ww * 1.35, yb - fh * 0.92);
                cairo_close_path(cr);
            },
            roof);
    }
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.485, h * 0.02, w * 0.03, h * 0.2); },
        toon(hex(0xf2c53d), c.ol, c.p.ink));
    for (int i = 0; i < 4; ++i)
        flatShape(
            c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.5, h * (0.05 + 0.035 * i), w * 0.05, h * 0.008); },
            hex(0xf2c53d), c.p.ink, 0.8);
}

// The outline mixes the palette's ink with a tan, and the shadow is replaced by a cream, so the
// cloud looks softer than the stone and wood props.
void cloudProp(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade cl = toon(hex(0xfffaf0), c.ol, c.p.ink.mix(hex(0xc8a880), 0.6), 2.5);
    cl.dark = hex(0xe8d0b0);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            circlePath(cr, w * 0.3, h * 0.55, h * 0.3);
            circlePath(cr, w * 0.5, h * 0.4, h * 0.36);
            circlePath(cr, w * 0.7, h * 0.55, h * 0.28);
            roundedRectPath(cr, w * 0.08, h * 0.55, w * 0.84, h * 0.4, h * 0.2);
        },
        cl);
    cairo_new_path(c.cr);
    // From 0.9 pi to 2 pi the arc passes over the top, which draws an inner lobe.
    cairo_arc(c.cr, w * 0.5, h * 0.55, h * 0.16, kPi * 0.9, kPi * 2.0);
    assetgen::strokeRound(c.cr, hex(0xe0c090), 2);
}

// The mane is a ring of eight circles painted before the head, so mainly its outer lobes show.
// Ring, lobes and head are measured in w, which keeps the ring round at other proportions. The
// ball goes in front of the body at the end.
void guardianLion(Ctx& c) {
    const double w = c.w, h = c.h;
    Shade st = toon(c.p.stone, c.ol, c.p.ink, 2);
    drawShape(
        c.cr, [&](cairo_t* cr) { cairo_rectangle(cr, w * 0.08, h * 0.82, w * 0.84, h * 0.18 - 1); }, st);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            smoothClosedPath(cr, {{w * 0.2, h * 0.84},
                                  {w * 0.22, h * 0.5},
                                  {w * 0.5, h * 0.42},
                                  {w * 0.8, h * 0.55},
                                  {w * 0.82, h * 0.84}});
        },
        st);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                circlePath(cr, w * 0.42 + std::cos(a) * w * 0.2, h * 0.3 + std::sin(a) * w * 0.2, w * 0.11);
            }
        },
        toon(c.p.stoneDark.lighter(0.15), c.ol, c.p.ink));
    drawShape(
        c.cr, [&](cairo_t* cr) { circlePath(cr, w * 0.42, h * 0.3, w * 0.19); }, st);
    flatShape(
        c.cr,
        [&](cairo_t* cr) {
            circlePath(cr, w * 0.36, h * 0.27, w * 0.04);
            circlePath(cr, w * 0.5, h * 0.27, w * 0.04);
        },
        hex(0xf2c53d), c.p.ink, 1);
    flatShape(
        c.cr, [&](cairo_t* cr) { ellipsePath(cr, w * 0.44, h * 0.37, w * 0.08, h * 0.03); }, hex(0x8a3a2a),
        c.p.ink, 1);
    drawShape(
        c.cr, [&](cairo_t* cr) { circlePath(cr, w * 0.3, h * 0.78, w * 0.1); },
        toon(hex(0xf2c53d), c.ol, c.p.ink));
}

// ---------------------------------------------------------------------------------------
// Foreground plants (layer 5, and low pieces of layer 4 that stand in the soil): drawn as
// the props are, outlined and lit, so that faded by the overlay they still read as plants
// close to the eye and not as stains on the ground.
void silhouetteGrass(Ctx& c, bool rice) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    const Rgba ink = c.p.ink;
    const Rgba base = rice ? hex(0x58702e) : hex(0x2d6a2e), punta = rice ? hex(0xb7b552) : hex(0x86c150);
    // Clumps of blades from the bottom edge, back ones darker.
    const int matas = std::max(3, static_cast<int>(w / 42));
    for (int capa = 0; capa < 2; ++capa) {
        for (int m = 0; m < matas; ++m) {
            // A clump moves within its share of the width by up to 0.3 of that share. There is one
            // clump per 42 pixels but at least three, so a width of 300 gives 7.
            const double cx = (m + 0.5 + c.rng.range(-0.3, 0.3)) * w / matas;
            const int hojas = 5 + static_cast<int>(c.rng.range(0, 4));
            for (int i = 0; i < hojas; ++i) {
                const double x = cx + c.rng.range(-14, 14);
                const double L = h * c.rng.range(0.45, 0.95) * (capa == 0 ? 1.0 : 0.8);
                const double bend = c.rng.range(-0.45, 0.45) * L;
                const double bw = c.rng.range(3, 6);
                cairo_new_path(c.cr);
                // Blades start 2 pixels below the picture, so the closing line of their outline is
                // cut off by the edge.
                cairo_move_to(c.cr, x - bw, h + 2);
                cairo_curve_to(c.cr, x - bw * 0.6, h - L * 0.5, x + bend * 0.4, h - L * 0.8, x + bend, h - L);
                cairo_curve_to(c.cr, x + bend * 0.5 + bw * 0.4, h - L * 0.8, x + bw * 0.6, h - L * 0.5,
                               x + bw, h + 2);
                cairo_close_path(c.cr);
                // Blades differ in length, so the gradient is made anew for each one, from foot to
                // tip.
                cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, h - L);
                const Rgba abajo = capa == 0 ? base.darker(0.25) : base;
                assetgen::addStop(p, 0, abajo);
                assetgen::addStop(p, 1, capa == 0 ? punta.darker(0.2) : punta);
                cairo_set_source(c.cr, p);
                cairo_fill_preserve(c.cr);
                cairo_pattern_destroy(p);
                cairo_set_line_width(c.cr, 1.4);
                assetgen::setSource(c.cr, ink);
                cairo_stroke(c.cr);
                // The random number is taken only for front blades of rice, so the two plants
                // drift apart from there even with the same seed.
                if (rice && capa == 1 && c.rng.uniform() < 0.45) {
                    // A heavy ear of rice nodding at the tip.
                    for (int k = 0; k < 5; ++k) {
                        cairo_new_path(c.cr);
                        // Five grains step 2.2 pixels along the bend and 5 down, so the ear hangs
                        // from the tip on the side the blade leans to.
                        ellipsePath(c.cr, x + bend + k * 2.2 * (bend < 0 ? -1 : 1), h - L + k * 5 + 3, 2.6,
                                    4.2, 0.5);
                        assetgen::setSource(c.cr, hex(0xe8c860));
                        cairo_fill_preserve(c.cr);
                        cairo_set_line_width(c.cr, 1);
                        assetgen::setSource(c.cr, ink);
                        cairo_stroke(c.cr);
                    }
                }
            }
        }
    }
    cairo_restore(c.cr);
}

void silhouetteBranch(Ctx& c, int kind) { // 0 leaves, 1 cherry, 2 pine, 3 snowy
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    // Starts left of the picture, so the branch seems to come in from outside.
    cairo_move_to(c.cr, -4, h * 0.05);
    cairo_curve_to(c.cr, w * 0.3, h * 0.2, w * 0.6, h * 0.3, w * 0.95, h * 0.55);
    cairo_curve_to(c.cr, w * 0.6, h * 0.36, w * 0.3, h * 0.3, -4, h * 0.22);
    cairo_close_path(c.cr);
    assetgen::setSource(c.cr, c.p.front);
    cairo_fill(c.cr);
    Rng& r = c.rng;
    for (int i = 0; i < 26; ++i) {
        const double t = r.range(0.05, 0.95);
        // t squared roughly follows the droop of the branch: at t = 0.5 the base is at 0.215h and
        // at t = 0.95 at 0.46h, before the jitter of up to 8 pixels.
        const double bx = w * t * 0.95, by = h * (0.12 + 0.38 * t * t) + r.range(-8, 8);
        cairo_new_path(c.cr);
        if (kind == 2 || kind == 3) {
            for (int k = 0; k < 5; ++k) {
                // pi / 2 points down, so the needles hang within 0.9 radians of that. Kinds 2 and
                // 3 take the same random numbers, so one seed gives the same branch with or
                // without snow.
                const double a = kPi * 0.5 + r.range(-0.9, 0.9);
                cairo_move_to(c.cr, bx, by);
                cairo_line_to(c.cr, bx + std::cos(a) * h * 0.3, by + std::sin(a) * h * 0.3);
            }
            assetgen::strokeRound(c.cr, c.p.front, 2.2);
            if (kind == 3) {
                cairo_new_path(c.cr);
                ellipsePath(c.cr, bx, by - 2, 10, 4);
                assetgen::setSource(c.cr, hex(0xf0f6ff, 0.9));
                cairo_fill(c.cr);
            }
        } else {
            const double a = r.range(0.3, 2.6);
            const double L = h * r.range(0.18, 0.32);
            // The ellipse's centre lies half a length from the base point along its angle, so the
            // leaf starts at the branch and hangs from it.
            ellipsePath(c.cr, bx + std::cos(a) * L * 0.5, by + std::sin(a) * L * 0.5, L * 0.5, L * 0.18, a);
            // For the cherry, every third leaf from the first on takes a blossom tone, toned down
            // with the overlay colour.
            assetgen::setSource(c.cr, kind == 1 && i % 3 == 0 ? c.p.accent2.mix(c.p.front, 0.35) : c.p.front);
            cairo_fill(c.cr);
        }
    }
    cairo_restore(c.cr);
}

void silhouetteBush(Ctx& c) {
    const double w = c.w, h = c.h;
    // A leafy bush standing on the bottom edge: shaded lobes, a lit crown, leaf marks.
    std::vector<std::pair<Pt, double>> lobulos;
    // The lobes are kept because the leaf marks below are placed on them. Centres are 0.126w
    // apart, from 0.12w to 0.876w.
    for (int i = 0; i < 7; ++i)
        lobulos.push_back(
            {{w * (0.12 + 0.126 * i), h * c.rng.range(0.48, 0.66)}, h * c.rng.range(0.26, 0.36)});
    const Rgba hoja = hex(0x3f7f34);
    Shade s = toon(hoja, c.ol, c.p.ink);
    drawShape(
        c.cr,
        [&](cairo_t* cr) {
            for (const auto& [p, r] : lobulos)
                circlePath(cr, p.x, p.y, r);
            cairo_rectangle(cr, w * 0.08, h * 0.62, w * 0.84, h * 0.38 + 2);
        },
        s);
    for (int i = 0; i < 22; ++i) {
        const auto& [p, r] = lobulos[static_cast<size_t>(i % 7)];
        // Negative angles lie on the upper side of a lobe, so the pale marks stay near its crown.
        // i % 7 deals the 22 marks round the lobes in turn.
        const double a = c.rng.range(-2.6, -0.5);
        const double x = p.x + std::cos(a) * r * 0.7, y = p.y + std::sin(a) * r * 0.7;
        cairo_new_path(c.cr);
        ellipsePath(c.cr, x, y, r * 0.22, r * 0.1, a + kPi / 2);
        assetgen::setSource(c.cr, hex(0x8fc65a, 0.9));
        cairo_fill(c.cr);
    }
}

void smokeOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    for (int i = 0; i < 14; ++i) {
        const double x = c.rng.range(w * 0.2, w * 0.8), y = c.rng.range(h * 0.2, h * 0.8);
        const double r = c.rng.range(w * 0.12, w * 0.22);
        // One glow is at most 0.55 strong, and overlapping ones build up to denser smoke. They
        // fade to zero alpha, so no hard edge appears.
        radialGlow(c.cr, x, y, r, c.p.front.withAlpha(0.55), c.p.front.withAlpha(0));
    }
}

void beamsOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    // Both beams wind the same way, so the single fill stays solid where they cross. The cross
    // beam runs 2 pixels past both sides.
    polygonPath(c.cr, {{w * 0.3, h}, {w * 0.34, h * 0.05}, {w * 0.58, h * 0.0}, {w * 0.55, h}});
    polygonPath(c.cr, {{-2, h * 0.3}, {w + 2, h * 0.16}, {w + 2, h * 0.22}, {-2, h * 0.37}});
    assetgen::setSource(c.cr, c.p.front);
    cairo_fill(c.cr);
    for (int i = 0; i < 6; ++i) {
        const double y = c.rng.range(h * 0.1, h * 0.9);
        radialGlow(c.cr, w * 0.45 + c.rng.range(-8, 8), y, 10, hex(0xffa040, 0.8), hex(0xff6020, 0));
    }
    cairo_restore(c.cr);
}

void rubbleOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 0, h);
    // The heap's skyline takes a point every 16 pixels between 0.45h and 0.75h from a sine, so it
    // does not depend on the seed.
    for (double x = 0; x <= w; x += 16)
        cairo_line_to(c.cr, x, h * (0.45 + 0.3 * std::abs(std::sin(x * 0.07 + 1.3))));
    cairo_line_to(c.cr, w, h);
    cairo_close_path(c.cr);
    // A plank rises to 0.05h as part of the same fill. It is wound like the heap, so the overlap
    // stays filled.
    polygonPath(c.cr, {{w * 0.2, h * 0.7}, {w * 0.5, h * 0.05}, {w * 0.54, h * 0.08}, {w * 0.26, h * 0.75}});
    assetgen::setSource(c.cr, c.p.front);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void fernsOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    for (int f = 0; f < 7; ++f) {
        const double bx = c.rng.range(0, w);
        const double a = c.rng.range(-1.2, 1.2);
        const double L = h * c.rng.range(0.6, 1.0);
        cairo_new_path(c.cr);
        // Fronds grow from the bottom edge and lean by up to 1.2 radians; at that angle the tip is
        // just 0.33L high.
        const double ex = bx + std::sin(a) * L, ey = h - std::cos(a) * L * 0.9;
        cairo_move_to(c.cr, bx, h);
        cairo_curve_to(c.cr, bx, h - L * 0.5, ex, ey + L * 0.2, ex, ey);
        assetgen::strokeRound(c.cr, c.p.front, 2.5);
        for (int k = 1; k < 10; ++k) {
            const double t = k / 10.0;
            // An estimate of the stem's curve: height grows evenly and the sideways part with t
            // squared, so leaves near the foot stay close to the upright start.
            const double px = bx + (ex - bx) * t * t, py = h + (ey - h) * t;
            // Leaves shrink towards the tip, from 0.198L + 3 to 0.022L + 3, and the added 3 pixels
            // keep the last pair visible.
            const double s = (1 - t) * L * 0.22 + 3;
            cairo_new_path(c.cr);
            ellipsePath(c.cr, px - s * 0.6, py + s * 0.2, s * 0.7, s * 0.22, 0.5);
            ellipsePath(c.cr, px + s * 0.6, py + s * 0.2, s * 0.7, s * 0.22, -0.5);
            assetgen::setSource(c.cr, c.p.front);
            cairo_fill(c.cr);
        }
    }
    cairo_restore(c.cr);
}

// A plain trunk without outline, from the top edge down to a foot that widens over the last 0.08h.
// The gradient runs across it and is a little lighter on the left.
void trunkOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    polygonPath(
        c.cr,
        {{w * 0.0, h}, {w * 0.2, h * 0.92}, {w * 0.28, 0}, {w * 0.72, 0}, {w * 0.8, h * 0.92}, {w * 1.0, h}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    assetgen::addStop(p, 0, c.p.front.lighter(0.1));
    assetgen::addStop(p, 1, c.p.front);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    cairo_restore(c.cr);
}

// Fixed seeds 91 and 92 are used in place of the Ctx stream, so this picture is the same for every
// seed. The two stalks differ in width and ring distance.
void bambooOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    bambooShape(c.cr, w * 0.32, 0, h, w * 0.26, c.p.front.lighter(0.08), c.p.front, 70, true, 91);
    bambooShape(c.cr, w * 0.72, 0, h, w * 0.2, c.p.front.lighter(0.04), c.p.front.darker(0.1), 60, true, 92);
}

void bambooLeavesOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.range(0, w), y = c.rng.range(0, h * 0.6);
        // The range lies around pi / 2, so leaves hang down, more or less slanted. Their lengths
        // are in pixels and do not grow with the picture.
        const double a = c.rng.range(0.6, 2.5);
        const double L = c.rng.range(30, 54);
        cairo_new_path(c.cr);
        ellipsePath(c.cr, x + std::cos(a) * L * 0.5, y + std::sin(a) * L * 0.5, L * 0.5, L * 0.1, a);
        assetgen::setSource(c.cr, i % 4 == 0 ? c.p.front.lighter(0.1) : c.p.front);
        cairo_fill(c.cr);
    }
    cairo_restore(c.cr);
}

void blizzardOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(0, w), y = c.rng.range(0, h), L = c.rng.range(20, 60);
        // A streak goes left and a quarter of its length down: L = 40 ends 40 to the left and 10
        // lower. White is fixed here and the palette is not used.
        strokeLine(c.cr, x, y, x - L, y + L * 0.25, hex(0xffffff, c.rng.range(0.3, 0.8)),
                   c.rng.range(1.5, 3.5));
    }
    for (int i = 0; i < 6; ++i)
        radialGlow(c.cr, c.rng.range(0, w), c.rng.range(0, h), c.rng.range(30, 60), hex(0xffffff, 0.35),
                   hex(0xffffff, 0));
    cairo_restore(c.cr);
}

// The rock is drawn hanging, and up flips y to h - y for the standing form. Lengths come from a
// sine, so the seed has no effect.
void stalactitesOverlay(Ctx& c, bool up) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    if (up) {
        cairo_translate(c.cr, 0, h);
        cairo_scale(c.cr, 1, -1);
    }
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 0, 0);
    cairo_line_to(c.cr, w, 0);
    cairo_line_to(c.cr, w, h * 0.2);
    const int n = 6;
    // The outline has just come down the right side, so the teeth go from right to left. A tooth
    // takes half of its step and the rest is flat; the first one starts at x = w and lies outside
    // the picture.
    for (int i = n; i >= 0; --i) {
        const double x = w * i / n;
        const double L = h * (0.35 + 0.6 * std::abs(std::sin(i * 1.9 + 0.4)));
        cairo_line_to(c.cr, x + w / n * 0.5, h * 0.2);
        cairo_line_to(c.cr, x + w / n * 0.25, L);
        cairo_line_to(c.cr, x, h * 0.2);
    }
    cairo_close_path(c.cr);
    assetgen::setSource(c.cr, c.p.front);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void crystalsOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.15 + 0.17 * i);
        // The foot is 2 pixels under the edge, and the mound painted afterwards covers the lower
        // part. Feet are 0.17w apart, from 0.15w to 0.83w.
        crystalShape(c.cr, x, h + 2, w * 0.09, h * c.rng.range(0.4, 0.9), c.p.front.mix(c.p.accent, 0.3),
                     c.p.accent.withAlpha(0.25), c.rng.range(-0.4, 0.4));
    }
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    smoothClosedPath(c.cr, {{0, h + 2}, {w * 0.2, h * 0.8}, {w * 0.6, h * 0.85}, {w, h * 0.75}, {w, h + 2}});
    assetgen::setSource(c.cr, c.p.front);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void petalsOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    cairo_save(c.cr);
    for (int i = 0; i < 18; ++i) {
        // The margin of 10 is larger than the longest half axis of 8, so petals are not cut at the
        // edges. It needs a picture more than 20 pixels wide and high.
        const double x = c.rng.range(10, w - 10), y = c.rng.range(10, h - 10);
        cairo_new_path(c.cr);
        ellipsePath(c.cr, x, y, c.rng.range(4, 8), c.rng.range(2, 4), c.rng.range(0, kPi));
        assetgen::setSource(c.cr, c.p.accent2.withAlpha(0.9));
        cairo_fill(c.cr);
    }
    cairo_restore(c.cr);
}

// The clouds in mid2 are painted first. Those in mid1 lie 0.03h to 0.04h higher and are a little
// smaller, so a band of the first pair stays visible below them. The seeds are fixed, so the
// result does not follow the Ctx stream.
void cloudsOverlay(Ctx& c) {
    const double w = c.w, h = c.h;
    // Low clouds drift past in front: bright, with a warm shadow underneath.
    cloud(c.cr, w * 0.35, h * 0.7, w * 0.6, h * 0.5, c.p.mid2, 5);
    cloud(c.cr, w * 0.7, h * 0.85, w * 0.55, h * 0.4, c.p.mid2, 6);
    cloud(c.cr, w * 0.35, h * 0.66, w * 0.56, h * 0.44, c.p.mid1, 7);
    cloud(c.cr, w * 0.7, h * 0.82, w * 0.5, h * 0.36, c.p.mid1, 8);
    // Fills the bottom 0.12h across the full width, so no gap is left under the clouds.
    fillRect(c.cr, 0, h * 0.88, w, h * 0.12, c.p.mid1);
}

} // namespace

// Paints the picture named by key into the area from (0, 0) to (wi, hi) of cr. The key must match
// exactly; an unknown one draws nothing and returns false, so the caller can tell. A new painter
// needs a branch here, as the painters cannot be reached from outside. The seed has no effect on
// those that take no random numbers.
bool paintProp(const std::string& key, cairo_t* cr, int wi, int hi, const Palette& pal, std::uint64_t seed) {
    // Values follow the member order of Ctx. The outline is a fortieth of the shorter side, held
    // between 1.5 and 2.5: 80 x 120 gives 2.0, 40 x 40 gives 1.5 and 200 x 300 gives 2.5.
    Ctx c{cr,
          static_cast<double>(wi),
          static_cast<double>(hi),
          pal,
          Rng(seed),
          std::clamp(std::min(wi, hi) / 40.0, 1.5, 2.5)};
    // Layer-5 pictures
    if (key == "hierba")
        silhouetteGrass(c, false);
    else if (key == "espigas")
        silhouetteGrass(c, true);
    else if (key == "rama_hojas")
        silhouetteBranch(c, 0);
    else if (key == "rama_cerezo")
        silhouetteBranch(c, 1);
    else if (key == "rama_pino")
        silhouetteBranch(c, 2);
    else if (key == "rama_nevada")
        silhouetteBranch(c, 3);
    else if (key == "arbusto_sombra")
        silhouetteBush(c);
    else if (key == "humo")
        smokeOverlay(c);
    else if (key == "vigas")
        beamsOverlay(c);
    else if (key == "escombros")
        rubbleOverlay(c);
    else if (key == "helechos")
        fernsOverlay(c);
    else if (key == "tronco_sombra")
        trunkOverlay(c);
    else if (key == "tallos_bambu")
        bambooOverlay(c);
    else if (key == "hojas_bambu")
        bambooLeavesOverlay(c);
    else if (key == "ventisca")
        blizzardOverlay(c);
    else if (key == "estalactitas")
        stalactitesOverlay(c, false);
    else if (key == "rocas_sombra")
        stalactitesOverlay(c, true);
    else if (key == "cristales_sombra")
        crystalsOverlay(c);
    else if (key == "petalos")
        petalsOverlay(c);
    else if (key == "nubes")
        cloudsOverlay(c);
    // Props
    else if (key == "farol_piedra")
        stoneLantern(c, false, false);
    else if (key == "farol_musgo")
        stoneLantern(c, false, true);
    else if (key == "farol_nieve")
        snowLantern(c);
    else if (key == "farol_papel")
        paperLantern(c);
    else if (key == "farol_minero")
        minerLantern(c);
    else if (key == "cartel_dojo")
        sign(c, true);
    else if (key == "cartel")
        sign(c, false);
    else if (key == "valla")
        woodenFence(c, false);
    else if (key == "valla_rota")
        woodenFence(c, true);
    else if (key == "arbusto")
        bush(c, true);
    else if (key == "dojo")
        dojo(c);
    else if (key == "roca")
        rock(c, 0);
    else if (key == "roca_musgo")
        rock(c, 1);
    else if (key == "roca_nevada")
        rock(c, 2);
    else if (key == "roca_cueva")
        rock(c, 3);
    else if (key == "choza")
        strawHut(c);
    else if (key == "gavillas")
        sheaves(c);
    else if (key == "cerezo")
        cherryTree(c);
    else if (key == "jizo")
        jizo(c);
    else if (key == "puente")
        bridge(c);
    else if (key == "casa_quemada")
        burntHouse(c);
    else if (key == "barril")
        barrel(c);
    else if (key == "carreta")
        cart(c);
    else if (key == "pozo")
        well(c);
    else if (key == "tronco")
        treeTrunk(c);
    else if (key == "setas")
        mushrooms(c, false);
    else if (key == "setas_luz")
        mushrooms(c, true);
    else if (key == "santuario")
        shrine(c);
    else if (key == "tocon")
        stump(c);
    else if (key == "tallo_bambu")
        bambooStalkProp(c);
    else if (key == "mata_bambu")
        bambooCluster(c);
    else if (key == "tocones_bambu")
        bambooStumps(c);
    else if (key == "pino_nevado")
        snowPine(c);
    else if (key == "bloque_hielo")
        iceBlock(c);
    else if (key == "carambanos")
        icicles(c);
    else if (key == "cristal_hielo")
        iceCrystal(c);
    else if (key == "estalagmita")
        stalagmite(c, false);
    else if (key == "estalactita")
        stalagmite(c, true);
    else if (key == "cristales")
        crystals(c);
    else if (key == "farolillos")
        lanternString(c);
    else if (key == "torii")
        toriiProp(c);
    else if (key == "bandera")
        banner(c);
    else if (key == "pagoda")
        pagodaProp(c);
    else if (key == "nube")
        cloudProp(c);
    else if (key == "estatua")
        guardianLion(c);
    else
        return false;
    return true;
}

} // namespace bolimo::pictures
