/*
 * Paints the scenery pictures of each chapter with cairo and hands them to the output named by the
 * art description. generateLevelArt walks the 'capitulos' list, finds a chapter's fixed colours,
 * materials and seed by its id, and passes them to one painter per layer or tile, while
 * chapterPanorama stacks the same layer painters into a single preview kept for later calls.
 * Variation comes from Rng objects seeded with fixed numbers, so the order of the draws is part of
 * each picture. Strips and tiles have to repeat without a seam, which is why shapes are painted
 * again one period to each side and edge curves use periodic noise. Layers are painted back to
 * front, so moving a call changes what hides what.
 */
#include "scenery.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace bolimo::pictures {

using assetgen::circlePath;
using assetgen::drawShape;
using assetgen::ellipsePath;
using assetgen::flatShape;
using assetgen::polygonPath;
using assetgen::roundedRectPath;
using assetgen::smoothClosedPath;

namespace {

// Ground material of a chapter. It selects the fill in fillTexture, the surface detail in
// topPattern and the hanging fringe in ceilingPattern. Values without a branch of their own fall
// into a shared default there, so a new one still paints something.
enum class Top { Grass, Paddy, Scorched, Moss, Litter, Snow, Rock, Paving, Marble };
// Platform material, used by platformPattern alone. Its switch has no default, so a new value
// without a case would leave the platform picture empty.
enum class Plat { Planks, Charred, Log, Bamboo, Ice, Ledge, Lacquer, Gold };
// Wall material, used by wallTexture alone. As with the platforms, its switch has no default and
// each value needs a case.
enum class Wall { Planks, Clay, Charred, Bark, Lattice, IceBricks, RockBlocks, Lacquer, GoldBlocks };

// One row of the chapter table: the id that the art description refers to, the colours, the three
// materials and the seed from which the painters derive their own.
struct ChapterDef {
    std::string id;
    Palette pal;
    Top top;
    Plat plat;
    Wall wall;
    // Painters add small offsets to this or multiply it (31 for the far strip, 57 for the middle
    // one, 1000 for props) so that their random sequences differ. Changing it rearranges nearly
    // every picture of the chapter.
    std::uint64_t seed;
};

// Turns a flat list of hex colours into a Palette purely by position: the first value is ink, the
// tenth is mid3, the last is front. The order of the pointer table below is therefore the contract
// for every list in chapters().
Palette makePalette(std::initializer_list<std::uint32_t> v) {
    // The list's storage lasts until the end of the calling expression, which is long enough
    // because the pointer is not kept after this function returns.
    const std::uint32_t* a = v.begin();
    Palette p;
    // Pointers to the members of the local p, in list order. A colour added to Palette has to be
    // added here and to all chapter lists at the same place.
    Rgba* f[] = {&p.ink,       &p.skyTop, &p.skyMid,   &p.skyLow, &p.sun,      &p.far1,
                 &p.far2,      &p.mid1,   &p.mid2,     &p.mid3,   &p.mist,     &p.soil,
                 &p.soilDark,  &p.top,    &p.topDark,  &p.wood,   &p.woodDark, &p.stone,
                 &p.stoneDark, &p.leaf,   &p.leafDark, &p.accent, &p.accent2,  &p.front};
    // Taken from the table itself, so the length check below follows when a colour is added.
    constexpr std::size_t n = sizeof(f) / sizeof(f[0]);
    // Has to come before the copy loop, which would read past the end of a shorter list. It checks
    // only the count: two swapped colours pass unnoticed.
    if (v.size() != n) throw std::logic_error("palette needs every colour");
    for (std::size_t i = 0; i < n; ++i)
        *f[i] = hex(a[i]);
    return p;
}

// The table is built on the first call and then lives until the program ends, so references into
// it, as handed out by chapter() and chapterPalette(), stay valid. A list of the wrong length in
// makePalette shows up at that first call, not at compile time.
const std::vector<ChapterDef>& chapters() {
    static const std::vector<ChapterDef> defs = {
        {"tutorial",
         makePalette({0x2a2430, 0x7ec0ec, 0xbfe2f4, 0xf4f0d8, 0xfff6d8, 0xa4c4dc, 0x8ab6b4, 0x9ccc8e,
                      0x78b470, 0x5a9c58, 0xeaf6f0, 0x9a6a44, 0x6e4a30, 0x74c24c, 0x4a9a38, 0xa8744a,
                      0x6e4a30, 0xa8aab0, 0x7a7c88, 0x5aa848, 0x3a7a38, 0xe05a3a, 0xf0d050, 0x2e4a34}),
         Top::Grass, Plat::Planks, Wall::Planks, 101},
        {"arrozales",
         makePalette({0x2c2434, 0x3e4080, 0xb8738e, 0xf6bc98, 0xfff2cc, 0x9a8cb0, 0x837fa6, 0x9aa4a8,
                      0x7a9a88, 0x5e866e, 0xf6cec4, 0x8a5a3a, 0x5e3a28, 0x8cbc4a, 0x5a8a34, 0xa0703e,
                      0x6a4428, 0x9a98a4, 0x6e6c7a, 0x6aa04a, 0x44703a, 0xe0503a, 0xf8b8c8, 0x3a3040}),
         Top::Paddy, Plat::Planks, Wall::Clay, 202},
        {"aldea",
         makePalette({0x1e1418, 0x2a1430, 0x8a2a34, 0xf2923e, 0xffc070, 0x6a3040, 0x552838, 0x7a3a36,
                      0x5e2c2e, 0x44202a, 0xff9a4a, 0x5a3a30, 0x3a2422, 0x7a6a62, 0x4a3a36, 0x7a4a30,
                      0x4a2a20, 0x8a7a78, 0x5a4a4a, 0x6a6a3a, 0x4a4a2a, 0xe8502e, 0xffb040, 0x1e1216}),
         Top::Scorched, Plat::Charred, Wall::Charred, 303},
        {"bosque",
         // Moonlit greens with a pale mist band behind the running line.
         makePalette({0x121820, 0x0e1a30, 0x223e58, 0x6a9a90, 0xeef2d8, 0x3e6068, 0x35545a, 0x4e7250,
                      0x3e6042, 0x2e4c34, 0xc0dcc8, 0x4a3a30, 0x2e2420, 0x5a944e, 0x36663a, 0x6a4a38,
                      0x3e2a22, 0x7a8a8a, 0x4e5a5e, 0x4a8a5a, 0x2a5a40, 0xd8f070, 0xe04a4a, 0x0a141a}),
         Top::Moss, Plat::Log, Wall::Bark, 404},
        {"bambu",
         makePalette({0x1e2a1a, 0xb4d6a0, 0xe0eeb8, 0xf6f6dc, 0xfffce8, 0xb0cca0, 0x98bc8c, 0x80ac6e,
                      0x5e9652, 0x428044, 0xf2f8e0, 0x7a6040, 0x54402c, 0xbcb05a, 0x8a8a3a, 0x9a7a4a,
                      0x6a5030, 0x9aa098, 0x6a7268, 0x6aa84a, 0x447a34, 0xd04a3a, 0xf0d060, 0x1e3a20}),
         Top::Litter, Plat::Bamboo, Wall::Lattice, 505},
        {"hielo",
         makePalette({0x1e2638, 0x56688a, 0x98aac6, 0xdce6f2, 0xf4f8ff, 0xb0c2d8, 0x96aac4, 0x90a6bc,
                      0x7088a4, 0x536e8c, 0xeef4fa, 0x6a7a92, 0x4a5872, 0xf4f8ff, 0xc0d4e8, 0x7a5a48,
                      0x4e3a30, 0x8a96a8, 0x5e6a80, 0x3a6a5a, 0x284a44, 0x6ac8f0, 0xd04a5a, 0x2a3a50}),
         Top::Snow, Plat::Ice, Wall::IceBricks, 606},
        {"caverna",
         // Warm rock lit by amber glow, so the violet and teal heroes stand out; crystals in cyan.
         makePalette({0x140e0c, 0x1c1410, 0x3e2c22, 0x6e5238, 0xffe0a0, 0x5e4636, 0x4c382c, 0x74583f,
                      0x5c4532, 0x443226, 0xe8b070, 0x5a4636, 0x3a2c22, 0x7e6852, 0x544230, 0x6a4a3a,
                      0x443024, 0x7e6e5e, 0x56493c, 0x9ae05a, 0x5aa040, 0x5af0d0, 0x9ae05a, 0x140e0a}),
         Top::Rock, Plat::Ledge, Wall::RockBlocks, 707},
        {"creditos",
         makePalette({0x1c1626, 0x1e2050, 0x5e3c7e, 0xe68c7a, 0xfff0d0, 0x4e3c6e, 0x3e325c, 0x6e4e74,
                      0x54385e, 0x3e2c4c, 0xf4a494, 0x6a5a5a, 0x4a3e40, 0xb4aca4, 0x847c74, 0x8a4a3a,
                      0x5a2e26, 0xa09aa0, 0x6e6874, 0x5a8a5a, 0x3a5e44, 0xe8503a, 0xf8b0c8, 0x1a1428}),
         Top::Paving, Plat::Lacquer, Wall::Lacquer, 808},
        {"oculto",
         makePalette({0x3a2418, 0xe0904a, 0xf4c070, 0xfff0c8, 0xfffae8, 0xf4d0a8, 0xeabc92, 0xfff4e0,
                      0xecc8a0, 0xc89a70, 0xfff8e8, 0xc8a070, 0x9a7450, 0xf2e4c8, 0xc8b490, 0xc0402e,
                      0x802a22, 0xe0d0b8, 0xb0a088, 0x5a9a5a, 0x3a7044, 0xd0402e, 0xffe080, 0x8a5a3a}),
         Top::Marble, Plat::Gold, Wall::GoldBlocks, 909},
    };
    return defs;
}

// Linear search by id, returning a reference into the static table. An unknown id throws instead
// of falling back to some chapter.
const ChapterDef& chapter(const std::string& id) {
    for (const auto& c : chapters())
        if (c.id == id) return c;
    // This is a plain runtime_error and not a JSON exception, so the catch block in
    // generateLevelArt lets it through with this text unchanged.
    throw std::runtime_error("unknown chapter '" + id + "'");
}

// ---------------------------------------------------------------------------------------
// Backdrops, 480 x 320, shown at scale 2 behind everything.

void skyGradient(cairo_t* cr, double w, double h, const Palette& p) {
    // Stops are fractions of the height. With h at 320 the middle colour sits at 176, a little
    // below the centre, which leaves less room for the change towards the horizon colour.
    vGradient(cr, 0, 0, w, h, {{0, p.skyTop}, {0.55, p.skyMid}, {1, p.skyLow}});
}

// Scatters 70 single-unit dots over the given area. Callers pass a height smaller than the
// picture, 180 or 200, to keep stars out of the lower sky.
void stars(cairo_t* cr, double w, double h, std::uint64_t seed, double alpha) {
    Rng r(seed);
    for (int i = 0; i < 70; ++i) {
        const double x = r.range(0, w), y = r.range(0, h);
        // Each star scales the common alpha by its own factor between 0.3 and 1, so with alpha 0.8
        // the faintest is at 0.24.
        fillRect(cr, x, y, 1, 1, hex(0xffffff, alpha * r.range(0.3, 1)));
    }
}

// Paints the sky picture, one branch per chapter id, from the farthest thing to the nearest. Suns,
// moons and single mountains stand at fixed coordinates of the 480 x 320 design, while scattered
// items spread over w. On the wider 960 canvas of chapterPanorama the fixed ones therefore stay in
// the left half. The last branch takes any id not named before it.
void backdrop(cairo_t* cr, const ChapterDef& d, double w, double h) {
    const Palette& p = d.pal;
    skyGradient(cr, w, h, p);
    // Shared by the whole branch that runs, so adding or removing one draw shifts everything
    // painted after it in that chapter.
    Rng r(d.seed);
    if (d.id == "tutorial") {
        // The sun is two glows: a wide one that fades to nothing and a small, nearly solid one on
        // top of it.
        radialGlow(cr, 370, 70, 110, p.sun.withAlpha(0.8), p.sun.withAlpha(0));
        radialGlow(cr, 370, 70, 26, p.sun, p.sun.withAlpha(0.9));
        for (int i = 0; i < 6; ++i)
            cloud(cr, r.range(0, w), r.range(30, 130), r.range(60, 120), r.range(18, 28), hex(0xffffff, 0.8),
                  d.seed + i);
        // Mixing the mountain colour with the low sky colour is what makes the range look far
        // away; the same device recurs in the other branches.
        mountainRange(cr, w, h, 250, 80, d.seed + 1, p.far1.mix(p.skyLow, 0.45), p.skyLow, 2, 0.3);
    } else if (d.id == "arrozales") {
        radialGlow(cr, 330, 165, 150, p.sun.withAlpha(0.55), p.sun.withAlpha(0));
        // Centre and rim have the same colour, so this glow comes out as a plain disc over the
        // softer halo.
        radialGlow(cr, 330, 165, 44, p.sun, p.sun);
        for (int i = 0; i < 7; ++i)
            cloudStreak(cr, r.range(0, w), r.range(40, 200), r.range(60, 150), r.range(5, 9),
                        p.skyLow.mix(hex(0xffffff), 0.3).withAlpha(0.55));
        // The big mountain with its snow cap.
        cairo_new_path(cr);
        polygonPath(cr, {{-20, 250}, {100, 110}, {150, 92}, {200, 110}, {330, 250}});
        assetgen::setSource(cr, p.far1.mix(p.skyMid, 0.3));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The first three points repeat the summit corners of the mountain above, so the cap meets
        // its outline exactly. The other six zigzag back between y 116 and 128 to give the snow a
        // ragged lower edge. If the mountain's top is moved, these must move with it.
        polygonPath(cr, {{100, 110},
                         {150, 92},
                         {200, 110},
                         {186, 124},
                         {172, 116},
                         {160, 128},
                         {146, 116},
                         {130, 126},
                         {116, 118}});
        assetgen::setSource(cr, hex(0xf4f0ff));
        cairo_fill(cr);
        // Painted after the big mountain so that this nearer ridge overlaps its straight foot.
        mountainRange(cr, w, h, 262, 40, d.seed + 3, p.far2.mix(p.skyLow, 0.35), p.skyLow, 3, 0);
        pagodaShape(cr, 410, 250, 36, 90, p.far2.mix(p.skyLow, 0.2));
    } else if (d.id == "aldea") {
        // The centre lies at y 330, just below the 320-high picture, so only the upper part of the
        // glow shows and the light seems to come from behind the horizon.
        radialGlow(cr, 240, 330, 300, hex(0xffa040, 0.75), hex(0xff6020, 0));
        radialGlow(cr, 110, 70, 34, hex(0xffb070, 0.9), hex(0xff8040, 0));
        cairo_new_path(cr);
        circlePath(cr, 110, 70, 20);
        assetgen::setSource(cr, hex(0xf8a070));
        cairo_fill(cr);
        // Plumes start 100 units apart, from 40 to 440, and are each moved by up to 20 either way,
        // so they look irregular but can never all gather in one place.
        for (int i = 0; i < 5; ++i)
            smokePlume(cr, 40 + i * 100 + r.range(-20, 20), 260, 120, 260, hex(0x2a1418, 0.55), d.seed + i);
        mountainRange(cr, w, h, 270, 50, d.seed + 5, p.far1.mix(p.skyLow, 0.25), p.skyLow.mix(p.far1, 0.3), 3,
                      0.2);
        for (int i = 0; i < 50; ++i) {
            const double x = r.range(0, w), y = r.range(60, 300);
            radialGlow(cr, x, y, r.range(1.5, 3), hex(0xffd070, 0.9), hex(0xff8030, 0));
        }
    } else if (d.id == "bosque") {
        // Stars come before the moon, whose opaque disc then covers those that fall behind it.
        stars(cr, w, 180, d.seed, 0.8);
        radialGlow(cr, 340, 82, 120, p.sun.withAlpha(0.3), p.sun.withAlpha(0));
        cairo_new_path(cr);
        circlePath(cr, 340, 82, 36);
        assetgen::setSource(cr, p.sun);
        cairo_fill(cr);
        cairo_new_path(cr);
        // Both spots lie well inside the moon's radius of 36: the farther one is about 18 from the
        // centre and has radius 5. No clipping is needed.
        circlePath(cr, 328, 74, 7);
        circlePath(cr, 352, 96, 5);
        assetgen::setSource(cr, p.sun.darker(0.08));
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i)
            cloudStreak(cr, r.range(0, w), r.range(60, 150), r.range(80, 160), 6,
                        p.skyMid.lighter(0.2).withAlpha(0.5));
        mountainRange(cr, w, h, 250, 60, d.seed + 2, p.far1.mix(p.skyLow, 0.3), p.skyLow, 2, 0.2);
        for (int i = 0; i < 30; ++i)
            pineShape(cr, r.range(0, w), 262 + r.range(-6, 6), r.range(18, 28), r.range(40, 70),
                      p.far1.mix(p.skyLow, 0.15));
    } else if (d.id == "bambu") {
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_new_path(cr);
            const double x = 60 + i * 90;
            // A light shaft, 30 wide at the top and 70 at the bottom, leaning to the right. Shafts
            // are 90 apart, so they never overlap and the faint white does not add up into
            // brighter stripes.
            polygonPath(cr, {{x, 0}, {x + 30, 0}, {x + 110, h}, {x + 40, h}});
            assetgen::setSource(cr, hex(0xffffff, 0.16));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        mountainRange(cr, w, h, 240, 70, d.seed + 1, p.far1.mix(p.skyLow, 0.4), p.skyLow, 2, 0.1);
        for (int i = 0; i < 40; ++i) {
            const double x = r.range(0, w);
            // Every stalk gets its own seed through i, since a common one would hand bambooShape
            // the same sequence for all of them.
            bambooShape(cr, x, 0, h, r.range(3, 6), p.far2.mix(p.skyLow, 0.45), p.far2.mix(p.skyLow, 0.3), 26,
                        false, d.seed + 10 + i);
        }
    } else if (d.id == "hielo") {
        radialGlow(cr, 120, 60, 80, p.sun.withAlpha(0.7), p.sun.withAlpha(0));
        cairo_new_path(cr);
        circlePath(cr, 120, 60, 18);
        assetgen::setSource(cr, p.sun.withAlpha(0.9));
        cairo_fill(cr);
        mountainRange(cr, w, h, 250, 150, d.seed + 1, p.far1.mix(p.skyMid, 0.2), p.skyLow, 2, 0.7);
        // Base, height, seed, wave count and the 0.7 repeat those of the mountainRange call above.
        // They must be changed together, or the snow would no longer follow the ridge it lies on.
        snowCaps(cr, w, 250, 150, d.seed + 1, 2, 0.7, 0.45, hex(0xf4f8ff, 0.95));
        mountainRange(cr, w, h, 270, 60, d.seed + 4, p.far2.mix(p.skyLow, 0.4), p.skyLow, 3, 0.4);
        for (int i = 0; i < 120; ++i)
            fillRect(cr, r.range(0, w), r.range(0, h), 1.5, 1.5, hex(0xffffff, r.range(0.4, 0.9)));
    } else if (d.id == "caverna") {
        // Glow first and rock afterwards: the ceiling and the ranges painted below stand out as
        // dark shapes against the light.
        radialGlow(cr, 250, 190, 220, p.mist.withAlpha(0.55), p.mist.withAlpha(0));
        radialGlow(cr, 250, 190, 70, hex(0xe0fff4, 0.8), p.mist.withAlpha(0));
        for (int i = 0; i < 18; ++i) {
            const double x = r.range(0, w), y = r.range(120, 290);
            crystalShape(cr, x, y, r.range(4, 8), r.range(10, 24), p.accent.mix(p.skyMid, 0.5),
                         p.accent.withAlpha(0.2), r.range(-0.4, 0.4));
        }
        stalactiteRow(cr, w, -2, 110, d.seed + 1, p.skyTop, false);
        cairo_new_path(cr);
        ridgePath(
            cr, -2, w + 2, -1, [&](double x) { return 40 + 25 * wrapNoise(x, w, d.seed + 2, 3, 2); }, 2);
        cairo_new_path(cr);
        // The rock ceiling: along the top, down to a noisy lower edge sampled every 2 units, and
        // back. It starts and ends 2 units outside the picture so that the vertical sides of the
        // shape stay out of sight.
        cairo_move_to(cr, -2, 0);
        for (double x = -2; x <= w + 2; x += 2)
            cairo_line_to(cr, x, 40 + 25 * wrapNoise(x, w, d.seed + 2, 3, 2));
        cairo_line_to(cr, w + 2, 0);
        cairo_close_path(cr);
        assetgen::setSource(cr, p.skyTop);
        cairo_fill(cr);
        mountainRange(cr, w, h, 280, 80, d.seed + 3, p.far2.mix(p.skyMid, 0.3), p.far2.mix(p.skyLow, 0.3), 4,
                      0.5);
    } else if (d.id == "creditos") {
        stars(cr, w, 200, d.seed, 0.9);
        // One colour per burst; the loop below runs over exactly these three.
        const Rgba cols[] = {hex(0xffd070), hex(0xff7aa0), hex(0x8ae0ff)};
        for (int k = 0; k < 3; ++k) {
            // Centres start from x 90, 240 and 390 and are shifted by up to 20, so bursts of
            // radius 40 at most keep clear of each other: the nearest two centres are still 110
            // apart.
            const double cx = 90 + k * 150 + r.range(-20, 20), cy = 70 + r.range(-20, 30),
                         R = r.range(26, 40);
            radialGlow(cr, cx, cy, R * 1.6, cols[k].withAlpha(0.25), cols[k].withAlpha(0));
            for (int i = 0; i < 20; ++i) {
                // Twenty rays, 18 degrees apart. Each runs from 0.3 R to R, leaving the middle
                // open, and ends in a small spark at 1.1 R.
                const double a = i * 2 * kPi / 20;
                strokeLine(cr, cx + std::cos(a) * R * 0.3, cy + std::sin(a) * R * 0.3, cx + std::cos(a) * R,
                           cy + std::sin(a) * R, cols[k].withAlpha(0.85), 1.5);
                // Subtracting 1 centres the 2 x 2 spark on the ray's direction.
                fillRect(cr, cx + std::cos(a) * R * 1.1 - 1, cy + std::sin(a) * R * 1.1 - 1, 2, 2, cols[k]);
            }
        }
        mountainRange(cr, w, h, 265, 50, d.seed + 1, p.far1.mix(p.skyLow, 0.35), p.skyLow, 2, 0.2);
    } else { // oculto
        radialGlow(cr, 240, 200, 260, p.sun.withAlpha(0.7), p.sun.withAlpha(0));
        radialGlow(cr, 240, 200, 56, p.sun, p.sun);
        for (int i = 0; i < 12; ++i) {
            // Saving and restoring per ray keeps the rotations from adding up; each one starts
            // from the unrotated picture and turns by i times 30 degrees.
            cairo_save(cr);
            cairo_translate(cr, 240, 200);
            cairo_rotate(cr, i * kPi / 6);
            cairo_new_path(cr);
            // The ray begins 60 units from the centre, just outside the sun disc of radius 56, and
            // widens from 12 to 44 at its far end.
            polygonPath(cr, {{60, -6}, {300, -22}, {300, 22}, {60, 6}});
            assetgen::setSource(cr, hex(0xffffff, 0.12));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        for (int i = 0; i < 6; ++i)
            cloudStreak(cr, r.range(0, w), r.range(40, 160), r.range(80, 160), 8, hex(0xffffff, 0.45));
        // Clouds 110 wide at steps of about 60 overlap into a closed bank across the 480-wide
        // design.
        for (int i = 0; i < 9; ++i)
            cloud(cr, i * 60.0 + r.range(-10, 10), 270 + r.range(-10, 10), 110, 50, p.mid1.mix(p.skyLow, 0.3),
                  d.seed + i);
        // Fills the space below the bank in the same colour, so the lower edges of the clouds
        // disappear into it. The height of 40 assumes a picture 320 high.
        fillRect(cr, 0, 280, w, 40, p.mid1.mix(p.skyLow, 0.3));
    }
}

// ---------------------------------------------------------------------------------------
// Far layer: a strip of W x 160 that repeats every W pixels (pictures 128 wide, scale 4).

void farStrip(cairo_t* cr, const ChapterDef& d, double W, double H) {
    const Palette& p = d.pal;
    // Multiplying, rather than adding, moves this strip's seeds well away from the ones that
    // backdrop derives from the same chapter seed.
    const std::uint64_t s = d.seed * 31;
    Rng r(s);
    // Haze that grows from clear at y0 to the alpha of c at y1. For example mist(120, H, ...) at
    // alpha 0.7 and H of 160 reaches about 0.35 at y 140. Nothing is painted below y1.
    auto mist = [&](double y0, double y1, const Rgba& c) {
        vGradient(cr, 0, y0, W, y1 - y0, {{0, c.withAlpha(0)}, {1, c.withAlpha(c.a)}});
    };
    if (d.id == "tutorial") {
        mountainRange(cr, W, H, 112, 46, s, p.far1, p.far1.mix(p.mist, 0.5), 2, 0.2);
        // Stands well inside the 256-wide period that chapterPanorama uses, so it is painted once
        // without wrapped copies. The ridge painted after it overlaps its foot.
        pagodaShape(cr, 190, 96, 14, 34, p.far1.darker(0.12));
        mountainRange(cr, W, H, 134, 26, s + 1, p.far2, p.far2.mix(p.mist, 0.4), 3, 0);
        mist(120, H, p.mist.withAlpha(0.7));
    } else if (d.id == "arrozales") {
        mountainRange(cr, W, H, 110, 40, s, p.far1, p.far1.mix(p.mist, 0.4), 2, 0.4);
        mountainRange(cr, W, H, 130, 24, s + 1, p.far2, p.far2.mix(p.mist, 0.5), 3, 0.1);
        wrapX(W, [&](double dx) { pagodaShape(cr, 70 + dx, 122, 12, 34, p.far2.darker(0.15)); });
        mist(110, H, p.mist.withAlpha(0.75));
    } else if (d.id == "aldea") {
        mountainRange(cr, W, H, 112, 36, s, p.far1, p.far1.mix(p.mist, 0.3), 2, 0.3);
        wrapX(W, [&](double dx) {
            // The generator is created inside the callback so that each wrapped copy draws the
            // same numbers. One shared between copies would put different houses on the two sides
            // of the seam. The same pattern is used in the other wrapX callbacks of both strips.
            Rng rr(s + 5);
            for (int i = 0; i < 10; ++i) {
                const double x = rr.range(0, W) + dx, hw = rr.range(12, 22);
                houseShape(cr, x, 134, hw, rr.range(14, 22), p.far2, p.far2.darker(0.1), hex(0xffa040, 0.9),
                           rr.uniform() < 0.5);
                // The flame's own draws happen only when this test succeeds, so the sequence for
                // later houses depends on it. That is harmless for the seam, because all copies
                // make the same decisions.
                if (rr.uniform() < 0.5) drawFlame(cr, x, 124 - rr.range(0, 6), 10, 18);
            }
        });
        mountainRange(cr, W, H, 140, 8, s + 2, p.far2, p.far2, 4, 0);
        mist(100, H, p.mist.withAlpha(0.45));
    } else if (d.id == "bosque") {
        mountainRange(cr, W, H, 104, 30, s, p.far1, p.far1, 2, 0.1);
        wrapX(W, [&](double dx) {
            Rng rr(s + 3);
            for (int i = 0; i < 28; ++i)
                pineShape(cr, rr.range(0, W) + dx, 118 + rr.range(-8, 8), rr.range(10, 16), rr.range(26, 44),
                          p.far1.darker(0.05));
            // A second row with its own seed, lower and with larger trees, painted over the first
            // to give depth. Its separate generator means that changing the number of trees in the
            // back row leaves this one alone.
            Rng r2(s + 4);
            for (int i = 0; i < 22; ++i)
                pineShape(cr, r2.range(0, W) + dx, 140 + r2.range(-6, 6), r2.range(12, 18), r2.range(30, 48),
                          p.far2);
        });
        mist(100, H, p.mist.withAlpha(0.5));
    } else if (d.id == "bambu") {
        mountainRange(cr, W, H, 106, 30, s, p.far1, p.far1.mix(p.mist, 0.4), 2, 0);
        wrapX(W, [&](double dx) {
            Rng rr(s + 3);
            for (int i = 0; i < 34; ++i) {
                const double x = rr.range(0, W) + dx;
                bambooShape(cr, x, rr.range(10, 60), H, rr.range(2.5, 4.5), p.far2, p.far2.darker(0.12), 14,
                            rr.uniform() < 0.5, s + 10 + static_cast<std::uint64_t>(i));
            }
        });
        mist(90, H, p.mist.withAlpha(0.7));
    } else if (d.id == "hielo") {
        mountainRange(cr, W, H, 112, 60, s, p.far1, p.far1.mix(p.mist, 0.3), 2, 0.6);
        // Follows the ridge above and so repeats its base, height, seed, wave count and the 0.6.
        snowCaps(cr, W, 112, 60, s, 2, 0.6, 0.5, hex(0xf6f9ff));
        wrapX(W, [&](double dx) {
            Rng rr(s + 3);
            for (int i = 0; i < 20; ++i)
                pineShape(cr, rr.range(0, W) + dx, 138 + rr.range(-4, 4), rr.range(8, 12), rr.range(18, 30),
                          p.far2);
        });
        mist(110, H, p.mist.withAlpha(0.8));
    } else if (d.id == "caverna") {
        stalactiteRow(cr, W, 0, 40, s, p.far1.darker(0.1), false);
        // A solid band in the colour of the stalactites that joins their roots into one ceiling
        // along the top edge.
        fillRect(cr, 0, 0, W, 6, p.far1.darker(0.1));
        mountainRange(cr, W, H, 120, 46, s + 1, p.far1, p.far1.mix(p.mist, 0.2), 4, 0.7);
        wrapX(W, [&](double dx) {
            Rng rr(s + 4);
            for (int i = 0; i < 10; ++i)
                crystalShape(cr, rr.range(0, W) + dx, 120 + rr.range(0, 20), 4, rr.range(8, 16),
                             p.accent.mix(p.far1, 0.4), p.accent.withAlpha(0.25), rr.range(-0.4, 0.4));
        });
        mountainRange(cr, W, H, 142, 16, s + 2, p.far2, p.far2, 3, 0.5);
        mist(100, H, p.mist.withAlpha(0.35));
    } else if (d.id == "creditos") {
        mountainRange(cr, W, H, 118, 26, s, p.far1, p.far1, 2, 0.2);
        wrapX(W, [&](double dx) {
            Rng rr(s + 3);
            for (int i = 0; i < 12; ++i)
                houseShape(cr, rr.range(0, W) + dx, 138, rr.range(12, 20), rr.range(12, 18), p.far2,
                           p.far2.darker(0.15), hex(0xffd080, 0.9), false);
            pagodaShape(cr, 140 + dx, 132, 14, 40, p.far2.darker(0.1));
        });
        mist(110, H, p.mist.withAlpha(0.35));
    } else { // oculto
        wrapX(W, [&](double dx) {
            Rng rr(s + 3);
            for (int i = 0; i < 4; ++i) {
                const double x = rr.range(0, W) + dx, y = rr.range(70, 100);
                cairo_new_path(cr);
                // An island floating in the air: up to 26 units of rock above y and a point 12
                // below it. The pine that follows is set near the top of the rock.
                polygonPath(cr,
                            {{x - 14, y}, {x - 4, y - 22}, {x + 6, y - 26}, {x + 16, y}, {x + 4, y + 12}});
                assetgen::setSource(cr, p.far2.darker(0.15));
                cairo_fill(cr);
                pineShape(cr, x + 2, y - 20, 8, 12, p.leafDark.mix(p.far2, 0.5));
            }
            Rng r2(s + 4);
            for (int i = 0; i < 12; ++i)
                cloud(cr, r2.range(0, W) + dx, 128 + r2.range(-8, 8), r2.range(34, 60), r2.range(14, 22),
                      p.far1.lighter(0.3), s + 20 + static_cast<std::uint64_t>(i));
        });
        // Continues the cloud colour down to the bottom edge, so the row of clouds reads as the
        // upper side of a solid sea of cloud.
        fillRect(cr, 0, 132, W, H - 132, p.far1.lighter(0.3));
    }
}

// ---------------------------------------------------------------------------------------
// Middle layer: a strip of W x 320 repeating every W pixels (pictures 256 wide, scale 2).

void midStripHills(cairo_t* cr, const ChapterDef& d, double W, double H);

// The middle strip shows below the ground line only through pits: there it darkens with
// depth into the chasm instead of ending in a flat band with a hard top.
void midStrip(cairo_t* cr, const ChapterDef& d, double W, double H) {
    // The hills are painted in a function of their own so that the darkening below lies over
    // whatever the chapter's branch has put there.
    midStripHills(cr, d, W, H);
    const Rgba fondo = d.pal.ink.mix(d.pal.mid3, 0.35);
    // With H at 320 the fade starts at y 256, has alpha 0.55 near y 279 and reaches 0.92 at the
    // bottom. The extra unit of height carries it past the picture edge, so no lighter row is left
    // there.
    vGradient(cr, 0, H * 0.8, W, H * 0.2 + 1,
              {{0, fondo.withAlpha(0)}, {0.35, fondo.withAlpha(0.55)}, {1, fondo.withAlpha(0.92)}});
}

// Paints the middle strip itself, one branch per chapter id, with the last branch taking the rest.
// Fixed positions such as 380, 760 or the four spans of 256 are laid out for a period of 1024.
void midStripHills(cairo_t* cr, const ChapterDef& d, double W, double H) {
    const Palette& p = d.pal;
    const std::uint64_t s = d.seed * 57;
    auto mist = [&](double y0, double y1, const Rgba& c) {
        vGradient(cr, 0, y0, W, y1 - y0, {{0, c.withAlpha(0)}, {1, c}});
    };
    // The final 0 here matters to snowCaps: a call that puts snow on such a hill has to pass 0 in
    // the same place, as the 'hielo' branch does.
    auto hills = [&](double base, double amp, std::uint64_t sd, const Rgba& c, int waves) {
        mountainRange(cr, W, H, base, amp, sd, c, c.darker(0.12), waves, 0);
    };
    if (d.id == "tutorial") {
        hills(210, 50, s, p.mid1, 3);
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 14; ++i)
                roundTreeShape(cr, rr.range(0, W) + dx, 205 + rr.range(0, 20), rr.range(30, 50),
                               rr.range(50, 80), p.mid2.lighter(0.1), p.mid2.darker(0.1), p.woodDark,
                               s + 10 + static_cast<std::uint64_t>(i));
            houseShape(cr, 380 + dx, 212, 90, 60, hex(0xf0e6d0), p.stoneDark.mix(hex(0x3a4a6a), 0.5),
                       p.woodDark, false);
            toriiShape(cr, 760 + dx, 222, 60, 50, hex(0xd0503a));
        });
        hills(250, 24, s + 2, p.mid3, 4);
        mist(200, H, p.mist.withAlpha(0.25));
    } else if (d.id == "arrozales") {
        // Terraced paddies that reflect the dawn sky.
        for (int k = 0; k < 4; ++k) {
            // Four terraces with bases at 190, 216, 242 and 268, each painted over the one behind.
            // Their colour goes from mid1 to mid3 in thirds and the wave count from 2 to 5.
            const double base = 190 + k * 26;
            hills(base, 22, s + static_cast<std::uint64_t>(k), p.mid1.mix(p.mid3, k / 3.0), 2 + k);
            cairo_save(cr);
            cairo_new_path(cr);
            for (double x = 0; x < W; x += 3) {
                // Computes a crest from the same base, height of 22, seed and wave count as the
                // hills call, then goes 6 units down. With base 190 and a noise value of 0 the
                // water line is at 190 - 11 + 6 = 185. Changing the terrace means changing this
                // too.
                const double y =
                    base - 22 * (0.5 + 0.5 * wrapNoise(x, W, s + static_cast<std::uint64_t>(k), 4, 2 + k)) +
                    6;
                // The pieces are as wide as the step, so they meet without gaps, and they are
                // collected in one path that is filled once in a translucent colour.
                cairo_rectangle(cr, x, y, 3, 2);
            }
            assetgen::setSource(cr, p.skyLow.withAlpha(0.45));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        wrapX(W, [&](double dx) {
            Rng rr(s + 9);
            for (int i = 0; i < 6; ++i)
                houseShape(cr, rr.range(0, W) + dx, 200 + rr.range(0, 30), rr.range(40, 60), rr.range(34, 44),
                           hex(0xb89878).mix(p.mid2, 0.3), hex(0xb8984a).mix(p.mid2, 0.3), hex(0xffd890),
                           true);
            Rng r2(s + 10);
            for (int i = 0; i < 10; ++i)
                roundTreeShape(cr, r2.range(0, W) + dx, 212 + r2.range(0, 30), r2.range(26, 40),
                               r2.range(46, 66), hex(0xe8a8b8).mix(p.mid2, 0.35),
                               hex(0xc88098).mix(p.mid2, 0.35), p.woodDark,
                               s + 30 + static_cast<std::uint64_t>(i));
        });
        mist(220, H, p.mist.withAlpha(0.2));
    } else if (d.id == "aldea") {
        hills(200, 30, s, p.mid1, 2);
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 9; ++i) {
                // Width and height are drawn once and kept because the smoke and the flames are
                // placed relative to them.
                const double x = rr.range(0, W) + dx, hw = rr.range(60, 90), hh = rr.range(50, 70);
                // The smoke comes before its house, so the building hides the lower end and the
                // plume seems to rise from behind.
                smokePlume(cr, x, 200 - hh, 60, 160, hex(0x2a1418, 0.35),
                           s + 40 + static_cast<std::uint64_t>(i));
                houseShape(cr, x, 236 + rr.range(0, 12), hw, hh, p.mid2, p.mid3, hex(0xffb040),
                           rr.uniform() < 0.4);
                // Three flames at the left, middle and right of the front: x minus 0.3, 0 and plus
                // 0.3 of the house width.
                for (int k = 0; k < 3; ++k)
                    drawFlame(cr, x - hw * 0.3 + k * hw * 0.3, 236 - hh * 0.55 + rr.range(-6, 6),
                              rr.range(14, 22), rr.range(24, 40));
            }
        });
        hills(262, 12, s + 2, p.mid3, 5);
        mist(120, 240, hex(0xff8a3a, 0.22));
    } else if (d.id == "bosque") {
        hills(190, 30, s, p.mid1, 2);
        // This haze separates the hills from the pines in front of them; a second one after the
        // trunks does the same for the foreground.
        mist(120, 210, p.mist.withAlpha(0.55));
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 16; ++i)
                pineShape(cr, rr.range(0, W) + dx, 230 + rr.range(-10, 10), rr.range(40, 60),
                          rr.range(120, 180), p.mid2, 5);
            Rng r2(s + 2);
            for (int i = 0; i < 6; ++i) {
                const double x = r2.range(0, W) + dx, tw = r2.range(26, 40);
                cairo_new_path(cr);
                // A trunk that runs the full height, starting 4 units above the picture so that
                // its top end is never seen. It widens slightly towards the bottom, and the cloud
                // shape that follows serves as foliage.
                polygonPath(cr,
                            {{x - tw * 0.5, -4}, {x + tw * 0.5, -4}, {x + tw * 0.55, H}, {x - tw * 0.55, H}});
                assetgen::setSource(cr, p.mid3);
                cairo_fill(cr);
                cloud(cr, x, r2.range(20, 70), tw * 3.5, tw * 1.4, p.mid3.darker(0.1),
                      s + 60 + static_cast<std::uint64_t>(i));
            }
            Rng r3(s + 3);
            for (int i = 0; i < 18; ++i)
                radialGlow(cr, r3.range(0, W) + dx, r3.range(120, 260), 6, p.accent.withAlpha(0.8),
                           p.accent.withAlpha(0));
        });
        mist(170, 262, p.mist.withAlpha(0.5));
    } else if (d.id == "bambu") {
        mist(0, H, p.mist.withAlpha(0.3));
        wrapX(W, [&](double dx) {
            const Rgba tones[] = {p.mid1, p.mid2, p.mid3};
            for (int layer = 0; layer < 3; ++layer) {
                Rng rr(s + static_cast<std::uint64_t>(layer));
                // Nearer layers have fewer but thicker stalks: 22, 16 and 10 of them, with widths
                // starting at 6, 10 and 14.
                const int n = 22 - layer * 6;
                for (int i = 0; i < n; ++i) {
                    const double x = rr.range(0, W) + dx;
                    const double bw = 6 + layer * 4 + rr.range(0, 3);
                    // The seed offset of 50 per layer is larger than the highest stalk count of
                    // 22, so no two stalks of the strip share a seed.
                    bambooShape(cr, x, -4, H + 4, bw, tones[layer], tones[layer].darker(0.15),
                                40 + layer * 10, true, s + 100 + static_cast<std::uint64_t>(layer * 50 + i),
                                rr.range(-6, 6));
                }
                if (layer == 0) mist(0, H, p.mist.withAlpha(0.35));
            }
        });
        mist(230, H, p.mid3.withAlpha(0.5));
    } else if (d.id == "hielo") {
        hills(200, 60, s, p.mid1, 2);
        // The 0 repeats the one inside the hills helper, and the other numbers those of the call
        // above, so that the snow fits the same crest.
        snowCaps(cr, W, 200, 60, s, 2, 0, 0.75, hex(0xf4f8ff));
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 18; ++i) {
                const double x = rr.range(0, W) + dx, b = 236 + rr.range(-10, 10), pw = rr.range(30, 46),
                             ph = rr.range(70, 110);
                pineShape(cr, x, b, pw, ph, p.mid3, 4);
                // Lays a snow patch on each of the four tiers that pineShape is asked for. The
                // patches rise along the tree and get narrower with it.
                for (int t = 0; t < 4; ++t) {
                    const double tt = t / 4.0;
                    // Example with b 236, pw 40, ph 100 and t 2: yb is 236 - 12 - 37.5 = 186.5 and
                    // ww is 40 * 0.65 * 0.5 = 13, so the patch peaks at y 148.5.
                    const double yb = b - ph * 0.12 - tt * ph * 0.75, ww = pw * (1 - tt * 0.7) * 0.5;
                    cairo_new_path(cr);
                    polygonPath(cr, {{x - ww * 0.7, yb - ph * 0.14},
                                     {x, yb - ph * 0.38},
                                     {x + ww * 0.7, yb - ph * 0.14},
                                     {x, yb - ph * 0.22}});
                    assetgen::setSource(cr, hex(0xf4f8ff, 0.95));
                    cairo_fill(cr);
                }
            }
        });
        mist(210, H, p.mist.withAlpha(0.45));
    } else if (d.id == "caverna") {
        mist(60, 260, p.mist.withAlpha(0.25));
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 7; ++i) {
                const double x = rr.range(0, W) + dx, cw = rr.range(40, 70);
                cairo_new_path(cr);
                cairo_move_to(cr, x - cw, -4);
                // Left side of a rock column going down, and below the right side going back up
                // with mirrored control points. The column is widest at the ceiling, narrow in the
                // middle and spreads again at the floor.
                cairo_curve_to(cr, x - cw * 0.3, 80, x - cw * 0.4, 200, x - cw * 0.8, H);
                cairo_line_to(cr, x + cw * 0.8, H);
                cairo_curve_to(cr, x + cw * 0.4, 200, x + cw * 0.3, 80, x + cw, -4);
                cairo_close_path(cr);
                assetgen::setSource(cr, p.mid2);
                cairo_fill(cr);
            }
            Rng r2(s + 2);
            for (int i = 0; i < 14; ++i)
                crystalShape(cr, r2.range(0, W) + dx, 240 + r2.range(-30, 20), r2.range(6, 12),
                             r2.range(20, 44), (i % 2 ? p.accent : p.accent2).mix(p.mid1, 0.3),
                             (i % 2 ? p.accent : p.accent2).withAlpha(0.3), r2.range(-0.5, 0.5));
        });
        // Ceiling and ground in mid3 come after the columns and crystals, covering the ends of the
        // columns at the top and the feet of the crystals below.
        stalactiteRow(cr, W, 0, 70, s + 3, p.mid3, false);
        fillRect(cr, 0, 0, W, 8, p.mid3);
        hills(268, 30, s + 4, p.mid3, 6);
    } else if (d.id == "creditos") {
        hills(220, 30, s, p.mid1, 2);
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 8; ++i)
                roundTreeShape(cr, rr.range(0, W) + dx, 236, rr.range(60, 90), rr.range(90, 130),
                               hex(0xe8a0c0).mix(p.mid2, 0.4), hex(0xc07aa0).mix(p.mid2, 0.4), p.mid3,
                               s + 20 + static_cast<std::uint64_t>(i));
            for (int k = 0; k < 4; ++k) {
                // Four garlands of 256 units fill the 1024 period. Each begins and ends at y 120,
                // so neighbours join and the last one meets the first across the seam.
                const double x0 = k * 256 + dx;
                cairo_new_path(cr);
                cairo_move_to(cr, x0, 120);
                cairo_curve_to(cr, x0 + 80, 160, x0 + 176, 160, x0 + 256, 120);
                assetgen::strokeRound(cr, p.mid3, 1.5);
                // Starts at 1 and stops at 7, so no lantern hangs on the joints between garlands.
                for (int j = 1; j < 8; ++j) {
                    const double t = j / 8.0;
                    // The y value is exactly the height of the rope's curve at t, which simplifies
                    // to 120 + 120 * t * (1 - t): at the middle, 150. The x value takes the curve
                    // as evenly spaced, which holds closely because its control points, 80 and
                    // 176, are near the thirds of 256. New control points need a new formula here.
                    const double x = x0 + 256 * t, y = 120 + 4 * t * (1 - t) * 40 * 0.75;
                    radialGlow(cr, x, y + 8, 14, (j % 2 ? p.accent : hex(0xffd070)).withAlpha(0.45),
                               p.accent.withAlpha(0));
                    cairo_new_path(cr);
                    ellipsePath(cr, x, y + 8, 5, 7);
                    assetgen::setSource(cr, j % 2 ? p.accent : hex(0xffd070));
                    cairo_fill(cr);
                }
            }
            toriiShape(cr, 520 + dx, 250, 120, 110, hex(0x8a2a2a));
        });
        hills(262, 14, s + 2, p.mid3, 4);
    } else { // oculto
        wrapX(W, [&](double dx) {
            Rng rr(s + 1);
            for (int i = 0; i < 3; ++i) {
                // Pagodas around x 170, 510 and 850. The shift of 30 at most keeps them well apart
                // and in the same left-to-right order.
                const double x = 170 + i * 340 + rr.range(-30, 30) + dx;
                pagodaShape(cr, x, 210, 60, 150, p.mid3, 5);
                cairo_new_path(cr);
                circlePath(cr, x, 90, 3);
                assetgen::setSource(cr, p.accent2);
                cairo_fill(cr);
            }
            toriiShape(cr, 340 + dx, 236, 90, 80, p.accent.mix(p.mid2, 0.2));
            Rng r2(s + 2);
            for (int i = 0; i < 16; ++i)
                cloud(cr, r2.range(0, W) + dx, 228 + r2.range(-14, 10), r2.range(80, 140), r2.range(30, 44),
                      p.mid1, s + 50 + static_cast<std::uint64_t>(i));
        });
        // Turns the row of clouds into a closed floor down to the bottom edge, using their colour.
        fillRect(cr, 0, 236, W, H - 236, p.mid1);
        mist(240, H, p.mid2.withAlpha(0.4));
    }
}

