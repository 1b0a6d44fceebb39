/*
 * Draws the characters, animals, items and hazards of the pictures as layered vector shapes. For a
 * person, a look function picks the colours, a pose function picks the joint angles, and
 * drawNinja() turns the two into limbs, torso, head and sword; drawVillager() reuses it and adds a
 * hat. Most other figures use fixed local units around (x, y): they save the cairo state, move,
 * scale, clip, paint and restore. Painting runs from back to front, so the order of the draw calls
 * decides what covers what. Shapes with a facing are laid out looking right and mirrored by a
 * negative x scale.
 */
#include "pic.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::pictures {

using assetgen::capsulePath;
using assetgen::circlePath;
using assetgen::drawShape;
using assetgen::ellipsePath;
using assetgen::flatShape;
using assetgen::limbPath;
using assetgen::shadeOf;
using assetgen::smoothClosedPath;
using assetgen::smoothOpenPath;

namespace {
// The same value as the ink in comic.cpp, so figure outlines match the panel borders.
const Rgba kInk = hex(0x1a1420);

// Unit vector for a limb angle, with y growing downwards: 0 hangs straight down (0, 1), 90 points
// forward (1, 0), 180 points up, and negative angles swing backwards.
Pt dirDown(double aDeg) {
    return Pt{std::sin(deg(aDeg)), std::cos(deg(aDeg))};
}
Pt add(Pt a, Pt b, double k = 1) {
    return Pt{a.x + b.x * k, a.y + b.y * k};
}

// Starts from the shades derived from c and replaces just the rim value. Callers may still change
// fields of the result, as drawGhost() and drawSnowman() do with dark.
Shade sh(const Rgba& c, double outline, double rim = 1.6) {
    Shade s = shadeOf(c, outline);
    s.rim = rim;
    return s;
}
} // namespace

// The heroes wear the colours of their in-game sprites: violet and pink for her, teal and
// gold for him.
NinjaLook lookChica() {
    NinjaLook l;
    l.suit = hex(0x6a46b0);
    l.band = hex(0xff4f9a);
    l.skin = hex(0xffd8bd);
    l.belt = hex(0xff4f9a);
    l.scarf = hex(0xff4f9a);
    l.hair = hex(0x2a1f3d);
    // The style does more than pick a hair shape: drawNinja() also uses it to decide when the
    // headband tails are painted.
    l.hairStyle = NinjaLook::Ponytail;
    return l;
}

NinjaLook lookAfro() {
    NinjaLook l;
    l.suit = hex(0x21808a);
    l.band = hex(0xffbf1f);
    l.skin = hex(0xa0603c);
    l.belt = hex(0xffbf1f);
    l.scarf = hex(0xffbf1f);
    l.hair = hex(0x3d2616);
    l.hairStyle = NinjaLook::Afro;
    return l;
}

// Kind 0 is the pale suit, 1 the near-black one with red trim, and every other value falls through
// to purple and gold, so an unknown kind still gives a complete look.
NinjaLook lookEnemy(int kind) {
    NinjaLook l;
    l.skin = hex(0xe8bf9a);
    l.hairStyle = NinjaLook::Hood;
    l.angryBrow = true;
    if (kind == 0) {
        l.suit = hex(0xd9dde3);
        l.band = hex(0x5a6b7a);
        l.belt = hex(0x5a6b7a);
        l.scarf = hex(0x8a9aa8);
    } else if (kind == 1) {
        l.suit = hex(0x2b2b30);
        l.band = hex(0xc22a2a);
        l.belt = hex(0xc22a2a);
        l.scarf = hex(0xc22a2a);
    } else {
        l.suit = hex(0x4a2a5e);
        l.band = hex(0xc9a23a);
        l.belt = hex(0xc9a23a);
        l.scarf = hex(0x8e5bb0);
    }
    // Has to follow the branches, since the suit colour is only known once one of them has run.
    l.hair = l.suit;
    return l;
}

