// Villagers running along the path: seven different people in village dress, cheerful and
// clearly not fighters. Each sheet is one stride cycle laid out for its "correr" sequence.
#include "objects.hpp"
#include "rig.hpp"

#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

// Half of the 60 units, so the box runs from -30 to 30 about the origin. It is passed to solve()
// as the foot level and also sets where the old man's stick ends.
constexpr double kFeet = 30; // bottom of the 60-high hit box

// `top` is the middle of the rim, with y growing downwards. The seed alone decides the produce, so
// a caller passing the same seed for every frame keeps the same load throughout the stride.
void basket(cairo_t* cr, Pt top, double w, double h, std::uint64_t seed) {
    Rng rng(seed);
    // Produce first, then the basket over its lower half.
    for (int i = 0; i < 3; ++i) {
        // Items sit at -0.3w, 0 and +0.3w from the centre. Their own sizes are fixed numbers, so
        // scaling w and h moves them but does not resize them.
        const double x = top.x - w * 0.3 + i * w * 0.3;
        const bool radish = rng.uniform() < 0.5;
        if (radish) {
            shape(
                cr, [&](cairo_t* c) { ellipsePath(c, x, top.y - 2, 4, 9, 0.3); }, sh(cr, hex(0xf4f0e4), 2.0));
            shape(
                cr, [&](cairo_t* c) { ellipsePath(c, x + 2, top.y - 12, 5, 3, -0.6); },
                sh(cr, hex(0x5fae45), 1.8));
        } else {
            shape(
                cr, [&](cairo_t* c) { circlePath(c, x, top.y - 1, 5.5); }, sh(cr, hex(0xf08a22), 2.0));
        }
    }
    // The rim is w wide and the base 0.76w: for w = 24 the sides narrow from 24 to about 18.2.
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{top.x - w / 2, top.y},
                            {top.x + w / 2, top.y},
                            {top.x + w * 0.38, top.y + h},
                            {top.x - w * 0.38, top.y + h}});
        },
        sh(cr, hex(0xc89a52), 2.6));
    for (int i = 1; i < 3; ++i) {
        const double y = top.y + h * i / 3;
        line(cr, {{top.x - w * 0.45, y}, {top.x + w * 0.45, y}}, hex(0x7a5a2a), 1.2);
    }
}

// One runner as plain data: the builders below fill it in and drawVillager() turns it into a
// picture. The farmer, merchant and fisherman keep the default lean of 10.
struct Villager {
    Look look;
    double amp = 0.8, lean = 10;
    Extras extras;
    // Runs after runPose(), so whatever it assigns replaces the computed swing and stays the same
    // in every frame. Left empty, as for the mother, the arms keep the running motion.
    std::function<void(Pose&)> adjust; // per-villager arm overrides
};

// The order matters: the stride gives a pose, adjust overrides parts of it, and only then does
// solve() build the skeleton. An override made after solve() would not reach the joints, nor the
// props that the extras hang on them.
void drawVillager(cairo_t* cr, const Villager& v, double t) {
    Pose p = runPose(t, v.amp, v.lean);
    // Calling an empty std::function throws, and the mother has no adjust.
    if (v.adjust) v.adjust(p);
    const Skel k = solve(p, v.look, kFeet);
    drawFigure(cr, k, v.look, v.extras);
}

// Frame phases of each sheet, so the "correr" sequence plays one smooth stride.
// Ping-pong sheets (1 and 7) run from one extreme of the stride to the other.
double phase(int who, int k) {
    // k counts from 1. The tables in cases 2 and 6 are indexed without a range check, so they need
    // at least as many entries as addCivilians() gives frames to that sheet.
    switch (who) {
    case 1:
        // Frames 1 to 3 give 0.25, 0.5 and 0.75.
        return 0.25 + (k - 1) * 0.25;
    case 2: {
        // Five frames cover the cycle in uneven steps: two of 1/6, two of 1/4, then 1/6 from the
        // last frame back to the start.
        const double t[] = {0, 1 / 6.0, 2 / 6.0, 3.5 / 6.0, 5 / 6.0};
        return t[k - 1];
    }
    case 4:
        return (k - 1) / 4.0;
    case 6: {
        // Uneven again: 0.0625, 0.25, 0.375, 0.5625, 0.75, 0.875, with 0.1875 left to wrap round
        // to the first.
        const double t[] = {0.5 / 8, 2 / 8.0, 3 / 8.0, 4.5 / 8, 6 / 8.0, 7 / 8.0};
        return t[k - 1];
    }
    case 7:
        // The same span as sheet 1 in finer steps: frame 1 is at 0.25, frame 3 at 0.5 and frame 5
        // at 0.75.
        return 0.25 + (k - 1) * 0.125;
    default:
        // Sheets 3 and 5 have six frames, from 0 to 5/6. Phase 1 is left out because it would
        // repeat the first frame.
        return (k - 1) / 6.0;
    }
}

