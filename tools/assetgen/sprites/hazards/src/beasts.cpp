// Animals: the angry ones that kill on contact, the harmless ones and the friendly panda.
#include "objects.hpp"

#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

// Draws a limb through the joints in pts as a single shape rather than one shape per bone.
// limbPath gets one radius for each joint, so the two lists have to stay the same length, as in
// {shB, elbB, wrB} with {7, 6, 5}.
void chain(cairo_t* cr, const std::vector<Pt>& pts, const std::vector<double>& radii, const Rgba& col,
           double outline = 3.0) {
    shape(
        cr, [&](cairo_t* c) { limbPath(c, pts, radii); }, sh(cr, col, outline));
}

// Fills a smooth closed outline through pts. Callers pass an outline of 0 for patches laid over a
// part that already has its own ink edge, such as the raccoon's muzzle and mask.
void blob(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& col, double outline = 3.0,
          double tension = 0.5) {
    shape(
        cr, [&](cairo_t* c) { smoothClosedPath(c, pts, tension); }, sh(cr, col, outline));
}

// ang is in radians here, so callers hand over an atan2 result or rad(...), while the limb angles
// given to dirPt are plain degrees. The radial flag is set after sh has filled in the rest of the
// shade, so it changes only how the part is lit.
void ellipseShape(cairo_t* cr, Pt c, double rx, double ry, double ang, const Rgba& col, double outline = 3.0,
                  bool radial = false) {
    Shade s = sh(cr, col, outline);
    s.radial = radial;
    shape(
        cr, [&](cairo_t* cc) { ellipsePath(cc, c.x, c.y, rx, ry, ang); }, s);
}

// Splits the line from a to b into n equal bases and hangs one triangle from each. With a = (0,0),
// b = (30,0), n = 3 and len = 5 the first tooth has its base from 0 to 10 and its tip at (5,5).
// The tip is moved along y alone, so teeth point straight down even when the jaw line slopes. An n
// of 0 draws nothing.
void fangs(cairo_t* cr, Pt a, Pt b, int n, double len) {
    for (int i = 0; i < n; ++i) {
        const Pt p0 = lerp(a, b, static_cast<double>(i) / n), p1 = lerp(a, b, (i + 1.0) / n);
        flat(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {p0, p1, {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + len}});
            },
            hex(0xffffff));
    }
}

// Places three stars 120 degrees apart on a circle squashed to 35 percent of its height, which
// reads as a ring seen from the side. Changing phase between frames makes the ring turn.
void dizzyStars(cairo_t* cr, Pt c, double r, double phase) {
    for (int i = 0; i < 3; ++i) {
        const double a = phase + i * 2 * kPi / 3;
        const Pt p{c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.35};
        std::vector<Pt> st;
        for (int j = 0; j < 10; ++j) {
            // Ten corners at 36 degree steps alternate between the radii 6.5 and 2.8, giving five
            // points. Starting at -kPi / 2 puts the first point at the top, because y grows
            // downwards.
            const double b = -kPi / 2 + j * kPi / 5;
            const double rr = j % 2 == 0 ? 6.5 : 2.8;
            st.push_back({p.x + std::cos(b) * rr, p.y + std::sin(b) * rr});
        }
        shape(
            cr, [&](cairo_t* cc) { polygonPath(cc, st); }, sh(cr, hex(0xffd83a), 1.8));
    }
}

void angerMark(cairo_t* cr, Pt c, double r) {
    // The comic "popping vein" cross.
    for (int i = 0; i < 4; ++i) {
        // The four arc centres sit on the diagonals at 0.55 r from the middle. Each arc covers 144
        // degrees centred on a + kPi, the side facing the middle, so the arcs bulge inwards. For r
        // = 10 the centres are 5.5 away and the arc radius is 4.5, which leaves 1 unit between
        // each arc and the middle.
        const double a = i * kPi / 2 + kPi / 4;
        const Pt p{c.x + std::cos(a) * r * 0.55, c.y + std::sin(a) * r * 0.55};
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r * 0.45, a + kPi * 0.6, a + kPi * 1.4);
        strokeRound(cr, inkColour(), 4.5);
        // The same arc is built again for the second stroke. Red at 2.5 over ink at 4.5 leaves an
        // ink edge 1 unit wide on each side, so both arcs must keep identical numbers.
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r * 0.45, a + kPi * 0.6, a + kPi * 1.4);
        strokeRound(cr, hex(0xe8262e), 2.5);
    }
}

// ---------------------------------------------------------------------------------------
// Monkey with a staff. 1-2 bouncing, 3 wind-up, 4 strike.
const Rgba kFur = hex(0x8e6a4c), kFurLight = hex(0xd2ab82), kMonkeyFace = hex(0xe66a5a);

// Draws the head around c with every offset given as a multiple of r, so the fighting monkey (r =
// 22) and the bathing one (r = 24) share it. tilt is in radians. Parts are painted from back to
// front: fur, face, eye and brow, then the mouth.
void monkeyHead(cairo_t* cr, Pt c, double r, double tilt, bool shout, Mood mood) {
    // Turns head coordinates, x towards the snout and y down, into sprite coordinates by rotating
    // them about c. A feature placed without it would stay behind when the head tilts.
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    // Ear, fur ruff, face.
    ellipseShape(cr, rot(-0.2 * r, -0.05 * r), 0.3 * r, 0.36 * r, tilt, kMonkeyFace.darker(0.1), 2.5);
    Shade fur = sh(cr, kFur, 3.0);
    fur.radial = true;
    shape(
        cr,
        [&](cairo_t* cc) {
            std::vector<Pt> ruff;
            // Fourteen points alternate between 1.12 r and 0.98 r, and the smooth curve through
            // them gives a scalloped fur edge. The count has to stay even: with an odd one the
            // first and last points would both be long ones and leave a flat spot where the
            // outline closes.
            for (int i = 0; i < 14; ++i) {
                const double a = i * 2 * kPi / 14;
                const double rr = r * (i % 2 == 0 ? 1.12 : 0.98);
                ruff.push_back(rot(std::cos(a) * rr, std::sin(a) * rr));
            }
            smoothClosedPath(cc, ruff, 0.4);
        },
        fur);
    Shade face = sh(cr, kMonkeyFace, 2.5);
    face.radial = true;
    shape(
        cr,
        [&](cairo_t* cc) {
            smoothClosedPath(cc, {rot(0.05 * r, -0.55 * r), rot(0.75 * r, -0.55 * r), rot(1.12 * r, 0.05 * r),
                                  rot(0.95 * r, 0.7 * r), rot(0.35 * r, 0.75 * r), rot(0.05 * r, 0.2 * r)});
        },
        face);
    const Pt e = rot(0.6 * r, -0.18 * r);
    eye(cr, e, 0.17 * r, mood, hex(0xfff2c0));
    // Heavy brow ridge.
    line(cr, {rot(0.25 * r, -0.52 * r), rot(0.95 * r, -0.28 * r)}, inkColour(), 3.5);
    // Nostrils and mouth.
    flat(
        cr,
        [&](cairo_t* cc) { circlePath(cc, rot(1.0 * r, 0.12 * r).x, rot(1.0 * r, 0.12 * r).y, 0.05 * r); },
        inkColour());
    if (shout) {
        const std::vector<Pt> m = {rot(0.45 * r, 0.32 * r), rot(1.05 * r, 0.3 * r), rot(0.95 * r, 0.72 * r),
                                   rot(0.55 * r, 0.66 * r)};
        shape(
            cr, [&](cairo_t* cc) { smoothClosedPath(cc, m, 0.3); }, sh(cr, hex(0x7a1a26), 2.2));
        // The upper teeth start just below the top edge of the open mouth and are painted after
        // it, so they show white against the dark red. The closed mouth below has two teeth
        // hanging from the lip line instead.
        fangs(cr, rot(0.55 * r, 0.34 * r), rot(1.0 * r, 0.33 * r), 3, 0.13 * r);
    } else {
        line(cr, {rot(0.5 * r, 0.45 * r), rot(0.98 * r, 0.4 * r)}, inkColour(), 2.2);
        fangs(cr, rot(0.6 * r, 0.45 * r), rot(0.9 * r, 0.42 * r), 2, 0.12 * r);
    }
}