// ---------------------------------------------------------------------------------------
// Tiles.

void stonesAndSpecks(cairo_t* cr, double W, double H, const Palette& p, std::uint64_t seed, int stones,
                     bool wrapY) {
    // Paints a fixed number of oval stones and 60 small specks for the earth fills. wrapY says
    // whether the tile also repeats vertically; both calls here pass true.
    Rng r(seed);
    struct S {
        double x, y, rx, ry, a;
        int tone;
    };
    // The stones are chosen once and then painted at all offsets, so a stone cut by one edge
    // continues with the same shape and tone at the opposite one. The braces below make the draws
    // happen from left to right.
    std::vector<S> ss;
    for (int i = 0; i < stones; ++i)
        ss.push_back(
            {r.range(0, W), r.range(0, H), r.range(3, 8), r.range(2, 5), r.range(-0.5, 0.5), r.irange(0, 2)});
    const double oys[] = {-H, 0, H};
    for (double oy : oys) {
        // Without vertical repetition only the copy in the middle is painted.
        if (!wrapY && oy != 0) continue;
        wrapX(W, [&](double dx) {
            for (const auto& s : ss) {
                const Rgba fill = s.tone == 0   ? p.stone.mix(p.soil, 0.4)
                                  : s.tone == 1 ? p.soilDark
                                                : p.soil.lighter(0.12);
                flatShape(
                    cr, [&](cairo_t* c) { ellipsePath(c, s.x + dx, s.y + oy, s.rx, s.ry, s.a); }, fill,
                    p.soilDark.darker(0.2), 0.8);
            }
        });
    }
    // A separate generator keeps the specks where they are when the number of stones changes.
    // Their positions are rounded down to whole units so that the 2 x 2 squares stay crisp.
    Rng r2(seed + 1);
    for (int i = 0; i < 60; ++i)
        fillRect(cr, std::floor(r2.range(0, W)), std::floor(r2.range(0, H)), 2, 2, p.soilDark.withAlpha(0.5));
}

