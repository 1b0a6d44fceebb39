/*
 * Draws small reusable objects onto the caller's Cairo context, in the caller's coordinates, as
 * layers in which a later call covers an earlier one. A drawing function works out its points,
 * wraps them in a path callback and hands that to shape with a Shade; flat, line and curve add
 * details on top. Random variation comes from a local Rng built from the caller's seed, so equal
 * arguments give equal pictures. jagged and the two colour getters draw nothing: they return data
 * for callers' own paths or for flame.
 */
#include "objects.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

// Everything is placed through at(along, side), measured from the hand, so one layout serves all
// directions. s scales thickness, grip and guard, while len alone stretches the blade: with s = 1
// and len = 60 the tip lies 68.5 along.
void katana(cairo_t* cr, Pt hand, double deg, double len, double s) {
    const Pt d = dirPt(Pt{0, 0}, deg, 1.0);
    const Pt n{-d.y, d.x}; // side of the spine
    auto at = [&](double along, double side) {
        return Pt{hand.x + d.x * along + n.x * side, hand.y + d.y * along + n.y * side};
    };
    // Grip behind and through the hand.
    shape(
        cr,
        [&](cairo_t* c) {
            capsulePath(c, at(-11 * s, 0).x, at(-11 * s, 0).y, 2.2 * s, at(5 * s, 0).x, at(5 * s, 0).y,
                        2.4 * s);
        },
        sh(cr, hex(0xb3222b), 2.2));
    for (int i = 0; i < 3; ++i) {
        const Pt q = at((-9 + i * 4) * s, 0);
        flat(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{q.x + d.x * 1.5 * s, q.y + d.y * 1.5 * s},
                                {q.x + n.x * 1.6 * s, q.y + n.y * 1.6 * s},
                                {q.x - d.x * 1.5 * s, q.y - d.y * 1.5 * s},
                                {q.x - n.x * 1.6 * s, q.y - n.y * 1.6 * s}});
            },
            hex(0xf0e2c0, 0.9));
    }
    // Blade: slight curve towards the spine, tapering to a point.
    const int segs = 10;
    std::vector<Pt> edge, spine;
    for (int i = 0; i <= segs; ++i) {
        const double t = static_cast<double>(i) / segs;
        const double along = 6 * s + t * len;
        // Sideways bend: 0 at the guard, about 3.18s at t = 1. The width shrinks there from 2.6s
        // to 1.69s, so edge and spine end at about 2.34s and 4.03s, and the tip at 3.5s lies
        // between them.
        const double bow = std::sin(t * kPi * 0.9) * 2.2 * s + t * t * 2.5 * s;
        const double w = 2.6 * s * (1.0 - 0.35 * t);
        spine.push_back(at(along, bow + w * 0.5));
        edge.push_back(at(along, bow - w * 0.5 - (i == segs ? 0 : 0)));
    }
    const Pt tip = at(6 * s + len + 2.5 * s, 3.5 * s);
    std::vector<Pt> blade = edge;
    // Out along the edge, round the tip, back along the reversed spine; unreversed, the outline
    // would cross itself.
    blade.push_back(tip);
    blade.insert(blade.end(), spine.rbegin(), spine.rend());
    Shade st = sh(cr, hex(0xdfe7f0), 2.2);
    st.dark = hex(0x9aa6b8);
    shape(
        cr, [&](cairo_t* c) { polygonPath(c, blade); }, st);
    // Temper line.
    std::vector<Pt> hamon;
    for (int i = 1; i < segs; ++i)
        hamon.push_back(lerp(edge[static_cast<std::size_t>(i)], spine[static_cast<std::size_t>(i)], 0.3));
    curve(cr, hamon, hex(0xffffff, 0.95), 1.2);
    // Guard.
    const Pt g = at(5.5 * s, 0);
    // Drawn after grip and blade because it spans 3.7s to 7.3s along the axis and so hides the
    // joint, where the blade starts at 6s.
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, g.x, g.y, 1.8 * s, 5.0 * s, std::atan2(d.y, d.x)); },
        sh(cr, hex(0x2a2430), 2.0));
    flat(
        cr, [&](cairo_t* c) { ellipsePath(c, g.x, g.y, 0.8 * s, 3.6 * s, std::atan2(d.y, d.x)); },
        hex(0xd9a441));
}