// Two-frame run cycle: even phases put the front leg forward and the front arm forward too, odd
// phases swap front and back limbs. In every pose the second angle of a limb is a bend added to
// the first. Here armFu = 50 and armFl = 70 send the forearm to 120 degrees, forward and a little
// upward, while legFu = 55 and legFl = -55 leave the shin hanging straight down.
Pose poseRun(int phase) {
    Pose p;
    p.lean = 14;
    if (phase % 2 == 0) {
        p.armFu = 50;
        p.armFl = 70;
        p.armBu = -45;
        p.armBl = 40;
        p.legFu = 55;
        p.legFl = -55;
        p.legBu = -35;
        p.legBl = -70;
    } else {
        p.armFu = -35;
        p.armFl = 60;
        p.armBu = 45;
        p.armBl = 70;
        p.legFu = -30;
        p.legFl = -80;
        p.legBu = 50;
        p.legBl = -30;
    }
    // The wave uses the phase itself rather than its parity, so the headband tails keep changing
    // while the limbs repeat every two phases.
    p.scarfWave = phase * 1.3;
    return p;
}
// Both knees are tucked: the front shin ends at 70 - 95 = -25 degrees and the back one at 10 - 100
// = -90, pointing straight backwards.
Pose poseJump() {
    Pose p;
    p.lean = 10;
    p.armFu = 100;
    p.armFl = 40;
    p.armBu = -70;
    p.armBl = 30;
    p.legFu = 70;
    p.legFl = -95;
    p.legBu = 10;
    p.legBl = -100;
    return p;
}
// The arm angles mirror each other: the upper arms at 120 and -120 are already above the
// horizontal, and the bends bring the forearms to 150 and -150, nearly straight up.
Pose poseFall() {
    Pose p;
    p.lean = 0;
    p.armFu = 120;
    p.armFl = 30;
    p.armBu = -120;
    p.armBl = -30;
    p.legFu = 30;
    p.legFl = -40;
    p.legBu = -15;
    p.legBl = -30;
    return p;
}
// A negative lean tips the torso backwards. The head bends 35 degrees the other way, so its total
// is only -20 and it stays closer to upright than the body. The front leg runs at 95 and then 85
// degrees, almost straight ahead.
Pose poseSlide() {
    Pose p;
    p.lean = -55;
    p.head = 35;
    p.armFu = 60;
    p.armFl = 40;
    p.armBu = -100;
    p.armBl = 10;
    p.legFu = 95;
    p.legFl = -10;
    p.legBu = 60;
    p.legBl = -80;
    return p;
}
// swordAng is measured from the forward axis with positive values turning downwards, unlike the
// limb angles, so -10 lifts the tip slightly. slash is the sweep in degrees of the trail behind
// the blade, and drawNinja() reads it only when swordInHand is set.
Pose poseStrike() {
    Pose p;
    p.lean = 18;
    p.armFu = 95;
    p.armFl = 10;
    p.armBu = -60;
    p.armBl = 30;
    p.legFu = 50;
    p.legFl = -40;
    p.legBu = -40;
    p.legBl = -30;
    p.swordInHand = true;
    p.swordAng = -10;
    p.slash = 120;
    return p;
}
// The head's -20 takes back half of the 40 degree lean, which keeps the face looking ahead. The
// front arm is straight and the blade almost continues its line.
Pose poseCharge() {
    Pose p;
    p.lean = 40;
    p.head = -20;
    p.armFu = 85;
    p.armFl = 0;
    p.armBu = -80;
    p.armBl = 20;
    p.legFu = 60;
    p.legFl = -60;
    p.legBu = -60;
    p.legBl = -30;
    p.swordInHand = true;
    p.swordAng = 5;
    return p;
}
// Also the base for posePoint() and poseCheer(), which override only some of the angles; a change
// here shows up in both.
Pose poseStand() {
    Pose p;
    p.lean = 2;
    p.armFu = 12;
    p.armFl = 15;
    p.armBu = -10;
    p.armBl = 10;
    p.legFu = 8;
    p.legFl = -4;
    p.legBu = -6;
    p.legBl = -4;
    return p;
}
Pose posePoint() {
    Pose p = poseStand();
    p.armFu = 100;
    p.armFl = 0;
    p.legFu = 20;
    p.legFl = -15;
    return p;
}
// Both legs are spread from the standing pose, but the knee bends of -4 are inherited from
// poseStand().
Pose poseCheer() {
    Pose p = poseStand();
    p.armFu = 140;
    p.armFl = 30;
    p.armBu = -150;
    p.armBl = -20;
    p.legFu = 20;
    p.legBu = -18;
    return p;
}
// Strong knee bends fold the legs: the front shin ends at 95 - 140 = -45 degrees, the back one at
// 40 - 130 = -90. A swordAng of 160 points the blade backwards and a little down.
Pose poseCrouch() {
    Pose p;
    p.lean = 30;
    p.armFu = 60;
    p.armFl = 60;
    p.armBu = -20;
    p.armBl = 60;
    p.legFu = 95;
    p.legFl = -140;
    p.legBu = 40;
    p.legBl = -130;
    p.swordInHand = true;
    p.swordAng = 160;
    return p;
}

