// Traps and breakables: wood, iron and stone with sharp edges. Frame 1 armed or whole,
// frame 2 sprung or broken. Drawn as they stand in the level (the ninja comes from the left).
#include "objects.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

// Shared by several drawings: the iron is used for the plank straps, the log bands and the roller
// hubs.
const Rgba kEarth = hex(0x7a5a3a), kIron = hex(0x5c6372);

// Scatters n small chips around c in a box that reaches further up than down: a spread of 50 gives
// x within 50 either side and y from 25 above to 15 below. The generator is seeded by the caller,
// so one seed gives the same chips on every run.
void debris(cairo_t* cr, Pt c, double spread, int n, std::uint64_t seed, std::uint32_t col) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // The braces fix the order of the draws as x, then y, with the size drawn after them.
        // Changing that order moves the chips of every caller.
        const Pt p{c.x + rng.range(-spread, spread), c.y + rng.range(-spread * 0.5, spread * 0.3)};
        const double r = rng.range(2.5, 5.0);
        shape(
            cr,
            [&](cairo_t* cc) {
                // A lopsided diamond, so that chips don't look like tiles: with r at 5 it reaches
                // 5 left, 4.5 up, 4 right and 4 down.
                polygonPath(cc, {{p.x - r, p.y},
                                 {p.x, p.y - r * 0.9},
                                 {p.x + r * 0.8, p.y + r * 0.2},
                                 {p.x - r * 0.2, p.y + r * 0.8}});
            },
            sh(cr, hex(col), 1.8));
    }
}

// Thrown star, spinning: two frames 45 degrees apart.
void drawSuriken(cairo_t* cr, int k) {
    // Spin blur behind the star.
    cairo_new_path(cr);
    // A stroke of 5 on radius 22 covers 19.5 to 24.5. It is drawn first so that the star lies over
    // it.
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    strokeRound(cr, hex(0xffffff, 0.25), 5);
    shuriken(cr, {0, 0}, 24, k == 1 ? 0 : 45);
}

// Spear pit: frame 1 the spear heads waiting in the hole, frame 2 the spears thrust up.
void drawAgujeroLanza(cairo_t* cr, int k) {
    // Heights hang from this value and y grows downwards, so smaller numbers are higher up.
    const double top = 18; // the ground surface at the pit
    const bool up = k == 2;
    // Ground lip around the hole.
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, top + 4, 78, 20); }, sh(cr, kEarth, 3.0));
    Shade hole = sh(cr, hex(0x1c1418), 0);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, top + 2, 62, 13); }, hole);
    // Spears: shafts from the hole, heads pointing up.
    const double xs[] = {-40, -14, 12, 38};
    // The term i - 1.5 runs -1.5, -0.5, 0.5, 1.5, which fans the four spears evenly about the
    // middle, while i % 2 staggers their heights.
    for (int i = 0; i < 4; ++i) {
        const double x = xs[i] + (up ? (i - 1.5) * 4 : 0);
        const double lean = up ? (i - 1.5) * 5 : (i - 1.5) * 3;
        // Thrust up, the tips stand at -62 and -52 in turn. Waiting, they stand at 0 and -6, just
        // above the ground at 18.
        const double tipY = up ? -62 + (i % 2) * 10 : top - 18 - (i % 2) * 6;
        const Pt base{xs[i], top + 6};
        const Pt tip{x + lean * 0.6, tipY};
        // The neck is where the head ends, as a share of the way from tip to base. Sprung, the
        // first spear's neck is 0.28 of 86 units below its tip, at about -38, leaving a long
        // shaft. Waiting, 0.9 makes nearly the whole length head, so no shaft is drawn.
        const Pt neck = lerp(tip, base, up ? 0.28 : 0.9);
        if (up) inkedLine(cr, {base, neck}, hex(0x9a6a3a), 5, 2.4);
        // A quarter turn from the spear's own direction, so that l and r lie 7 units either side
        // of the neck and the head keeps its 14 unit width however far the spear leans.
        const double a = std::atan2(tip.y - neck.y, tip.x - neck.x) + kPi / 2;
        const Pt l{neck.x + std::cos(a) * 7, neck.y + std::sin(a) * 7},
            r{neck.x - std::cos(a) * 7, neck.y - std::sin(a) * 7};
        spike(cr, l, r, tip);
        // Red binding under the head.
        shape(
            cr, [&](cairo_t* c) { circlePath(c, neck.x, neck.y + 1, 3.5); }, sh(cr, hex(0xc8202a), 1.8));
    }
    // Front lip over the spear feet.
    shape(
        cr,
        [&](cairo_t* c) {
            // A crescent between two curves that share their end points. In the middle its upper
            // edge is at 32.5, close to the hole's lowest point at 33, and its lower edge is at
            // 40. It must come after the spears to stand in front of them.
            cairo_move_to(c, -78, top + 4);
            cairo_curve_to(c, -50, top + 18, 50, top + 18, 78, top + 4);
            cairo_curve_to(c, 60, top + 28, -60, top + 28, -78, top + 4);
            cairo_close_path(c);
        },
        sh(cr, kEarth.lighter(0.1), 3.0));
    // Pebbles along the lip at x from -64 to 64, alternating between heights 38 and 41.
    for (int i = 0; i < 5; ++i) {
        stone(cr, {-64.0 + i * 32, top + 20 + (i % 2) * 3.0}, 9, 6, 40 + static_cast<std::uint64_t>(i),
              0x9a9488);
    }
    if (up) speedLines(cr, {0, -20}, 180, 4, 18, 22, hex(0xffffff, 0.8));
}