// Builds the figure from joint angles: a pose is picked by k, the legs fix the height of the hip,
// and the torso, head and arms are then hung from that hip. Limb angles are in degrees, with 0
// straight down and 180 straight up, and a positive one swings forward. The starting values are
// the pose of frame 1, which only adds a small lift.
void drawMono(cairo_t* cr, int k) {
    const double G = 60;
    double lean = 30, armU = 40, armL = 120, armBU = 20, armBL = 60, staff = 150, lift = 0, thigh = 45,
           shin = -20;
    bool shout = false;
    double staffLen = 70;
    if (k == 1) {
        lift = 4;
    } else if (k == 2) {
        lean = 26;
        armU = 55;
        armL = 135;
        staff = 160;
        thigh = 52;
        shin = -28;
    } else if (k == 3) {
        lean = 8;
        armU = 170;
        armL = 200;
        armBU = 160;
        armBL = 190;
        staff = 230;
        shout = true;
        thigh = 40;
        shin = -18;
    } else {
        // Strike pose, also taken by any k other than 1 to 3. Both arms point almost level forward
        // and the staff angle lies close to theirs, so the weapon extends the arms.
        lean = 42;
        armU = 95;
        armL = 80;
        armBU = 80;
        armBL = 75;
        staff = 75;
        shout = true;
        thigh = 70;
        shin = -6;
    }
    // Legs and hips.
    const Pt hip0{k == 4 ? -26.0 : -14.0, 0};
    // Follows thigh and shin from a hip and returns the knee and the ankle. It is used twice: for
    // the front leg from a provisional hip at y = 0, then for the back leg from the final hip.
    auto legEnd = [&](Pt h, double th, double sh2) {
        const Pt kn = dirPt(h, th, 22);
        return std::make_pair(kn, dirPt(kn, sh2, 22));
    };
    auto [kF, aF] = legEnd(hip0, thigh, shin);
    if (k == 4) staffLen = 58;
    // Shifts the whole leg so that the front ankle ends 5 units above the ground, less any lift.
    // In frame 1, with G = 60 and lift = 4, the ankle lands at 51; in the others it lands at 55.
    // The hip takes the same shift, so a deeper bend of the legs lowers the whole body.
    const double dy = G - (aF.y + 5) - lift;
    const Pt hip{hip0.x, hip0.y + dy};
    kF.y += dy;
    aF.y += dy;
    auto [kB, aB] = legEnd(Pt{hip.x - 4, hip.y - 2}, -15, -50);
    // Ground the back foot too.
    const double backDrop = G - 5 - lift - aB.y;
    kB.y += backDrop * 0.5;
    aB.y += backDrop;
    const Pt chest = dirPt(hip, 180 - lean, 36);
    const Pt shoulder = lerp(hip, chest, 0.9);
    // The head follows only 40 percent of the torso's lean. At lean 42 in the strike the torso is
    // 42 degrees off upright and the neck about 17, so the monkey keeps facing its target.
    const Pt headC = dirPt(chest, 180 - lean * 0.4, 26);
    const Pt elbF = dirPt(shoulder, armU, 24), wrF = dirPt(elbF, armL, 24);
    const Pt shB{shoulder.x - 4, shoulder.y - 2};
    const Pt elbB = dirPt(shB, armBU, 24), wrB = dirPt(elbB, armBL, 24);
    const Rgba back = kFur.darker(0.2);
    // Curled tail.
    curve(cr,
          {{hip.x - 14, hip.y - 4},
           {hip.x - 34, hip.y - 18},
           {hip.x - 30, hip.y - 40},
           {hip.x - 18, hip.y - 36}},
          inkColour(), 10);
    // Same curve as the ink one above, at width 5 over 10, which leaves a 2.5 unit outline on both
    // sides. The two point lists have to be changed together.
    curve(cr,
          {{hip.x - 14, hip.y - 4},
           {hip.x - 34, hip.y - 18},
           {hip.x - 30, hip.y - 40},
           {hip.x - 18, hip.y - 36}},
          kFur, 5);
    // The far arm and far leg come before the body and use the darker fur, so the body overlaps
    // their upper ends and they read as lying behind it.
    chain(cr, {shB, elbB, wrB}, {7, 6, 5}, back);
    ellipseShape(cr, dirPt(wrB, armBL, 3), 6, 5, 0, kMonkeyFace.darker(0.15), 2.5);
    chain(cr, {{hip.x - 4, hip.y - 2}, kB, aB}, {10, 7, 5}, back);
    ellipseShape(cr, {aB.x + 5, aB.y + 1}, 9, 4.5, 0, kMonkeyFace.darker(0.2), 2.5);
    // Body with the pale belly.
    const Pt mid = lerp(hip, chest, 0.5);
    const double ang = std::atan2(chest.y - hip.y, chest.x - hip.x);
    Shade body = sh(cr, kFur, 3.0);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, mid.x, mid.y, 27, 21, ang); }, body);
    ellipseShape(cr, dirPt(mid, 90 - lean + 0, 9), 15, 12, ang, kFurLight, 0);
    chain(cr, {hip, kF, aF}, {11, 8, 5.5}, kFur);
    ellipseShape(cr, {aF.x + 6, aF.y + 1}, 10, 5, 0, kMonkeyFace.darker(0.1), 2.5);
    monkeyHead(cr, headC, 22, rad(-lean * 0.3), shout, Mood::Angry);
    // Staff in both hands, then the near arm over it.
    const Pt hand = dirPt(wrF, armL, 3);
    // The staff passes through the near hand: 38 units behind it and staffLen in front, 70
    // normally and 58 in the strike. Since it is measured from the hand, changing an arm angle
    // carries the staff along.
    const Pt s0 = dirPt(hand, staff + 180, 38), s1 = dirPt(hand, staff, staffLen);
    inkedLine(cr, {s0, s1}, hex(0xb98a4a), 6, 2.5);
    line(cr, {lerp(s0, s1, 0.05), lerp(s0, s1, 0.95)}, hex(0xe8c88a, 0.8), 1.6);
    for (double t : {0.2, 0.5, 0.8}) {
        const Pt q = lerp(s0, s1, t);
        flat(
            cr, [&](cairo_t* c) { circlePath(c, q.x, q.y, 3.2); }, hex(0x6b4a22));
    }
    chain(cr, {shoulder, elbF, wrF}, {8, 6.5, 5.5}, kFur);
    ellipseShape(cr, hand, 6.5, 6, 0, kMonkeyFace, 2.5);
    if (k == 4) {
        slashArc(cr, shoulder, 95, rad(-70), rad(20), 14, hex(0xfff4d8, 0.8));
    }
    // The mark is placed from the head centre, so it follows the pose. It appears in frames 3 and
    // 4, the same two that set shout.
    if (k >= 3) angerMark(cr, {headC.x - 8, headC.y - 30}, 9);
}