void drawNinja(cairo_t* cr, double x, double y, double h, bool faceRight, const NinjaLook& look,
               const Pose& p) {
    // One local unit is a hundredth of h. An upright figure reaches 27 + 12 + 14.5 = 53.5 units
    // above the hip, which sits 45 above y, so it stands about 98.5 tall with y as its ground
    // line. The outline is clamped in pixels and then divided by u: h = 100 gives 1.8 units, h =
    // 300 gives 3.5 / 3 = 1.17, and h = 30 gives 1.2 / 0.3 = 4. h must be above zero.
    const double u = h / 100.0;
    cairo_save(cr);
    cairo_translate(cr, x, y - 45 * u);
    cairo_scale(cr, faceRight ? u : -u, u);
    // Shading groups are as large as the clip: keep it to the figure so they stay small.
    cairo_rectangle(cr, -95, -125, 200, 200);
    // The box spans -95 to 105 across and -125 to 75 down, measured from the hip. A longer blade
    // or a wider pose has to stay inside it or gets cut; poseStrike() already puts the sword tip
    // near x = 77.
    cairo_clip(cr);
    // Outline in pixels grows slowly with size; in local units it shrinks.
    const double o = std::clamp(0.9 + 0.9 * u, 1.2, 3.5) / u;

    // The skeleton hangs from the hip, which stays at the origin in every pose; poses that fold
    // the legs therefore lift the feet instead of lowering the body. Shoulder and neck lie 22 and
    // 27 units along the leaning torso, and the head 12 beyond the neck at the combined angle.
    // With no lean or head tilt its centre is (0, -39).
    const Pt hip{0, 0};
    const Pt torsoDir{std::sin(deg(p.lean)), -std::cos(deg(p.lean))};
    const Pt neck = add(hip, torsoDir, 27);
    const Pt shoulder = add(hip, torsoDir, 22);
    const double ha = p.lean + p.head;
    const Pt head = add(neck, Pt{std::sin(deg(ha)), -std::cos(deg(ha))}, 12);

    // The limbs on the far side get darker cloth and skin so that they read as lying behind the
    // body.
    const Rgba suitBack = look.suit.darker(0.28);
    auto arm = [&](double up, double bend, bool front) {
        // Walks down the chain: 15 units to the elbow, 14 to the wrist, then 2.5 on to the centre
        // of the hand. The forearm direction is up + bend, so changing the upper angle carries the
        // forearm along.
        const Pt e = add(shoulder, dirDown(up), 15);
        const Pt w = add(e, dirDown(up + bend), 14);
        Shade s = sh(front ? look.suit : suitBack, o);
        drawShape(
            cr,
            [&](cairo_t* c) {
                limbPath(c, {shoulder, e, w}, {5.6, 4.8, 4.2});
            },
            s);
        const Pt hand = add(w, dirDown(up + bend), 2.5);
        drawShape(
            cr, [&](cairo_t* c) { circlePath(c, hand.x, hand.y, 4.6); },
            sh(front ? look.skin : look.skin.darker(0.2), o, 1.0));
        return hand;
    };
    auto leg = [&](double up, double bend, bool front) {
        const Pt k = add(hip, dirDown(up), 19);
        const double la = up + bend;
        const Pt a = add(k, dirDown(la), 18);
        Shade s = sh(front ? look.suit : suitBack, o);
        drawShape(
            cr,
            [&](cairo_t* c) {
                limbPath(c, {hip, k, a}, {7.0, 6.0, 5.0});
            },
            s);
        const Pt d = dirDown(la);
        // The foot stands at a right angle to the shin. For a shin pointing down, d = (0, 1) gives
        // f = (1, 0), so the toe points forward and the boot ellipse has angle 0; a raised shin
        // turns the boot with it.
        const Pt f{d.y, -d.x};
        const Pt boot = add(add(a, f, 3.5), d, 1.5);
        const double ang = std::atan2(f.y, f.x);
        drawShape(
            cr, [&](cairo_t* c) { ellipsePath(c, boot.x, boot.y, 7.2, 4.6, ang); },
            sh(hex(0x1e1a24), o, 0.8));
    };

    // Headband tails fly behind the head.
    auto tails = [&]() {
        // These offsets ignore the head's rotation, so the tails follow the position of the head
        // but do not tilt with it.
        const Pt root = add(head, Pt{-13, -5});
        for (int i = 0; i < 2; ++i) {
            // The 1.7 radian shift keeps the two tails from waving in step. The swing grows from 2
            // units near the head to 4 further out, and the end moves the opposite way, which
            // gives the curl.
            const double wv = std::sin(p.scarfWave + i * 1.7);
            std::vector<Pt> pts{root, add(root, Pt{-9, 2 + i * 4 + wv * 2}),
                                add(root, Pt{-19, -1 + i * 7 + wv * 4}),
                                add(root, Pt{-27, 4 + i * 9 - wv * 3})};
            cairo_save(cr);
            cairo_new_path(cr);
            smoothOpenPath(cr, pts);
            // Outlines of stroked lines are made with two passes: ink at 5.2 + 2 * o, then colour
            // at 5.2, which leaves a border of width o on either side. The path is laid again for
            // the second pass.
            assetgen::strokeRound(cr, kInk, 5.2 + 2 * o);
            smoothOpenPath(cr, pts);
            assetgen::strokeRound(cr, i == 0 ? look.band : look.band.darker(0.2), 5.2);
            cairo_restore(cr);
        }
    };

    // Sword on the back sits behind everything.
    if (look.swordOnBack && !p.swordInHand) {
        // Drawn as a slanted bar from behind the lower back to above the shoulder. It is skipped
        // while the sword is in the hand, so a figure never shows both.
        const Pt a = add(shoulder, Pt{-10, 8});
        const Pt b = add(shoulder, Pt{9, -14});
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        assetgen::strokeRound(cr, kInk, 5 + 2 * o);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        assetgen::strokeRound(cr, hex(0x3a2a22), 5);
    }
    // The tails normally go down first and end up behind the body. With the Afro style they wait
    // until the hair is painted, because one of its circles, centred at (-12, -4), would cover
    // their root at (-13, -5).
    if (look.hairStyle != NinjaLook::Afro) tails();
    arm(p.armBu, p.armBl, false);
    leg(p.legBu, p.legBl, false);
    // Torso and belt.
    drawShape(
        cr,
        [&](cairo_t* c) {
            // The upper end stops 4 units short of the neck, 23 from the hip, because the rounded
            // cap of radius 10.5 still adds its own height.
            capsulePath(c, hip.x, hip.y, 9.5, neck.x - torsoDir.x * 4, neck.y - torsoDir.y * 4, 10.5);
        },
        sh(look.suit, o));
    {
        // The belt is laid out flat and then rotated by the lean, so it stays square across the
        // torso in every pose.
        const Pt b0 = add(hip, torsoDir, 2);
        cairo_save(cr);
        cairo_translate(cr, b0.x, b0.y);
        cairo_rotate(cr, deg(p.lean));
        drawShape(
            cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -10.5, -2.6, 21, 5.2, 2); },
            sh(look.belt, o * 0.8, 0.8));
        cairo_restore(cr);
    }
    leg(p.legFu, p.legFl, true);

    // Head.
    if (look.hairStyle == NinjaLook::Afro) {
        Shade hs = sh(look.hair, o, 1.8);
        drawShape(
            cr,
            [&](cairo_t* c) {
                // Overlapping circles go into one shape, so the hair is shaded as a single mass.
                circlePath(c, head.x - 3, head.y - 9, 15);
                circlePath(c, head.x - 12, head.y - 4, 11);
                circlePath(c, head.x + 6, head.y - 12, 11);
                circlePath(c, head.x - 8, head.y - 15, 10);
            },
            hs);
        tails();
    }
    if (look.hairStyle == NinjaLook::Ponytail) {
        Shade hs = sh(look.hair, o, 1.2);
        // Shares scarfWave with the headband tails, so hair and tails move together. The two
        // points nearest the head have no wave term, which keeps the root in place while the outer
        // three sway by up to 3 units.
        const double wv = std::sin(p.scarfWave) * 3;
        drawShape(
            cr,
            [&](cairo_t* c) {
                smoothClosedPath(c, {add(head, Pt{-6, -13}), add(head, Pt{-18, -16 + wv}),
                                     add(head, Pt{-30, -9 + wv}), add(head, Pt{-24, -4 + wv}),
                                     add(head, Pt{-12, -5})});
            },
            hs);
    }
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    // Only 60 percent of the head angle becomes rotation, and the lean adds none: in poseSlide()
    // the head shifts with the full angles but turns just 21 degrees. Everything up to the
    // matching restore is in head coordinates.
    cairo_rotate(cr, deg(p.head * 0.6));
    Shade headS = sh(look.suit, o, 2.0);
    headS.radial = true;
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, 14.5); }, headS);
    // Face opening, clipped to the head.
    cairo_save(cr);
    // The opening and the band are drawn wider than the head, the band from -20 to 20 against a
    // radius of 14.5, and this clip trims them to its curve. Taking off half the outline width
    // keeps them from painting over the inked rim.
    cairo_new_path(cr);
    circlePath(cr, 0, 0, 14.5 - o * 0.5);
    cairo_clip(cr);
    flatShape(
        cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -1, -5.5, 20, 9.5, 4); }, look.skin, kInk,
        o * 0.6);
    // Headband across the forehead.
    flatShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, -20, -11.5, 40, 5.2); }, look.band, kInk, o * 0.6);
    cairo_restore(cr);
    // Eye.
    flatShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 8.2, -1.0, 3.2, 3.0); }, hex(0xffffff), kInk, o * 0.45);
    flatShape(
        cr, [&](cairo_t* c) { circlePath(c, 9.4, -0.8, 1.6); }, look.eye, kInk, 0);
    if (look.angryBrow) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4.5, -5.0);
        cairo_line_to(cr, 12.5, -2.8);
        assetgen::strokeRound(cr, kInk, 1.6);
    }
    if (look.hairStyle == NinjaLook::Afro) {
        // A puff of hair shows over the band.
        Shade hs = sh(look.hair, o, 1.0);
        // Needs the clip gone, since the puff rises to about -18.5, beyond the head circle. It
        // comes after the band so that it can overlap the band's upper edge.
        drawShape(
            cr, [&](cairo_t* c) { ellipsePath(c, -4, -13, 12, 5.5, -0.15); }, hs);
    }
    cairo_restore(cr);

    // Front arm and sword in hand.
    const Pt hand = [&]() {
        // Repeats the 15, 14 and 2.5 lengths from arm(), because the sword has to be painted
        // before the arm that holds it. Change both places together or the grip leaves the hand.
        const Pt e = add(shoulder, dirDown(p.armFu), 15);
        const Pt w = add(e, dirDown(p.armFu + p.armFl), 14);
        return add(w, dirDown(p.armFu + p.armFl), 2.5);
    }();
    if (p.swordInHand) {
        const double sa = deg(p.swordAng);
        const Pt d{std::cos(sa), std::sin(sa)};
        const Pt tip = add(hand, d, 40);
        const Pt pommel = add(hand, d, -8);
        if (p.slash > 0) {
            cairo_save(cr);
            cairo_new_path(cr);
            const double r = 44;
            // The trail ends 10 degrees past the blade and reaches back by slash. In poseStrike()
            // that is from -120 to 0 degrees, from behind the head over the top to straight ahead.
            const double a1 = sa + deg(10), a0 = a1 - deg(p.slash);
            cairo_arc(cr, shoulder.x, shoulder.y, r, a0, a1);
            // The inner edge runs back at a smaller radius and stops short at both ends, here from
            // -6 to -95 degrees, so the crescent tapers. slash must exceed 31: below that the end
            // angle passes the start and cairo_arc_negative goes round almost the full circle.
            cairo_arc_negative(cr, shoulder.x, shoulder.y, r - 12, a1 - deg(6), a0 + deg(25));
            cairo_close_path(cr);
            // The gradient is centred on the shoulder like the arcs, so the trail fades from its
            // bright outer edge towards the body.
            cairo_pattern_t* g =
                cairo_pattern_create_radial(shoulder.x, shoulder.y, r - 14, shoulder.x, shoulder.y, r);
            assetgen::addStop(g, 0, Rgba{0.75, 0.9, 1, 0});
            assetgen::addStop(g, 1, Rgba{0.92, 0.97, 1, 0.85});
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
        // Blade, handle and guard are painted in that order, so the later parts cover the joints.
        cairo_new_path(cr);
        cairo_move_to(cr, hand.x, hand.y);
        cairo_line_to(cr, tip.x, tip.y);
        assetgen::strokeRound(cr, kInk, 3.2 + 2 * o);
        cairo_move_to(cr, hand.x, hand.y);
        cairo_line_to(cr, tip.x, tip.y);
        assetgen::strokeRound(cr, hex(0xe8eef5), 3.2);
        cairo_move_to(cr, pommel.x, pommel.y);
        cairo_line_to(cr, hand.x, hand.y);
        assetgen::strokeRound(cr, kInk, 4.2 + 2 * o);
        cairo_move_to(cr, pommel.x, pommel.y);
        cairo_line_to(cr, hand.x, hand.y);
        assetgen::strokeRound(cr, hex(0x3a2a22), 4.2);
        // The guard crosses the blade at the hand, 4.5 units to each side along the perpendicular
        // of d.
        const Pt g0 = add(hand, Pt{-d.y, d.x}, 4.5), g1 = add(hand, Pt{d.y, -d.x}, 4.5);
        cairo_move_to(cr, g0.x, g0.y);
        cairo_line_to(cr, g1.x, g1.y);
        assetgen::strokeRound(cr, kInk, 3.5);
    }
    // Painted last so that the fist, of radius 4.6, closes over the grip and the middle of the
    // guard.
    arm(p.armFu, p.armFl, true);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------
void drawCrow(cairo_t* cr, double x, double y, double s, bool faceRight, double wing) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, faceRight ? s : -s, s);
    // The animals share this clip box: 60 units to either side, 70 above the origin and 40 below
    // it. New details have to fit inside it.
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    const double o = 1.6;
    Shade body = sh(hex(0x2c2f45), o);
    drawShape(
        cr,
        [&](cairo_t* c) {
            // wing moves the tips of both wings. At 1 the near wing reaches y = -36, at 0 it folds
            // to -6, and negative values push it below the body. This far wing uses smaller
            // factors and a darker colour, and goes down before the body.
            smoothClosedPath(c, {{-4, -16 - 22 * wing}, {6, -6}, {-6, -2}, {-22, -10 - 14 * wing}});
        },
        sh(hex(0x23253a), o));
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{16, -6}, {8, 8}, {-12, 8}, {-26, 2}, {-16, -4}, {4, -10}});
        },
        body);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 14, -8, 7); }, body);
    flatShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c, {{19, -10}, {29, -6}, {19, -4}});
        },
        hex(0xf0b030), kInk, o * 0.6);
    flatShape(
        cr, [&](cairo_t* c) { circlePath(c, 15.5, -9.5, 2.2); }, hex(0xffd040), kInk, 0.6);
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{2, -8}, {-2, -30 * wing - 6}, {-14, -26 * wing - 2}, {-10, -4}});
        },
        sh(hex(0x3a3f5c), o));
    cairo_restore(cr);
}