// Floor spikes on an iron-bound plank: 1 armed, 2 sprung higher.
void drawSueloPinchos(cairo_t* cr, int k) {
    const bool up = k == 2;
    const double base = 16;
    const int n = 6;
    // Six spikes at x from -50 to 50, every second one 6 units taller.
    for (int i = 0; i < n; ++i) {
        const double x = -50 + i * 20.0;
        const double h = up ? 52 : 36;
        const double tip = base - h - (i % 2) * 6;
        // The rod runs 2 units past the foot of the head, which lies at tip + 18, so no gap shows
        // between them. The head is drawn next and covers the rod's end.
        if (up) inkedLine(cr, {{x, base}, {x, tip + 16}}, hex(0x7d8594), 3.5, 2.0);
        // Armed, the spike itself spans the full height from the plank. Sprung, it is an 18 unit
        // head carried on the rod.
        spike(cr, {x - 8, up ? tip + 18 : base}, {x + 8, up ? tip + 18 : base}, {x, tip});
    }
    // Drawn after the spikes to hide their feet: the plank's top edge is at 15 and the feet are at
    // 16.
    plank(cr, {0, base + 7}, 132, 16, 0, 0x8a5a32, 7);
    for (int i = 0; i < 3; ++i) {
        const double x = -52 + i * 52;
        // The straps run from 14 to 32, one unit past the plank's 15 to 31 on both sides, so they
        // seem to wrap round it.
        shape(
            cr, [&](cairo_t* c) { roundedRectPath(c, x - 5, base - 2, 10, 18, 2); }, sh(cr, kIron, 2.2));
        flat(
            cr, [&](cairo_t* c) { circlePath(c, x, base + 7, 2); }, hex(0xd0d4dc));
    }
    if (up) {
        speedLines(cr, {0, -36}, 180, 5, 12, 24, hex(0xffffff, 0.8));
    }
}