Villager farmer() {
    Villager v;
    Look& l = v.look;
    l.height = 100;
    l.skin = hex(0xe0a070);
    l.top = l.sleeve = hex(0x3f72b8);
    l.pants = hex(0x7a5a3a);
    l.belt = hex(0xe8d9b0);
    l.hat = Hat::Kasa;
    l.hatCol = hex(0xe0bc6e);
    l.hair = hex(0x2a1d1a);
    l.mood = Mood::Happy;
    l.smile = true;
    l.sandals = true;
    v.amp = 0.85;
    v.adjust = [](Pose& p) {
        // Hoe over the shoulder: the near hand stays up by the collar.
        p.armUF = 25;
        p.armLF = 165;
    };
    v.extras.frontHand = [](cairo_t* cr, const Skel& k) {
        const double s = k.s;
        const Pt h = dirPt(k.wrF, k.foreF, 2 * s);
        // The two ends lie 168 degrees apart as seen from the hand, so the straight shaft passes
        // close by the grip rather than exactly through it. Lengths are multiplied by k.s to keep
        // the hoe in proportion to the figure.
        const Pt a = dirPt(h, 40, 18 * s), b = dirPt(h, -128, 52 * s);
        inkedLine(cr, {a, b}, hex(0xb58a50), 3.2 * s, 2.2);
        // Iron blade hanging down behind.
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{b.x - 2 * s, b.y - 2 * s},
                                {b.x + 3 * s, b.y + 1 * s},
                                {b.x + 1 * s, b.y + 16 * s},
                                {b.x - 6 * s, b.y + 15 * s}});
            },
            sh(cr, hex(0x8a93a3), 2.2));
    };
    return v;
}

Villager oldMan() {
    Villager v;
    Look& l = v.look;
    l.height = 92;
    l.skin = hex(0xeec39a);
    l.top = l.sleeve = hex(0x7d9a6a);
    l.pants = hex(0x5a5040);
    l.belt = hex(0x4a3a2a);
    l.hat = Hat::Bald;
    l.beard = true;
    l.beardCol = hex(0xf2f2f2);
    l.mood = Mood::Happy;
    l.robe = 0.32;
    l.wideSleeves = true;
    l.sandals = true;
    v.amp = 0.6;
    v.lean = 24;
    // The only override that also sets the head angle; the others touch the arms alone.
    v.adjust = [](Pose& p) {
        p.armUF = 40;
        p.armLF = 80;
        p.head = -18;
    };
    v.extras.frontHand = [](cairo_t* cr, const Skel& k) {
        const double s = k.s;
        const Pt h = dirPt(k.wrF, k.foreF, 2 * s);
        // The tip's height is fixed just above foot level while the top follows the hand, so the
        // stick changes length as the hand moves but stays on the ground.
        const Pt g{h.x + 10 * s, kFeet - 1};
        inkedLine(cr, {{h.x - 3 * s, h.y - 5 * s}, g}, hex(0x9a6a3a), 3 * s, 2.2);
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, h.x - 3 * s, h.y - 6 * s, 4 * s, 3 * s); },
            sh(cr, hex(0x9a6a3a), 2.2));
    };
    return v;
}