// Paints three faint wavy bands of darker soil. The noise has period W, so each band enters at the
// left edge at the height at which it leaves on the right.
void strata(cairo_t* cr, double W, double H, const Palette& p, std::uint64_t seed) {
    for (int k = 0; k < 3; ++k) {
        // With H at 128 the upper edges lie around y 25.6, 67.8 and 110.1, nearly a third of the
        // tile apart, so the spacing continues when tiles are stacked.
        const double y0 = H * (0.2 + 0.33 * k);
        for (double oy : {-H, 0.0, H}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y0 + oy);
            for (double x = 0; x <= W; x += 2)
                cairo_line_to(cr, x,
                              y0 + oy + 5 * wrapNoise(x, W, seed + static_cast<std::uint64_t>(k), 2, 1));
            // The way back forms the lower edge, about 12 units further down. It uses other seeds,
            // 20 higher, so the band varies in thickness instead of being a shifted copy of its
            // upper edge.
            for (double x = W; x >= 0; x -= 2)
                cairo_line_to(cr, x,
                              y0 + oy + 12 +
                                  5 * wrapNoise(x, W, seed + 20 + static_cast<std::uint64_t>(k), 2, 1));
            cairo_close_path(cr);
            assetgen::setSource(cr, p.soilDark.withAlpha(0.22));
            cairo_fill(cr);
        }
    }
}

