// The hazards' single pictures: breakable figures, hanging dolls and their rope, ice, steam,
// and the level pieces that ride along with the camera (waterfall, windmill, wall and floor).
// The raccoon's arm is drawn with the raccoon.
#include "objects.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

// The ink line is 4 wider than the rope, so 2 units show on either side. Strand marks follow, one
// per 1.2w of length: a rope 56 long and 4 wide gets 11. A rope shorter than 1.2w gets none, and
// the division by n is not reached.
void rope(cairo_t* cr, Pt a, Pt b, double w) {
    line(cr, {a, b}, inkColour(), w + 4);
    line(cr, {a, b}, hex(0xcaa464), w);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = static_cast<int>(len / (w * 1.2));
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt d{std::cos(ang), std::sin(ang)}, nrm{-d.y, d.x};
    for (int i = 0; i < n; ++i) {
        // The half step centres each mark in its share of the rope. The mark leans because its two
        // ends shift 0.3w along the rope in opposite directions.
        const Pt c = lerp(a, b, (i + 0.5) / n);
        line(cr,
             {{c.x + nrm.x * w * 0.45 - d.x * w * 0.3, c.y + nrm.y * w * 0.45 - d.y * w * 0.3},
              {c.x - nrm.x * w * 0.45 + d.x * w * 0.3, c.y - nrm.y * w * 0.45 + d.y * w * 0.3}},
             hex(0x8a6a34), 1.2);
    }
}

void strawBundle(cairo_t* cr, Pt c, double w, double h, double ang, std::uint64_t seed) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rad(ang));
    shape(
        cr, [&](cairo_t* cc) { roundedRectPath(cc, -w / 2, -h / 2, w, h, w * 0.35); },
        sh(cr, hex(0xe2c06a), 3.0));
    Rng rng(seed);
    // One straw per 4 units of width, starting 3 in from the left: w = 56 gives 14 straws from -25
    // to 27, each moved by up to 1. They stop 4 short of top and bottom.
    for (int i = 0; i < static_cast<int>(w / 4); ++i) {
        const double x = -w / 2 + 3 + i * 4 + rng.range(-1, 1);
        line(cr, {{x, -h / 2 + 4}, {x + rng.range(-1.5, 1.5), h / 2 - 4}}, hex(0xa88a3a, 0.7), 1.1);
    }
    cairo_restore(cr);
}