Villager mother() {
    Villager v;
    Look& l = v.look;
    l.height = 98;
    l.skin = hex(0xf6d0b0);
    l.top = l.sleeve = hex(0xe8789a);
    l.belt = hex(0xf2c14e);
    l.pants = hex(0xe8789a);
    l.feet = hex(0xffffff);
    l.hat = Hat::Bun;
    l.hair = hex(0x2a1a22);
    l.mood = Mood::Happy;
    l.smile = true;
    l.blush = true;
    l.robe = 0.4;
    l.wideSleeves = true;
    l.sandals = true;
    v.amp = 0.6;
    v.lean = 8;
    // Everything is placed from one torso point, so the baby moves with the mother's back. The
    // head is drawn after the wrap and overlaps its top edge by 5 * s.
    v.extras.behind = [](cairo_t* cr, const Skel& k) {
        const double s = k.s;
        const Pt b = k.onTorso(0.2, -0.16);
        // Baby carried on the back, asleep in its wrap.
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, b.x - 2 * s, b.y, 12 * s, 15 * s, 0.2); },
            sh(cr, hex(0x6fb0d8), 2.6));
        for (int i = 0; i < 3; ++i) {
            flat(
                cr,
                [&](cairo_t* c) {
                    circlePath(c, b.x - 6 * s + i * 5 * s, b.y - 4 * s + (i % 2) * 8 * s, 1.6 * s);
                },
                hex(0xffffff, 0.9));
        }
        const Pt hc{b.x - 4 * s, b.y - 18 * s};
        Shade sk = sh(cr, hex(0xf8d8bc), 2.4);
        sk.radial = true;
        shape(
            cr, [&](cairo_t* c) { circlePath(c, hc.x, hc.y, 8 * s); }, sk);
        curve(cr, {{hc.x - 3 * s, hc.y - 7 * s}, {hc.x, hc.y - 11 * s}, {hc.x + 2 * s, hc.y - 8 * s}},
              hex(0x2a1a22), 2.0);
        eye(cr, {hc.x + 3 * s, hc.y}, 1.8 * s, Mood::Closed);
        flat(
            cr, [&](cairo_t* c) { ellipsePath(c, hc.x + 4 * s, hc.y + 3 * s, 2 * s, 1.2 * s); },
            hex(0xff8aa0, 0.6));
    };
    return v;
}

Villager merchant() {
    Villager v;
    Look& l = v.look;
    l.height = 102;
    l.girth = 1.1;
    l.skin = hex(0xe8b088);
    l.top = l.sleeve = hex(0x8a6a2a);
    l.pants = hex(0x4a3a2a);
    l.belt = hex(0x3a2a1a);
    l.hat = Hat::Hachimaki;
    l.band = hex(0x3a6ab0);
    l.mood = Mood::Happy;
    l.mouthOpen = true;
    l.robe = 0.2;
    l.sandals = true;
    l.apron = true;
    l.apronCol = hex(0x2a4a7a);
    v.amp = 0.7;
    v.adjust = [](Pose& p) {
        p.armUF = 105;
        p.armLF = 150;
        p.armUB = 95;
        p.armLB = 150;
    };
    // Gives one end of the carrying pole, with side -1 or 1. Both hooks below use it, so ropes,
    // baskets and bar agree on the same ends. The tilt is mirrored by side: at 4 degrees the ends
    // are at -94 and 94, so they bob together instead of seesawing.
    auto pole = [](const Skel& k, double side) {
        const double s = k.s;
        const Pt c = add(k.shF, Pt{0, -3 * s});
        const double tilt = std::sin(k.wave * 2) * 4;
        return dirPt(c, side * (90 + tilt), 44 * s);
    };
    // The helper is captured by value because this hook is called after merchant() has returned; a
    // reference would dangle.
    v.extras.behind = [pole](cairo_t* cr, const Skel& k) {
        const Pt e = pole(k, -1);
        line(cr, {e, {e.x, e.y + 16 * k.s}}, inkColour(), 1.6);
        basket(cr, {e.x, e.y + 16 * k.s}, 24 * k.s, 14 * k.s, 3);
    };
    // The bar is drawn whole here, after the first basket and its rope, so it covers the upper end
    // of that rope.
    v.extras.afterBody = [pole](cairo_t* cr, const Skel& k) {
        const Pt a = pole(k, -1), b = pole(k, 1);
        inkedLine(cr, {a, b}, hex(0xc8a060), 3.2 * k.s, 2.2);
        line(cr, {b, {b.x, b.y + 16 * k.s}}, inkColour(), 1.6);
        basket(cr, {b.x, b.y + 16 * k.s}, 24 * k.s, 14 * k.s, 4);
    };
    return v;
}