// Sharpened bamboo stakes wedged in a heap of stones: 1 armed, 2 sprung up.
void drawPinchoBambuPiedra(cairo_t* cr, int k) {
    const bool up = k == 2;
    const double g = 40;
    const double angs[] = {-28, -14, 0, 12, 26};
    for (int i = 0; i < 5; ++i) {
        // Springing shrinks the fan as well as lengthening the stakes. The outer angles go from
        // -34 and 20 to -18.6 and 5.7, so the stakes close up towards the upright.
        const double a = angs[i] * (up ? 0.45 : 1.0) - 6;
        const double len = (up ? 86 : 70) - (i % 2) * 10;
        const Pt b{-36.0 + i * 18, g - 4};
        // Angle 0 points straight down for dirPt, as the hanging ropes of the striking trap show,
        // so 180 turns the stake upwards.
        const Pt t = dirPt(b, 180 + a, len);
        bamboo(cr, b, t, 6, true);
    }
    // Stones over the stake feet.
    stone(cr, {-46, g - 6}, 24, 15, 11, 0x8c8f98);
    stone(cr, {44, g - 6}, 26, 14, 12, 0x7f828c);
    stone(cr, {0, g - 4}, 30, 15, 13, 0x9a9ca4);
    // These two smaller stones come last because they rest on the three below them.
    stone(cr, {-20, g - 18}, 16, 10, 14, 0xa4a6ae);
    stone(cr, {24, g - 20}, 14, 9, 15, 0x8f929b);
    // Lashing rope.
    curve(cr, {{-50, g - 30}, {-10, g - 26}, {40, g - 32}}, inkColour(), 5);
    // The same points again at half the width, which leaves 1.25 units of the dark line showing on
    // each side as an outline. Both calls must keep identical points.
    curve(cr, {{-50, g - 30}, {-10, g - 26}, {40, g - 32}}, hex(0xcaa464), 2.5);
    if (up) {
        debris(cr, {0, g - 50}, 50, 5, 5, 0x9a9ca4);
        speedLines(cr, {0, -48}, 180, 4, 14, 26, hex(0xffffff, 0.8));
    }
}

// Striking trap: a spiked log hung from a gallows beside the path; 1 hanging ready, 2 swung
// out at the ninja. The deadly log covers 30 to 60 units right of the centre.
void drawTrampaGolpe(cairo_t* cr, int k) {
    const bool sprung = k == 2;
    const double g = 60;
    // Gallows: post, beam and a brace.
    plank(cr, {104, g - 80}, 16, 160, 0, 0x8a5a32, 3);
    // The beam spans x from 0 to 112 and y from -107 to -93, so the rope anchors at -94 lie just
    // inside its lower edge.
    plank(cr, {56, -100}, 112, 14, 0, 0x9a6a3a, 4);
    plank(cr, {86, -78}, 10, 50, -45, 0x8a5a32, 5);
    stone(cr, {104, g - 4}, 22, 9, 6, 0x8c8f98);
    const Pt r0{26, -94}, r1{72, -94};
    double swing = sprung ? 58 : 0;
    // Both ropes take their angle from the one swing value. With equal lengths too, the anchors
    // and rope ends form a parallelogram.
    auto hang = [&](Pt anchor, double len) { return dirPt(anchor, -swing, len); };
    const double len = 74;
    const Pt e0 = hang(r0, len), e1 = hang(r1, len);
    line(cr, {r0, e0}, inkColour(), 5);
    line(cr, {r0, e0}, hex(0xcaa464), 2.5);
    line(cr, {r1, e1}, inkColour(), 5);
    line(cr, {r1, e1}, hex(0xcaa464), 2.5);
    // The log with iron spikes.
    const Pt c = lerp(e0, e1, 0.5);
    // The rope ends stay level and 46 apart in both frames, so this comes out as 0. It would tilt
    // the log if the ropes were given different lengths or angles.
    const double ang = std::atan2(e1.y - e0.y, e1.x - e0.x);
    cairo_save(cr);
    // From here to the restore, coordinates are the log's own, with its centre 12 below the rope
    // ends. Its top edge at -13 therefore lies 1 unit above them, and the log hides where the
    // ropes stop.
    cairo_translate(cr, c.x, c.y + 12);
    cairo_rotate(cr, ang);
    // The spikes are rooted at 10, inside the log whose lower edge is at 13, and are drawn before
    // it so that the wood covers their roots.
    for (int i = 0; i < 5; ++i) {
        const double x = -40 + i * 20.0;
        spike(cr, {x - 6, 10}, {x + 6, 10}, {x, 30});
    }
    // The end spike points left, the side the ninja comes from, and reaches 18 units beyond the
    // log's end at -52.
    spike(cr, {-50, -8}, {-50, 8}, {-70, 0});
    Shade wood = sh(cr, hex(0x7a4a26), 3.0);
    shape(
        cr, [&](cairo_t* cc) { roundedRectPath(cc, -52, -13, 104, 26, 12); }, wood);
    // Grain lines that shorten downwards: 70, 52 and 34 units long.
    for (int i = 0; i < 3; ++i)
        line(cr, {{-40.0 + i * 10, -5.0 + i * 4}, {30.0 - i * 8, -5.0 + i * 4}}, hex(0x4a2a14, 0.6), 1.2);
    flat(
        cr, [&](cairo_t* cc) { ellipsePath(cc, 52, 0, 5, 11); }, hex(0xc89a62));
    // The bands cover -30 to -22 and 20 to 28, which takes in the rope ends at -23 and 23, so the
    // log appears to hang from its iron.
    for (int i = 0; i < 2; ++i)
        shape(
            cr, [&](cairo_t* cc) { roundedRectPath(cc, -30 + i * 50, -14, 8, 28, 2); }, sh(cr, kIron, 2.0));
    cairo_restore(cr);
    // After the restore these are sheet coordinates again, which is why the position is built from
    // c.
    if (sprung) speedLines(cr, {c.x + 50, c.y + 10}, 60, 4, 22, 10, hex(0xffffff, 0.85));
}