// Scarecrow guarding the field: straw arms on a cross, patched kimono, sack face scowling.
void drawEspantapajaros(cairo_t* cr) {
    // Painted from back to front with the origin in the middle of the picture and y growing
    // downwards; g is the height of the ground. The earth mound comes last so that it overlaps the
    // foot of the pole.
    const double g = 78;
    plank(cr, {0, 10}, 12, 150, 0, 0x8a5a32, 2);
    plank(cr, {0, -30}, 150, 11, -3, 0x8a5a32, 3);
    // Straw hands at the ends of the bar.
    for (int i = -1; i <= 1; i += 2) {
        for (int j = 0; j < 4; ++j) {
            // The bar is turned by -3 degrees, which raises its right end. The i * 2 follows that:
            // the right hand starts at -32 and the left one at -28, so a new bar angle needs a new
            // value here.
            const Pt a{i * 70.0, -30.0 - i * 2};
            line(cr, {a, {a.x + i * 14, a.y - 8 + j * 6}}, inkColour(), 4.5);
            line(cr, {a, {a.x + i * 14, a.y - 8 + j * 6}}, hex(0xe2c06a), 2.5);
        }
    }
    // Kimono with ragged sleeves along the bar and a patch.
    shape(
        cr,
        [&](cairo_t* c) {
            // One outline, clockwise on screen: shoulders, right sleeve, hem, left sleeve. The
            // jagged runs go from right to left, which turns their teeth up into the cloth; run
            // the other way they would point down and the outline would cross itself. Fixed seeds
            // give the same rags each time the callback runs.
            std::vector<Pt> p = {{-62, -40}, {62, -42}, {62, -20}};
            const auto j1 = jagged({46, -18}, {22, -16}, 2, 6, 4);
            p.insert(p.end(), j1.begin(), j1.end());
            const auto j2 = jagged({24, 44}, {-24, 44}, 4, 8, 5);
            p.insert(p.end(), j2.begin(), j2.end());
            const auto j3 = jagged({-22, -16}, {-46, -18}, 2, 6, 6);
            p.insert(p.end(), j3.begin(), j3.end());
            p.push_back({-62, -20});
            polygonPath(c, p);
        },
        sh(cr, hex(0x4f7fb0), 3.0));
    // The patch spans y 4 to 18 and the belt, painted later, covers 8 to 16 of it. The stitches at
    // 3 to 6 cross the patch's upper edge and so stay visible above the belt.
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, 4, 4, 16, 14, 2); }, sh(cr, hex(0xc8823a), 2.0));
    for (int i = 0; i < 3; ++i)
        line(cr, {{6.0 + i * 5, 3}, {6.0 + i * 5, 6}}, inkColour(), 1.2);
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, -26, 8, 52, 8, 2); }, sh(cr, hex(0xc8202a), 2.2));
    // Sack head with a stitched scowl.
    const Pt hc{0, -62};
    Shade sack = sh(cr, hex(0xe8d2a0), 3.0);
    sack.radial = true;
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, hc.x, hc.y, 22, 21); }, sack);
    for (int i = -1; i <= 1; i += 2) {
        // i mirrors the face. The outer end of a brow is 5 higher than the inner one, so both
        // slope down to the nose and make the scowl.
        line(cr, {{hc.x + i * 12.0, hc.y - 10}, {hc.x + i * 3.0, hc.y - 5}}, inkColour(), 3);
        flat(
            cr, [&](cairo_t* c) { circlePath(c, hc.x + i * 8.0, hc.y - 1, 3.2); }, inkColour());
    }
    line(cr, {{hc.x - 10, hc.y + 12}, {hc.x - 3, hc.y + 9}, {hc.x + 4, hc.y + 12}, {hc.x + 10, hc.y + 9}},
         inkColour(), 2);
    for (int i = 0; i < 4; ++i)
        line(cr, {{hc.x - 8.0 + i * 5, hc.y + 7}, {hc.x - 8.0 + i * 5, hc.y + 14}}, inkColour(), 1.2);
    // Straw hat.
    shape(
        cr,
        [&](cairo_t* c) {
            // The head reaches up to -83, so the hat has to come after it to cover its top.
            smoothClosedPath(c, {{-40, -72}, {0, -100}, {40, -72}, {0, -80}}, 0.15);
        },
        sh(cr, hex(0xd8b36a), 3.0));
    for (int i = -2; i <= 2; ++i)
        line(cr, {{0, -98}, {i * 15.0, -77}}, hex(0x9a7a3a), 1.2);
    // Pole foot in the earth.
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, g, 26, 6); }, sh(cr, hex(0x7a5a3a), 2.4));
}

// Training dummy: straw bound round a post, a painted target for a face.
void drawDummy(cairo_t* cr) {
    // The post ends at 24 + 52 = 76, which is g, so the mound drawn last is centred on its foot.
    // The bundle covers y -27 to 43, and the head, reaching down to -26, just overlaps its top.
    const double g = 76;
    plank(cr, {0, 24}, 14, 104, 0, 0x8a5a32, 8);
    plank(cr, {0, -20}, 120, 12, 0, 0x9a6a3a, 9);
    strawBundle(cr, {0, 8}, 56, 70, 0, 3);
    // Each rope spans the bundle's full 56 units and drops 2 on the way, which makes it look wound
    // round. A new bundle width needs new rope ends.
    for (double y : {-14.0, 8.0, 30.0})
        rope(cr, {-28, y}, {28, y + 2}, 4);
    const Pt hc{0, -50};
    shape(
        cr, [&](cairo_t* c) { circlePath(c, hc.x, hc.y, 24); }, sh(cr, hex(0xe8d2a0), 3.0));
    // cairo_arc draws a line from the current point, if there is one, to its start, so the path is
    // emptied first. A stroke of 4 on radius 15 covers 13 to 17 and leaves sackcloth showing round
    // the spot of radius 6.
    cairo_new_path(cr);
    cairo_arc(cr, hc.x, hc.y, 15, 0, 2 * kPi);
    strokeRound(cr, hex(0xc8202a), 4);
    flat(
        cr, [&](cairo_t* c) { circlePath(c, hc.x, hc.y, 6); }, hex(0xc8202a));
    // Notches of old sword cuts.
    for (int i = 0; i < 3; ++i)
        line(cr, {{-24.0 + i * 4, -6.0 + i * 14}, {-12.0 + i * 4, 0.0 + i * 14}}, hex(0x7a5a2a), 2);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, g, 24, 6); }, sh(cr, hex(0x7a5a3a), 2.4));
}