// Takes no facing, unlike the crow. Both the base and the dark shade carry an alpha of 0.92, so
// the body stays slightly see-through in light and shadow alike; changing one alone would make the
// opacity uneven.
void drawGhost(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    Shade g = sh(hex(0xe8f0ff, 0.92), 1.8, 2.5);
    g.dark = hex(0xa8b8e0, 0.92);
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{0, -30},
                                 {18, -18},
                                 {20, 6},
                                 {26, 22},
                                 {12, 16},
                                 {4, 26},
                                 {-6, 16},
                                 {-18, 24},
                                 {-18, 4},
                                 {-18, -18}});
        },
        g);
    flatShape(
        cr,
        [&](cairo_t* c) {
            ellipsePath(c, -6, -12, 3.2, 4.5);
            ellipsePath(c, 7, -12, 3.2, 4.5);
        },
        hex(0x1a1830), kInk, 0);
    flatShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, -1, 5, 4); }, hex(0x3a2450), kInk, 0);
    cairo_restore(cr);
}

// The tail is painted first so that the body hides its root, and the ears come before the head so
// that only their outer parts show. The legs go last, over the belly.
void drawMonkey(cairo_t* cr, double x, double y, double s, bool faceRight) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, faceRight ? s : -s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    const double o = 1.6;
    Shade fur = sh(hex(0x8a5a34), o);
    cairo_new_path(cr);
    smoothOpenPath(cr, {{-12, 0}, {-26, -4}, {-30, -18}, {-22, -24}});
    assetgen::strokeRound(cr, kInk, 5 + 2 * o);
    smoothOpenPath(cr, {{-12, 0}, {-26, -4}, {-30, -18}, {-22, -24}});
    assetgen::strokeRound(cr, hex(0x8a5a34), 5);
    drawShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, 0, 14, 13); }, fur);
    drawShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, -9, -20, 5);
            circlePath(c, 11, -22, 5);
        },
        fur);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 2, -20, 11); }, fur);
    flatShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 5, -18, 8, 7); }, hex(0xf0c8a0), kInk, o * 0.6);
    flatShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, 2, -21, 1.6);
            circlePath(c, 8, -21, 1.6);
        },
        kInk, kInk, 0);
    cairo_new_path(cr);
    // With y growing downwards, angles from 0.2 to just under pi pass through the bottom of the
    // circle, which makes the arc a smile.
    cairo_arc(cr, 5, -16, 3, 0.2, kPi - 0.2);
    assetgen::strokeRound(cr, kInk, 1.2);
    drawShape(
        cr,
        [&](cairo_t* c) {
            capsulePath(c, -8, 8, 4, -12, 14, 4);
            capsulePath(c, 8, 8, 4, 12, 14, 4);
        },
        fur);
    cairo_restore(cr);
}