// Floor that gives way: cracked flagstones; 2 the slabs broken and dropping.
void drawSueloRompe(cairo_t* cr, int k) {
    const bool broken = k == 2;
    const double top = -22, h = 48;
    if (!broken) {
        for (int i = 0; i < 3; ++i) {
            // Three slabs of 66.7 span -100 to about 100, the middle one a lighter shade.
            const double x0 = -100 + i * 66.7;
            shape(
                cr, [&](cairo_t* c) { roundedRectPath(c, x0, top, 66.7, h, 5); },
                sh(cr, hex(i == 1 ? 0xa09a8c : 0x958f82), 3.0));
        }
        // Cracks spreading from the middle across the slabs.
        Rng rng(77);
        // Six cracks start at one point and leave at 15, 75, 135 degrees and so on. The fixed seed
        // above keeps them the same on every run.
        for (int i = 0; i < 6; ++i) {
            const double a = rad(i * 60.0 + 15);
            std::vector<Pt> c0 = {{2, top + 24}};
            Pt p{2, top + 24};
            for (int j = 1; j <= 4; ++j) {
                // The wobble is added to the crack's first direction and not to the last step's,
                // so a crack wavers by up to half a radian without curling back.
                const double aa = a + rng.range(-0.5, 0.5);
                // Steps are 16 wide but 8 high, which flattens the pattern to suit the slab. The
                // clamp keeps cracks 4 units inside its edges, between -18 and 22.
                p = {p.x + std::cos(aa) * 16, std::clamp(p.y + std::sin(aa) * 8, top + 4, top + h - 4)};
                c0.push_back(p);
            }
            line(cr, c0, inkColour(), 2.6);
            // A pale copy 1.6 lower gives the crack a lit edge.
            std::vector<Pt> lit = c0;
            for (Pt& q : lit)
                q.y += 1.6;
            line(cr, lit, hex(0xd8d2c4, 0.8), 1.0);
        }
        debris(cr, {0, top - 2}, 30, 4, 9, 0x958f82);
    } else {
        // Two halves hinging down and chunks falling.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            // The origin moves to the outer top corner of the half, which makes that corner the
            // hinge for the rotation.
            cairo_translate(cr, side * 98.0, top + 4);
            // The sign makes both inner ends fall: an 80 unit slab turned 16 degrees drops by
            // about 22 and leaves a gap from about -21 to 21.
            cairo_rotate(cr, rad(-side * 16.0));
            std::vector<Pt> p = {{0, 0}};
            const std::vector<Pt> j =
                jagged({-side * 80.0, 0}, {-side * 74.0, h - 8}, 4, side * 7.0, side > 0 ? 4 : 3);
            // The outline runs from the hinge down the jagged inner edge and back to the outer
            // lower corner. Points added in another order would make the polygon cross itself.
            p.insert(p.end(), j.begin(), j.end());
            p.push_back({0, h - 8});
            shape(
                cr, [&](cairo_t* c) { polygonPath(c, p); }, sh(cr, hex(0x958f82), 3.0));
            cairo_restore(cr);
        }
        // Chunks tumble in the gap, at heights 0, 8 and 16 in turn.
        for (int i = 0; i < 5; ++i) {
            stone(cr, {-24.0 + i * 12, top + 22 + (i % 3) * 8.0}, 7 + (i % 2) * 3.0, 6,
                  20 + static_cast<std::uint64_t>(i), 0xa09a8c);
        }
        speedLines(cr, {0, top - 4}, 0, 3, 12, 14, hex(0xffffff, 0.7));
    }
}