// Fills the tile with mortar and lays rounded bricks over it, perRow to a row, with odd rows moved
// by half a brick. jitter limits how far a brick's tone may leave the base colour: 0 makes them
// all alike.
void bricks(cairo_t* cr, double W, double H, const Rgba& base, const Rgba& mortar, double rowH, int perRow,
            std::uint64_t seed, double jitter) {
    Rng r(seed);
    fillRect(cr, 0, 0, W, H, mortar);
    // Rounded and not cut off, because a row height such as 42.6666666667 makes 128 / rowH fall
    // just below 3, and truncation would leave out the last row.
    const int rows = static_cast<int>(std::round(H / rowH));
    const double bw = W / perRow;
    for (int row = 0; row < rows; ++row) {
        const double off = (row % 2) * bw * 0.5;
        std::vector<Rgba> tones;
        // Even bricks lean towards the darker tone and odd ones towards the lighter, each by a
        // random share. The tones are drawn before painting so that one brick can appear at both
        // edges.
        for (int i = 0; i < perRow; ++i)
            tones.push_back(base.mix(i % 2 ? base.lighter(0.1) : base.darker(0.1), r.uniform() * jitter));
        for (int i = -1; i <= perRow; ++i) {
            const double x = i * bw + off;
            // The index wraps so that both halves of a brick cut by the edge match. With W 128 and
            // two bricks per row, an odd row paints brick -1 from x -32 and brick 1 from x 96;
            // both take tone 1.
            const Rgba c = tones[static_cast<std::size_t>((i + perRow) % perRow)];
            cairo_new_path(cr);
            // A margin of 1.5 on every side leaves 3 units of mortar between two bricks, also
            // across the tile's edges.
            roundedRectPath(cr, x + 1.5, row * rowH + 1.5, bw - 3, rowH - 3, 2);
            assetgen::setSource(cr, c);
            cairo_fill(cr);
            fillRect(cr, x + 2, row * rowH + 2, bw - 4, 2, c.lighter(0.15));
        }
    }
}