Villager monk() {
    Villager v;
    Look& l = v.look;
    l.height = 102;
    l.skin = hex(0xeab890);
    l.top = l.sleeve = hex(0xe0962a);
    l.pants = hex(0xe0962a);
    l.belt = hex(0x7a2a2a);
    l.hat = Hat::Bald;
    l.mood = Mood::Closed;
    l.smile = true;
    l.robe = 0.42;
    l.wideSleeves = true;
    l.sandals = true;
    v.amp = 0.65;
    v.lean = 6;
    v.adjust = [](Pose& p) {
        p.armUF = 35;
        p.armLF = 150;
    };
    v.extras.afterBody = [](cairo_t* cr, const Skel& k) {
        // Dark stole over one shoulder.
        const double s = k.s;
        const Pt a = k.onTorso(0.3, -0.06), b = k.onTorso(0.02, 0.1);
        // The same line is drawn twice, 8 * s wide in ink and then 5 * s in colour, which leaves
        // an outline of 1.5 * s along each side.
        line(cr, {a, b}, inkColour(), 8 * s);
        line(cr, {a, b}, hex(0x7a2a2a), 5 * s);
    };
    v.extras.frontHand = [](cairo_t* cr, const Skel& k) {
        // Prayer beads hanging from the hand.
        const double s = k.s;
        const Pt h = dirPt(k.wrF, k.foreF, 2 * s);
        for (int i = 0; i < 9; ++i) {
            // Nine beads have eight gaps, hence the division by 8. The angle runs from 27 to 153
            // degrees, where the sine is positive, so the string hangs below the hand, lowest at i
            // = 4.
            const double a = kPi * 0.15 + i * kPi * 0.7 / 8;
            const Pt b{h.x + std::cos(a) * 7 * s - 3 * s, h.y + std::sin(a) * 11 * s};
            shape(
                cr, [&](cairo_t* c) { circlePath(c, b.x, b.y, 1.8 * s); }, sh(cr, hex(0x6a3a1a), 1.2));
        }
    };
    return v;
}

Villager fisherman() {
    Villager v;
    Look& l = v.look;
    l.height = 100;
    l.skin = hex(0xd8986a);
    l.top = l.sleeve = hex(0x6aa0c8);
    l.pants = hex(0x3a4a6a);
    l.belt = hex(0xe8e0cc);
    l.hat = Hat::Tenugui;
    l.band = hex(0x2a5aa0);
    l.mood = Mood::Happy;
    l.smile = true;
    l.sandals = true;
    v.amp = 0.85;
    v.adjust = [](Pose& p) {
        p.armUF = 30;
        p.armLF = 70;
    };
    v.extras.behind = [](cairo_t* cr, const Skel& k) {
        // Rod over the far shoulder.
        const double s = k.s;
        // Anchored at the shoulder rather than the hand, so the rod does not follow the arm swing.
        const Pt a = dirPt(k.shB, 60, 10 * s), b = dirPt(k.shB, -125, 62 * s);
        inkedLine(cr, {a, b}, hex(0xa0783a), 2.4 * s, 2.0);
        curve(cr, {b, {b.x - 4 * s, b.y + 14 * s}, {b.x + 2 * s, b.y + 26 * s}}, hex(0x404040, 0.7), 1.2);
    };
    v.extras.frontHand = [](cairo_t* cr, const Skel& k) {
        // A fat sea bream carried by the gill.
        const double s = k.s;
        const Pt h = dirPt(k.wrF, k.foreF, 3 * s);
        const double sw = std::sin(k.wave) * 0.2;
        cairo_save(cr);
        cairo_translate(cr, h.x, h.y);
        // The fish is drawn lying along +x with its head at the origin. The quarter turn makes +x
        // point down, so it hangs from the hand, and sw swings it by up to 0.2 radians either way.
        // The restore below keeps this transform off later drawing.
        cairo_rotate(cr, kPi / 2 + sw);
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{18 * s, 0}, {27 * s, -7 * s}, {27 * s, 7 * s}});
            },
            sh(cr, hex(0xe85a4a), 2.0));
        // The body reaches 20 * s and the tail starts at 18 * s, so drawing it second hides the
        // joint.
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, 9 * s, 0, 11 * s, 6.5 * s); }, sh(cr, hex(0xf0705a), 2.4));
        eye(cr, {2 * s, -1.5 * s}, 1.6 * s, Mood::Calm);
        cairo_restore(cr);
    };
    return v;
}