// Steam puff: soft, no outline; the game stretches and fades it.
void drawVapor(cairo_t* cr) {
    Rng rng(5);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7;
        // Puff 0 is the core in the middle; the other six lie 22 out, flattened to 0.7 in height.
        // The farthest an edge can reach is 22 + 30 = 52, inside the half size of 64, so the
        // picture's border cuts nothing off.
        const double d = i == 0 ? 0 : 22;
        const double x = std::cos(a) * d, y = std::sin(a) * d * 0.7;
        const double r = i == 0 ? 40 : rng.range(22, 30);
        // The gradient turns fully transparent at r, the radius of the arc filled below, so the
        // circle shows no rim. Centre and radius belong to the pattern, hence a new one for each
        // puff.
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(p, 0, hex(0xffffff, 0.55));
        addStop(p, 0.6, hex(0xf4f8ff, 0.3));
        addStop(p, 1, hex(0xf0f4ff, 0));
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        // The context keeps its own reference to its source, so this gives up only ours; without
        // it each pass would leak a pattern.
        cairo_pattern_destroy(p);
    }
}

// Ice patch on the ground: slippery, harmless, shining.
void drawHielo(cairo_t* cr) {
    Shade ice = sh(cr, hex(0xbfeaff), 3.0);
    ice.dark = hex(0x6ab0e0);
    ice.rimColour = hex(0xffffff);
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(
                c, {{-54, 6}, {-40, -12}, {-6, -18}, {30, -16}, {56, -4}, {50, 12}, {10, 18}, {-34, 16}},
                0.4);
        },
        ice);
    // The last argument of ellipsePath is an angle in radians, unlike the degrees that plank
    // takes. Both highlights share the same slight tilt.
    flat(
        cr, [&](cairo_t* c) { ellipsePath(c, -16, -6, 24, 5, -0.1); }, hex(0xffffff, 0.75));
    flat(
        cr, [&](cairo_t* c) { ellipsePath(c, 22, 2, 14, 3, -0.1); }, hex(0xffffff, 0.6));
    line(cr, {{4, -10}, {12, 2}, {6, 10}}, hex(0x5a9ad0, 0.8), 1.4);
    line(cr, {{12, 2}, {26, 6}}, hex(0x5a9ad0, 0.8), 1.2);
    // Sparkles.
    for (int i = 0; i < 3; ++i) {
        // Crosses at (-36, -14), (-2, -6) and (32, -14): i % 2 drops the middle one by 8.
        const Pt s{-36.0 + i * 34, -14.0 + (i % 2) * 8};
        line(cr, {{s.x - 5, s.y}, {s.x + 5, s.y}}, hex(0xffffff), 1.6);
        line(cr, {{s.x, s.y - 5}, {s.x, s.y + 5}}, hex(0xffffff), 1.6);
    }
}

