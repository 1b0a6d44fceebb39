// Scenery elements shared by the level art and the comic panels.
#pragma once
#include "pic.hpp"

namespace bolimo::pictures {

// Calls f(dx) for dx = -W, 0, W so an element straddling the seam shows on both sides.
inline void wrapX(double W, const std::function<void(double)>& f) {
    f(-W);
    f(0);
    f(W);
}

Shade toon(const Rgba& c, double outline, const Rgba& ink, double rim = 1.5);

// Background silhouettes (flat, no outline). Periodic ones take the strip width W.
void mountainRange(cairo_t* cr, double W, double H, double baseY, double amp, std::uint64_t seed,
                   const Rgba& top, const Rgba& bottom, int waves = 2, double sharp = 0.0);
void snowCaps(cairo_t* cr, double W, double baseY, double amp, std::uint64_t seed, int waves, double sharp,
              double capDepth, const Rgba& snow);
void cloud(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, std::uint64_t seed);
void cloudStreak(cairo_t* cr, double x, double y, double w, double h, const Rgba& c);
void pineShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, int tiers = 4);
void roundTreeShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& leaf,
                    const Rgba& leafDark, const Rgba& trunk, std::uint64_t seed);
void bambooShape(cairo_t* cr, double x, double y0, double y1, double w, const Rgba& c, const Rgba& dark,
                 double nodeStep, bool leaves, std::uint64_t seed, double lean = 0);
void houseShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& wall, const Rgba& roof,
                const Rgba& window, bool thatched);
void pagodaShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, int floors = 5);
void toriiShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c);
void smokePlume(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, std::uint64_t seed);
void stalactiteRow(cairo_t* cr, double W, double topY, double len, std::uint64_t seed, const Rgba& c,
                   bool up);
void crystalShape(cairo_t* cr, double x, double baseY, double w, double h, const Rgba& c, const Rgba& glow,
                  double ang);

// A registered prop or overlay painter, looked up by the "pintor" key of the data file.
bool paintProp(const std::string& key, cairo_t* cr, int w, int h, const Palette& pal, std::uint64_t seed);

} // namespace bolimo::pictures