// Works from the tail forwards: body over tail, head over body, then ears, mask, eyes and nose.
// The mask has to come before the eyes, which are white dots on top of it.
void drawRaccoon(cairo_t* cr, double x, double y, double s, bool faceRight) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, faceRight ? s : -s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    const double o = 1.6;
    Shade fur = sh(hex(0x8a8478), o);
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-14, 0}, {-30, -6}, {-36, -14}, {-28, -10}, {-14, -8}});
        },
        sh(hex(0x6e6860), o));
    cairo_save(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Each stripe moves 6 units outwards and 2 up to follow the rising tail: the lower ends
        // fall at (-18, -4), (-24, -6) and (-30, -8).
        cairo_move_to(cr, -18 - i * 6, -4 - i * 2);
        cairo_line_to(cr, -20 - i * 6, -11 - i * 1.5);
        assetgen::strokeRound(cr, hex(0x2a2624), 2.4);
    }
    cairo_restore(cr);
    drawShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, -4, 16, 12); }, fur);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 10, -18, 10); }, fur);
    drawShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c, {{2, -24}, {4, -34}, {10, -27}});
            assetgen::polygonPath(c, {{12, -27}, {17, -35}, {19, -24}});
        },
        fur);
    flatShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 12, -18, 9, 4, 0.1); }, hex(0x2a2624), kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, 9, -18.5, 1.8);
            circlePath(c, 16, -18, 1.8);
        },
        hex(0xffffff), kInk, 0);
    flatShape(
        cr, [&](cairo_t* c) { circlePath(c, 20, -14, 2); }, kInk, kInk, 0);
    drawShape(
        cr,
        [&](cairo_t* c) {
            capsulePath(c, -8, 4, 4, -10, 10, 3.5);
            capsulePath(c, 8, 4, 4, 10, 10, 3.5);
        },
        sh(hex(0x4a4440), o));
    cairo_restore(cr);
}

// Seen from the front, so there is no facing to choose and the coordinates come in left and right
// pairs. Arms and ears are painted before the white body and head that overlap them; the feet come
// last and rest on the belly.
void drawPanda(cairo_t* cr, double x, double y, double s, bool angry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    const double o = 1.7;
    Shade white = sh(hex(0xf2f2ee), o);
    Shade black = sh(hex(0x26242a), o);
    drawShape(
        cr,
        [&](cairo_t* c) {
            capsulePath(c, -14, -6, 7, -20, 8, 6);
            capsulePath(c, 14, -6, 7, 20, 8, 6);
        },
        black);
    drawShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, 0, 18, 17); }, white);
    drawShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, -14, -32, 6);
            circlePath(c, 14, -32, 6);
        },
        black);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 0, -24, 15); }, white);
    flatShape(
        cr,
        [&](cairo_t* c) {
            // The two eye patches have opposite tilts of 0.5 radians, so they mirror each other.
            ellipsePath(c, -6, -25, 4.5, 5.5, 0.5);
            ellipsePath(c, 6, -25, 4.5, 5.5, -0.5);
        },
        hex(0x26242a), kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, -5.5, -25, 1.6);
            circlePath(c, 5.5, -25, 1.6);
        },
        angry ? hex(0xff4030) : hex(0xffffff), kInk, 0);
    if (angry) {
        cairo_new_path(cr);
        // The brows drop from -32 at the outer ends to -29 near the nose. They form a scowl
        // together with the red eyes chosen above.
        cairo_move_to(cr, -10, -32);
        cairo_line_to(cr, -3, -29);
        cairo_move_to(cr, 10, -32);
        cairo_line_to(cr, 3, -29);
        assetgen::strokeRound(cr, kInk, 2);
    }
    flatShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, -18, 2.5, 1.8); }, kInk, kInk, 0);
    drawShape(
        cr,
        [&](cairo_t* c) {
            ellipsePath(c, -9, 16, 7, 5);
            ellipsePath(c, 9, 16, 7, 5);
        },
        black);
    cairo_restore(cr);
}