// Monkey bathing in the water: 1 relaxed, 2 dunked and spluttering after the touch.
void drawMonoAgua(cairo_t* cr, int k) {
    const double wl = 8; // water line
    const bool hit = k == 2;
    // The head drops by the full 14 units, from y = -18 to -4, but the shoulders by only 0.3 of
    // that, about 4. The head therefore closes in on the shoulders and looks pushed under.
    const double sink = hit ? 14 : 0;
    // Water behind: back ripple.
    Shade water = sh(cr, hex(0x4aa3d8), 2.5);
    water.rimColour = hex(0xd8f2ff);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, wl, 62, 14); }, water);
    // Shoulders and head.
    const Pt hc{0, -18 + sink};
    Shade fur = sh(cr, kFur.lighter(0.15), 3.0);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, -2, wl + 2 + sink * 0.3, 34, 20); }, fur);
    monkeyHead(cr, hc, 24, 0, hit, hit ? Mood::Dizzy : Mood::Closed);
    if (!hit) {
        // Folded towel on its head and a blush: it is enjoying the bath.
        shape(
            cr, [&](cairo_t* c) { roundedRectPath(c, hc.x - 14, hc.y - 34, 28, 10, 3); },
            sh(cr, hex(0xf6f1e4), 2.5));
        line(cr, {{hc.x - 10, hc.y - 29}, {hc.x + 10, hc.y - 29}}, hex(0x7fb5e0), 2);
        flat(
            cr, [&](cairo_t* c) { ellipsePath(c, hc.x + 12, hc.y + 6, 5, 3); }, hex(0xff8aa0, 0.6));
        // Steam curls.
        for (int i = 0; i < 2; ++i) {
            const double x = -36 + i * 66;
            curve(cr, {{x, wl - 8}, {x + 5, wl - 20}, {x - 3, wl - 30}, {x + 3, wl - 42}},
                  hex(0xffffff, 0.75), 3.5);
        }
    }
    // Front water lip covering the body.
    Shade front = water;
    front.base = hex(0x3a8fcc);
    shape(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, -62, wl);
            // Both curves run between the same two end points, which are also the ends of the back
            // ellipse, so the lip tapers to nothing at the sides. Halfway along, the upper edge is
            // 7.5 below the water line and the lower one 13.5, giving a band 6 units thick.
            cairo_curve_to(c, -40, wl + 10, 40, wl + 10, 62, wl);
            cairo_curve_to(c, 50, wl + 18, -50, wl + 18, -62, wl);
            cairo_close_path(c);
        },
        front);
    // Ripple highlights.
    for (int i = 0; i < 3; ++i) {
        const double x = -40 + i * 30;
        curve(cr, {{x, wl + 8}, {x + 8, wl + 6}, {x + 16, wl + 8}}, hex(0xffffff, 0.85), 2);
    }
    if (hit) {
        // Splash drops.
        for (int i = 0; i < 7; ++i) {
            // Seven drops fan out from -160 to -22 degrees, which is the upper side because y
            // points down. The extra quarter turn on each ellipse lays its long axis along the
            // direction of flight.
            const double a = rad(-160 + i * 23);
            const Pt p{std::cos(a) * 44, wl - 10 + std::sin(a) * 34};
            shape(
                cr, [&](cairo_t* c) { ellipsePath(c, p.x, p.y, 4, 6, a + kPi / 2); },
                sh(cr, hex(0x9ad8ff), 2));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Raccoon boxer. The body stands 120 units right of the sprite's centre in the game; drawn
// here facing right at x = -120 before the mirror.
const Rgba kRacFur = hex(0x8d93a0), kRacDark = hex(0x3a3d48), kRacLight = hex(0xe9e6e0);

// Draws the head in profile, sized by r and placed by rot. tilt is in radians, so drawMapache
// converts its degrees first. The pale muzzle goes on before the mask, whose edge overlaps it.
void racHead(cairo_t* cr, Pt c, double r, double tilt, Mood mood, bool shout, bool lookBack) {
    auto rot = [&](double x, double y) {
        // Looking back mirrors the local x before the tilt is applied. The whole profile, ears and
        // muzzle included, turns to the left while a given tilt still rotates the same way on the
        // canvas.
        const double xx = lookBack ? -x : x;
        return Pt{c.x + xx * std::cos(tilt) - y * std::sin(tilt),
                  c.y + xx * std::sin(tilt) + y * std::cos(tilt)};
    };
    // Ears.
    for (int i = 0; i < 2; ++i) {
        const double ex = i == 0 ? -0.55 : 0.15;
        blob(cr,
             {rot((ex - 0.2) * r, -0.7 * r), rot((ex + 0.05) * r, -1.25 * r), rot((ex + 0.3) * r, -0.7 * r)},
             i == 0 ? kRacFur.darker(0.2) : kRacFur, 2.5, 0.3);
    }
    Shade s = sh(cr, kRacFur, 3.0);
    s.radial = true;
    shape(
        cr,
        [&](cairo_t* cc) {
            smoothClosedPath(cc, {rot(-0.95 * r, 0.1 * r), rot(-0.7 * r, -0.75 * r), rot(0.2 * r, -0.9 * r),
                                  rot(0.9 * r, -0.35 * r), rot(1.45 * r, 0.2 * r), rot(1.2 * r, 0.5 * r),
                                  rot(0.3 * r, 0.85 * r), rot(-0.6 * r, 0.7 * r)});
        },
        s);
    // White muzzle and the black mask.
    blob(cr,
         {rot(0.35 * r, 0.05 * r), rot(1.0 * r, 0.0), rot(1.5 * r, 0.22 * r), rot(1.1 * r, 0.55 * r),
          rot(0.45 * r, 0.6 * r)},
         kRacLight, 0);
    blob(cr,
         {rot(-0.1 * r, -0.2 * r), rot(0.5 * r, -0.45 * r), rot(1.05 * r, -0.25 * r), rot(0.95 * r, 0.12 * r),
          rot(0.4 * r, 0.15 * r), rot(0.0, 0.2 * r)},
         kRacDark, 0);
    const Pt e = rot(0.6 * r, -0.12 * r);
    cairo_save(cr);
    // eye works in canvas space and knows nothing of the mirroring in rot, so the canvas itself is
    // flipped about the eye centre. With e.x = 18, a point at 20 moves to 16 and the centre stays
    // put. Save and restore keep the flip away from the brow and nose drawn next.
    if (lookBack) {
        cairo_translate(cr, e.x, e.y);
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -e.x, -e.y);
    }
    eye(cr, e, 0.2 * r, mood, hex(0xfff3c8));
    cairo_restore(cr);
    if (mood == Mood::Angry) line(cr, {rot(0.25 * r, -0.5 * r), rot(0.95 * r, -0.3 * r)}, kRacLight, 3.5);
    // Nose.
    ellipseShape(cr, rot(1.45 * r, 0.18 * r), 0.14 * r, 0.11 * r, tilt, hex(0x1d1a22), 1.5);
    if (shout) {
        blob(
            cr,
            {rot(0.7 * r, 0.38 * r), rot(1.25 * r, 0.4 * r), rot(1.05 * r, 0.75 * r), rot(0.75 * r, 0.7 * r)},
            hex(0x7a1a26), 2.0);
        fangs(cr, rot(0.8 * r, 0.42 * r), rot(1.2 * r, 0.42 * r), 2, 0.14 * r);
    } else {
        line(cr, {rot(0.8 * r, 0.5 * r), rot(1.3 * r, 0.42 * r)}, inkColour(), 2);
    }
}

// Lays seven points from base in the direction opposite to ang, which is in degrees. The sine term
// lifts the middle by 18 units, so the tail arches while its root and tip stay on the straight
// line.
void racTail(cairo_t* cr, Pt base, double ang, double len) {
    // Banded tail: alternating rings along a thick curve.
    std::vector<Pt> pts;
    for (int i = 0; i <= 6; ++i) {
        const double t = i / 6.0;
        pts.push_back({base.x - std::cos(rad(ang)) * len * t,
                       base.y - std::sin(rad(ang)) * len * t - std::sin(t * kPi) * 18});
    }
    std::vector<double> rr;
    for (int i = 0; i <= 6; ++i)
        rr.push_back(11 + 4 * std::sin(i / 6.0 * kPi) - (i == 6 ? 5 : 0));
    chain(cr, pts, rr, kRacFur);
    for (int i = 1; i <= 5; i += 2) {
        // A cairo clip can only be narrowed, so each pass wraps its own clip in save and restore.
        // Without the restore, everything drawn after the tail would be confined to the tail's
        // outline.
        cairo_save(cr);
        cairo_new_path(cr);
        limbPath(cr, pts, rr);
        cairo_clip(cr);
        const Pt q = pts[static_cast<std::size_t>(i)];
        flat(
            cr, [&](cairo_t* c) { circlePath(c, q.x, q.y, 8); }, kRacDark);
        cairo_restore(cr);
    }
}

// The switch turns k into a pose: lean, head tilt, mood and flags that later steps consult. Frame
// 1 is the guard, 2 and 3 punch, 4 looks back scared, 5 to 7 are the hurt and dizzy poses. lean
// and tilt are in degrees, and a negative lean tips the body backwards.
void drawMapache(cairo_t* cr, int k) {
    const double X = -120, G = 70;
    double lean = 8, tilt = 0;
    Mood mood = Mood::Angry;
    bool shout = false, lookBack = false, stars = false, frontArm = true;
    double lift = 0;
    switch (k) {
    case 1:
        break;
    case 2:
        lean = 14;
        // Drops the guard arm from this frame and at the same time enables the forward shoulder at
        // the end of the function. Frame 3 does the same.
        frontArm = false;
        break;
    case 3:
        lean = 22;
        shout = true;
        frontArm = false;
        break;
    case 4:
        lean = -6;
        lookBack = true;
        mood = Mood::Scared;
        break;
    case 5:
        lean = -14;
        mood = Mood::Closed;
        shout = true;
        tilt = -10;
        break;
    case 6:
        lean = -26;
        mood = Mood::Dizzy;
        tilt = -20;
        stars = true;
        lift = 6;
        break;
    default:
        lean = -8;
        mood = Mood::Dizzy;
        tilt = 8;
        stars = true;
        break;
    }
    // Drawn 1.3 times the size of the other beasts around its feet: a big brawler.
    cairo_save(cr);
    // Moving (X, G) to the origin before scaling and back afterwards keeps the ground point fixed,
    // so the figure grows upwards from its feet. In frame 1 the hip at (-124, 30) ends up at
    // (-125.2, 18).
    cairo_translate(cr, X, G);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -X, -G);
    const Pt hip{X - 4, G - 40 - lift};
    const Pt chest = dirPt(hip, 180 - lean, 50);
    const Pt headC = dirPt(chest, 180 - lean, 34);
    // Tail, back arm, back leg.
    racTail(cr, {hip.x - 30, hip.y + 4}, 48 + lean * 0.5, 60);
    const Pt shB = dirPt(hip, 180 - lean, 42);
    // From frame 5 on the back arm no longer holds its guard. The near arm tests the same k >= 5
    // further down, so the two have to change together.
    const double raise = k >= 5 ? 150 : 120;
    const Pt elB = dirPt({shB.x - 6, shB.y}, k >= 5 ? 200 : 40, 22), wrB = dirPt(elB, raise, 20);
    chain(cr, {{shB.x - 6, shB.y}, elB, wrB}, {10, 9, 8}, kRacFur.darker(0.22));
    ellipseShape(cr, wrB, 10, 10, 0, kRacDark.lighter(0.1), 2.8, true);
    // Legs.
    const Pt kB{hip.x - 10, G - 18 - lift}, aB{hip.x - 14, G - 6 - lift};
    chain(cr, {{hip.x - 8, hip.y}, kB, aB}, {15, 11, 8}, kRacFur.darker(0.22));
    ellipseShape(cr, {aB.x + 4, aB.y + 2}, 13, 6, 0, kRacDark, 2.8);
    const Pt kF{hip.x + 16, G - 20 - lift}, aF{hip.x + 12, G - 6 - lift};
    // Round body with the pale belly.
    const Pt mid = lerp(hip, chest, 0.45);
    const double ang = std::atan2(chest.y - hip.y, chest.x - hip.x);
    Shade body = sh(cr, kRacFur, 3.2);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, mid.x, mid.y, 46, 40, ang); }, body);
    // The belly ellipse is set 20 units forward and reaches about 50 from the body's centre, while
    // the body is only about 40 deep on that side. Clipping to the same body ellipse cuts off the
    // excess, so both calls must use equal numbers.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, mid.x, mid.y, 46, 40, ang);
    cairo_clip(cr);
    Shade belly = sh(cr, kRacLight, 0);
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, mid.x + 20, mid.y + 6, 26, 30, ang); }, belly);
    cairo_restore(cr);
    chain(cr, {{hip.x + 6, hip.y}, kF, aF}, {16, 12, 8}, kRacFur);
    ellipseShape(cr, {aF.x + 6, aF.y + 2}, 14, 6, 0, kRacDark, 2.8);
    racHead(cr, headC, 30, rad(tilt), mood, shout, lookBack);
    // Near arm in a boxer's guard, left out while the long punching arm is out.
    const Pt shF = dirPt(hip, 180 - lean, 40);
    if (frontArm) {
        const bool down = k >= 5;
        const Pt elF = dirPt(shF, down ? 30 : 60, 22);
        const Pt wrF = dirPt(elF, down ? 70 : 160, 20);
        chain(cr, {shF, elF, wrF}, {11, 10, 9}, kRacFur);
        ellipseShape(cr, wrF, 11, 11, 0, kRacDark.lighter(0.1), 2.8, true);
    }
    // Only frames 6 and 7 set stars. Their phases are 7.8 and 9.1 radians, so the ring turns by
    // about 74 degrees from one to the next.
    if (stars) dizzyStars(cr, {headC.x, headC.y - 32}, 26, k * 1.3);
    if (k == 4) {
        // Surprise mark above the head.
        drawText(cr, "!", headC.x - 10, headC.y - 38,
                 TextStyle{"DejaVu Sans", 30, true, false, hex(0xffd83a), inkColour(), 2.5, 0.5, 0});
    }
    cairo_restore(cr);
    if (!frontArm) {
        // The shoulder thrown forward where the long punching arm (a picture of its own, 45
        // below the centre) comes out.
        chain(cr, {{X - 10, 30}, {X + 44, 45}}, {15, 13}, kRacFur);
        speedLines(cr, {X + 30, 22}, -90, 3, 26, 9, hex(0xffffff, 0.9));
    }
}