// Paints the tile for the inside of the ground. Paving and marble are courses of blocks, rock has
// cracks and crystals, and all other materials share layered soil with stones.
void fillTexture(cairo_t* cr, const ChapterDef& d, double W, double H) {
    const Palette& p = d.pal;
    switch (d.top) {
    case Top::Paving:
        bricks(cr, W, H, p.soil, p.soilDark, 32, 2, d.seed, 0.6);
        break;
    case Top::Marble:
        bricks(cr, W, H, p.soil, p.soilDark, 32, 2, d.seed, 0.5);
        // With 32-unit courses the gold lies at y 30 to 33, over the joint at 32, and again at 94.
        // The step of 64 marks every second joint.
        for (double y = 0; y < H; y += 64)
            fillRect(cr, 0, y + 30, W, 3, p.accent2.withAlpha(0.7));
        break;
    case Top::Rock: {
        fillRect(cr, 0, 0, W, H, p.soil);
        strata(cr, W, H, p, d.seed);
        Rng r(d.seed + 5);
        for (int i = 0; i < 7; ++i) {
            const double x = r.range(0, W), y = r.range(0, H);
            for (double oy : {-H, 0.0, H})
                wrapX(W, [&](double dx) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x + dx, y + oy);
                    cairo_line_to(cr, x + dx + r.range(-14, 14), y + oy + r.range(6, 16));
                    cairo_line_to(cr, x + dx + r.range(-14, 14), y + oy + r.range(16, 26));
                    assetgen::strokeRound(cr, p.soilDark, 1.5);
                });
        }
        Rng r2(d.seed + 6);
        for (int i = 0; i < 4; ++i) {
            // Kept 10 units inside the tile because these crystals are painted once, without
            // wrapped copies.
            const double x = r2.range(10, W - 10), y = r2.range(10, H - 10);
            crystalShape(cr, x, y, 5, 12, p.accent.mix(p.soil, 0.4), p.accent.withAlpha(0.15),
                         r2.range(-0.5, 0.5));
        }
        stonesAndSpecks(cr, W, H, p, d.seed, 6, true);
        break;
    }
    default:
        fillRect(cr, 0, 0, W, H, p.soil);
        strata(cr, W, H, p, d.seed);
        stonesAndSpecks(cr, W, H, p, d.seed, 12, true);
        // Snow uses the common soil and only adds short pale glints, repeated in both directions
        // so that they carry on across the edges.
        if (d.top == Top::Snow) {
            Rng r(d.seed + 7);
            for (int i = 0; i < 6; ++i) {
                const double x = r.range(0, W), y = r.range(0, H);
                for (double oy : {-H, 0.0, H})
                    wrapX(W, [&](double dx) {
                        strokeLine(cr, x + dx, y + oy, x + dx + 12, y + oy - 3, hex(0xdcecff, 0.5), 2);
                    });
            }
        }
        break;
    }
}