// The origin is the centre of the lower ball, whose radius is 18, so the snowman touches the
// ground at y + 18 * s, not at y.
void drawSnowman(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    Shade snow = sh(hex(0xf4f8ff), 1.7, 2.2);
    snow.dark = hex(0xb8c8e8);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, 18); }, snow);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, 0, -26, 12); }, snow);
    flatShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c, {{2, -25}, {16, -22}, {2, -21}});
        },
        hex(0xf07a20), kInk, 0.8);
    flatShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, -3, -29, 1.6);
            circlePath(c, 5, -29, 1.6);
            circlePath(c, 0, -4, 1.8);
            circlePath(c, 0, 4, 1.8);
        },
        kInk, kInk, 0);
    drawShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c, {{-10, -34}, {10, -34}, {7, -46}, {-7, -46}});
        },
        sh(hex(0x3a4a8a), 1.4));
    cairo_new_path(cr);
    // The stick arms start inside the ball's edge and are painted after it, so they look stuck
    // into the snow. The right one has an extra bend.
    cairo_move_to(cr, 14, -8);
    cairo_line_to(cr, 28, -18);
    cairo_line_to(cr, 31, -24);
    cairo_move_to(cr, -14, -8);
    cairo_line_to(cr, -27, -14);
    assetgen::strokeRound(cr, hex(0x5a3a22), 2.4);
    cairo_restore(cr);
}

// Both wings are polygons in one shape, so they share their shading. They mirror each other point
// by point: change a point on one side and its partner needs the same change with x negated.
void drawBat(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    Shade w = sh(hex(0x5a3a78), 1.5);
    drawShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c,
                                  {{0, -4}, {-10, -14}, {-30, -10}, {-24, -4}, {-20, 2}, {-12, -2}, {-6, 4}});
            assetgen::polygonPath(c, {{0, -4}, {10, -14}, {30, -10}, {24, -4}, {20, 2}, {12, -2}, {6, 4}});
        },
        w);
    drawShape(
        cr,
        [&](cairo_t* c) {
            ellipsePath(c, 0, 0, 7, 8);
            assetgen::polygonPath(c, {{-5, -6}, {-6, -13}, {-1, -7}});
            assetgen::polygonPath(c, {{5, -6}, {6, -13}, {1, -7}});
        },
        sh(hex(0x3e2858), 1.5));
    flatShape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, -2.5, -1, 1.4);
            circlePath(c, 2.5, -1, 1.4);
        },
        hex(0xffe040), kInk, 0);
    cairo_restore(cr);
}

void drawSerpent(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    std::vector<Pt> body{{-30, 10}, {-16, 0}, {-4, 10}, {8, 0}, {14, -16}, {22, -24}};
    cairo_new_path(cr);
    smoothOpenPath(cr, body);
    // The body is a thick stroke along a curve instead of a filled shape. Ink of 15.2 under a
    // colour of 12 leaves 1.6 on each side, the same outline as the head gets.
    assetgen::strokeRound(cr, kInk, 12 + 3.2);
    smoothOpenPath(cr, body);
    assetgen::strokeRound(cr, hex(0x4f9a3a), 12);
    smoothOpenPath(cr, body);
    cairo_save(cr);
    cairo_translate(cr, 0, 2.5);
    smoothOpenPath(cr, body);
    assetgen::strokeRound(cr, hex(0x36702a, 0.5), 5);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The head follows the body because it has to cover the rounded end of the stroke at (22,
    // -24).
    drawShape(
        cr, [&](cairo_t* c) { ellipsePath(c, 26, -26, 10, 7, -0.3); }, sh(hex(0x5aad44), 1.6));
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{22, -20}, {30, -20}, {28, -8}, {24, -4}, {20, -10}});
        },
        sh(hex(0xe8e0d0), 1.2));
    flatShape(
        cr, [&](cairo_t* c) { circlePath(c, 28, -29, 2); }, hex(0xffe040), kInk, 0.6);
    cairo_restore(cr);
}

// variant must not be negative, since it indexes the robe table. The robe repeats every 7 variants
// and the skin every 3: variant 8 gets robe 1 with the lighter skin, while variant 1 has the same
// robe with the darker skin. The full pattern repeats after 21.
void drawVillager(cairo_t* cr, double x, double y, double h, bool faceRight, int variant, int phase) {
    static const std::uint32_t robes[] = {0x5b8a4a, 0x8a5a9a, 0x3a6aa0, 0xb0603a,
                                          0x6a7a3a, 0xa04a5a, 0x4a8a8a};
    NinjaLook l;
    l.suit = hex(robes[variant % 7]);
    l.band = l.suit.darker(0.3);
    l.skin = variant % 3 == 1 ? hex(0xc89068) : hex(0xf0c8a0);
    l.belt = hex(0xe8d8b0);
    l.hairStyle = NinjaLook::Hood;
    l.swordOnBack = false;
    Pose p = poseRun(phase);
    // Replaces the 14 degree lean set by poseRun(); the hat position below reads the same value.
    p.lean = 6;
    cairo_save(cr);
    drawNinja(cr, x, y, h, faceRight, l, p);
    // Straw hat over the hood.
    const double u = h / 100;
    // drawNinja() has already undone its transform, so the hat works in page coordinates and
    // repeats the 45 and 27 + 12 = 39 units of the skeleton. For h = 100 facing right, the hat
    // centre is about (x + 4, y - 92). It follows the lean only: a head tilt added to the pose
    // would move the head from under it.
    const double hx = x + (faceRight ? 1 : -1) * (std::sin(deg(p.lean)) * 39 * u);
    const double hy = y - 45 * u - 39 * u - 8 * u;
    drawShape(
        cr,
        [&](cairo_t* c) {
            assetgen::polygonPath(c,
                                  {{hx - 24 * u, hy + 5 * u}, {hx, hy - 9 * u}, {hx + 24 * u, hy + 5 * u}});
        },
        sh(hex(0xd8b060), std::max(1.0, 1.6 * u)));
    cairo_restore(cr);
}