// Hanging rag dolls: the rope's loop on top, stitched angry faces.
void doll(cairo_t* cr, const Rgba& cloth, const Rgba& stitch, bool toxic) {
    // Loop for the rope.
    cairo_new_path(cr);
    // The loop goes first so that the head, whose top is at -61, covers the lower part of a ring
    // running from -73 to -59. Strokes of 6 and 3 on the same circle leave 1.5 of ink on each
    // side.
    cairo_arc(cr, 0, -66, 7, 0, 2 * kPi);
    strokeRound(cr, inkColour(), 6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -66, 7, 0, 2 * kPi);
    strokeRound(cr, hex(0xcaa464), 3);
    // Limbs.
    for (int i = -1; i <= 1; i += 2) {
        // Arms and legs come before the body, which then hides their inner ends; i mirrors left
        // and right.
        shape(
            cr, [&](cairo_t* c) { capsulePath(c, i * 16.0, -10, 7, i * 32.0, 12, 6); },
            sh(cr, cloth.darker(0.1), 2.8));
        shape(
            cr, [&](cairo_t* c) { capsulePath(c, i * 10.0, 36, 8, i * 14.0, 60, 7); },
            sh(cr, cloth.darker(0.1), 2.8));
    }
    // Body.
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-20, -22}, {20, -22}, {26, 40}, {-26, 40}}, 0.25);
        },
        sh(cr, cloth, 3.0));
    for (int i = 0; i < 4; ++i)
        line(cr, {{-3, -14.0 + i * 14}, {3, -10.0 + i * 14}}, stitch, 2);
    // toxic changes three things: the colour of this patch, the eyes, and the drops added at the
    // end. The rest is common to both dolls.
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, 6, 6, 13, 12, 2); },
        sh(cr, toxic ? hex(0x6a3a8a) : hex(0xc8823a), 2.0));
    // Head.
    const Pt hc{0, -40};
    Shade head = sh(cr, cloth.lighter(0.12), 3.0);
    head.radial = true;
    shape(
        cr, [&](cairo_t* c) { circlePath(c, hc.x, hc.y, 21); }, head);
    for (int i = -1; i <= 1; i += 2) {
        const Pt e{hc.x + i * 8.0, hc.y - 2};
        if (toxic) {
            line(cr, {{e.x - 4, e.y - 4}, {e.x + 4, e.y + 4}}, stitch, 2.6);
            line(cr, {{e.x - 4, e.y + 4}, {e.x + 4, e.y - 4}}, stitch, 2.6);
        } else {
            shape(
                cr, [&](cairo_t* c) { circlePath(c, e.x, e.y, 4.5); }, sh(cr, hex(0x2a2430), 2.0));
            // The light spot is not mirrored by i: in both eyes it sits up and to the left, so
            // they seem lit from the same side.
            flat(
                cr, [&](cairo_t* c) { circlePath(c, e.x - 1, e.y - 1.5, 1.3); }, hex(0xffffff));
            line(cr, {{e.x - i * 6.0, e.y - 10}, {e.x + i * 4.0, e.y - 6}}, inkColour(), 2.6);
        }
    }
    // Stitched grin.
    line(cr, {{hc.x - 11, hc.y + 9}, {hc.x + 11, hc.y + 9}}, stitch, 2);
    // Ticks every 4.5 from -9 to 9, even about the middle and inside the mouth line, which runs
    // from -11 to 11.
    for (int i = 0; i < 5; ++i)
        line(cr, {{hc.x - 9.0 + i * 4.5, hc.y + 5}, {hc.x - 9.0 + i * 4.5, hc.y + 13}}, stitch, 1.4);
    if (toxic) {
        for (int i = 0; i < 3; ++i) {
            const Pt d{-18.0 + i * 18, 46.0 + (i % 2) * 10};
            shape(
                cr,
                [&](cairo_t* c) {
                    // Two mirrored curves meet in a point 8 above d. Both run level where they
                    // join 4 below it, which makes the bottom round.
                    cairo_move_to(c, d.x, d.y - 8);
                    cairo_curve_to(c, d.x + 5, d.y - 1, d.x + 5, d.y + 4, d.x, d.y + 4);
                    cairo_curve_to(c, d.x - 5, d.y + 4, d.x - 5, d.y - 1, d.x, d.y - 8);
                    cairo_close_path(c);
                },
                sh(cr, hex(0xa8e040), 2.0));
        }
    }
}

// Cloth colour first, stitching second. A change of shape belongs in doll and then affects both
// dolls.
void drawMunecoMarron(cairo_t* cr) {
    doll(cr, hex(0xa06a3c), hex(0x3a2414), false);
}
void drawMunecoVerde(cairo_t* cr) {
    doll(cr, hex(0x78b040), hex(0x4a1a5a), true);
}

void drawCuerda(cairo_t* cr) {
    // 240 long in a picture 256 high, which leaves 8 free at each end for the outline. With marks
    // 7.2 apart, 33 of them fit.
    rope(cr, {0, -120}, {0, 120}, 6);
}