Villager girl() {
    Villager v;
    Look& l = v.look;
    l.height = 76;
    l.headScale = 1.3;
    l.skin = hex(0xf8d6b8);
    l.top = l.sleeve = hex(0xd8343c);
    l.pants = hex(0xd8343c);
    l.belt = hex(0xf6c23e);
    l.feet = hex(0xffffff);
    l.hat = Hat::Pigtails;
    l.hair = hex(0x2a1a1a);
    l.mood = Mood::Happy;
    l.smile = true;
    l.blush = true;
    l.robe = 0.3;
    l.wideSleeves = true;
    l.sandals = true;
    v.amp = 0.9;
    v.lean = 6;
    v.adjust = [](Pose& p) {
        p.armUF = 55;
        p.armLF = 105;
    };
    v.extras.afterBody = [](cairo_t* cr, const Skel& k) {
        // White flowers on the kimono.
        const double s = k.s;
        for (int i = 0; i < 3; ++i) {
            // The flowers zigzag down the torso coordinates: (0.05, -0.04), (0.13, 0.04), (0.21,
            // -0.04).
            const Pt f = k.onTorso(0.05 + i * 0.08, -0.04 + (i % 2) * 0.08);
            for (int j = 0; j < 5; ++j) {
                const double a = j * 2 * kPi / 5;
                flat(
                    cr,
                    [&](cairo_t* c) {
                        circlePath(c, f.x + std::cos(a) * 2 * s, f.y + std::sin(a) * 2 * s, 1.4 * s);
                    },
                    hex(0xffffff, 0.9));
            }
        }
    };
    v.extras.frontHand = [](cairo_t* cr, const Skel& k) {
        // A paper pinwheel on a stick.
        const double s = k.s;
        const Pt h = dirPt(k.wrF, k.foreF, 2 * s);
        const Pt top{h.x + 2 * s, h.y - 28 * s};
        inkedLine(cr, {{h.x, h.y + 6 * s}, top}, hex(0xc8a060), 2.2 * s, 1.8);
        const std::uint32_t cols[] = {0xf6c23e, 0x4aa0e0, 0x6ac050, 0xf070a0};
        for (int i = 0; i < 4; ++i) {
            // The blades are a quarter turn apart and spin with the stride. Each spans only 0.9 of
            // the 1.57 radians between neighbours, which leaves gaps between them.
            const double a = k.wave * 1.5 + i * kPi / 2;
            const Pt p1{top.x + std::cos(a) * 13 * s, top.y + std::sin(a) * 13 * s};
            const Pt p2{top.x + std::cos(a + 0.9) * 9 * s, top.y + std::sin(a + 0.9) * 9 * s};
            shape(
                cr,
                [&](cairo_t* c) {
                    polygonPath(c, {top, p1, p2});
                },
                sh(cr, cols[i], 1.8));
        }
        // Drawn last to cover the point where the four blades meet.
        shape(
            cr, [&](cairo_t* c) { circlePath(c, top.x, top.y, 2.2 * s); }, sh(cr, hex(0xffffff), 1.4));
    };
    return v;
}

// Any number outside 1 to 6 gives the girl, who is sheet 7.
Villager villager(int who) {
    switch (who) {
    case 1:
        return farmer();
    case 2:
        return oldMan();
    case 3:
        return mother();
    case 4:
        return merchant();
    case 5:
        return monk();
    case 6:
        return fisherman();
    default:
        return girl();
    }
}

} // namespace

void addCivilians(Registry& r) {
    // Indexed by who - 1. A count must change together with the matching case in phase(), or the
    // stride will be cut short, overrun or read past a table.
    const int frames[] = {3, 5, 6, 4, 6, 6, 5};
    for (int who = 1; who <= 7; ++who) {
        // who is captured by value, since the drawing function is stored in the registry and
        // outlives the loop. The villager is built afresh for each frame, so no state carries over
        // between frames.
        r.sheets.push_back({"corredor" + std::to_string(who), 192, 192, frames[who - 1], true,
                            [who](cairo_t* cr, int k) { drawVillager(cr, villager(who), phase(who, k)); }});
    }
}

} // namespace bolimo::hazards