// The long punching arm, drawn with its shoulder end at the right: a red glove at the left.
void drawMapacheBrazo(cairo_t* cr) {
    const double L = 216;
    const double x0 = -L / 2 + 26, x1 = L / 2 - 6;
    Shade fur = sh(cr, kRacFur, 3.0);
    shape(
        cr, [&](cairo_t* c) { capsulePath(c, x0, 0, 10, x1, 0, 12); }, fur);
    for (int i = 0; i < 6; ++i) {
        const double x = x0 + 20 + i * 32;
        curve(cr, {{x, -9}, {x + 5, 0}, {x, 9}}, kRacFur.darker(0.35), 1.6);
    }
    // Glove with a cuff.
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, x0 - 2, -13, 14, 26, 4); }, sh(cr, hex(0xf3efe6), 2.8));
    Shade glove = sh(cr, hex(0xd8262e), 3.0);
    glove.radial = true;
    shape(
        cr,
        [&](cairo_t* c) {
            // Fist and thumb are added to one path, so they share a single radial shade and
            // outline instead of looking like two separate balls. The fist reaches x = -118,
            // inside the 256 unit wide picture.
            ellipsePath(c, x0 - 16, 0, 20, 19);
            ellipsePath(c, x0 - 12, -14, 9, 7, -0.4);
        },
        glove);
    line(cr, {{x0 - 26, 4}, {x0 - 12, 8}}, hex(0x8a1018), 2);
}

// ---------------------------------------------------------------------------------------
// Pandas.
const Rgba kPandaW = hex(0xf4f4f0), kPandaB = hex(0x2a2830);

// Shared by both pandas. mood picks the slant of the patches, the kind of eye and the curve of a
// closed mouth, while mouth picks the mouth shape on its own. redEyes has an effect only for moods
// drawn with round pupils, so it does nothing for Happy, Closed or Dizzy.
void pandaHead(cairo_t* cr, Pt c, double r, Mood mood, int mouth, bool redEyes) {
    // mouth: 0 closed, 1 open roar, 2 chewing
    for (int i = 0; i < 2; ++i) {
        const double ex = i == 0 ? -0.72 : 0.55;
        ellipseShape(cr, {c.x + ex * r, c.y - 0.78 * r}, 0.3 * r, 0.28 * r, 0, kPandaB, 2.8, true);
    }
    Shade s = sh(cr, kPandaW, 3.2);
    s.radial = true;
    shape(
        cr, [&](cairo_t* cc) { ellipsePath(cc, c.x, c.y, r * 1.05, r * 0.92); }, s);
    // Eye patches, slanted down towards the nose when angry.
    for (int i = 0; i < 2; ++i) {
        const double ex = i == 0 ? -0.32 : 0.42;
        const double a = (mood == Mood::Angry ? (i == 0 ? 0.5 : -0.5) : (i == 0 ? -0.5 : 0.5));
        flat(
            cr, [&](cairo_t* cc) { ellipsePath(cc, c.x + ex * r, c.y - 0.08 * r, 0.24 * r, 0.3 * r, a); },
            kPandaB);
        const Pt e{c.x + ex * r + 0.02 * r, c.y - 0.1 * r};
        if (mood == Mood::Happy || mood == Mood::Closed || mood == Mood::Dizzy) {
            eye(cr, e, 0.12 * r, mood, hex(0xffffff));
            if (mood != Mood::Dizzy) {
                // A white arc is added because the eye lies on a black patch. For Happy it passes
                // over the top of its circle and makes an arch; for Closed it passes through the
                // bottom and makes a lowered lid.
                cairo_new_path(cr);
                if (mood == Mood::Happy)
                    cairo_arc(cr, e.x, e.y + 0.06 * r, 0.1 * r, kPi * 1.1, kPi * 1.9);
                else
                    cairo_arc(cr, e.x, e.y - 0.04 * r, 0.1 * r, kPi * 0.1, kPi * 0.9);
                strokeRound(cr, hex(0xffffff), 2.5);
            }
        } else {
            flat(
                cr, [&](cairo_t* cc) { circlePath(cc, e.x, e.y, 0.1 * r); },
                redEyes ? hex(0xff3030) : hex(0xffffff));
            flat(
                cr, [&](cairo_t* cc) { circlePath(cc, e.x + 0.02 * r, e.y, 0.045 * r); }, inkColour());
            if (mood == Mood::Angry) {
                // The factor of 1 or -1 mirrors the brow for the second eye, so both slope down
                // towards the nose.
                line(cr,
                     {{e.x - 0.2 * r * (i == 0 ? 1 : -1), e.y - 0.2 * r},
                      {e.x + 0.12 * r * (i == 0 ? 1 : -1), e.y - 0.1 * r}},
                     inkColour(), 3.0);
            }
        }
    }
    // Muzzle and nose.
    ellipseShape(cr, {c.x + 0.05 * r, c.y + 0.38 * r}, 0.36 * r, 0.26 * r, 0, hex(0xffffff), 2.0);
    ellipseShape(cr, {c.x + 0.05 * r, c.y + 0.26 * r}, 0.12 * r, 0.08 * r, 0, kPandaB, 1.5);
    if (mouth == 1) {
        blob(cr,
             {{c.x - 0.22 * r, c.y + 0.42 * r},
              {c.x + 0.32 * r, c.y + 0.42 * r},
              {c.x + 0.22 * r, c.y + 0.78 * r},
              {c.x - 0.12 * r, c.y + 0.78 * r}},
             hex(0x7a1a26), 2.2);
        fangs(cr, {c.x - 0.18 * r, c.y + 0.44 * r}, {c.x + 0.28 * r, c.y + 0.44 * r}, 4, 0.1 * r);
    } else if (mouth == 2) {
        ellipseShape(cr, {c.x + 0.05 * r, c.y + 0.5 * r}, 0.1 * r, 0.07 * r, 0, hex(0x8a2a36), 1.5);
    } else {
        cairo_new_path(cr);
        // A closed mouth is one arc on either half of the same circle. The angry range passes over
        // the top and gives a frown, the other range passes through the bottom and gives a smile.
        cairo_arc(cr, c.x + 0.05 * r, c.y + 0.38 * r, 0.12 * r, mood == Mood::Angry ? kPi * 1.15 : kPi * 0.2,
                  mood == Mood::Angry ? kPi * 1.85 : kPi * 0.8);
        strokeRound(cr, inkColour(), 2.0);
    }
}