// Waterfall strip, repeating top to bottom: the game stacks two and lets them fall.
void drawCatarata(cairo_t* cr) {
    // W and H must match the size given in addProps, or the copies shifted by H would not meet at
    // the picture's edges. half comes to 114 and leaves 14 on each side for the rock lips.
    const double W = 256, H = 512;
    const double half = W / 2 - 14;
    cairo_save(cr);
    // The clip holds the streaks inside the water and also bounds cairo_paint, which fills the
    // whole clip area.
    cairo_rectangle(cr, -half, -H / 2, 2 * half, H);
    cairo_clip(cr);
    // Body gradient across: dark at the sides, light in the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(-half, 0, half, 0);
    // The colour changes only across the strip, so each row is alike and the bottom edge meets the
    // top one.
    addStop(p, 0, hex(0x2a6fb0));
    addStop(p, 0.3, hex(0x5cb0e8));
    addStop(p, 0.55, hex(0x8ad4f8));
    addStop(p, 1, hex(0x2f78b8));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Streaks and foam dashes; each drawn at y and y - H so the strip wraps without a seam.
    Rng rng(31);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(-half + 6, half - 6);
        const double y = rng.range(-H / 2, H / 2);
        const double len = rng.range(60, 180);
        const double w = rng.range(2, 6);
        const bool light = rng.uniform() < 0.6;
        // Either branch uses exactly one random value, so the choice between light and dark does
        // not shift the values of later streaks.
        const Rgba c = light ? hex(0xe8f8ff, rng.range(0.45, 0.85)) : hex(0x1f5a94, rng.range(0.35, 0.6));
        // A streak can run past the bottom: y = 200 and len = 120 end at 320, 64 below the edge at
        // 256. The copy at y - H covers -312 to -192 and shows those 64 units at the top.
        for (int rep = -1; rep <= 1; ++rep) {
            const double yy = y + rep * H;
            line(cr, {{x, yy}, {x + rng.range(-0.5, 0.5), yy + len}}, c, w);
        }
    }
    // The clip has to end before the lips: they are centred on its edge and 5 wide, so it would
    // cut away their outer half.
    cairo_restore(cr);
    // Dark rock lips down both sides, straight so they repeat exactly.
    for (int i = -1; i <= 1; i += 2) {
        const double x = i * half;
        // Running 4 past top and bottom keeps the line ends outside the picture, so stacked strips
        // show an unbroken lip.
        line(cr, {{x, -H / 2 - 4}, {x, H / 2 + 4}}, inkColour(), 5);
        line(cr, {{x - i * 4.0, -H / 2 - 4}, {x - i * 4.0, H / 2 + 4}}, hex(0xd8f2ff, 0.7), 2);
    }
}

// Windmill sails that turn round their hub.
void drawMolino(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // Saved and restored for each sail, or the turns would add up. The sails stand 90 degrees
        // apart, and 0.2 radian, about 11.5 degrees, tilts the whole wheel.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 2 + 0.2);
        // The arm ends 153 from the hub and so fits inside the half size of 168 at any angle. A
        // seed per arm varies the grain.
        plank(cr, {0, -78}, 10, 150, 0, 0x8a5a32, 10 + static_cast<std::uint64_t>(i));
        // Cloth sail on its lattice.
        Shade cloth = sh(cr, hex(0xf2ead4), 3.0);
        shape(
            cr,
            [&](cairo_t* c) {
                // The cloth lies on one side of the arm, and on the same side in each turned copy,
                // which gives the wheel its direction.
                polygonPath(c, {{6, -40}, {44, -48}, {44, -146}, {6, -148}});
            },
            cloth);
        // The bars fan out with the cloth: from the arm outwards they rise by 4, 2, 0 and -2,
        // passing from the slope of the lower edge, 8, to that of the upper one, -2.
        for (int j = 0; j < 4; ++j)
            line(cr, {{6, -60.0 - j * 24}, {44, -64.0 - j * 22}}, hex(0x9a7a4a), 2);
        line(cr, {{25, -44}, {25, -147}}, hex(0x9a7a4a), 2);
        // A red patch on one sail.
        if (i == 1)
            shape(
                cr, [&](cairo_t* c) { roundedRectPath(c, 14, -120, 16, 18, 2); }, sh(cr, hex(0xc8202a), 2.0));
        cairo_restore(cr);
    }
    // Painted after the loop because it hides the inner ends of the arms, which cross at the
    // centre.
    Shade hub = sh(cr, hex(0x6a4a2a), 3.0);
    hub.radial = true;
    shape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, 18); }, hub);
    shape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, 7); }, sh(cr, hex(0x5c6372), 2.0));
}