// The periodic content of the top edge; x0 shifts the pattern (used by the end caps).
void topPattern(cairo_t* cr, const ChapterDef& d, double W, double H, double line, double x0) {
    // Here line is the height at which characters stand: the cap lies below it and blades or
    // stones rise above it. Everything is painted over three periods, from -W to 2 * W, so that
    // the picture is still covered after the shift by x0.
    const Palette& p = d.pal;
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    // Shadow under the surface, fading into the fill below.
    vGradient(
        cr, -W, line, 3 * W, H - line,
        {{0, p.soilDark.withAlpha(0.85)}, {0.5, p.soilDark.withAlpha(0.3)}, {1, p.soilDark.withAlpha(0)}});
    const double capDepth = (d.top == Top::Snow)                             ? 14
                            : (d.top == Top::Paving || d.top == Top::Marble) ? 9
                                                                             : 8;
    // Paving and marble get a straight lower edge; the other caps wave. The noise repeats after W,
    // so the edge fits at the seam whatever the shift.
    auto capBottom = [&](double x) {
        if (d.top == Top::Paving || d.top == Top::Marble) return line + capDepth;
        return line + capDepth + 3 * wrapNoise(x, W, d.seed + 3, 3, 2);
    };
    // Cap body with its outline.
    // One band over three periods, so no joins fall inside the picture.
    auto capPath = [&](cairo_t* c) {
        cairo_move_to(c, -W, line);
        cairo_line_to(c, 2 * W, line);
        for (double x = 2 * W; x >= -W; x -= 2)
            cairo_line_to(c, x, capBottom(x));
        cairo_close_path(c);
    };
    const Rgba capTop = p.top, capDark = p.topDark;
    // Outline first, fill second: the fill covers the inner half of the 3-unit stroke and leaves
    // 1.5 units of ink around the cap.
    cairo_new_path(cr);
    capPath(cr);
    cairo_set_line_width(cr, 3);
    assetgen::setSource(cr, p.ink);
    cairo_stroke(cr);
    cairo_new_path(cr);
    capPath(cr);
    // The gradient ends 3 units below the nominal depth to take in the waves of the lower edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, line, 0, line + capDepth + 3);
    assetgen::addStop(g, 0, capTop.lighter(0.15));
    assetgen::addStop(g, 0.5, capTop);
    assetgen::addStop(g, 1, capDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference once the pattern is set as source, so only the one taken
    // at creation is released here.
    cairo_pattern_destroy(g);
    // Surface detail above the line.
    Rng r(d.seed + 11);
    if (d.top == Top::Grass || d.top == Top::Paddy || d.top == Top::Moss || d.top == Top::Litter) {
        const int n = d.top == Top::Litter ? 18 : 34;
        std::vector<std::array<double, 4>> blades;
        // Each entry holds position, height, lean and half width. The height stops at line - 1, so
        // with the line at 12 the tallest tip is at y 1 and does not touch the upper edge of the
        // picture.
        for (int i = 0; i < n; ++i)
            blades.push_back({r.range(0, W), r.range(4, line - 1), r.range(-3, 3), r.range(2, 3.5)});
        for (double dx : {-W, 0.0, W}) {
            for (const auto& b : blades) {
                cairo_new_path(cr);
                const double x = b[0] + dx;
                // Fallen leaves reuse the blade list but need only the position and, as a tilt,
                // the lean. The tone comes from the unshifted position b[0], so copies of one leaf
                // agree.
                if (d.top == Top::Litter) {
                    ellipsePath(cr, x, line - 1, 5, 2.2, b[2] * 0.1);
                    assetgen::setSource(
                        cr, (static_cast<int>(b[0]) % 2 ? p.top : p.topDark).mix(hex(0xd8a040), 0.3));
                    cairo_fill(cr);
                    continue;
                }
                // The foot reaches 2 units below the line, into the cap, so that no gap shows
                // between blade and ground.
                cairo_move_to(cr, x - b[3], line + 2);
                cairo_line_to(cr, x + b[2], line - b[1]);
                cairo_line_to(cr, x + b[3], line + 2);
                cairo_close_path(cr);
                cairo_set_line_width(cr, 2.2);
                assetgen::setSource(cr, p.ink);
                // The path is kept for the fill that follows, which again covers the inner half of
                // the ink.
                cairo_stroke_preserve(cr);
                assetgen::setSource(cr, d.top == Top::Moss ? p.top.lighter(0.05) : p.top.lighter(0.1));
                cairo_fill(cr);
            }
            if (d.top == Top::Paddy) {
                Rng rr(d.seed + 12);
                for (int i = 0; i < 4; ++i) {
                    // A clump reaches 9 units to each side (k of 2 times 4.5) plus half the
                    // stroke, so a margin of 14 is enough to keep it whole.
                    const double x = rr.range(14, W - 14) + dx; // clumps stay off the picture edge
                    for (int k = -2; k <= 2; ++k) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, x, line + 1);
                        cairo_curve_to(cr, x + k * 1.5, line - 6, x + k * 3, line - 9, x + k * 4.5,
                                       line - 11);
                        // Every stalk is painted twice along the same curve, a wide ink stroke and
                        // a thin green one over it, which leaves a dark outline.
                        assetgen::strokeRound(cr, p.ink, 3.2);
                        cairo_move_to(cr, x, line + 1);
                        cairo_curve_to(cr, x + k * 1.5, line - 6, x + k * 3, line - 9, x + k * 4.5,
                                       line - 11);
                        assetgen::strokeRound(cr, hex(0xb8d060), 1.6);
                    }
                }
            }
        }
    } else if (d.top == Top::Snow) {
        for (double dx : {-W, 0.0, W}) {
            Rng rr(d.seed + 13);
            for (int i = 0; i < 6; ++i) {
                const double x = rr.range(0, W) + dx;
                flatShape(
                    cr, [&](cairo_t* c) { ellipsePath(c, x, line + 1, rr.range(8, 16), rr.range(3, 5)); },
                    p.top, p.ink, 1.2);
            }
            Rng r2(d.seed + 14);
            for (int i = 0; i < 18; ++i)
                fillRect(cr, r2.range(0, W) + dx, line + r2.range(2, 10), 2, 2, hex(0xffffff));
        }
    } else if (d.top == Top::Scorched) {
        for (double dx : {-W, 0.0, W}) {
            Rng rr(d.seed + 15);
            for (int i = 0; i < 10; ++i)
                radialGlow(cr, rr.range(0, W) + dx, line + rr.range(2, 8), 4, hex(0xffa040, 0.9),
                           hex(0xff5020, 0));
            Rng r2(d.seed + 16);
            for (int i = 0; i < 8; ++i) {
                const double x = r2.range(0, W) + dx;
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        polygonPath(c, {{x - 4, line + 1}, {x, line - r2.range(3, 7)}, {x + 5, line + 1}});
                    },
                    p.topDark.darker(0.3), p.ink, 1);
            }
        }
    } else if (d.top == Top::Rock) {
        for (double dx : {-W, 0.0, W}) {
            Rng rr(d.seed + 17);
            for (int i = 0; i < 6; ++i) {
                const double x = rr.range(0, W) + dx, rw = rr.range(6, 12);
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        // Half-buried stones: the base sits 2 units below the line, while the
                        // upper points rise by about half of rw, which is at most 6 units.
                        smoothClosedPath(c, {{x - rw, line + 2},
                                             {x - rw * 0.4, line - rw * 0.5},
                                             {x + rw * 0.5, line - rw * 0.4},
                                             {x + rw, line + 2}});
                    },
                    p.top, p.ink, 1.4);
            }
        }
    } else { // paving and marble: tile joints on the cap
        for (double dx : {-W, 0.0, W}) {
            // One joint every quarter period, so 32 units apart for a 128-wide tile. The joint on
            // the seam gets one half from each neighbouring copy.
            for (int i = 0; i < 4; ++i)
                strokeLine(cr, dx + i * W / 4, line + 1, dx + i * W / 4, line + capDepth - 1,
                           capDark.darker(0.3), 1.5);
        }
        // A gold line in the lower part of the marble cap, painted after the joints so that it
        // runs across them unbroken.
        if (d.top == Top::Marble) {
            for (double dx : {-W, 0.0, W})
                fillRect(cr, dx, line + capDepth - 3, W, 2, p.accent2);
        }
    }
    cairo_restore(cr);
}

// Paints the side face of the ground as it looks on the left. For the right side the coordinates
// are mirrored first, so both share one drawing and differ only in direction.
void sidePattern(cairo_t* cr, const ChapterDef& d, double W, double H, bool left) {
    const Palette& p = d.pal;
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, W, 0);
        cairo_scale(cr, -1, 1);
    }
    // Shade that is strongest at the outer edge and gone after 70 percent of the width, where the
    // plain pattern takes over.
    hGradient(cr, 0, 0, W * 0.7, H, {{0, p.soilDark.withAlpha(0.9)}, {1, p.soilDark.withAlpha(0)}});
    Rng r(d.seed + 21);
    for (int i = 0; i < 4; ++i) {
        const double y = r.range(0, H), len = r.range(6, 14);
        // Copies above and below let a crack that crosses the upper or lower edge continue in the
        // next tile of a tall side.
        for (double oy : {-H, 0.0, H})
            strokeLine(cr, 4, y + oy, 4 + len, y + oy + len * 0.3, p.soilDark.darker(0.2), 2);
    }
    // The ink comes after the shade and the cracks, so the outline stays solid. It is 3 wide, as
    // is the outline that endCap strokes, so corner and side pieces line up.
    fillRect(cr, 0, 0, 3, H, p.ink);
    fillRect(cr, 3, 0, 2, H, p.soil.lighter(0.2).withAlpha(0.6));
    cairo_restore(cr);
}

// Paints the underside of a block: line is where the rock ends, and things hang from there towards
// H. The shade above it is clear at the top and darkens down to the edge, so it blends with the
// fill over it.
void ceilingPattern(cairo_t* cr, const ChapterDef& d, double W, double H, double line) {
    const Palette& p = d.pal;
    vGradient(cr, 0, 0, W, line, {{0, p.soilDark.withAlpha(0)}, {1, p.soilDark.withAlpha(0.9)}});
    Rng r(d.seed + 31);
    cairo_save(cr);
    if (d.top == Top::Snow) {
        // Icicles.
        wrapX(W, [&](double dx) {
            Rng rr(d.seed + 32);
            for (int i = 0; i < 9; ++i) {
                // The length is limited so that the tip ends at least a unit above the bottom of
                // the picture. This needs H to be at least line + 6, otherwise the range turns
                // around.
                const double x = rr.range(0, W) + dx, L = rr.range(5, H - line - 1), ww = rr.range(3, 6);
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        polygonPath(c, {{x - ww, line}, {x, line + L}, {x + ww, line}});
                    },
                    hex(0xd8f0ff), p.ink, 1.2);
            }
        });
    } else if (d.top == Top::Rock) {
        wrapX(W, [&](double dx) {
            Rng rr(d.seed + 33);
            for (int i = 0; i < 6; ++i) {
                // Drawn before the path callback, so the stalactite keeps one shape however often
                // flatShape asks for its path.
                const double x = rr.range(0, W) + dx, L = rr.range(5, H - line - 1), ww = rr.range(4, 9);
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        polygonPath(c, {{x - ww, line}, {x, line + L}, {x + ww, line}});
                    },
                    p.stone, p.ink, 1.4);
            }
        });
    } else {
        // Roots, moss or straw fringe.
        wrapX(W, [&](double dx) {
            Rng rr(d.seed + 34);
            for (int i = 0; i < 10; ++i) {
                const double x = rr.range(0, W) + dx, L = rr.range(3, H - line - 2);
                cairo_new_path(cr);
                cairo_move_to(cr, x, line);
                cairo_curve_to(cr, x + rr.range(-4, 4), line + L * 0.4, x + rr.range(-5, 5), line + L * 0.7,
                               x + rr.range(-6, 6), line + L);
                assetgen::strokeRound(cr, p.ink, 3.5);
                cairo_move_to(cr, x, line);
                cairo_curve_to(cr, x + rr.range(-4, 4), line + L * 0.4, x + rr.range(-5, 5), line + L * 0.7,
                               x + rr.range(-6, 6), line + L);
                // The comparison binds before the choice: moss and grass both get the dark green
                // of the surface, and the remaining materials get the colour of dark wood.
                assetgen::strokeRound(cr, d.top == Top::Moss || d.top == Top::Grass ? p.topDark : p.woodDark,
                                      2);
            }
        });
    }
    cairo_restore(cr);
    (void)r;
    // Painted last so that the edge covers the roots of everything that hangs from it.
    fillRect(cr, 0, line - 1.5, W, 3, p.ink);
}

// Paints the repeating middle of a platform. As in topPattern, line is the standing height, the
// content spans three periods, and x0 shifts it for the end caps. Materials without posts have
// their own hanging parts or none.
void platformPattern(cairo_t* cr, const ChapterDef& d, double W, double H, double line, double x0) {
    const Palette& p = d.pal;
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    const double body = 20; // thickness of the walking surface
    // Common build for planks, charred wood, lacquer and gold: one long slab, a light strip on its
    // upper side, two posts per period and a seam at each quarter.
    auto beam = [&](const Rgba& top, const Rgba& side, double inset) {
        flatShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, -W, line, 3 * W, body); }, side, p.ink, 1.5);
        fillRect(cr, -W, line, 3 * W, 4, top);
        for (double dx : {-W, 0.0, W}) {
            for (int k = 0; k < 2; ++k) {
                // With an inset of 22 and W at 128 the posts start at x 22 and 86, half a period
                // apart, so their spacing stays even across the seam.
                const double sx = dx + inset + k * W / 2;
                // Posts begin under the slab and stop 2 units above the bottom of the picture,
                // which leaves room for their outline.
                flatShape(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, sx, line + body, 10, H - line - body - 2); },
                    side.darker(0.3), p.ink, 1.2);
            }
            for (int k = 0; k < 4; ++k)
                strokeLine(cr, dx + k * W / 4, line + 4, dx + k * W / 4, line + body - 1, side.darker(0.35),
                           1.5);
        }
    };
    switch (d.plat) {
    case Plat::Planks:
        beam(p.wood.lighter(0.25), p.wood, 22);
        break;
    case Plat::Charred:
        beam(hex(0x6a5048), hex(0x3a2a28), 22);
        for (double dx : {-W, 0.0, W}) {
            Rng rr(d.seed + 41);
            for (int i = 0; i < 5; ++i)
                radialGlow(cr, rr.range(0, W) + dx, line + rr.range(6, 16), 4, hex(0xffa040, 0.9),
                           hex(0xff5020, 0));
        }
        break;
    case Plat::Lacquer:
        beam(hex(0xe86a4e), hex(0xb83a2a), 22);
        break;
    case Plat::Gold:
        beam(hex(0xfff0b0), hex(0xe8b84a), 22);
        for (double dx : {-W, 0.0, W})
            fillRect(cr, dx, line + body - 5, W, 2, hex(0xc0402e));
        break;
    case Plat::Log:
        // One rounded bar over three periods: its round ends lie a full period outside the tile,
        // so none of them shows in the middle piece.
        flatShape(
            cr, [&](cairo_t* c) { roundedRectPath(c, -W, line, 3 * W, body + 4, 10); }, p.wood, p.ink, 1.5);
        fillRect(cr, -W, line + 2, 3 * W, 4, p.wood.lighter(0.2));
        for (double dx : {-W, 0.0, W}) {
            // Three grain marks starting at x 10, 50 and 90. The middle one sits 5 units lower,
            // because k % 2 is taken before the multiplication.
            for (int k = 0; k < 3; ++k)
                strokeLine(cr, dx + 10 + k * 40, line + 10 + k % 2 * 5, dx + 34 + k * 40,
                           line + 12 + k % 2 * 5, p.woodDark, 1.5);
            flatShape(
                cr, [&](cairo_t* c) { ellipsePath(c, dx + 64, line + 2, 14, 3); }, p.top, p.ink, 1);
        }
        break;
    case Plat::Bamboo:
        // Three canes of 7 units lie on top of each other, 21 in all, about as thick as the other
        // platforms. Each is a little yellower than the one above.
        for (int k = 0; k < 3; ++k) {
            flatShape(
                cr, [&](cairo_t* c) { roundedRectPath(c, -W, line + k * 7, 3 * W, 7, 3.5); },
                p.leaf.mix(hex(0xc8c070), k * 0.2), p.ink, 1.2);
        }
        for (double dx : {-W, 0.0, W}) {
            for (int k = 0; k < 2; ++k) {
                const double x = dx + 30 + k * 64;
                // The binding runs from 1 unit above the canes to 1 below their 21, so it appears
                // to be wrapped around them.
                fillRect(cr, x, line - 1, 6, 23, hex(0x8a6a3a));
                strokeLine(cr, x, line - 1, x, line + 22, p.ink, 1);
                strokeLine(cr, x + 6, line - 1, x + 6, line + 22, p.ink, 1);
            }
        }
        break;
    case Plat::Ice:
        flatShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, -W, line, 3 * W, body); }, hex(0x9ad0ec), p.ink, 1.5);
        for (double dx : {-W, 0.0, W}) {
            strokeLine(cr, dx + 10, line + 12, dx + 40, line + 8, hex(0xffffff, 0.7), 2);
            strokeLine(cr, dx + 70, line + 14, dx + 90, line + 10, hex(0xffffff, 0.5), 2);
            Rng rr(d.seed + 42);
            for (int i = 0; i < 7; ++i) {
                const double x = rr.range(0, W) + dx, L = rr.range(4, H - line - body - 1);
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        polygonPath(c, {{x - 3, line + body}, {x, line + body + L}, {x + 3, line + body}});
                    },
                    hex(0xd8f0ff), p.ink, 1);
            }
        }
        // The snow reaches 3 units above and below the line. It is painted after the ice so that
        // it covers the slab's upper outline.
        flatShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, -W, line - 3, 3 * W, 6); }, hex(0xf4f8ff), p.ink, 1.2);
        break;
    case Plat::Ledge:
        flatShape(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -W, line);
                cairo_line_to(c, 2 * W, line);
                // The uneven underside uses noise of period W and is part of a single outline over
                // three periods, so no vertical ink line appears where tiles meet.
                for (double x = 2 * W; x >= -W; x -= 4)
                    cairo_line_to(c, x, line + body + 4 * wrapNoise(x, W, d.seed + 43, 3, 2));
                cairo_close_path(c);
            },
            p.stone, p.ink, 1.5);
        fillRect(cr, -W, line, 3 * W, 4, p.top.lighter(0.15));
        for (double dx : {-W, 0.0, W}) {
            Rng rr(d.seed + 44);
            for (int i = 0; i < 4; ++i) {
                const double x = rr.range(0, W) + dx, L = rr.range(4, H - line - body - 1);
                flatShape(
                    cr,
                    [&](cairo_t* c) {
                        // The base starts 2 units above the slab's nominal underside so that the
                        // spike is joined to the ledge.
                        polygonPath(
                            c, {{x - 5, line + body - 2}, {x, line + body + L}, {x + 5, line + body - 2}});
                    },
                    p.stone, p.ink, 1.2);
            }
        }
        break;
    }
    cairo_restore(cr);
}