// Angry panda standing: 1 grumbling, 2-3 raging, 4-5 swiping upwards.
void drawPandaMalo(cairo_t* cr, int k) {
    const double G = 80;
    const Pt body{-6, G - 62};
    double aF = 20, aB = -20; // arm angles (0 down, 180 up)
    Mood mood = Mood::Angry;
    int mouth = 0;
    double lean = 0;
    switch (k) {
    case 1:
        aF = 25;
        aB = -15;
        break;
    case 2:
        aF = 130;
        aB = 160;
        mouth = 1;
        lean = -4;
        break;
    case 3:
        aF = 160;
        aB = 125;
        mouth = 1;
        lean = 4;
        break;
    case 4:
        aF = 165;
        aB = 170;
        mouth = 1;
        lean = -6;
        break;
    default:
        aF = 120;
        aB = 175;
        mouth = 1;
        lean = 10;
        break;
    }
    const Pt headC = dirPt(body, 180 - lean, 62);
    // Back arm and leg.
    const Pt shB{body.x - 20, body.y - 30};
    chain(cr, {shB, dirPt(shB, aB, 24), dirPt(dirPt(shB, aB, 24), aB + 15, 22)}, {15, 13, 12},
          kPandaB.lighter(0.05));
    chain(cr, {{body.x - 16, body.y + 20}, {body.x - 20, G - 12}}, {18, 15}, kPandaB.lighter(0.05));
    ellipseShape(cr, {body.x - 14, G - 8}, 17, 8, 0, kPandaB, 2.8);
    // Body: a big pear.
    Shade b = sh(cr, kPandaW, 3.2);
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{body.x - 44, body.y + 30},
                                 {body.x - 40, body.y - 20},
                                 {body.x - 12, body.y - 46},
                                 {body.x + 22, body.y - 40},
                                 {body.x + 44, body.y - 6},
                                 {body.x + 42, body.y + 34},
                                 {body.x, body.y + 50}});
        },
        b);
    // Black shoulder band.
    cairo_save(cr);
    cairo_new_path(cr);
    // Repeats the body outline as a clip. The band is 60 units to each side and the body at most
    // 44, so the clip is what makes the black end at the body's edge. If the two point lists
    // differ, the band spills out or stops short.
    smoothClosedPath(cr, {{body.x - 44, body.y + 30},
                          {body.x - 40, body.y - 20},
                          {body.x - 12, body.y - 46},
                          {body.x + 22, body.y - 40},
                          {body.x + 44, body.y - 6},
                          {body.x + 42, body.y + 34},
                          {body.x, body.y + 50}});
    cairo_clip(cr);
    fillShape(
        cr, [&](cairo_t* c) { ellipsePath(c, body.x, body.y - 34, 60, 20, lean * 0.02); },
        sh(cr, kPandaB, 0));
    cairo_restore(cr);
    // Near leg.
    chain(cr, {{body.x + 16, body.y + 22}, {body.x + 18, G - 12}}, {19, 16}, kPandaB);
    ellipseShape(cr, {body.x + 24, G - 8}, 18, 8, 0, kPandaB, 2.8);
    pandaHead(cr, headC, 38, mood, mouth, k >= 2);
    // Near arm with claws.
    const Pt shF{body.x + 22, body.y - 28};
    // The forearm bends 20 degrees beyond the upper arm in the standing and raging frames, but 10
    // degrees back in the two swipe frames.
    const Pt el = dirPt(shF, aF, 24), wr = dirPt(el, aF + (k >= 4 ? -10 : 20), 22);
    chain(cr, {shF, el, wr}, {15, 13, 12}, kPandaB);
    for (int i = -1; i <= 1; ++i) {
        // Three claws spread 28 degrees apart around the arm angle. Each starts 11 units from the
        // wrist, just inside the paw's radius of 12 so that no gap shows, and ends at 21. The
        // points at 3 units on either side of c0 make its base.
        const Pt c0 = dirPt(wr, aF + i * 28, 11);
        const Pt c1 = dirPt(wr, aF + i * 28, 21);
        shape(
            cr,
            [&](cairo_t* c) {
                const double a = std::atan2(c1.y - c0.y, c1.x - c0.x) + kPi / 2;
                polygonPath(c, {{c0.x + std::cos(a) * 3, c0.y + std::sin(a) * 3},
                                {c0.x - std::cos(a) * 3, c0.y - std::sin(a) * 3},
                                c1});
            },
            sh(cr, hex(0xf2ead0), 1.8));
    }
    if (k == 5) slashArc(cr, shF, 64, rad(-10), rad(-120), 16, hex(0xffe0e0, 0.85));
    if (k >= 2) {
        angerMark(cr, {headC.x + 32, headC.y - 36}, 10);
        // Steam snorted from the nose.
        for (int i = 0; i < 2; ++i) {
            shape(
                cr,
                [&](cairo_t* c) { circlePath(c, headC.x + 44 + i * 10, headC.y + 6 - i * 8, 6 - i * 1.5); },
                sh(cr, hex(0xf0f0f0), 2));
        }
    }
}

// Friendly panda sitting and munching bamboo: 4 frames of a chewing loop.
void drawPandaBueno(cairo_t* cr, int k) {
    const double G = 84;
    const Pt body{0, G - 46};
    // Gives 0, 1, 0, -1 for frames 1 to 4, and a fifth frame would be 0 again, so the loop closes
    // without a jump. Head, paw, stalk and leaves all move from this one value.
    const double chew = std::sin((k - 1) * kPi / 2);
    // Back arm and legs stretched out in front.
    chain(cr, {{body.x - 26, body.y - 16}, {body.x - 36, body.y + 14}}, {14, 12}, kPandaB.lighter(0.05));
    Shade b = sh(cr, kPandaW, 3.2);
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {{body.x - 46, body.y + 34},
                                 {body.x - 42, body.y - 10},
                                 {body.x - 14, body.y - 40},
                                 {body.x + 22, body.y - 36},
                                 {body.x + 44, body.y},
                                 {body.x + 40, body.y + 38}});
        },
        b);
    cairo_save(cr);
    cairo_new_path(cr);
    // Same points as the body above, repeated as the clip for the shoulder band, which is wider
    // than the body. Keep both lists identical.
    smoothClosedPath(cr, {{body.x - 46, body.y + 34},
                          {body.x - 42, body.y - 10},
                          {body.x - 14, body.y - 40},
                          {body.x + 22, body.y - 36},
                          {body.x + 44, body.y},
                          {body.x + 40, body.y + 38}});
    cairo_clip(cr);
    fillShape(
        cr, [&](cairo_t* c) { ellipsePath(c, body.x, body.y - 30, 60, 18); }, sh(cr, kPandaB, 0));
    cairo_restore(cr);
    // Legs forward with pale soles.
    for (int i = 0; i < 2; ++i) {
        const double x = body.x + 20 + i * 22;
        chain(cr, {{x - 20, body.y + 28}, {x + 8, G - 10}}, {15, 13},
              i == 0 ? kPandaB.lighter(0.05) : kPandaB);
        ellipseShape(cr, {x + 14, G - 14}, 8, 11, 0.3, hex(0xd8c8b8), 2.2);
    }
    const Pt headC{body.x + 4, body.y - 60 + chew * 1.5};
    // Even frames close the eyes and show the chewing mouth, odd ones have happy eyes and a smile,
    // so the face changes on every frame of the loop.
    pandaHead(cr, headC, 36, k % 2 == 0 ? Mood::Closed : Mood::Happy, (k % 2 == 0) ? 2 : 0, false);
    flat(
        cr, [&](cairo_t* c) { ellipsePath(c, headC.x + 26, headC.y + 14, 6, 4); }, hex(0xff8aa0, 0.6));
    // Bamboo stalk held in the near paw, moving to the mouth.
    const double lift = 0.5 + 0.5 * chew;
    const Pt paw{body.x + 30, body.y - 4 - lift * 18};
    bamboo(cr, {paw.x - 8, paw.y + 40}, {paw.x + 10, paw.y - 54 - lift * 4}, 4.5, false);
    for (int i = 0; i < 3; ++i) {
        const Pt l0{paw.x + 8 + i * 2.0, paw.y - 40 - i * 8.0};
        const double a = rad(-30 + i * 25 + chew * 10);
        // Each leaf's centre is pushed 12 units along its own angle and the leaf is 13 long to
        // each side, so its inner end stays at the stalk while chew swings it by up to 10 degrees.
        shape(
            cr,
            [&](cairo_t* c) { ellipsePath(c, l0.x + std::cos(a) * 12, l0.y + std::sin(a) * 12, 13, 4, a); },
            sh(cr, hex(0x5fae45), 2.0));
    }
    // Drawn after the stalk and leaves, so the arm and paw cover the bamboo and appear to grip it.
    chain(cr, {{body.x + 20, body.y - 20}, {paw.x - 4, paw.y + 12}, paw}, {14, 12, 11}, kPandaB);
}