// Stacked from the bottom up: rice, the slice on top, its pale streaks, and last the dark band,
// which wraps over everything before it.
void drawSushi(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    Shade rice = sh(hex(0xfaf6ec), 1.4);
    rice.dark = hex(0xd8d0c0);
    drawShape(
        cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -14, -4, 28, 12, 5); }, rice);
    Shade fish = sh(hex(0xf27a4a), 1.4, 1.8);
    drawShape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{-16, -4}, {-6, -11}, {10, -11}, {17, -5}, {10, -2}, {-8, -2}});
        },
        fish);
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -8 + i * 7, -10);
        cairo_line_to(cr, -5 + i * 7, -3);
    }
    assetgen::strokeRound(cr, hex(0xffd0b0, 0.9), 1.4);
    cairo_restore(cr);
    flatShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, -3, -8, 6, 16); }, hex(0x203028), hex(0x1a1420), 0.8);
    cairo_restore(cr);
}

// Works in page units without a transform, so each part is a share of r. For r = 20 the outline is
// 2.4, the square hole 11.2 wide and the inner ring at radius 14. The lower limits keep lines
// visible on small coins: r = 5 would give an outline of 0.6 and gets 1.
void drawCoin(cairo_t* cr, double x, double y, double r) {
    Shade g = sh(hex(0xf2c230), std::max(1.0, r * 0.12), r * 0.12);
    drawShape(
        cr, [&](cairo_t* c) { circlePath(c, x, y, r); }, g);
    flatShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - r * 0.28, y - r * 0.28, r * 0.56, r * 0.56); },
        hex(0x8a5a10), kInk, 0);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.7, 0, 2 * kPi);
    assetgen::strokeRound(cr, hex(0xc08a18), std::max(0.8, r * 0.07));
}

void drawRelic(cairo_t* cr, int k, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -60, -70, 120, 110);
    cairo_clip(cr);
    const double o = 1.5;
    // Cases 1 to 5 are fixed pictures and any other k shows the mask. Each case has to leave by
    // break, not return, so that the restore after the switch runs.
    switch (k) {
    case 1: { // lucky cat
        Shade w = sh(hex(0xfaf6f0), o, 2);
        w.dark = hex(0xd8d0d8);
        drawShape(
            cr, [&](cairo_t* c) { ellipsePath(c, 0, 6, 13, 12); }, w);
        // The raised paw is painted before the head, so the head covers the part where they
        // overlap.
        drawShape(
            cr, [&](cairo_t* c) { capsulePath(c, 9, 2, 4, 13, -14, 4); }, w);
        drawShape(
            cr,
            [&](cairo_t* c) {
                circlePath(c, 0, -10, 11);
                assetgen::polygonPath(c, {{-10, -14}, {-9, -24}, {-3, -19}});
                assetgen::polygonPath(c, {{10, -14}, {9, -24}, {3, -19}});
            },
            w);
        flatShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, -9, -2, 18, 3.5); }, hex(0xd0302a), kInk, 0.6);
        flatShape(
            cr, [&](cairo_t* c) { circlePath(c, 0, 3, 3); }, hex(0xf2c230), kInk, 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, -4, -10, 2, kPi, 2 * kPi);
        cairo_move_to(cr, 6, -10);
        cairo_arc(cr, 4, -10, 2, kPi, 2 * kPi);
        assetgen::strokeRound(cr, kInk, 1.2);
        break;
    }
    case 2: { // wooden figurine
        drawShape(
            cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -8, -4, 16, 24, 6); }, sh(hex(0xc0503a), o));
        drawShape(
            cr, [&](cairo_t* c) { circlePath(c, 0, -12, 10); }, sh(hex(0xf4dcb8), o));
        // The hair ellipse is painted over the head and covers its upper part, leaving the face
        // below.
        flatShape(
            cr, [&](cairo_t* c) { ellipsePath(c, 0, -17, 10, 6); }, hex(0x2a1a14), kInk, 0.6);
        flatShape(
            cr,
            [&](cairo_t* c) {
                circlePath(c, -3.5, -11, 1.3);
                circlePath(c, 3.5, -11, 1.3);
            },
            kInk, kInk, 0);
        flatShape(
            cr,
            [&](cairo_t* c) {
                circlePath(c, -3, 6, 2.5);
                circlePath(c, 3, 12, 2.5);
            },
            hex(0xf2c230), kInk, 0.4);
        break;
    }
    case 3: { // bonsai
        drawShape(
            cr,
            [&](cairo_t* c) {
                assetgen::polygonPath(c, {{-14, 10}, {14, 10}, {10, 20}, {-10, 20}});
            },
            sh(hex(0x4a6a8a), o));
        cairo_new_path(cr);
        // The trunk starts at the pot's rim, and its upper end at (-2, -10) disappears under the
        // foliage painted next.
        smoothOpenPath(cr, {{0, 10}, {-3, 2}, {4, -4}, {-2, -10}});
        assetgen::strokeRound(cr, kInk, 5.5);
        smoothOpenPath(cr, {{0, 10}, {-3, 2}, {4, -4}, {-2, -10}});
        assetgen::strokeRound(cr, hex(0x6a4a2a), 3.5);
        drawShape(
            cr,
            [&](cairo_t* c) {
                ellipsePath(c, -8, -10, 9, 6);
                ellipsePath(c, 7, -14, 9, 6);
                ellipsePath(c, 0, -20, 8, 5);
            },
            sh(hex(0x4a9a3a), o));
        break;
    }
    case 4: { // toy: a red daruma
        drawShape(
            cr, [&](cairo_t* c) { ellipsePath(c, 0, 0, 15, 17); }, sh(hex(0xd8302a), o, 2));
        flatShape(
            cr, [&](cairo_t* c) { ellipsePath(c, 0, -4, 9, 8); }, hex(0xf8ecd8), kInk, 0.7);
        flatShape(
            cr,
            [&](cairo_t* c) {
                circlePath(c, -3.5, -5, 2.6);
                circlePath(c, 3.5, -5, 2.6);
            },
            hex(0xffffff), kInk, 0.6);
        // Only one eye gets a pupil, which is how a daruma looks while its wish is still open.
        flatShape(
            cr, [&](cairo_t* c) { circlePath(c, -3.5, -5, 1.2); }, kInk, kInk, 0);
        flatShape(
            cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -6, 7, 12, 4, 2); }, hex(0xf2c230), kInk, 0.5);
        break;
    }
    case 5: { // golden katana
        cairo_save(cr);
        // The sword is laid out along the x axis and turned up by 35 degrees. It has its own save
        // and restore, so the outer pair stays balanced.
        cairo_rotate(cr, deg(-35));
        drawShape(
            cr,
            [&](cairo_t* c) {
                smoothClosedPath(c, {{-4, -2}, {22, -4}, {30, -1}, {22, 2}, {-4, 2}});
            },
            sh(hex(0xf2d060), o, 1.5));
        drawShape(
            cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, -18, -2.5, 13, 5, 2); }, sh(hex(0x6a2a3a), o));
        // Painted last to hide the joint between blade and grip.
        drawShape(
            cr, [&](cairo_t* c) { ellipsePath(c, -4.5, 0, 2.2, 6); }, sh(hex(0xc89a20), o));
        cairo_restore(cr);
        break;
    }
    default: { // fox mask
        Shade m = sh(hex(0xfaf8f4), o, 2);
        m.dark = hex(0xd8d4d0);
        drawShape(
            cr,
            [&](cairo_t* c) {
                // One closed outline running from the chin up one side, over both ears and down
                // the other. The order of the points matters, and the sides mirror each other in
                // x.
                smoothClosedPath(c, {{0, 18},
                                     {-12, 6},
                                     {-15, -8},
                                     {-14, -22},
                                     {-6, -12},
                                     {0, -13},
                                     {6, -12},
                                     {14, -22},
                                     {15, -8},
                                     {12, 6}});
            },
            m);
        flatShape(
            cr,
            [&](cairo_t* c) {
                assetgen::polygonPath(c, {{-11, -17}, {-12, -9}, {-7, -11}});
                assetgen::polygonPath(c, {{11, -17}, {12, -9}, {7, -11}});
            },
            hex(0xd8302a), kInk, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, -9, -3);
        cairo_line_to(cr, -3, -1);
        cairo_move_to(cr, 9, -3);
        cairo_line_to(cr, 3, -1);
        assetgen::strokeRound(cr, hex(0xd8302a), 2.2);
        flatShape(
            cr, [&](cairo_t* c) { circlePath(c, 0, 15, 2); }, kInk, kInk, 0);
        break;
    }
    }
    cairo_restore(cr);
}