void wallTexture(cairo_t* cr, const ChapterDef& d, double W, double H) {
    const Palette& p = d.pal;
    // Boards are centred on the picture edges so the wrap falls inside a board.
    auto planks = [&](const Rgba& c, double pw) {
        fillRect(cr, 0, 0, W, H, c);
        Rng r(d.seed + 51);
        // The tile width should be a whole multiple of pw, as 128 is of 32; a remainder would be
        // cut off here and the copies would no longer meet.
        const int n = static_cast<int>(W / pw);
        for (int i = 0; i < n; ++i) {
            // Tone and knot height are drawn once per board, before the copies, because the first
            // board shows at both edges and must look the same there.
            const Rgba tone = c.mix(c.darker(0.2), r.uniform() * 0.6);
            const double ky = r.range(10, H - 10);
            for (double dx : {-W, 0.0, W}) {
                // With boards of 32 the first covers -16 to 16, and its copy at 128 covers 112 to
                // 144. The two visible halves join when tiles are set side by side.
                const double x = i * pw - pw / 2 + dx;
                fillRect(cr, x, 0, pw, H, tone);
                fillRect(cr, x, 0, 2, H, c.darker(0.4));
                fillRect(cr, x + 2, 0, 2, H, c.lighter(0.15));
                flatShape(
                    cr, [&](cairo_t* c2) { ellipsePath(c2, x + pw * 0.5, ky, 3, 5); }, c.darker(0.35),
                    c.darker(0.5), 0.6);
            }
        }
    };
    switch (d.wall) {
    case Wall::Planks:
        planks(p.wood, 32);
        break;
    case Wall::Charred:
        planks(hex(0x4a3430), 32);
        for (int i = 0; i < 6; ++i) {
            Rng r(d.seed + 52 + static_cast<std::uint64_t>(i));
            // Embers of radius 5 keep 8 units from the edges, so they are never cut and need no
            // copies.
            radialGlow(cr, r.range(8, W - 8), r.range(8, H - 8), 5, hex(0xffa040, 0.8), hex(0xff5020, 0));
        }
        break;
    case Wall::Bark: {
        fillRect(cr, 0, 0, W, H, p.wood);
        Rng r(d.seed + 53);
        for (int i = 0; i < 14; ++i) {
            const double x = r.range(0, W);
            wrapX(W, [&](double dx) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + dx, -4);
                // The sine goes through two full waves over H, so a groove leaves the bottom where
                // it enters at the top of the next tile. Its phase is x without dx, which keeps
                // the copies identical.
                for (double y = 0; y <= H + 4; y += 8)
                    cairo_line_to(cr, x + dx + 3 * std::sin(y / H * 2 * kPi * 2 + x), y);
                assetgen::strokeRound(cr, p.woodDark, 2.5);
            });
        }
        break;
    }
    case Wall::Clay: {
        fillRect(cr, 0, 0, W, H, hex(0xc8a878));
        Rng r(d.seed + 54);
        for (int i = 0; i < 40; ++i) {
            // Half a turn is enough for the direction of a straw, as a stroke looks the same when
            // turned by 180 degrees.
            const double x = r.range(0, W), y = r.range(0, H), a = r.range(0, kPi);
            for (double oy : {-H, 0.0, H})
                wrapX(W, [&](double dx) {
                    strokeLine(cr, x + dx, y + oy, x + dx + std::cos(a) * 6, y + oy + std::sin(a) * 6,
                               hex(0xa88848), 1.2);
                });
        }
        // The two beams are 64 apart, half of a 128-high tile, so their spacing stays regular when
        // walls are stacked.
        fillRect(cr, 0, 30, W, 6, p.woodDark);
        fillRect(cr, 0, 94, W, 6, p.woodDark);
        break;
    }
    case Wall::Lattice: {
        fillRect(cr, 0, 0, W, H, hex(0x8a7a48));
        // Eight cells of 16 units fill a tile of exactly 128 and do not adapt to W or H. The even
        // count also keeps the over-and-under pattern alternating across the edges.
        for (int k = 0; k < 8; ++k) {
            const double y = k * 16.0;
            for (int j = 0; j < 8; ++j) {
                const bool over = (j + k) % 2 == 0;
                const Rgba c = over ? hex(0xd8c878) : hex(0xb0a058);
                flatShape(
                    cr, [&](cairo_t* c2) { roundedRectPath(c2, j * 16.0 + 1, y + 1, 14, 14, 3); }, c,
                    hex(0x5a4a2a), 0.8);
                // The highlight runs across on the light cells and up and down on the dark ones,
                // which suggests strips woven over each other.
                if (over)
                    strokeLine(cr, j * 16.0 + 3, y + 8, j * 16.0 + 13, y + 8, hex(0xf0e098), 1.5);
                else
                    strokeLine(cr, j * 16.0 + 8, y + 3, j * 16.0 + 8, y + 13, hex(0xd0c080), 1.5);
            }
        }
        break;
    }
    case Wall::IceBricks:
        bricks(cr, W, H, hex(0xa8d4ee), hex(0x6a9ac0), 32, 2, d.seed, 0.5);
        for (int i = 0; i < 4; ++i)
            strokeLine(cr, 10 + i * 30, 8 + i * 28, 24 + i * 30, 2 + i * 28, hex(0xffffff, 0.7), 2);
        break;
    case Wall::RockBlocks:
        bricks(cr, W, H, p.stone, p.stoneDark.darker(0.2), 42.6666666667, 2, d.seed, 0.8);
        break;
    case Wall::Lacquer:
        fillRect(cr, 0, 0, W, H, hex(0xb83a2a));
        // Two by two panels of 64 units, laid out for a 128 tile. Each has a margin of 6, so
        // neighbours are 12 apart, also across the seam.
        for (int k = 0; k < 2; ++k) {
            for (int j = 0; j < 2; ++j) {
                flatShape(
                    cr, [&](cairo_t* c2) { roundedRectPath(c2, j * 64.0 + 6, k * 64.0 + 6, 52, 52, 4); },
                    hex(0xc8483a), hex(0x7a2a22), 1.5);
                // Studs sit 12 units from each side of a panel cell, since 52 is 64 - 12.
                for (double ox : {12.0, 52.0})
                    for (double oy : {12.0, 52.0})
                        flatShape(
                            cr, [&](cairo_t* c2) { circlePath(c2, j * 64.0 + ox, k * 64.0 + oy, 2.5); },
                            hex(0xf2c53d), hex(0x7a5a1a), 0.6);
            }
        }
        break;
    case Wall::GoldBlocks:
        bricks(cr, W, H, p.soil, p.soilDark, 32, 2, d.seed, 0.4);
        // Puts a thin gold band at the middle of each 32-unit course, at y 15 to 17 in the first.
        for (double y = 0; y < H; y += 32)
            fillRect(cr, 0, y + 15, W, 2, p.accent2.withAlpha(0.8));
        break;
    }
}

// Cuts pieces of a periodic strip painted by f into canvases of width w.
std::vector<Canvas> stripPieces(int n, int w, int h, const std::function<void(cairo_t*)>& f) {
    // The strip is painted whole and cut afterwards, so shapes that cross a boundary between
    // pieces match without extra care from the painter.
    Canvas strip(n * w, h);
    f(strip.cr());
    std::vector<Canvas> out;
    for (int i = 0; i < n; ++i) {
        Canvas c(w, h);
        // Shifting the strip left by i widths brings piece i to the origin, and the smaller canvas
        // cuts off the rest. Pieces come out from left to right.
        cairo_set_source_surface(c.cr(), strip.surface(), -i * w, 0);
        cairo_paint(c.cr());
        out.push_back(std::move(c));
    }
    return out;
}

