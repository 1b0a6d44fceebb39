// Hazard, civilian and decoration art: shared helpers and the registry of everything drawn.
//
// Every frame is drawn with the origin at the centre of its source frame (the sprite's
// reference point), y down. Figures are authored facing right (+x); enemies and civilians
// face the oncoming ninja, so their sheets are drawn through a horizontal mirror.
#pragma once
#include "assetgen/common.hpp"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bolimo::hazards {

using assetgen::kPi;
using assetgen::Pt;
using assetgen::Rgba;
using assetgen::Shade;

inline double rad(double deg) {
    return deg * kPi / 180.0;
}
inline Pt add(Pt a, Pt b) {
    return Pt{a.x + b.x, a.y + b.y};
}
inline Pt lerp(Pt a, Pt b, double t) {
    return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// Point at distance len from p in direction deg (0 = straight down, +90 = forward, 180 = up).
inline Pt dirPt(Pt p, double deg, double len) {
    return Pt{p.x + std::sin(rad(deg)) * len, p.y + std::cos(rad(deg)) * len};
}
inline Rgba hex(std::uint32_t v, double a = 1.0) {
    return Rgba::hex(v, a);
}

// House shading with the light kept at the upper left of the finished picture, whatever
// mirror or rotation the current matrix applies.
Shade sh(cairo_t* cr, const Rgba& base, double outline = 3.0);
inline Shade sh(cairo_t* cr, std::uint32_t base, double outline = 3.0) {
    return sh(cr, hex(base), outline);
}

// Shorthands over the shared drawing helpers.
void shape(cairo_t* cr, const assetgen::PathFn& p, const Shade& s);
void shape(cairo_t* cr, const assetgen::PathFn& p, std::uint32_t base, double outline = 3.0);
void flat(cairo_t* cr, const assetgen::PathFn& p, const Rgba& fill);
void line(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width);
void curve(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width);
// A line with a dark outline around it (ropes, sticks, bamboo stems).
void inkedLine(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width, double outline = 2.5,
               bool smooth = false);
// Soft radial glow, for fire, magic and lanterns.
void glow(cairo_t* cr, double x, double y, double r, const Rgba& c);
// Motion arc of a strike: a crescent between two radii, fading towards its start.
void slashArc(cairo_t* cr, Pt c, double r, double a0, double a1, double width, const Rgba& col);
// Small motion streaks behind a moving part.
void speedLines(cairo_t* cr, Pt from, double deg, int n, double len, double gap, const Rgba& c);

// Eyes in profile, looking forward.
enum class Mood { Calm, Angry, Scared, Happy, Closed, Dizzy };
void eye(cairo_t* cr, Pt c, double r, Mood m, const Rgba& white = hex(0xffffff));
void brow(cairo_t* cr, Pt c, double r, Mood m, const Rgba& col);

// One sheet: n frames of w x h, drawn by draw(cr, k) for k = 1..n with the origin at the
// frame centre. mirror: drawn facing left.
struct SheetDef {
    std::string name;
    int w = 0, h = 0, n = 0;
    bool mirror = false;
    std::function<void(cairo_t*, int)> draw;
};

// One picture. Drawn with the origin at its centre. tileX / tileY: it repeats seamlessly
// along that axis and may touch those edges.
struct ImageDef {
    std::string name;
    int w = 0, h = 0;
    bool mirror = false;
    bool tileX = false, tileY = false;
    std::function<void(cairo_t*)> draw;
};

struct Registry {
    std::vector<SheetDef> sheets;
    std::vector<ImageDef> images;
};

void addNinjas(Registry& r);
void addBeasts(Registry& r);
void addTraps(Registry& r);
void addCivilians(Registry& r);
void addEffects(Registry& r);
void addProps(Registry& r);

inline Registry allArt() {
    Registry r;
    addNinjas(r);
    addBeasts(r);
    addTraps(r);
    addCivilians(r);
    addEffects(r);
    addProps(r);
    return r;
}

} // namespace bolimo::hazards