// ---------------------------------------------------------------------------------------
// Bearded snake rising from its coils. 1-2 swaying, 3-5 striking forward.
void drawSerpiente(cairo_t* cr, int k) {
    const Rgba body = hex(0x5ea34a), belly = hex(0xf0dc8a), pattern = hex(0x2f5a2a);
    const double G = 120;
    double sway = 0, strike = 0;
    switch (k) {
    case 1:
        sway = -1;
        break;
    case 2:
        sway = 1;
        break;
    case 3:
        strike = 0.35;
        break;
    case 4:
        strike = 0.7;
        break;
    default:
        strike = 1.0;
        break;
    }
    // Coils on the ground, the tail tip curling out behind.
    chain(cr, {{-44, G - 12}, {-62, G - 20}, {-70, G - 34}}, {9, 6, 2.5}, body.darker(0.15), 3.0);
    ellipseShape(cr, {-6, G - 14}, 48, 13, 0, body.darker(0.15), 3.0);
    ellipseShape(cr, {4, G - 30}, 38, 12, 0, body, 3.0);
    for (int i = 0; i < 5; ++i) {
        flat(
            cr,
            [&](cairo_t* c) { ellipsePath(c, -34.0 + i * 17, G - 33 + std::abs(i - 2) * 1.5, 5, 3, 0.6); },
            pattern);
        flat(
            cr,
            [&](cairo_t* c) { ellipsePath(c, -40.0 + i * 20, G - 16 + std::abs(i - 2) * 1.0, 5, 3, 0.6); },
            pattern);
    }
    // Neck rising in an S, bending forward with the strike.
    std::vector<Pt> spine;
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // t runs from 0 at the coils to 1 at the head. A full strike shortens the rise from 178 to
        // 118, so the neck's top comes down from y = -92 to -32 as it lunges.
        const double y = (G - 34) - t * (178 - strike * 60);
        // Adds an S wave that fades upwards, the sway, and the strike. The two strike terms work
        // against each other: below about t = 0.3 the pull back wins and the lower neck recoils a
        // little, while at t = 1 the sum is -16 + 66, so the head goes 50 units forward.
        const double x = 20 * std::sin(t * kPi * 1.4 + sway * 0.5) * (1 - t * 0.3) + sway * 14 * t - 6 -
                         strike * 16 * t + strike * (std::pow(t, 2.2) * 66);
        spine.push_back({x, y});
    }
    std::vector<double> radii;
    for (int i = 0; i <= n; ++i)
        radii.push_back(15 - 5.0 * i / n);
    Shade bs = sh(cr, body, 3.0);
    shape(
        cr, [&](cairo_t* c) { limbPath(c, spine, radii); }, bs);
    // Belly scales along the front of the neck and diamonds along the back.
    cairo_save(cr);
    cairo_new_path(cr);
    limbPath(cr, spine, radii);
    cairo_clip(cr);
    for (int i = 0; i < n; ++i) {
        const Pt a = spine[static_cast<std::size_t>(i)], b = spine[static_cast<std::size_t>(i) + 1];
        const double ang = std::atan2(b.y - a.y, b.x - a.x);
        // Unit normal of this neck segment. The neck climbs, so the normal points to the snake's
        // back; the belly scales subtract it and the diamonds add it. Both therefore stay on their
        // side as the neck bends. The scales reach past the neck's edge, and the clip trims them.
        const Pt nrm{std::cos(ang - kPi / 2), std::sin(ang - kPi / 2)};
        const Pt m = lerp(a, b, 0.5);
        const double r = radii[static_cast<std::size_t>(i)];
        flat(
            cr,
            [&](cairo_t* c) {
                ellipsePath(c, m.x - nrm.x * r * 0.7, m.y - nrm.y * r * 0.7, r * 0.75, r * 0.5, ang);
            },
            belly);
        flat(
            cr,
            [&](cairo_t* c) {
                ellipsePath(c, m.x + nrm.x * r * 0.55, m.y + nrm.y * r * 0.55, r * 0.45, r * 0.3,
                            ang + kPi / 4);
            },
            pattern);
    }
    cairo_restore(cr);
    // Head at the top of the neck, facing forward.
    const Pt hc = add(spine.back(), Pt{14, -4});
    const double ha = rad(strike * 18);
    cairo_save(cr);
    // Enlarges the head 1.35 times about a point 10 units behind its centre, near the end of the
    // neck, so it grows forward and stays attached. A point 44 units in front of that pivot ends
    // up 59.4 in front of it.
    cairo_translate(cr, hc.x - 10, hc.y);
    cairo_scale(cr, 1.35, 1.35);
    cairo_translate(cr, -hc.x + 10, -hc.y);
    // Places head features relative to hc and turns them by ha, up to 18 degrees nose down at full
    // strike. The canvas scale above is applied on top, so sizes in here are before enlargement.
    auto rot = [&](double x, double y) {
        return Pt{hc.x + x * std::cos(ha) - y * std::sin(ha), hc.y + x * std::sin(ha) + y * std::cos(ha)};
    };
    // Long white beard under the jaw.
    const double bw = std::sin(k * 1.1) * 3;
    blob(cr, {rot(-8, 8), rot(16, 10), rot(12 + bw, 40), rot(2 + bw, 52), rot(-4, 30)}, hex(0xf2f2ec), 2.6);
    for (int i = 0; i < 3; ++i)
        line(cr, {rot(-2 + i * 5, 16), rot(2 + i * 3 + bw, 38 + i * 4)}, hex(0xbdbdb2), 1.4);
    // True in frames 4 and 5, with strike at 0.7 and 1. Frame 3, at 0.35, still has its mouth
    // shut. The lower jaw is painted before the head, so the head shape covers its hinge.
    const bool open = strike > 0.5;
    if (open) {
        // Open jaws with fangs.
        blob(cr, {rot(-12, 4), rot(30, 12), rot(26, 20), rot(-6, 14)}, body.darker(0.1), 2.8);
        blob(cr, {rot(-6, 4), rot(26, 12), rot(4, 12)}, hex(0x9a2030), 0);
    }
    Shade hs = sh(cr, body, 3.0);
    hs.radial = true;
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c, {rot(-18, -2), rot(-8, -16), rot(18, -14), rot(34, -4), rot(32, open ? 2 : 6),
                                 rot(6, 10), rot(-14, 10)});
        },
        hs);
    if (open) {
        fangs(cr, rot(16, 2), rot(30, 2), 2, 7);
        // Forked tongue.
        line(cr, {rot(24, 10), rot(38, 13), rot(44, 10)}, hex(0xd8262e), 2.5);
        line(cr, {rot(38, 13), rot(44, 17)}, hex(0xd8262e), 2.5);
    } else {
        line(cr, {rot(8, 6), rot(30, 3)}, inkColour(), 2);
    }
    eye(cr, rot(10, -6), 5, Mood::Angry, hex(0xffe040));
    // Bushy brows like an old sage.
    blob(cr, {rot(0, -12), rot(20, -12), rot(8, -20), rot(-8, -22)}, hex(0xf2f2ec), 2.2);
    flat(
        cr, [&](cairo_t* c) { circlePath(c, rot(31, -2).x, rot(31, -2).y, 1.4); }, inkColour());
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------
// Crow: 1 perched, 2-3 gliding, 4 wings up (the dive), 5 wings down.
void wing(cairo_t* cr, Pt root, double ang, double len, double spread, const Rgba& col, int feathers) {
    std::vector<Pt> pts = {root};
    const double a = rad(ang);
    // d runs along the wing and n is d turned a quarter circle. The sign of spread decides on
    // which side of the leading feather the others lie.
    const Pt d{std::cos(a), std::sin(a)}, n{-std::sin(a), std::cos(a)};
    for (int i = 0; i <= feathers; ++i) {
        const double t = static_cast<double>(i) / feathers;
        const double l = len * (1.0 - 0.35 * t);
        const double side = spread * t;
        pts.push_back({root.x + d.x * l + n.x * side, root.y + d.y * l + n.y * side});
        if (i < feathers) {
            const double t2 = (i + 0.5) / feathers;
            const double l2 = len * (1.0 - 0.35 * t2) * 0.82;
            pts.push_back({root.x + d.x * l2 + n.x * spread * t2, root.y + d.y * l2 + n.y * spread * t2});
        }
    }
    shape(
        cr, [&](cairo_t* c) { polygonPath(c, pts); }, sh(cr, col, 2.6));
}