// Wooden fence with sharpened posts; 2 smashed.
void drawValla(cairo_t* cr, int k) {
    const bool broken = k == 2;
    const double g = 40, top = -40;
    const double xs[] = {-48, 0, 48};
    if (!broken) {
        // The rails come first so that the posts stand in front of them and the lashings lie over
        // both.
        plank(cr, {0, -12}, 124, 13, -2, 0xa06a38, 21);
        plank(cr, {0, 16}, 124, 13, 2, 0x9a6434, 22);
        for (int i = 0; i < 3; ++i) {
            const double x = xs[i];
            shape(
                cr,
                [&](cairo_t* c) {
                    // The post's shoulders are at -26 and its point at -44.
                    polygonPath(c,
                                {{x - 9, g}, {x + 9, g}, {x + 9, top + 14}, {x, top - 4}, {x - 9, top + 14}});
                },
                sh(cr, hex(0xb47a42), 3.0));
            line(cr, {{x - 3, top + 18}, {x - 3, g - 6}}, hex(0x6a4020, 0.6), 1.3);
            // Rope lashings.
            for (double yy : {-12.0, 16.0}) {
                // The heights -12 and 16 are those of the two rails, so moving a rail means moving
                // its lashing.
                line(cr, {{x - 10, yy - 5}, {x + 10, yy + 5}}, inkColour(), 4.5);
                line(cr, {{x - 10, yy - 5}, {x + 10, yy + 5}}, hex(0xd8b878), 2.2);
            }
        }
    } else {
        // The same colours and last arguments as the whole rails, cut from 124 to 64 and 56, so
        // they read as the same planks snapped.
        plank(cr, {-26, 26}, 64, 13, 20, 0xa06a38, 21);
        plank(cr, {30, 28}, 56, 13, -16, 0x9a6434, 22);
        const double angs[] = {-22, 8, 20};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The origin goes to the foot of the post, so the stump leans about its foot and up is
            // negative y.
            cairo_translate(cr, xs[i] * 0.85, g - 4);
            cairo_rotate(cr, rad(angs[i]));
            const double len = 40 + i * 6.0;
            shape(
                cr,
                [&](cairo_t* c) {
                    // The foot runs left to right and the jagged top right to left, which closes
                    // the outline without crossing. Stumps are 40, 46 and 52 tall against 84 for a
                    // whole post.
                    std::vector<Pt> p = {{-9, 0}, {9, 0}};
                    const std::vector<Pt> j =
                        jagged({9, -len}, {-9, -len}, 3, -7, 30 + static_cast<std::uint64_t>(i));
                    p.insert(p.end(), j.begin(), j.end());
                    polygonPath(c, p);
                },
                sh(cr, hex(0xb47a42), 3.0));
            cairo_restore(cr);
        }
        debris(cr, {0, -4}, 40, 6, 17, 0xc08a52);
    }
}