// Stone wall that repeats in both directions.
void drawParedSuelo(cairo_t* cr) {
    // S must equal the picture's side in addProps for the tile to repeat. The origin moves to the
    // upper left corner, so rows and columns count from zero.
    const double S = 256;
    cairo_save(cr);
    cairo_translate(cr, -S / 2, -S / 2);
    cairo_rectangle(cr, 0, 0, S, S);
    cairo_clip(cr);
    // This colour remains as the mortar: stones are inset by 3 on each side, which makes the
    // joints 6 wide.
    assetgen::setSource(cr, hex(0x4a4650));
    cairo_paint(cr);
    const int rows = 4;
    const double bh = S / rows;
    for (int r = 0; r < rows; ++r) {
        // Even rows hold 2 stones of 128 from x = 0, odd rows 3 of about 85.3 shifted by half a
        // stone. The row count must stay even, so that the pattern still alternates where two
        // tiles are stacked.
        const int cols = 2 + (r % 2);
        const double bw = S / cols;
        const double off = (r % 2) * bw * 0.5;
        for (int c = 0; c < cols; ++c) {
            // Seeded from the stone's place; with at most 3 columns no two stones share a seed.
            // The colour is drawn before the copies, so they share it.
            Rng rng(static_cast<std::uint64_t>(r * 10 + c + 1));
            const Rgba col = hex(0x8e8a94)
                                 .mix(hex(r % 2 ? 0x9a8c7c : 0x7c8496), rng.range(0.1, 0.6))
                                 .darker(rng.range(0, 0.15));
            // The last stone of an odd row runs from 213.3 to 298.7, 42.7 past the right edge. Its
            // copy at -S starts at -42.7 and shows that piece on the left. Up and down no copies
            // are needed, as each stone stays inside its row's band of 64.
            for (int rep = -1; rep <= 1; ++rep) {
                const double x = off + c * bw + rep * S;
                Shade s = sh(cr, col, 2.5);
                s.ink = hex(0x2a2630);
                shape(
                    cr, [&](cairo_t* cc) { roundedRectPath(cc, x + 3, r * bh + 3, bw - 6, bh - 6, 7); }, s);
                // Moss in the cracks of some stones.
                if (rng.uniform() < 0.4) {
                    flat(
                        cr,
                        [&](cairo_t* cc) { ellipsePath(cc, x + bw * 0.3, r * bh + bh - 8, bw * 0.18, 4); },
                        hex(0x5a8a3a, 0.8));
                }
                line(cr, {{x + bw * 0.55, r * bh + 10}, {x + bw * 0.62, r * bh + bh * 0.45}}, col.darker(0.4),
                     1.4);
            }
        }
    }
    cairo_restore(cr);
}

// Floor strip of the tutorial: packed earth under a grass edge, repeating sideways.
void drawSuelo(cairo_t* cr) {
    // W must equal the picture's width for the sideways repeat. The earth fills -34 to 60, and the
    // space above it is left for the grass.
    const double W = 512, top = -34, bottom = 60;
    cairo_save(cr);
    cairo_rectangle(cr, -W / 2, -64, W, 128);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(p, 0, hex(0x9a6a3e));
    addStop(p, 1, hex(0x5a3a22));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, -W / 2, top, W, bottom - top);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The ends lie 4 outside the clip, so the line runs on unbroken from one strip to the next.
    line(cr, {{-W / 2 - 4, bottom}, {W / 2 + 4, bottom}}, inkColour(), 3);
    Rng rng(12);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(-W / 2, W / 2), y = rng.range(top + 24, bottom - 10);
        const double rx = rng.range(8, 16), ry = rng.range(5, 9);
        // Drawn once per stone, before the copies, so all three have the same shape and a stone
        // cut by one side edge goes on at the other. Calling next inside the loop would break that
        // match.
        const std::uint64_t seed = rng.next();
        for (int rep = -1; rep <= 1; ++rep)
            stone(cr, {x + rep * W, y}, rx, ry, seed, 0x8a8276);
    }
    // Grass band with tufts along the top edge: one band running past both edges, lit from
    // straight above so its shading does not change along the repeat.
    Shade grass = sh(cr, hex(0x6ab04a), 3.0);
    grass.lightAngle = -kPi / 2;
    shape(
        cr,
        [&](cairo_t* c) {
            std::vector<Pt> pts;
            // Steps of 16 units from i = -2 to 34 carry the band 32 past each side, where the clip
            // removes its ends. Both patterns fit W a whole number of times: the tufts repeat
            // every 32 units and the lower wave every 128.
            const int n = 32;
            // Adding 64 keeps the remainder at 0 or 1. In C++ -1 % 2 is -1, which would put the
            // corner for i = -1 at -30 instead of -50.
            for (int i = -2; i <= n + 2; ++i)
                pts.push_back({-W / 2 + i * W / n, top - 6 - ((i + 64) % 2) * 10.0});
            // Back along the lower edge from right to left, which closes the outline without a
            // crossing.
            for (int i = n + 2; i >= -2; --i)
                pts.push_back({-W / 2 + i * W / n, top + 14 + std::sin(i * 2 * kPi * 4 / n) * 3});
            polygonPath(c, pts);
        },
        grass);
    cairo_restore(cr);
}