void shuriken(cairo_t* cr, Pt c, double r, double rotDeg) {
    std::vector<Pt> pts;
    for (int i = 0; i < 8; ++i) {
        const double a = rad(rotDeg) + i * kPi / 4;
        // Corners alternate every 45 degrees between r and 0.3r, which gives four points; the
        // first one lies at rotDeg.
        const double rr = i % 2 == 0 ? r : r * 0.3;
        pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    // Line widths follow r down to a floor: r = 20 gives 3.2, while r = 8 would give 1.28 and gets
    // 1.5.
    Shade s = sh(cr, hex(0xc4ccd8), std::max(1.5, r * 0.16));
    s.dark = hex(0x737c8f);
    s.rim = std::max(1.0, r * 0.1);
    shape(
        cr, [&](cairo_t* cc) { polygonPath(cc, pts); }, s);
    // Sharpened bevels catching the light.
    for (int i = 0; i < 4; ++i) {
        const double a = rad(rotDeg) + i * kPi / 2;
        line(cr,
             {{c.x + std::cos(a) * r * 0.25, c.y + std::sin(a) * r * 0.25},
              {c.x + std::cos(a) * r * 0.85, c.y + std::sin(a) * r * 0.85}},
             hex(0xffffff, 0.8), std::max(1.0, r * 0.08));
    }
    shape(
        cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, r * 0.17); },
        sh(cr, hex(0x2a2430), std::max(1.0, r * 0.08)));
}

void blowgunTube(cairo_t* cr, Pt a, Pt b, double r) {
    shape(
        cr, [&](cairo_t* c) { capsulePath(c, a.x, a.y, r, b.x, b.y, r * 0.9); }, sh(cr, hex(0xa7b85a), 2.4));
    for (int i = 1; i < 4; ++i) {
        // Must stay a floating division: with integers all three rings would land on a.
        const Pt q = lerp(a, b, i / 4.0);
        const double ang = std::atan2(b.y - a.y, b.x - a.x) + kPi / 2;
        line(cr,
             {{q.x + std::cos(ang) * r, q.y + std::sin(ang) * r},
              {q.x - std::cos(ang) * r, q.y - std::sin(ang) * r}},
             hex(0x5d6b2a), 1.8);
    }
}

// The glint follows the edge from a to the tip, so the order of a and b decides which flank looks
// lit.
void spike(cairo_t* cr, Pt a, Pt b, Pt tip, std::uint32_t metal) {
    Shade s = sh(cr, hex(metal), 2.4);
    s.dark = hex(metal).darker(0.45);
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {a, b, tip});
        },
        s);
    // Glint along the lit flank.
    line(cr, {lerp(a, tip, 0.15), lerp(a, tip, 0.75)}, hex(0xffffff, 0.85), 1.4);
}

void plank(cairo_t* cr, Pt c, double w, double h, double deg, std::uint32_t wood, std::uint64_t seed) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rad(deg));
    shape(
        cr, [&](cairo_t* cc) { roundedRectPath(cc, -w / 2, -h / 2, w, h, std::min(w, h) * 0.12); },
        sh(cr, hex(wood), 2.8));
    Rng rng(seed);
    const Rgba grain = hex(wood).darker(0.4).withAlpha(0.7);
    const bool alongX = w >= h;
    // One grain line per 7 units of the short side, at least two: a side of 12 gives 1 and is
    // raised to 2. f then takes the values -0.25 and 0.25.
    const int lines = std::max(2, static_cast<int>((alongX ? h : w) / 7));
    for (int i = 0; i < lines; ++i) {
        const double f = (i + 0.5) / lines - 0.5;
        // One end falls before the middle and the other after it, so each line crosses the centre
        // of the board. Every line uses three random values, so a different line count also moves
        // the knot.
        const double l0 = rng.range(-0.45, -0.1), l1 = rng.range(0.1, 0.45);
        if (alongX)
            line(cr, {{w * l0, f * h * 0.8}, {w * l1, f * h * 0.8 + rng.range(-1, 1)}}, grain, 1.1);
        else
            line(cr, {{f * w * 0.8, h * l0}, {f * w * 0.8 + rng.range(-1, 1), h * l1}}, grain, 1.1);
    }
    // A knot.
    const double kx = rng.range(-0.3, 0.3) * w, ky = rng.range(-0.25, 0.25) * h;
    flat(
        cr, [&](cairo_t* cc) { ellipsePath(cc, kx, ky, std::min(w, h) * 0.1, std::min(w, h) * 0.06); },
        hex(wood).darker(0.45));
    cairo_restore(cr);
}

