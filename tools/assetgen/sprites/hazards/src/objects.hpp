// Small objects shared by several sheets: weapons, spikes, wood, stone, bamboo, fire, smoke.
#pragma once
#include "hz.hpp"

namespace bolimo::hazards {

// Katana held at hand, blade pointing in direction deg (dirPt convention).
void katana(cairo_t* cr, Pt hand, double deg, double len, double s);
// Four-pointed throwing star.
void shuriken(cairo_t* cr, Pt c, double r, double rotDeg);
void blowgunTube(cairo_t* cr, Pt a, Pt b, double r);

// Iron spike from the base segment (a, b) to the tip.
void spike(cairo_t* cr, Pt a, Pt b, Pt tip, std::uint32_t metal = 0xc9d1dc);
// Wooden board as a rotated rectangle, with grain lines.
void plank(cairo_t* cr, Pt c, double w, double h, double deg, std::uint32_t wood = 0xb07a45,
           std::uint64_t seed = 1);
// An irregular stone.
void stone(cairo_t* cr, Pt c, double rx, double ry, std::uint64_t seed, std::uint32_t col = 0x8d8f99);
// A bamboo stem from a to b; cutTip: the b end is cut to a sharp slant.
void bamboo(cairo_t* cr, Pt a, Pt b, double r, bool cutTip, std::uint32_t col = 0x8fb34a);
// Jagged wooden splinter edge (broken ends).
std::vector<Pt> jagged(Pt a, Pt b, int teeth, double depth, std::uint64_t seed);

// Fire tongue: base centre, height, width, sway phase; three colour layers.
struct FlameColours {
    Rgba outer, mid, inner, ink;
};
FlameColours fireColours();
FlameColours greenFireColours();
void flame(cairo_t* cr, Pt base, double w, double h, double phase, const FlameColours& fc,
           double outline = 2.5);
// A puff of smoke or cloud built from overlapping circles.
void puff(cairo_t* cr, Pt c, double r, std::uint64_t seed, const Shade& s, int lobes = 7);

} // namespace bolimo::hazards