// The generic enemy: a squat red oni crouched to pounce, iron club on its shoulder, tiger-skin
// loincloth. Its feet stand 50 below the centre, where the running ninja's feet are.
void drawEnemigoBase(cairo_t* cr) {
    const double g = 50;
    // Shadow on the ground.
    flat(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, g + 2, 46, 6); }, hex(0x000000, 0.25));
    // The club behind the body, over the right shoulder.
    cairo_save(cr);
    // The club gets its own frame, turned 32 degrees clockwise, and is drawn upright along
    // negative y. Its top at -72 lands near (66, -95), inside the half sizes of 88 and 104.
    cairo_translate(cr, 28, -34);
    cairo_rotate(cr, rad(32));
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, -6, -6, 12, 30, 4); }, sh(cr, hex(0x6a4a2a), 2.4));
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-8, -8}, {-13, -58}, {0, -72}, {13, -58}, {8, -8}}, 0.3);
        },
        sh(cr, hex(0x5a5f6e), 3.0));
    for (int i = 0; i < 4; ++i)
        for (int j = -1; j <= 1; j += 2)
            flat(
                cr, [&](cairo_t* c) { circlePath(c, j * 7.5, -20.0 - i * 12, 2.6); }, hex(0xd8dce6));
    cairo_restore(cr);
    const std::uint32_t piel = 0xd2423a;
    // Legs, bent, with big feet.
    for (int i = -1; i <= 1; i += 2) {
        shape(
            cr,
            [&](cairo_t* c) {
                smoothClosedPath(c, {{i * 8.0, 10}, {i * 30.0, 18}, {i * 26.0, g - 8}, {i * 12.0, g - 10}},
                                 0.4);
            },
            sh(cr, hex(piel), 3.0));
        // The foot covers y 40 to 52 and is painted after the leg, so it hides the leg's lower
        // end.
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, i * 24.0, g - 4, 13, 6); }, sh(cr, hex(piel), 2.6));
    }
    // Tiger-skin loincloth.
    shape(
        cr,
        [&](cairo_t* c) {
            // Comes after the legs to cover their tops and before the body, which overlaps the
            // waist edge at y = 2.
            polygonPath(c, {{-30, 2}, {30, 2}, {26, 24}, {10, 20}, {0, 28}, {-10, 20}, {-26, 24}});
        },
        sh(cr, hex(0xf0b030), 2.8));
    for (double x : {-18.0, -4.0, 10.0, 22.0})
        line(cr, {{x, 4}, {x - 4, 18}}, inkColour(), 2.4);
    // Barrel body and arms; the right arm reaches up to the club.
    Shade cuerpo = sh(cr, hex(piel), 3.0);
    cuerpo.radial = true;
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-34, 4}, {-36, -30}, {0, -46}, {36, -30}, {34, 4}}, 0.4);
        },
        cuerpo);
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-30, -30}, {-48, -8}, {-42, 12}, {-32, -8}}, 0.4);
        },
        sh(cr, hex(piel), 2.8));
    flat(
        cr, [&](cairo_t* c) { circlePath(c, -42, 12, 8); }, hex(piel));
    shape(
        cr, [&](cairo_t* c) { circlePath(c, -42, 12, 8); }, sh(cr, hex(piel), 2.6));
    shape(
        cr,
        [&](cairo_t* c) {
            // Painted over the club, which is why the club is drawn so early. The spot 20 up the
            // club lands near (39, -51), next to the hand corner at (36, -52), so moving the club
            // means moving these points.
            smoothClosedPath(c, {{26, -34}, {36, -52}, {24, -58}, {18, -40}}, 0.4);
        },
        sh(cr, hex(piel), 2.8));
    // Belly line.
    line(cr, {{-14, -8}, {0, -2}, {14, -8}}, hex(0x8a2224), 2);
    // Head: wild hair, two horns, glaring eyes, tusks.
    const Pt hc{0, -56};
    shape(
        cr,
        [&](cairo_t* c) {
            // Hair comes before horns and face, so both lie over it; the face stops at -75 and
            // leaves hair showing above it and at the sides.
            smoothClosedPath(
                c, {{-26, -48}, {-30, -70}, {-14, -84}, {0, -78}, {14, -84}, {30, -70}, {26, -48}}, 0.35);
        },
        sh(cr, hex(0x2a2a34), 2.6));
    for (int i = -1; i <= 1; i += 2)
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{hc.x + i * 8.0, hc.y - 18},
                                {hc.x + i * 22.0, hc.y - 40},
                                {hc.x + i * 16.0, hc.y - 16}});
            },
            sh(cr, hex(0xf2e6c8), 2.4));
    Shade cara = sh(cr, hex(piel), 3.0);
    cara.radial = true;
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, hc.x, hc.y, 22, 19); }, cara);
    for (int i = -1; i <= 1; i += 2) {
        line(cr, {{hc.x + i * 16.0, hc.y - 10}, {hc.x + i * 4.0, hc.y - 5}}, inkColour(), 3.6);
        flat(
            cr, [&](cairo_t* c) { ellipsePath(c, hc.x + i * 9.0, hc.y - 1, 5, 4); }, hex(0xfff4a0));
        // The pupil sits 8 from the middle and the eye 9, so both pupils turn slightly towards the
        // nose and the stare meets in front.
        flat(
            cr, [&](cairo_t* c) { circlePath(c, hc.x + i * 8.0, hc.y - 1, 2.2); }, inkColour());
    }
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, hc.x - 11, hc.y + 6, 22, 8, 3); },
        sh(cr, hex(0x5a1016), 2.2));
    for (int i = -1; i <= 1; i += 2)
        shape(
            cr,
            [&](cairo_t* c) {
                // The root at hc.y + 7 lies just inside the mouth, which starts at hc.y + 6, and
                // the point rises to hc.y - 1. Drawn after the mouth, the tusk seems to grow out
                // of it.
                polygonPath(
                    c, {{hc.x + i * 9.0, hc.y + 7}, {hc.x + i * 6.0, hc.y - 1}, {hc.x + i * 4.0, hc.y + 7}});
            },
            sh(cr, hex(0xf6f0e0), 1.6));
}

} // namespace