// (x, y) is the middle of the base and the flame rises from there. The three tongues share that
// base and shrink upwards: for h = 100 their tips are 100, 72 and 42 above y.
void drawFlame(cairo_t* cr, double x, double y, double w, double h, bool green) {
    const Rgba c0 = green ? hex(0x1e8a4a) : hex(0xc8321e);
    const Rgba c1 = green ? hex(0x4ad87a) : hex(0xf2811e);
    const Rgba c2 = green ? hex(0xc8ffd0) : hex(0xffe070);
    auto tongue = [&](double k, const Rgba& c) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - h * k);
        // The curve bulges less than its control points, so the widest tongue covers only about
        // four fifths of w.
        cairo_curve_to(cr, x + w * 0.5 * k, y - h * 0.5 * k, x + w * 0.55 * k, y, x, y);
        cairo_curve_to(cr, x - w * 0.55 * k, y, x - w * 0.5 * k, y - h * 0.5 * k, x, y - h * k);
        assetgen::setSource(cr, c);
        cairo_fill(cr);
    };
    cairo_save(cr);
    // Largest first, since each smaller and lighter tongue has to land on top of the one before.
    tongue(1.0, c0);
    tongue(0.72, c1);
    tongue(0.42, c2);
    cairo_restore(cr);
}

void drawSpikes(cairo_t* cr, double x, double y, double w, double h) {
    // Aims for spikes half as wide as they are high, with at least two, then stretches them to
    // fill w exactly. For w = 65 and h = 20 that is 65 / 10, cut to 6 spikes of 10.83 each. h must
    // not be zero.
    const int n = std::max(2, static_cast<int>(w / (h * 0.5)));
    const double sw = w / n;
    drawShape(
        cr,
        [&](cairo_t* c) {
            for (int i = 0; i < n; ++i) {
                assetgen::polygonPath(c,
                                      {{x + i * sw, y}, {x + (i + 0.5) * sw, y - h}, {x + (i + 1) * sw, y}});
            }
        },
        sh(hex(0xb8c0cc), 1.4, 1.2));
    // The ground strip comes second to cover the feet of the spikes, and extends 2 units past them
    // on both sides.
    flatShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - 2, y - 2, w + 4, h * 0.25); }, hex(0x5a4a3a), kInk, 1.2);
}

// ang goes straight to cairo_rotate, so it is in radians, unlike the angles of the poses.
void drawShuriken(cairo_t* cr, double x, double y, double r, double ang) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    drawShape(
        cr,
        [&](cairo_t* c) {
            std::vector<Pt> pts;
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                // Eight points at 45 degree steps alternate between the full radius and 0.32 of
                // it, which gives a four-pointed star: for r = 10, tips at 10 and notches at 3.2.
                const double rr = (i % 2 == 0) ? r : r * 0.32;
                pts.push_back({std::cos(a) * rr, std::sin(a) * rr});
            }
            assetgen::polygonPath(c, pts);
        },
        sh(hex(0xaab4c0), std::max(0.8, r * 0.1), 1));
    flatShape(
        cr, [&](cairo_t* c) { circlePath(c, 0, 0, r * 0.15); }, hex(0x2a2a30), kInk, 0);
    cairo_restore(cr);
}

} // namespace bolimo::pictures
