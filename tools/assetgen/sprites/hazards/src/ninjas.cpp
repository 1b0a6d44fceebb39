// Enemy ninjas (sword, white, star thrower, blowgun) and the running master.
#include "objects.hpp"
#include "rig.hpp"

#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

constexpr double kGround = 60; // feet on the bottom of the 120-high hit box

// Base look for the sword, white, star and blowgun ninjas. The others copy it and replace some
// fields, so a change to height, head or mood here reaches all of them.
Look darkNinja() {
    Look l;
    l.height = 118;
    l.headScale = 1.12;
    l.headKind = HeadKind::NinjaHood;
    l.top = l.sleeve = l.pants = l.hood = hex(0x3b3550);
    l.feet = hex(0x211d2a);
    l.belt = l.band = hex(0xd8262e);
    l.skin = hex(0xe8b48c);
    l.mood = Mood::Angry;
    l.bandTails = true;
    l.legWraps = true;
    return l;
}

Look whiteNinja() {
    Look l = darkNinja();
    l.top = l.sleeve = l.pants = l.hood = hex(0xe9edf5);
    l.feet = hex(0x6f7890);
    l.belt = l.band = hex(0xd01f35);
    l.scarf = false;
    return l;
}

// Poses of the sword ninjas: 1-5 breathing guard, 6 wind-up, 7 slash, 8 follow-through.
struct SwordPose {
    Pose p;
    double sword; // blade direction
    // Read by drawSwordNinja, which draws nothing at 0, the wide arc at 1 and the short faint one
    // at any other positive value.
    int arc;      // 0 none, 1 slash, 2 fading
};

// Expects k from 1 to 8; anything above 7 ends in the last branch. Fields a branch leaves alone,
// such as footF from frame 6 on, keep the Pose defaults.
SwordPose swordPose(int k) {
    SwordPose sp;
    Pose& p = sp.p;
    p.dx = -10;
    if (k <= 5) {
        // Runs 0, 0.25, 0.5, 0.75, 1 over the five frames, with both ends included. At frame 3 the
        // lean is 11 - 2.5 = 8.5 and the sword 136.
        const double b = (k - 1) / 4.0; // breath in 1 -> 5
        p.lean = 11 - 5 * b;
        p.head = -8 + 2 * b;
        p.thighF = 34 - 3 * b;
        p.shinF = 6 + 3 * b;
        p.thighB = -24 + 2 * b;
        p.shinB = -34 + 3 * b;
        p.footF = 0;
        p.footB = 20;
        p.armUF = 52 + 5 * b;
        p.armLF = 112 + 4 * b;
        p.armUB = 42 + 5 * b;
        p.armLB = 118 + 4 * b;
        p.wave = b * 2.5;
        sp.sword = 131 + 10 * b;
        sp.arc = 0;
    } else if (k == 6) {
        // The body tips back from the lean of 6 that frame 5 ends on, and frame 7 then throws it
        // forward to 24. That jump, together with the sword going from 235 to 96, carries the
        // strike.
        p.lean = -4;
        p.head = -4;
        p.thighF = 36;
        p.shinF = 8;
        p.thighB = -26;
        p.shinB = -36;
        p.footB = 24;
        p.armUF = 160;
        p.armLF = 205;
        p.armUB = 150;
        p.armLB = 200;
        p.wave = 3.5;
        sp.sword = 235;
        sp.arc = 0;
    } else if (k == 7) {
        // Replaces the -10 set before the branches; frame 6 keeps that value.
        p.dx = -16;
        p.lean = 24;
        p.head = -14;
        p.thighF = 62;
        p.shinF = 14;
        p.thighB = -42;
        p.shinB = -58;
        p.footB = 35;
        p.armUF = 96;
        p.armLF = 94;
        p.armUB = 70;
        p.armLB = 110;
        p.wave = 4.5;
        sp.sword = 96;
        sp.arc = 1;
    } else {
        p.dx = -14;
        p.lean = 30;
        p.head = -18;
        p.thighF = 64;
        p.shinF = 12;
        p.thighB = -44;
        p.shinB = -60;
        p.footB = 38;
        p.armUF = 62;
        p.armLF = 44;
        p.armUB = 40;
        p.armLB = 70;
        p.wave = 5.5;
        sp.sword = 48;
        sp.arc = 2;
    }
    return sp;
}