// Carved stone drums of the cavern, veined with crystal; 2 toppled and cracked.
void drawColumna(cairo_t* cr, int k) {
    const bool broken = k == 2;
    const double g = 42;
    const Rgba stoneC = hex(0x8a8aa8), vein = hex(0x9a6ae0);
    // Draws one drum about its own centre, with the angle in degrees. The seed picks where the
    // vein runs.
    auto drum = [&](Pt c, double w, double h, double ang, std::uint64_t seed) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, rad(ang));
        shape(
            cr, [&](cairo_t* cc) { roundedRectPath(cc, -w / 2, -h / 2, w, h, 5); }, sh(cr, stoneC, 3.0));
        for (int i = 1; i < 4; ++i)
            line(cr, {{-w / 2 + i * w / 4, -h / 2 + 3}, {-w / 2 + i * w / 4, h / 2 - 3}}, stoneC.darker(0.35),
                 1.5);
        Rng rng(seed);
        // The vein starts within 30 percent of the width from the centre: at most 27.6 for a width
        // of 92. Its bends add at most 6, so it stays inside the edge at 46.
        const double vx = rng.range(-w * 0.3, w * 0.3);
        line(cr, {{vx, -h / 2 + 2}, {vx + 6, -2}, {vx - 3, h / 2 - 2}}, vein, 3);
        line(cr, {{vx, -h / 2 + 2}, {vx + 6, -2}, {vx - 3, h / 2 - 2}}, hex(0xe8d8ff), 1);
        cairo_restore(cr);
    };
    if (!broken) {
        shape(
            cr, [&](cairo_t* c) { roundedRectPath(c, -58, g - 14, 116, 14, 3); },
            sh(cr, stoneC.darker(0.12), 3.0));
        // Centres 26 apart equal the drum height, so the two drums meet exactly at y -5.
        drum({0, g - 34}, 92, 26, 0, 1);
        drum({0, g - 60}, 92, 26, 0, 2);
        shape(
            cr, [&](cairo_t* c) { roundedRectPath(c, -56, g - 86, 112, 14, 3); },
            sh(cr, stoneC.lighter(0.08), 3.0));
        // Crystal growing on the top.
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{-30, g - 86}, {-22, g - 104}, {-14, g - 86}});
            },
            sh(cr, vein, 2.4));
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{18, g - 86}, {28, g - 98}, {34, g - 86}});
            },
            sh(cr, vein.lighter(0.2), 2.4));
    } else {
        shape(
            cr, [&](cairo_t* c) { roundedRectPath(c, -58, g - 14, 116, 14, 3); },
            sh(cr, stoneC.darker(0.12), 3.0));
        // The lower drum keeps its size and seed, so its vein falls where it did in the whole
        // column.
        drum({-14, g - 32}, 92, 26, -8, 1);
        drum({26, g - 52}, 70, 24, 28, 2);
        stone(cr, {-40, g - 54}, 14, 10, 5, 0x8a8aa8);
        debris(cr, {0, g - 70}, 44, 6, 8, 0x9a6ae0);
    }
}

// Angry snowman; 2 its head knocked off.
void drawMunecoNieve(cairo_t* cr, int k) {
    const bool hit = k == 2;
    const double g = 50;
    // Kept to about the height of its hit box, hat included.
    cairo_translate(cr, 0, g);
    // The two translations around the scale hold the line y = g still, so the figure shrinks
    // towards its feet: the hat's peak moves from -92 to -63.6. Nothing here undoes the scale, so
    // it applies to the rest of the drawing.
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, 0, -g);
    Shade snow = sh(cr, hex(0xf4f8ff), 3.0);
    // Set after sh has built the shade and before its first use. Both body balls and the head
    // share it.
    snow.dark = hex(0xaec4e6);
    snow.radial = true;
    // Stick arms raised as if to grab.
    inkedLine(cr, {{-26, -2}, {-50, -26}, {-58, -24}}, hex(0x6a4424), 3.5, 2.2);
    inkedLine(cr, {{26, -2}, {50, -30}, {56, -40}}, hex(0x6a4424), 3.5, 2.2);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, g - 30, 42, 31); }, snow);
    shape(
        cr, [&](cairo_t* c) { circlePath(c, 0, g - 70, 27); }, snow);
    for (int i = 0; i < 3; ++i)
        flat(
            cr, [&](cairo_t* c) { circlePath(c, 0, g - 58 + i * 12.0, 3.5); }, inkColour());
    // Face and hat are drawn relative to the head's centre, so moving and turning this one point
    // carries them all along when the head is knocked off.
    const Pt hc = hit ? Pt{30, g - 86} : Pt{0, g - 104};
    const double ha = hit ? rad(38) : 0;
    cairo_save(cr);
    cairo_translate(cr, hc.x, hc.y);
    cairo_rotate(cr, ha);
    shape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, 22); }, snow);
    // Coal eyes under angry brows, carrot nose, coal frown.
    for (int i = -1; i <= 1; i += 2) {
        flat(
            cr, [&](cairo_t* c) { circlePath(c, i * 8, -4, 3.6); }, inkColour());
        // The inner ends of the brows sit 5 units lower than the outer ends, which gives the
        // scowl.
        line(cr, {{i * 14.0, -13}, {i * 3.0, -8}}, inkColour(), 3.5);
    }
    if (hit) {
        // Placed on the same centres as the coal eyes and slightly larger, so they go over them.
        eye(cr, {-8, -4}, 4, Mood::Dizzy);
        eye(cr, {8, -4}, 4, Mood::Dizzy);
    }
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{-4, 0}, {-26, 5}, {-4, 6}});
        },
        sh(cr, hex(0xf08a22), 2.2));
    for (int i = 0; i < 5; ++i) {
        // Angles 200 to 340 trace the upper half of an ellipse: the middle coal is at 7 and the
        // outer ones at about 10, so the corners turn down.
        const double a = rad(200 + i * 35);
        flat(
            cr, [&](cairo_t* c) { circlePath(c, std::cos(a) * 10, 18 + std::sin(a) * 5 - 6, 2); },
            inkColour());
    }
    // Straw hat.
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{-30, -16}, {0, -38}, {30, -16}});
        },
        sh(cr, hex(0xd8b36a), 2.8));
    cairo_restore(cr);
    if (hit) {
        // Outside the head's transform, so the snow bursts near the neck and not round the
        // displaced head.
        debris(cr, {-6, g - 92}, 26, 6, 4, 0xe8f0ff);
    }
}