// An end cap: the periodic pattern clipped by a rounded end at the block edge. The edge
// outline runs from the rounded corner down to edgeBottom.
Canvas endCap(int w, int h, double line, bool left, const std::function<void(cairo_t*, double x0)>& pattern,
              const std::function<void(cairo_t*)>& side, const Rgba& ink, double radius, double edgeBottom) {
    // Combines a clip shaped like the block's end, the side face, the repeating pattern and an
    // outline. For a right end only the clip and the outline are mirrored; the pattern keeps its
    // direction so that it continues the neighbouring tile.
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Flips the x axis within the picture, so that the shapes below can be written for a left end
    // only. Each use stands between save and restore.
    auto mirror = [&]() {
        if (!left) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
    };
    // Inside of the block: x >= 1.5 with a rounded corner at the top.
    cairo_save(cr);
    mirror();
    cairo_new_path(cr);
    cairo_move_to(cr, w + 1, -1);
    cairo_line_to(cr, w + 1, h + 1);
    cairo_line_to(cr, 1.5, h + 1);
    cairo_line_to(cr, 1.5, line + radius);
    // In cairo's downward y axis this quarter turn leads from the left side of the corner up to
    // its top. The path then goes straight up, so whatever rises above the surface shows only from
    // x 1.5 + radius inwards.
    cairo_arc(cr, 1.5 + radius, line + radius, radius, kPi, 1.5 * kPi);
    cairo_line_to(cr, 1.5 + radius, -1);
    cairo_close_path(cr);
    // Undoes the mirroring but not the path, which cairo does not keep with the saved state. The
    // clip below thus has the mirrored shape while the painters work in normal coordinates.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_clip(cr);
    side(cr);
    // A left cap shows the last w columns of a 128-wide period, so that it leads into column 0 of
    // the next tile: for w 32 the shift is -96. A right cap follows on a full tile and shows the
    // first columns. The pattern's period must therefore be 128.
    pattern(cr, left ? -static_cast<double>(128 - w) : 0.0);
    cairo_restore(cr);
    cairo_save(cr);
    mirror();
    cairo_new_path(cr);
    // The outline goes up the edge, round the corner and 6 units along the top, where the
    // pattern's own ink takes over.
    cairo_move_to(cr, 1.5, edgeBottom);
    cairo_line_to(cr, 1.5, line + radius);
    cairo_arc(cr, 1.5 + radius, line + radius, radius, kPi, 1.5 * kPi);
    cairo_line_to(cr, 1.5 + radius + 6, line);
    // Centred on x 1.5, a 3-unit stroke covers 0 to 3 and fits exactly inside the picture.
    cairo_set_line_width(cr, 3);
    assetgen::setSource(cr, ink);
    cairo_stroke(cr);
    cairo_restore(cr);
    return c;
}

int intOf(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_number_integer())
        throw std::runtime_error(where + ": missing whole number '" + key + "'");
    return j[key].get<int>();
}
// Same contract as intOf, for text; an empty string is accepted.
std::string strOf(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string())
        throw std::runtime_error(where + ": missing text '" + key + "'");
    return j[key].get<std::string>();
}

} // namespace

// The reference points into the static chapter table and stays valid until the program ends. An
// unknown id throws.
const Palette& chapterPalette(const std::string& id) {
    return chapter(id).pal;
}

// Composes backdrop, far strip, middle strip and ground into one picture of 960 x 320 and keeps
// it. Later calls for the same id return the stored canvas without painting, and the reference
// remains valid because entries are never removed.
const Canvas& chapterPanorama(const std::string& id) {
    static std::map<std::string, std::unique_ptr<Canvas>> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return *it->second;
    // Looked up before anything is painted, so an unknown id throws without leaving an entry in
    // the cache.
    const ChapterDef& d = chapter(id);
    // 1920 x 640 units at half resolution: backdrop, far strip at 4x, middle strip at 2x, ground.
    const int W = 960, H = 320;
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    backdrop(cr, d, W, H);
    Canvas far(256, 160);
    farStrip(far.cr(), d, 256, 160);
    cairo_save(cr);
    // Four times in full units is twice at half resolution. The 256-wide strip becomes 512 and is
    // repeated to cover 960.
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, far.surface(), 0, 0);
    // The extend mode belongs to the current source pattern, so it has to be set again after each
    // cairo_set_source_surface.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_paint(cr);
    cairo_restore(cr);
    // Twice in full units is once at half resolution, and 1024 already exceeds the width of 960,
    // so this strip needs neither scaling nor repetition.
    Canvas mid(1024, 320);
    midStrip(mid.cr(), d, 1024, 320);
    cairo_set_source_surface(cr, mid.surface(), 0, 0);
    cairo_paint(cr);
    // Ground band with its top edge at the usual standing line (527 of 640 units).
    Canvas fill(128, 128), top(128, 48);
    fillTexture(fill.cr(), d, 128, 128);
    topPattern(top.cr(), d, 128, 48, 12, 0);
    // Half of 527, the standing line in full units.
    const double g = 263.5;
    cairo_save(cr);
    cairo_translate(cr, 0, g);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, fill.surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    // After the scale by 0.5 lengths are in tile units: W * 2 spans the picture, and 200 gives 100
    // pixels, more than the 56.5 left below the line.
    cairo_rectangle(cr, 0, 0, W * 2, 200);
    cairo_fill(cr);
    // The top tile was painted with its line at 12, so raising it by 12 puts that line on the
    // ground height. The rectangle is exactly one tile high, which limits the repetition to the
    // horizontal direction.
    cairo_set_source_surface(cr, top.surface(), 0, -12);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, 0, -12, W * 2, 48);
    cairo_fill(cr);
    cairo_restore(cr);
    // Taken before the move, which leaves c empty. The canvas itself stays at the same address,
    // now owned by the cache.
    auto& ref = *c;
    cache[id] = std::move(c);
    return ref;
}

// Paints all pictures that the art description lists, chapter by chapter: sizes, names and lines
// come from the JSON, the looks from the chapter table. The first missing field, unknown chapter
// or unknown painter ends the run with an exception; pictures handed to out before that are not
// taken back.
void generateLevelArt(Out& out, const nlohmann::json& art, const std::string& artPath) {
    if (!art.contains("capitulos") || !art["capitulos"].is_array())
        throw std::runtime_error(artPath + ": no 'capitulos' list");
    for (const auto& ch : art["capitulos"]) {
        // Read outside the try block because the text used in its error messages needs the id.
        const std::string id = strOf(ch, "id", artPath);
        const std::string where = artPath + ": chapter '" + id + "'";
        try {
            const ChapterDef& d = chapter(id);
            // Backdrop.
            {
                // Using at() instead of brackets makes a missing section throw a JSON exception,
                // which the catch block below turns into a message with file and chapter.
                const auto& f = ch.at("fondo");
                Canvas c(intOf(f, "ancho", where), intOf(f, "alto", where));
                // Drawn at full size from its design at 1/dibujo of it: sharp, not enlarged.
                const double k = f.value("dibujo", 1.0);
                cairo_scale(c.cr(), k, k);
                backdrop(c.cr(), d, c.width() / k, c.height() / k);
                out.png(strOf(f, "nombre", where), c);
            }
            // Far and middle strips, cut into their pieces.
            for (const char* layer : {"lejos", "medio"}) {
                const auto& L = ch.at(layer);
                const auto& pieces = L.at("piezas");
                const int n = static_cast<int>(pieces.size());
                // The first piece sets the size for the whole strip, so the others are expected to
                // match it. An empty list throws at this point and is reported like a missing
                // field.
                const int w = intOf(pieces.at(0), "ancho", where), h = intOf(pieces.at(0), "alto", where);
                const double k = L.value("dibujo", 1.0);
                // The period given to the painter is the width of all pieces together, in design
                // units, so the last piece joins the first.
                auto cut = stripPieces(n, w, h, [&](cairo_t* cr) {
                    cairo_scale(cr, k, k);
                    if (std::string(layer) == "lejos")
                        farStrip(cr, d, n * w / k, h / k);
                    else
                        midStrip(cr, d, n * w / k, h / k);
                });
                for (int i = 0; i < n; ++i)
                    out.png(strOf(pieces[static_cast<std::size_t>(i)], "nombre", where),
                            cut[static_cast<std::size_t>(i)]);
            }
            // Overlay pieces and props.
            std::uint64_t seed = d.seed * 1000;
            // The seed runs on through both groups, giving each piece its own: the first one of
            // 'tutorial' gets 101001. Adding or moving an entry changes the seeds, and so the
            // look, of those after it.
            for (const char* group : {"delante", "adornos"}) {
                // The two groups are nested differently: 'delante' holds its list under 'piezas',
                // while 'adornos' is the list itself.
                const auto& list =
                    std::string(group) == "delante" ? ch.at("delante").at("piezas") : ch.at("adornos");
                for (const auto& pc : list) {
                    Canvas c(intOf(pc, "ancho", where), intOf(pc, "alto", where));
                    const std::string key = strOf(pc, "pintor", where);
                    // A false result means that no painter goes by this key, so a misspelt name
                    // stops the run instead of producing an empty picture.
                    if (!paintProp(key, c.cr(), c.width(), c.height(), d.pal, ++seed))
                        throw std::runtime_error(where + ": no painter '" + key + "'");
                    out.png(strOf(pc, "nombre", where), c);
                }
            }
            // Ground tiles.
            const auto& s = ch.at("suelo");
            // One standing line for the edge tile and both end caps, which keeps the surface level
            // where they meet.
            const double line = intOf(s, "linea", where);
            {
                const auto& r = s.at("relleno");
                Canvas c(intOf(r, "ancho", where), intOf(r, "alto", where));
                fillTexture(c.cr(), d, c.width(), c.height());
                out.png(strOf(r, "nombre", where), c);
            }
            const auto& b = s.at("borde");
            // The end caps below reuse this size as the period of their pattern. Since endCap
            // shifts by 128 - w, the edge tile has to be 128 wide for the caps to fit.
            const int bw = intOf(b, "ancho", where), bh = intOf(b, "alto", where);
            {
                Canvas c(bw, bh);
                topPattern(c.cr(), d, bw, bh, line, 0);
                out.png(strOf(b, "nombre", where), c);
            }
            for (const char* end : {"borde_izq", "borde_dch"}) {
                const auto& e = s.at(end);
                const bool left = std::string(end) == "borde_izq";
                const int ew = intOf(e, "ancho", where), eh = intOf(e, "alto", where);
                // The cap passes the edge tile's size to the pattern and its own to the side face.
                // An edge bottom of eh + 1 runs the outline off the picture, so it continues into
                // the side tiles underneath.
                Canvas c = endCap(
                    ew, eh, line, left, [&](cairo_t* cr, double x0) { topPattern(cr, d, bw, bh, line, x0); },
                    [&](cairo_t* cr) { sidePattern(cr, d, ew, eh, left); }, d.pal.ink, 6, eh + 1);
                out.png(strOf(e, "nombre", where), c);
            }
            for (const char* side : {"lado_izq", "lado_dch"}) {
                const auto& e = s.at(side);
                Canvas c(intOf(e, "ancho", where), intOf(e, "alto", where));
                sidePattern(c.cr(), d, c.width(), c.height(), std::string(side) == "lado_izq");
                out.png(strOf(e, "nombre", where), c);
            }
            {
                // The ceiling has a line of its own, measured in its edge picture and independent
                // of the ground's.
                const auto& t = ch.at("techo");
                const auto& e = t.at("borde");
                Canvas c(intOf(e, "ancho", where), intOf(e, "alto", where));
                ceilingPattern(c.cr(), d, c.width(), c.height(), intOf(t, "linea", where));
                out.png(strOf(e, "nombre", where), c);
            }
            {
                const auto& pl = ch.at("plataforma");
                const double pline = intOf(pl, "linea", where);
                const auto& m = pl.at("centro");
                const int mw = intOf(m, "ancho", where), mh = intOf(m, "alto", where);
                Canvas c(mw, mh);
                platformPattern(c.cr(), d, mw, mh, pline, 0);
                out.png(strOf(m, "nombre", where), c);
                for (const char* end : {"izq", "dch"}) {
                    const auto& e = pl.at(end);
                    const bool left = std::string(end) == "izq";
                    const int ew = intOf(e, "ancho", where), eh = intOf(e, "alto", where);
                    // Platforms have no earth behind them, so the side painter is empty. The
                    // outline stops at pline + 20, which must stay equal to the slab thickness
                    // 'body' in platformPattern.
                    Canvas cap = endCap(
                        ew, eh, pline, left,
                        [&](cairo_t* cr, double x0) { platformPattern(cr, d, mw, mh, pline, x0); },
                        [&](cairo_t*) {}, d.pal.ink, 5, pline + 20);
                    out.png(strOf(e, "nombre", where), cap);
                }
            }
            {
                const auto& e = ch.at("pared").at("relleno");
                Canvas c(intOf(e, "ancho", where), intOf(e, "alto", where));
                wallTexture(c.cr(), d, c.width(), c.height());
                out.png(strOf(e, "nombre", where), c);
            }
        } catch (const nlohmann::json::exception& e) {
            // A missing or mistyped field: say which file and chapter.
            throw std::runtime_error(where + ": " + e.what());
        }
    }
}

} // namespace bolimo::pictures