// The pose is solved into a skeleton, the figure is drawn from it, and the arc is painted last so
// that it lies over body and blade. The hook captures locals by reference, so ex must not be kept
// beyond this call.
void drawSwordNinja(cairo_t* cr, int k, const Look& lk) {
    const SwordPose sp = swordPose(k);
    const Skel sk = solve(sp.p, lk, kGround);
    Extras ex;
    const double s = sk.s;
    ex.frontHand = [&](cairo_t* c, const Skel& q) {
        // The grip lies a little past the wrist along the forearm, so the sword follows the hand
        // in every pose.
        katana(c, dirPt(q.wrF, q.foreF, 2.5 * s), sp.sword, 60 * s, s);
    };
    drawFigure(cr, sk, lk, ex);
    if (sp.arc > 0) {
        const Pt c = sk.shF;
        // Adds up to 87 * s, measured from the front shoulder. The last part is close to the 60 *
        // s given to katana, so look at both when resizing the sword.
        const double r = 15 * s + 14 * s + 58 * s;
        // These are cairo angles, where 0 is forward and positive turns down, unlike dirPt, where
        // 0 is down. The slash runs from -112, up and slightly back, to 4, just below level. The
        // follow-through covers only -40 to 44, thinner and fainter.
        if (sp.arc == 1)
            slashArc(cr, c, r, rad(-112), rad(4), 16, hex(0xe8f4ff, 0.85));
        else
            slashArc(cr, c, r, rad(-40), rad(44), 12, hex(0xe8f4ff, 0.55));
    }
}

// Star thrower: 1-3 bouncing on its toes with a star ready, 4 the throw.
void drawStarNinja(cairo_t* cr, int k) {
    Look lk = darkNinja();
    lk.top = lk.sleeve = lk.pants = lk.hood = hex(0x433a5c);
    lk.scarf = true;
    Pose p;
    p.dx = -6;
    // Taken from the look rather than the skeleton, so the height must be final by this line. At
    // 118 it is 1.18, and the star's 11 * s comes to about 13.
    const double s = lk.height / 100;
    if (k <= 3) {
        // Takes 0, 0.5 and 1. The lift falls 3, 1.5, 0 while footF goes 0, 5, 10, which makes the
        // bounce.
        const double b = (k - 1) / 2.0;
        p.lean = 6;
        p.thighF = 26 + 6 * b;
        p.shinF = 4 - 4 * b;
        p.thighB = -16 - 4 * b;
        p.shinB = -30 - 6 * b;
        p.footF = 10 * b;
        p.footB = 30;
        p.lift = 3 * (1 - b);
        p.armUF = 40 - 4 * b; // star cocked across the chest for a backhand throw
        p.armLF = 175 + 8 * b;
        p.armUB = 20;
        p.armLB = 70;
        p.wave = b * 2;
    } else {
        p.lean = 22;
        p.head = -12;
        p.thighF = 55;
        p.shinF = 12;
        p.thighB = -40;
        p.shinB = -55;
        p.footB = 35;
        p.armUF = 100;
        p.armLF = 96;
        p.armUB = -40;
        p.armLB = -10;
        p.wave = 4;
    }
    const Skel sk = solve(p, lk, kGround);
    Extras ex;
    if (k <= 3) {
        ex.frontHand = [&](cairo_t* c, const Skel& q) {
            const Pt h = dirPt(q.wrF, q.foreF, 6 * s);
            // The last argument goes 10, 20, 30 over the ready frames, so the held star changes
            // while the spare on the sash stays at 20.
            shuriken(c, h, 11 * s, 10.0 * k);
        };
        // Spare stars on the sash.
        ex.afterBody = [&](cairo_t* c, const Skel& q) {
            const Pt b = q.onTorso(0.05, 0.02);
            shuriken(c, b, 5.5 * s, 20);
        };
    } else {
        // The hand is empty in the throw frame. The streaks begin 20 * s behind the hand and run
        // on backwards, since -90 is backward for dirPt; the middle one is 70% as long as the
        // others.
        ex.front = [&](cairo_t* c, const Skel& q) {
            const Pt h = dirPt(q.wrF, q.foreF, 10 * s);
            speedLines(c, Pt{h.x - 20 * s, h.y}, -90, 3, 22 * s, 7 * s, hex(0xffffff, 0.8));
        };
    }
    drawFigure(cr, sk, lk, ex);
}