// Rollers that carry along: a rail of turning logs.
void drawRodillos(cairo_t* cr, int k) {
    const int n = 7;
    const double r = 22, gap = 2 * r + 12;
    // Centres run from -168 to 168 in steps of 56, even about the middle.
    const double x0 = -(n - 1) * gap / 2;
    // Four spokes repeat every 90 degrees, so 45 is half a step and the two frames can alternate
    // as a steady roll.
    const double turn = k == 1 ? 0 : 45;
    plank(cr, {0, 22}, n * gap + 10, 12, 0, 0x5a6070, 9);
    for (int i = 0; i < n; ++i) {
        const Pt c{x0 + i * gap, 0};
        Shade s = sh(cr, hex(0xa87644), 3.0);
        s.radial = true;
        shape(
            cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, r); }, s);
        cairo_new_path(cr);
        // The path is cleared before each ring because cairo_arc would otherwise join the arc to
        // the current point with a straight line.
        cairo_arc(cr, c.x, c.y, r * 0.62, 0, 2 * kPi);
        strokeRound(cr, hex(0x6a4020, 0.6), 1.4);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, r * 0.3, 0, 2 * kPi);
        strokeRound(cr, hex(0x6a4020, 0.6), 1.2);
        for (int j = 0; j < 4; ++j) {
            const double a = rad(turn + j * 90);
            // Spokes start 4 from the centre, under the hub of radius 5 that is drawn after them.
            line(cr,
                 {{c.x + std::cos(a) * 4, c.y + std::sin(a) * 4},
                  {c.x + std::cos(a) * (r - 4), c.y + std::sin(a) * (r - 4)}},
                 hex(0x4a2a14), 2.2);
        }
        shape(
            cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, 5); }, sh(cr, kIron, 2.0));
    }
}

} // namespace

// Adds the ten sheets, two frames apiece. The drawing functions get a frame number counted from 1:
// the star and the rollers test for 1, the others for 2. Names and frame counts must agree with
// kFrames in the art checks, and a pose that reaches its frame's edge fails there, so a bigger
// drawing may need a bigger size here.
void addTraps(Registry& r) {
    r.sheets.push_back({"suriken", 64, 64, 2, false, drawSuriken});
    r.sheets.push_back({"agujeroLanza", 192, 160, 2, false, drawAgujeroLanza});
    r.sheets.push_back({"sueloPinchos", 160, 128, 2, false, drawSueloPinchos});
    r.sheets.push_back({"pinchoBambuPiedra", 192, 160, 2, false, drawPinchoBambuPiedra});
    r.sheets.push_back({"trampaGolpe", 256, 256, 2, false, drawTrampaGolpe});
    r.sheets.push_back({"sueloRompe", 256, 96, 2, false, drawSueloRompe});
    r.sheets.push_back({"valla", 160, 128, 2, false, drawValla});
    r.sheets.push_back({"columnaN6", 160, 160, 2, false, drawColumna});
    r.sheets.push_back({"munecoNieve", 160, 192, 2, false, drawMunecoNieve});
    r.sheets.push_back({"rodillos", 448, 80, 2, false, drawRodillos});
}

} // namespace bolimo::hazards