void stone(cairo_t* cr, Pt c, double rx, double ry, std::uint64_t seed, std::uint32_t col) {
    Rng rng(seed);
    std::vector<Pt> pts;
    const int n = 8;
    // Eight corners at even angles from a random start, each at 0.82 to 1.08 of the radii, so they
    // can pass rx or ry by 8 percent. Equal seeds and radii give the same stone at any centre,
    // which drawSuelo needs for its wrapped copies.
    const double a0 = rng.range(0, kPi);
    for (int i = 0; i < n; ++i) {
        const double a = a0 + i * 2 * kPi / n;
        const double f = rng.range(0.82, 1.08);
        pts.push_back({c.x + std::cos(a) * rx * f, c.y + std::sin(a) * ry * f});
    }
    Shade s = sh(cr, hex(col), 2.8);
    s.radial = true;
    shape(
        cr, [&](cairo_t* cc) { smoothClosedPath(cc, pts, 0.35); }, s);
    // A crack or two.
    const Pt p0{c.x + rng.range(-0.4, 0.1) * rx, c.y + rng.range(-0.5, -0.1) * ry};
    line(cr, {p0, {p0.x + rx * 0.25, p0.y + ry * 0.3}, {p0.x + rx * 0.2, p0.y + ry * 0.55}},
         hex(col).darker(0.5), 1.2);
}

void bamboo(cairo_t* cr, Pt a, Pt b, double r, bool cutTip, std::uint32_t col) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt n{std::cos(ang + kPi / 2), std::sin(ang + kPi / 2)};
    const Pt d{std::cos(ang), std::sin(ang)};
    std::vector<Pt> poly = {{a.x + n.x * r, a.y + n.y * r}, {a.x - n.x * r, a.y - n.y * r}};
    if (cutTip) {
        // This side stops 3.2r short of b while the other reaches it, narrowed to 0.6r; the edge
        // between the two corners is the slanted cut.
        poly.push_back({b.x - n.x * r - d.x * r * 3.2, b.y - n.y * r - d.y * r * 3.2});
        poly.push_back({b.x + n.x * r * 0.6, b.y + n.y * r * 0.6});
    } else {
        poly.push_back({b.x - n.x * r, b.y - n.y * r});
        poly.push_back({b.x + n.x * r, b.y + n.y * r});
    }
    shape(
        cr, [&](cairo_t* c) { polygonPath(c, poly); }, sh(cr, hex(col), 2.4));
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // One joint per five radii, at least one, and none at the ends: len 150 and r 5 give 6 joints
    // at sevenths of the stem. With a cut tip the sixth, at 0.857, is dropped to keep rings away
    // from the slant.
    const int nodes = std::max(1, static_cast<int>(len / (r * 5)));
    for (int i = 1; i <= nodes; ++i) {
        const double t = static_cast<double>(i) / (nodes + 1);
        if (cutTip && t > 0.8) break;
        const Pt q = lerp(a, b, t);
        line(cr, {{q.x + n.x * r, q.y + n.y * r}, {q.x - n.x * r, q.y - n.y * r}}, hex(col).darker(0.45),
             1.8);
    }
    if (cutTip) {
        // The pale inside of the cut.
        const Pt c0{b.x - n.x * r * 0.7 - d.x * r * 2.5, b.y - n.y * r * 0.7 - d.y * r * 2.5};
        line(cr, {c0, {b.x + n.x * r * 0.3, b.y + n.y * r * 0.3}}, hex(0xf1e6b0), 1.8);
    }
}