// Blowgun shooter: 1 at rest, 2 aiming, 3 drawing breath, 4 the blow.
void drawBlowgun(cairo_t* cr, int k) {
    Look lk = darkNinja();
    lk.top = lk.sleeve = lk.pants = hex(0x34453c);
    lk.hood = hex(0x2d3b33);
    lk.band = lk.belt = hex(0xd23a26);
    lk.bandTails = true;
    const double s = lk.height / 100;
    Pose p;
    // From frame 2 the figure stands further back, as the level tube reaches 70 * s, about 83
    // units, ahead of the mouth in a frame with 128 units on each side of its centre.
    p.dx = k == 1 ? -8 : -22;
    p.thighF = 22;
    p.shinF = 2;
    p.thighB = -14;
    p.shinB = -22;
    p.footB = 12;
    // In dirPt degrees 150 points up and somewhat forward, for the tube held at rest; the other
    // frames set 90, straight ahead.
    double tube = 150; // direction of the tube from the mouth
    if (k == 1) {
        p.lean = 4;
        p.armUF = 30;
        p.armLF = 120;
        p.armUB = 10;
        p.armLB = 80;
        p.wave = 0;
    } else {
        // Frames 2, 3 and 4 lean 6, -2 and 12: steady aim, back for the breath, then forward into
        // the blow.
        p.lean = k == 3 ? -2 : (k == 4 ? 12 : 6);
        p.head = k == 3 ? -4 : 0;
        p.armUF = 70;
        p.armLF = 118;
        p.armUB = 40;
        p.armLB = 125;
        p.wave = k * 1.2;
        tube = 90;
    }
    const Skel sk = solve(p, lk, kGround);
    Extras ex;
    // Comes from the solved skeleton, so it must follow solve. The offset is not turned with the
    // head, which suits the small head angles of the aiming frames, 0 or -4.
    const Pt mouth = add(sk.headC, Pt{sk.headR * 0.9, sk.headR * 0.25});
    auto drawTube = [&](cairo_t* c) {
        Pt a, b;
        // At rest the tube is placed by the front hand. When aimed it is placed by the mouth and
        // starts 2 * s behind that point, so it overlaps the face instead of leaving a gap.
        if (k == 1) {
            const Pt hnd = dirPt(sk.wrF, sk.foreF, 2 * s);
            a = dirPt(hnd, tube + 180, 30 * s);
            b = dirPt(hnd, tube, 52 * s);
        } else {
            a = dirPt(mouth, tube + 180, 2 * s);
            b = dirPt(mouth, tube, 70 * s);
        }
        blowgunTube(c, a, b, 3.3 * s);
        if (k == 4) {
            // The puff leaving the tube.
            for (int i = 0; i < 3; ++i) {
                // Three balls at 6, 13 and 20 * s past the tip, with radii 5.5, 4.3 and 3.1 * s.
                // They shrink and step downwards as they move away.
                const Pt q = dirPt(b, tube, (6 + i * 7) * s);
                shape(
                    c, [&](cairo_t* cc) { circlePath(cc, q.x, q.y + (i - 1) * 3 * s, (5.5 - i * 1.2) * s); },
                    sh(c, hex(0xf2f2ea), 2.2));
            }
        }
    };
    ex.afterBody = [&](cairo_t* c, const Skel&) { drawTube(c); };
    if (k == 3) {
        ex.front = [&](cairo_t* c, const Skel& q) {
            // Drawing breath: little marks at the mask.
            const Pt m = add(q.headC, Pt{q.headR * 1.3, q.headR * 0.2});
            line(c, {{m.x + 3, m.y - 8}, {m.x + 9, m.y - 12}}, inkColour(), 2.0);
            line(c, {{m.x + 5, m.y + 6}, {m.x + 11, m.y + 9}}, inkColour(), 2.0);
        };
    }
    drawFigure(cr, sk, lk, ex);
}