void drawCuervo(cairo_t* cr, int k) {
    const Rgba black = hex(0x2c3044), beak = hex(0xe7b22e);
    const Pt body{0, k == 1 ? 6.0 : 0.0};
    const double tilt = k == 4 ? 22 : (k == 1 ? -12 : 0);
    const double ta = rad(tilt);
    auto rot = [&](double x, double y) {
        return Pt{body.x + x * std::cos(ta) - y * std::sin(ta), body.y + x * std::sin(ta) + y * std::cos(ta)};
    };
    // Far wing.
    auto wingFor = [&](bool near) {
        const Rgba c = near ? black : black.darker(0.25);
        const Pt root = rot(near ? 0 : 4, near ? -4 : -8);
        switch (k) {
        case 1:
            if (near) wing(cr, rot(-2, -6), 175 + tilt, 34, 12, c, 3);
            break;
        case 2:
            wing(cr, root, near ? -160 : -125, near ? 52 : 40, 16, c, 5);
            break;
        case 3:
            wing(cr, root, near ? -170 : -135, near ? 50 : 38, 18, c, 5);
            break;
        case 4:
            wing(cr, root, near ? -120 : -100, near ? 50 : 40, 16, c, 5);
            break;
        default:
            // Wings down: the angles point below the body, and the negative spread fans the
            // feathers to the other side from the raised poses.
            wing(cr, root, near ? 150 : 130, near ? 46 : 36, -14, c, 5);
            break;
        }
    };
    wingFor(false);
    // Tail feathers.
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {rot(-14, -2), rot(-44, -6), rot(-46, 4), rot(-40, 10), rot(-14, 6)});
        },
        sh(cr, black.darker(0.1), 2.6));
    // Only the perched frame has legs. They start from hips that follow the body's tilt but end at
    // fixed heights, 36 and 37, so the feet stay level on the perch.
    if (k == 1) {
        for (int i = 0; i < 2; ++i) {
            const Pt h = rot(-2 + i * 6, 10);
            line(cr, {h, {h.x, 36}}, hex(0x3a3020), 2.5);
            line(cr, {{h.x - 5, 37}, {h.x + 7, 37}}, hex(0x3a3020), 2.5);
        }
    }
    Shade bs = sh(cr, black, 3.0);
    bs.rimColour = hex(0x8a94c8);
    bs.rimAlpha = 0.8;
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(c,
                             {rot(-20, -2), rot(0, -12), rot(20, -10), rot(22, 6), rot(0, 12), rot(-18, 6)});
        },
        bs);
    // Head and beak.
    const Pt hc = rot(24, -14);
    Shade hs = bs;
    hs.radial = true;
    shape(
        cr, [&](cairo_t* c) { circlePath(c, hc.x, hc.y, 12); }, hs);
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{hc.x + 8, hc.y - 6}, {hc.x + 28, hc.y + 1}, {hc.x + 8, hc.y + 5}});
        },
        sh(cr, beak, 2.4));
    line(cr, {{hc.x + 9, hc.y}, {hc.x + 24, hc.y + 1}}, beak.darker(0.5), 1.2);
    eye(cr, {hc.x + 3, hc.y - 3}, 4.2, Mood::Angry, hex(0xff4a3a));
    wingFor(true);
    if (k == 4) speedLines(cr, rot(-40, 0), 180 + 90 + tilt, 3, 16, 7, hex(0xffffff, 0.7));
}

// Bat: 1 wings folded, 2 wings up, 3 wings down.
void drawMurcielago(cairo_t* cr, int k) {
    const Rgba body = hex(0x4e3c6a), wingC = hex(0x6c508e);
    // One outline serves both wings, with side mirroring every x. The far wing, on the left, is
    // darker and drawn before the body, the near one after the face.
    auto batWing = [&](bool near) {
        const double side = near ? 1 : -1;
        const Rgba wc = near ? wingC : wingC.darker(0.25);
        std::vector<Pt> pts;
        const Pt root{side * 4, -4};
        if (k == 1) {
            pts = {root, {side * 16, -16}, {side * 20, 8}, {side * 12, 18}, {side * 2, 10}};
        } else {
            // The sign turns one open wing into both poses. With up = -1 the tip is at y = -30,
            // with 1 it is at 30, while the last points by the body stay fixed, so the wing seems
            // to beat from the shoulder.
            const double up = k == 2 ? -1 : 1;
            const double tipY = up * 30, midY = up * 12;
            pts = {root,
                   {side * 22, midY - 10},
                   {side * 46, tipY},
                   {side * 42, tipY * 0.4 + 10},
                   {side * 32, midY + 14},
                   {side * 24, midY + 8},
                   {side * 14, 14},
                   {side * 4, 8}};
        }
        shape(
            cr, [&](cairo_t* c) { polygonPath(c, pts); }, sh(cr, wc, 2.6));
        // Finger bones run from the wrist, pts[1], to three points on the trailing edge. The test
        // is also needed for the bounds: the folded wing has only 5 points, so pts[5] does not
        // exist there.
        if (k != 1) {
            for (std::size_t i = 3; i < 6; ++i)
                line(cr, {pts[1], pts[i]}, wc.darker(0.45), 1.3);
        }
    };
    // Seen from the front, flying towards the ninja: the far wing on the left.
    batWing(false);
    Shade bs = sh(cr, body, 3.0);
    bs.radial = true;
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 0, 4, 12, 16); }, bs);
    // Ears and head.
    for (int i = -1; i <= 1; i += 2) {
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{i * 4.0, -16}, {i * 13.0, -30}, {i * 12.0, -12}});
            },
            sh(cr, body, 2.4));
    }
    shape(
        cr, [&](cairo_t* c) { circlePath(c, 0, -12, 11); }, bs);
    for (int i = -1; i <= 1; i += 2) {
        flat(
            cr, [&](cairo_t* c) { ellipsePath(c, i * 4.5, -13, 3.2, 2.6, i * 0.4); }, hex(0xff3a3a));
        flat(
            cr, [&](cairo_t* c) { circlePath(c, i * 4.5, -13, 1.2); }, hex(0xffe0a0));
        line(cr, {{i * 8.5, -19}, {i * 2.0, -16}}, inkColour(), 2.2);
    }
    fangs(cr, {-4, -6}, {4, -6}, 2, 5);
    batWing(true);
}

// Hen: 1 standing, 2 a step, 3 flapping off, 4-5 pecking.
void drawGallina(cairo_t* cr, int k) {
    const Rgba white = hex(0xf6f2e8), red = hex(0xe02a2a), yellow = hex(0xf0b028);
    const double G = 42;
    const bool fly = k == 3;
    // Pitch in degrees drives both pecking poses. The body turns by half of it, the beak by all of
    // it, and the head moves forward and down in proportion, so one number keeps the bird in one
    // piece.
    const double pitch = k == 4 ? 25 : (k == 5 ? 45 : 0);
    const Pt body{-4, G - 28 - (fly ? 10 : 0)};
    // Legs.
    if (!fly) {
        const double stepA = k == 2 ? 25 : 0;
        line(cr, {{body.x - 4, body.y + 12}, {body.x - 6, G - 2}}, yellow.darker(0.3), 3);
        line(cr, {{body.x + 4, body.y + 12}, dirPt({body.x + 4, body.y + 12}, stepA, 16)}, yellow, 3);
        line(cr, {{body.x - 12, G - 1}, {body.x + 0, G - 1}}, yellow.darker(0.3), 2.5);
    } else {
        line(cr, {{body.x - 2, body.y + 12}, {body.x - 12, body.y + 18}}, yellow, 3);
    }
    // Tail.
    shape(
        cr,
        [&](cairo_t* c) {
            smoothClosedPath(
                c, {{body.x - 18, body.y - 2}, {body.x - 30, body.y - 22}, {body.x - 22, body.y + 4}});
        },
        sh(cr, white.darker(0.05), 2.6));
    const double pa = rad(pitch);
    Shade bs = sh(cr, white, 3.0);
    bs.radial = true;
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, body.x, body.y, 21, 15, pa * 0.5); }, bs);
    // Neck and head, lowered when pecking.
    const Pt hc{body.x + 16 + pitch * 0.25, body.y - 16 + pitch * 0.55};
    shape(
        cr, [&](cairo_t* c) { capsulePath(c, body.x + 10, body.y - 4, 9, hc.x, hc.y, 8); }, bs);
    // Comb and wattle.
    shape(
        cr,
        [&](cairo_t* c) {
            circlePath(c, hc.x - 3, hc.y - 8, 3.5);
            circlePath(c, hc.x + 1, hc.y - 10, 4);
            circlePath(c, hc.x + 5, hc.y - 8, 3.5);
        },
        sh(cr, red, 2.2));
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, hc.x + 7, hc.y + 7, 2.5, 4); }, sh(cr, red, 1.8));
    const double ba = pa;
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{hc.x + 6, hc.y - 2},
                            {hc.x + 6 + std::cos(ba) * 10, hc.y + 1 + std::sin(ba) * 10},
                            {hc.x + 6, hc.y + 4}});
        },
        sh(cr, yellow, 2.0));
    eye(cr, {hc.x + 2, hc.y - 2}, 2.8, Mood::Calm);
    // Wing.
    if (fly) {
        wing(cr, {body.x - 2, body.y - 4}, -130, 30, 12, white.darker(0.04), 4);
        speedLines(cr, {body.x - 24, body.y + 14}, 200, 3, 10, 6, hex(0x808080, 0.6));
    } else {
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, body.x - 2, body.y + 1, 13, 8, 0.2); },
            sh(cr, white.darker(0.06), 2.2));
    }
    // Grains are thrown up only in the deepest peck. They are placed from hc.x, just ahead of the
    // beak tip, and the odd one sits 3 units higher so they do not form a row.
    if (k == 5) {
        for (int i = 0; i < 3; ++i) {
            flat(
                cr, [&](cairo_t* c) { circlePath(c, hc.x + 14 + i * 5, G - 2 - (i % 2) * 3, 1.6); },
                hex(0xe0c060));
        }
    }
}