// Returns 2 * teeth + 1 points including a and b, so 4 teeth give 9. Odd points leave the segment
// by half to all of depth, towards the a-to-b direction turned by +90 degrees; swapping a and b
// flips the teeth to the other side. teeth must be at least 1, as t is divided by it.
std::vector<Pt> jagged(Pt a, Pt b, int teeth, double depth, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<Pt> pts;
    const double ang = std::atan2(b.y - a.y, b.x - a.x) + kPi / 2;
    for (int i = 0; i <= teeth * 2; ++i) {
        const double t = static_cast<double>(i) / (teeth * 2);
        Pt q = lerp(a, b, t);
        const double o = (i % 2 == 0 ? 0.0 : depth * rng.range(0.5, 1.0));
        q.x += std::cos(ang) * o;
        q.y += std::sin(ang) * o;
        pts.push_back(q);
    }
    return pts;
}

FlameColours fireColours() {
    return {hex(0xe8401c), hex(0xff9a1f), hex(0xffe56a), hex(0x6e1408)};
}

FlameColours greenFireColours() {
    return {hex(0x2fae5a), hex(0x7be36a), hex(0xe4ffb0), hex(0x0f3a22)};
}

namespace {
std::vector<Pt> tongue(Pt base, double w, double h, double phase) {
    // A teardrop with a wavering tip, built bottom-up.
    std::vector<Pt> left, right;
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double y = base.y - t * h;
        // Sway grows with t, so the foot stays put while the top wavers. The sine in the half
        // width is capped at pi, where it is zero, so left and right meet at t = 1.
        const double sway = std::sin(phase + t * 3.2) * w * 0.28 * t;
        const double half = w * 0.5 * std::sin(kPi * std::min(1.0, 0.18 + t * 0.95)) * (1.0 - t * 0.65);
        left.push_back({base.x + sway - half, y});
        right.push_back({base.x + sway + half, y});
    }
    std::vector<Pt> pts = left;
    // The tip stands 1.08h up and the last point 0.12w below base, so the outline is taller than h
    // and dips under its base.
    pts.push_back({base.x + std::sin(phase + 3.2) * w * 0.3, base.y - h * 1.08});
    pts.insert(pts.end(), right.rbegin(), right.rend());
    pts.push_back({base.x, base.y + w * 0.12});
    return pts;
}
} // namespace

void flame(cairo_t* cr, Pt base, double w, double h, double phase, const FlameColours& fc, double outline) {
    Shade o = sh(cr, fc.outer, outline);
    o.ink = fc.ink;
    o.dark = fc.outer.darker(0.2);
    o.rimColour = fc.mid;
    shape(
        cr, [&](cairo_t* c) { smoothClosedPath(c, tongue(base, w, h, phase), 0.45); }, o);
    // Copied so that ink and the other settings carry over, and later copied again into in. With
    // outline set to 0, only the outermost tongue has one.
    Shade m = o;
    m.base = fc.mid;
    m.dark = fc.mid.mix(fc.outer, 0.4);
    m.outline = 0;
    m.rimColour = fc.inner;
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, tongue({base.x, base.y - h * 0.02}, w * 0.68, h * 0.72, phase + 0.6), 0.45);
        },
        m);
    Shade in = m;
    in.base = fc.inner;
    in.dark = fc.inner.mix(fc.mid, 0.35);
    in.rim = 0;
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, tongue({base.x, base.y - h * 0.03}, w * 0.38, h * 0.42, phase + 1.1), 0.45);
        },
        in);
}

void puff(cairo_t* cr, Pt c, double r, std::uint64_t seed, const Shade& s, int lobes) {
    Rng rng(seed);
    std::vector<Pt> cs;
    std::vector<double> rs;
    for (int i = 0; i < lobes; ++i) {
        const double a = i * 2 * kPi / lobes + rng.range(-0.3, 0.3);
        // Lobes sit at most 0.62r out with radii of at least 0.42r, so each reaches well into the
        // 0.62r middle circle. The farthest edge is 0.62r + 0.55r = 1.17r from the centre, before
        // any outline.
        const double d = r * rng.range(0.45, 0.62);
        cs.push_back({c.x + std::cos(a) * d, c.y + std::sin(a) * d * 0.85});
        rs.push_back(r * rng.range(0.42, 0.55));
    }
    // The random values are fixed before this call, so the callback builds the same path however
    // often it runs.
    shape(
        cr,
        [&](cairo_t* cc) {
            circlePath(cc, c.x, c.y, r * 0.62);
            for (std::size_t i = 0; i < cs.size(); ++i)
                circlePath(cc, cs[i].x, cs[i].y, rs[i]);
        },
        s);
}

} // namespace bolimo::hazards