// The master: an old teacher in a long robe running alongside, 3 frames of a stride.
void drawMaestro(cairo_t* cr, int k) {
    Look lk;
    lk.height = 104;
    lk.headScale = 1.1;
    lk.skin = hex(0xf0c8a0);
    lk.top = lk.sleeve = hex(0xd97a2b);
    lk.pants = hex(0x5a4636);
    lk.belt = hex(0x3d2f60);
    lk.feet = hex(0xefe8d8);
    lk.hair = hex(0xdedede);
    lk.hat = Hat::Bald;
    lk.beard = true;
    lk.beardCol = hex(0xf4f4f4);
    lk.mood = Mood::Happy;
    lk.robe = 0.3;
    lk.wideSleeves = true;
    lk.sandals = true;
    // Gives 0, 1/3 and 2/3. Unlike the breathing poses this leaves out 1, where the next stride
    // would begin.
    const double t = (k - 1) / 3.0;
    Pose p = runPose(t, 0.8, 16);
    // Must come after runPose, whose result replaces the whole pose.
    p.head = -10;
    const Skel sk = solve(p, lk, kGround);
    Extras ex;
    const double s = sk.s;
    ex.backHand = [&](cairo_t* c, const Skel& q) {
        // Gnarled staff carried in the far hand.
        const Pt h = dirPt(q.wrB, q.foreB, 2 * s);
        // Directions 150 and -30 are opposite, so the three points form one straight staff through
        // the hand, 64 * s long.
        inkedLine(c, {dirPt(h, 150, 34 * s), h, dirPt(h, -30, 30 * s)}, hex(0x8a5a2b), 4 * s, 2.5);
        shape(
            c,
            [&](cairo_t* cc) {
                // The knob's centre is 2 * s past the staff's end and its radius is 4 * s, so it
                // covers the tip.
                const Pt e = dirPt(h, 150, 36 * s);
                circlePath(cc, e.x, e.y, 4 * s);
            },
            sh(c, hex(0x7a4a22), 2.5));
    };
    // Long white eyebrow streaming back.
    ex.front = [&](cairo_t* c, const Skel& q) {
        const Pt e = add(q.headC, Pt{q.headR * 0.45, -q.headR * 0.4});
        shape(
            c,
            [&](cairo_t* cc) {
                // Only the upper rear point moves with the wave, between 6 and 2 units above e.y,
                // so the brow flutters at the back while its front stays fixed to the head.
                smoothClosedPath(cc, {{e.x + 5, e.y - 1},
                                      {e.x - 10, e.y - 4 + std::sin(p.wave) * 2},
                                      {e.x - 16, e.y + 1},
                                      {e.x - 6, e.y + 2}});
            },
            sh(c, hex(0xf6f6f6), 2.0));
    };
    drawFigure(cr, sk, lk, ex);
}

} // namespace

// Each frame count must agree with the k values its draw function handles. The name is used for
// the output files and for --only. The master is the one sheet here without the mirror, so he
// stays facing right.
void addNinjas(Registry& r) {
    r.sheets.push_back(
        {"ninjaEspada", 256, 256, 8, true, [](cairo_t* cr, int k) { drawSwordNinja(cr, k, darkNinja()); }});
    r.sheets.push_back(
        {"ninjaBlanco", 256, 256, 8, true, [](cairo_t* cr, int k) { drawSwordNinja(cr, k, whiteNinja()); }});
    r.sheets.push_back({"ninjaSuriken", 256, 256, 4, true, drawStarNinja});
    r.sheets.push_back({"cerbatana", 256, 256, 4, true, drawBlowgun});
    r.sheets.push_back({"maestro", 256, 256, 3, false, drawMaestro});
}

} // namespace bolimo::hazards