// Appends one entry per picture: file name, width, height, three flags and the function that draws
// it. The second flag is set on exactly the pictures built to repeat sideways, the third on those
// that repeat top to bottom; paredSuelo has both. A new size for one of these also needs new
// constants in its draw function.
void addProps(Registry& r) {
    r.images.push_back({"enemigoBase.png", 176, 208, false, false, false, drawEnemigoBase});
    r.images.push_back({"espantapajaros.png", 192, 224, true, false, false, drawEspantapajaros});
    r.images.push_back({"dummy.png", 160, 192, false, false, false, drawDummy});
    r.images.push_back({"fxVaporN05.png", 128, 128, false, false, false, drawVapor});
    r.images.push_back({"eneHieloN05.png", 128, 64, false, false, false, drawHielo});
    r.images.push_back({"eneMunecoMarron.png", 96, 160, false, false, false, drawMunecoMarron});
    r.images.push_back({"eneMunecoVerde.png", 96, 160, false, false, false, drawMunecoVerde});
    r.images.push_back({"objcuerdaMuneco.png", 24, 256, false, false, false, drawCuerda});
    r.images.push_back({"catarataN00.png", 256, 512, false, false, true, drawCatarata});
    r.images.push_back({"molinoN00.png", 336, 336, false, false, false, drawMolino});
    r.images.push_back({"paredSuelo.png", 256, 256, false, true, true, drawParedSuelo});
    r.images.push_back({"sueloN00.png", 512, 128, false, true, false, drawSuelo});
}

} // namespace bolimo::hazards