// Ghost floating towards the ninja: 3 frames of its rippling tail.
void drawFantasma(cairo_t* cr, int k) {
    // Three frames are 120 degrees apart, so a fourth would equal the first and the loop has no
    // jump. The flame, tail, mouth and hands all take their motion from ph.
    const double ph = (k - 1) * 2 * kPi / 3;
    const Rgba sheet = hex(0xe4f0ff, 0.94);
    // Floating soul flame behind.
    glow(cr, -38, -40, 22, hex(0x8ad0ff, 0.55));
    flame(cr, {-38, -30}, 14, 26, ph, {hex(0x4aa0ff), hex(0x9ad8ff), hex(0xeafaff), hex(0x123a6a)}, 2.0);
    std::vector<Pt> pts = {{-6, -62}, {24, -52}, {36, -20}, {34, 14}};
    // Rippling tail trailing back.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        const double x = 34 - t * 80;
        // The ripple is multiplied by t, so it is zero where the tail leaves the body at (34, 14)
        // and grows to 8 units at the tip. The 7 inside the sine puts a little over one full wave
        // along the tail.
        const double y = 14 + t * 36 + std::sin(ph + t * 7) * 8 * t;
        pts.push_back({x, y});
    }
    pts.push_back({-44, 30});
    pts.push_back({-34, -10});
    pts.push_back({-30, -44});
    Shade s = sh(cr, sheet, 3.0);
    // Sets the shadow colour by hand to a cool blue, with the same 0.94 alpha as the sheet so that
    // shaded parts are equally translucent.
    s.dark = hex(0x9ab4dc, 0.94);
    shape(
        cr, [&](cairo_t* c) { smoothClosedPath(c, pts, 0.45); }, s);
    // Triangular forehead cloth of the dead.
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{6, -58}, {26, -52}, {14, -40}});
        },
        sh(cr, hex(0xffffff), 2.0));
    // Face: hollow eyes and a wailing mouth.
    for (int i = 0; i < 2; ++i) {
        const double x = 10 + i * 14;
        flat(
            cr, [&](cairo_t* c) { ellipsePath(c, x, -28, 4.5, 6.5, 0.3); }, hex(0x1a2040));
        flat(
            cr, [&](cairo_t* c) { circlePath(c, x + 1, -29, 1.6); }, hex(0x9ae0ff));
        line(cr, {{x - 6, -38 + i * 2.0}, {x + 4, -34 - i * 2.0}}, hex(0x1a2040), 2.6);
    }
    shape(
        cr, [&](cairo_t* c) { ellipsePath(c, 22, -8, 6, 8 + std::sin(ph) * 1.5); },
        sh(cr, hex(0x1a2040), 2.0));
    // Limp hands reaching forward.
    for (int i = 0; i < 2; ++i) {
        // The phase is shifted by i, one radian, so the two hands bob slightly out of step. A
        // local variable called sh would hide the sh() helper used a few lines down.
        const Pt sh0{14.0 - i * 10, -6.0 + i * 2}, h{40.0 - i * 6, -2.0 + i * 6 + std::sin(ph + i) * 2};
        shape(
            cr, [&](cairo_t* c) { capsulePath(c, sh0.x, sh0.y, 6, h.x, h.y, 4.5); },
            sh(cr, sheet.darker(i * 0.1), 2.6));
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(c, {{h.x, h.y - 3}, {h.x + 9, h.y + 6}, {h.x + 2, h.y + 6}});
            },
            sh(cr, sheet.darker(i * 0.1), 2.2));
    }
}

// A monkey's arm hanging from a leafy branch, its hand swinging: 1 open, 2 grabbing.
void drawManoMono(cairo_t* cr, int k) {
    const double sw = k == 1 ? 0 : 14;
    cairo_translate(cr, 0, 12);
    // Branch.
    inkedLine(cr, {{-52, -78}, {0, -74}, {52, -80}}, hex(0x7a5230), 9, 2.5, true);
    const Pt sh0{0, -74};
    // The upper arm takes half the swing and the forearm all of it, 7 and 14 degrees in frame 2,
    // so the arm curves instead of swinging like a stiff rod.
    const Pt el = dirPt(sh0, -sw * 0.5, 40), wr = dirPt(el, -sw, 36);
    chain(cr, {sh0, el, wr}, {9, 8, 7}, kFur);
    // Hand.
    const double ha = rad(90 + sw);
    auto rot = [&](double x, double y) {
        return Pt{wr.x + x * std::cos(ha) - y * std::sin(ha), wr.y + x * std::sin(ha) + y * std::cos(ha)};
    };
    Shade hs = sh(cr, kMonkeyFace.darker(0.1), 2.6);
    shape(
        cr,
        [&](cairo_t* c) {
            ellipsePath(c, rot(10, 0).x, rot(10, 0).y, 11, 9, ha);
            for (int i = 0; i < 4; ++i) {
                // Open fingers reach 32 units and spread by up to 13.5 to each side. Grabbing ones
                // reach 24, spread by at most 6 and are all shifted 6 to one side, which curls
                // them together. Palm, fingers and thumb go into one path and share one shade.
                const double spread = k == 1 ? (i - 1.5) * 9 : (i - 1.5) * 4;
                const Pt f0 = rot(16, (i - 1.5) * 4.5), f1 = rot(k == 1 ? 32 : 24, spread + (k == 1 ? 0 : 6));
                capsulePath(c, f0.x, f0.y, 3.2, f1.x, f1.y, 2.8);
            }
            const Pt t0 = rot(8, -7), t1 = rot(k == 1 ? 18 : 16, k == 1 ? -18 : -10);
            capsulePath(c, t0.x, t0.y, 3.4, t1.x, t1.y, 3);
        },
        hs);
    // Leaves over the shoulder.
    for (int i = 0; i < 5; ++i) {
        const double a = rad(-160 + i * 35);
        const Pt c0{std::cos(a) * 26, -74 + std::sin(a) * 12};
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, c0.x, c0.y, 18, 7, a * 0.6); },
            sh(cr, i % 2 ? hex(0x4f9a3c) : hex(0x67b24a), 2.4));
    }
}

} // namespace

// Registers each drawing under its name with size and frame count. The functions number frames
// from 1, and each count here equals the poses its function knows. Where the last pose is an else
// or default branch, as in drawMono or drawSerpiente, an extra frame would silently reuse that
// pose's values. The punching arm goes into images because its function takes no frame number.
void addBeasts(Registry& r) {
    r.sheets.push_back({"mono", 256, 256, 4, true, drawMono});
    r.sheets.push_back({"monoAgua", 192, 128, 2, true, drawMonoAgua});
    r.sheets.push_back({"mapache", 512, 320, 7, true, drawMapache});
    r.sheets.push_back({"pandaMalo", 256, 256, 5, true, drawPandaMalo});
    r.sheets.push_back({"pandaBueno", 256, 256, 4, false, drawPandaBueno});
    r.sheets.push_back({"serpienteBarbuda", 224, 288, 5, true, drawSerpiente});
    r.sheets.push_back({"cuervo", 128, 128, 5, true, drawCuervo});
    r.sheets.push_back({"murcielago", 128, 128, 3, true, drawMurcielago});
    r.sheets.push_back({"gallina", 128, 128, 5, true, drawGallina});
    r.sheets.push_back({"fantasma", 160, 160, 3, true, drawFantasma});
    r.sheets.push_back({"manoMono", 128, 192, 2, false, drawManoMono});
    r.images.push_back({"mapacheBrazo.png", 256, 64, false, false, false, drawMapacheBrazo});
}

} // namespace bolimo::hazards
