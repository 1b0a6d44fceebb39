// House-style drawing helpers: outlined shapes with two-tone soft shading and a rim light.
//
//   using namespace bolimo::assetgen;
//   Shade s = shadeOf(Rgba::hex(0x2b3a8c));          // base colour; dark tone, rim, ink derived
//   s.outline = 3;                                    // px at source scale
//   drawShape(cr, [&](cairo_t* c) { capsulePath(c, 10, 10, 6, 40, 60, 4); }, s);
//
// A PathFn appends sub-paths to the current Cairo path (it must not fill or stroke);
// drawShape fills it with the shading, adds the rim crescent on the lit side and strokes
// the dark outline. Path helpers below all append (they never call cairo_new_path).
// Coordinates are whatever the current Cairo matrix says; widths are in user units.
#pragma once
#include "assetgen/canvas.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bolimo::assetgen {

inline constexpr double kPi = 3.14159265358979323846;

struct Pt {
    double x = 0, y = 0;
};

using PathFn = std::function<void(cairo_t*)>;

// The outline colour used across the game's sprites.
Rgba inkColour();

struct Shade {
    Rgba base;            // main colour of the lit area
    Rgba dark;            // shadow tone
    Rgba rimColour;       // light rim on the lit edge
    Rgba ink;             // outline colour
    double outline = 3.0; // outline width; 0 = no outline
    double rim = 2.2;     // rim crescent thickness; 0 = none
    double rimAlpha = 0.7;
    double lightAngle = -2.3; // direction the light comes FROM (radians, y down; -pi/2 = above)
    double split = 0.55;      // where the two tones meet along the light axis (0..1)
    double softness = 0.22;   // width of the blend between the two tones (0 = hard edge)
    bool radial = false;      // radial tones around the lit side (heads, balls) instead of linear
};

// Defaults derived from one colour: dark = 35 % darker and slightly cooler, rim = light tint.
Shade shadeOf(const Rgba& base, double outline = 3.0);

// Fill with shading, rim, then outline. Leaves the Cairo path empty.
void drawShape(cairo_t* cr, const PathFn& path, const Shade& s);
// Fill only with shading and rim, no outline (for inner details).
void fillShape(cairo_t* cr, const PathFn& path, const Shade& s);
// Plain flat fill + optional outline.
void flatShape(cairo_t* cr, const PathFn& path, const Rgba& fill, const Rgba& ink, double outline);
// Soft glow: the path stroked several times with growing width and falling alpha, then filled.
void glowShape(cairo_t* cr, const PathFn& path, const Rgba& colour, double radius, int steps = 6);

// --- path builders (append) ---
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Tapered capsule: convex hull of circle (x0, y0, r0) and circle (x1, y1, r1).
void capsulePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
// Closed smooth curve through the points (Catmull-Rom turned into Béziers).
void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 0.5);
// Open smooth curve through the points (for strokes such as scarf tails or hair strands).
void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 0.5);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);

// Round-capped stroke of the current path in one colour (clears the path).
void strokeRound(cairo_t* cr, const Rgba& c, double width);
// A limb: tapered capsule through a chain of joints, each joint with its own radius.
void limbPath(cairo_t* cr, const std::vector<Pt>& joints, const std::vector<double>& radii);

// --- text (pangocairo) ---
struct TextStyle {
    std::string family = "DejaVu Sans";
    double size = 24.0; // pixel height of the em box
    bool bold = true;
    bool italic = false;
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 1};
    double outlineWidth = 0.0;  // 0 = none; drawn under the fill
    double align = 0.5;         // 0 left, 0.5 centred, 1 right on x
    double letterSpacing = 0.0; // extra px between letters
};
struct TextSize {
    double width = 0, height = 0;
};
// Draws one line (or several, separated by '\n') with its box vertically centred on y.
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st);
TextSize measureText(cairo_t* cr, const std::string& utf8, const TextStyle& st);

} // namespace bolimo::assetgen
