/*
 * Poses and paints a profile human figure with cairo. solve turns the joint angles of a Pose and
 * the proportions of a Look into joint positions in a Skel, and drawFigure paints that skeleton
 * from the far side to the near side. The Skel must therefore come from solve, and with the same
 * Look, since head size and scale are stored in it while girth, colours and costume are read again
 * when drawing. Positions are in canvas units with y growing downwards, body sizes scale with
 * height / 100, and head details are multiples of the head radius. runPose supplies one kind of
 * Pose, a looping run.
 */
#include "rig.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

// Unit vector from hip to neck. The division needs the two points to differ: solve puts them 30 *
// s apart, but in a default Skel both coincide and the result is not a number.
Pt Skel::up() const {
    const double dx = neck.x - hip.x, dy = neck.y - hip.y;
    const double d = std::hypot(dx, dy);
    return Pt{dx / d, dy / d};
}

// Quarter turn of up() towards the facing side. Upright, up() is (0, -1) and this gives (1, 0),
// which is right on the canvas.
Pt Skel::fwd() const {
    const Pt u = up();
    return Pt{-u.y, u.x};
}

// Maps body-relative fractions to the canvas so clothing follows the lean of the spine. The factor
// 100 * s is the figure height, so alongUp 0.30 lands exactly on the neck, 30 * s from the hip.
// Negative alongFwd is the back.
Pt Skel::onTorso(double alongUp, double alongFwd) const {
    const Pt u = up(), f = fwd();
    const double a = alongUp * 100 * s, b = alongFwd * 100 * s;
    return Pt{hip.x + u.x * a + f.x * b, hip.y + u.y * a + f.y * b};
}

// The hip height is not an input: it follows from how far the posed legs reach down, so the lower
// foot meets groundY whatever the angles are. Torso, arms and head hang off the hip and are placed
// after it is settled.
Skel solve(const Pose& p, const Look& look, double groundY) {
    Skel k;
    k.s = look.height / 100.0;
    const double s = k.s;
    k.headR = 12.5 * s * look.headScale;
    k.lean = p.lean;
    k.head = p.head;
    k.wave = p.wave;
    k.footF = p.footF;
    k.footB = p.footB;
    // dx, like lift below, is added in canvas units and is not scaled by height, so the same value
    // moves a small figure relatively further.
    Pt hip{p.dx, 0};
    // Places both legs from a given hip. Limb angles are absolute, not relative to the parent:
    // changing a thigh angle moves the knee but leaves the direction of the shin alone.
    auto legs = [&](Pt h) {
        k.kneeF = dirPt(h, p.thighF, 21 * s);
        k.ankleF = dirPt(k.kneeF, p.shinF, 20 * s);
        // This offset has to match hipB below, because drawLeg starts the far leg at hipB and
        // would otherwise draw a thigh that differs from the solved one.
        const Pt hb{h.x - 1.5 * s, h.y - 0.5 * s};
        k.kneeB = dirPt(hb, p.thighB, 21 * s);
        k.ankleB = dirPt(k.kneeB, p.shinB, 20 * s);
    };
    // First pass with the hip at y = 0, just to measure the reach of the legs. With height 100 and
    // straight legs the ankles are at 41 and 40.5, so low is 41 + 4 = 45 and the hip goes to
    // groundY - 45, or groundY - 50 with a lift of 5. The 4 * s leaves room for the foot under the
    // ankle; foot pitch does not enter into it.
    legs(hip);
    const double low = std::max(k.ankleF.y, k.ankleB.y) + 4 * s;
    hip.y = groundY - low - p.lift;
    // Second pass: the knees and ankles still belong to the trial hip and must be rebuilt from the
    // final one.
    legs(hip);
    k.hip = hip;
    k.hipB = Pt{hip.x - 1.5 * s, hip.y - 0.5 * s};
    // Angle 180 is up, so subtracting the lean tips the neck forward for a positive lean. The head
    // below subtracts its own tilt as well, which adds to that of the torso.
    k.neck = dirPt(hip, 180 - p.lean, 30 * s);
    k.shF = lerp(hip, k.neck, 0.86);
    k.shB = Pt{k.shF.x - 2 * s, k.shF.y - 1 * s};
    k.elbF = dirPt(k.shF, p.armUF, 15 * s);
    k.wrF = dirPt(k.elbF, p.armLF, 14 * s);
    k.elbB = dirPt(k.shB, p.armUB, 15 * s);
    k.wrB = dirPt(k.elbB, p.armLB, 14 * s);
    k.foreF = p.armLF;
    k.foreB = p.armLB;
    // The distance grows with the head radius, so a larger headScale pushes the head up instead of
    // sinking it into the shoulders. At height 100 and scale 1 it is 3 + 12.5 * 0.85 = 13.625,
    // slightly more than the radius.
    k.headC = dirPt(k.neck, 180 - p.lean - p.head, 3 * s + k.headR * 0.85);
    return k;
}

// Everything that varies with t goes through sines and cosines of ph, so t = 1 gives the same pose
// as t = 0 and the frames loop. With amp 0 the stride vanishes and the legs stay almost straight,
// with thigh 4 and shin 0.
Pose runPose(double t, double amp, double lean) {
    Pose p;
    const double ph = 2 * kPi * t;
    // Both legs share this curve, half a cycle apart. At amp 1, phase 0 gives thigh 4 and shin 4 -
    // 90 - 4 = -90, a fully folded knee passing under the body. A quarter cycle later they are 46
    // and 30, the leg reaching forward, and at half a cycle 4 and -12, the leg carrying the
    // weight.
    auto leg = [&](double phase, double& thigh, double& shin, double& foot) {
        const double sw = std::sin(phase);
        thigh = amp * 42 * sw + 4;
        const double rec = std::max(0.0, std::cos(phase)); // swinging forward: knee folds
        // For amp of 0 or more the shin angle stays at least 4 degrees behind the thigh, so the
        // knee cannot bend the wrong way. Squaring rec keeps the deep fold short, around the
        // middle of the forward swing.
        shin = thigh - amp * (12 + 78 * rec * rec) - 4;
        foot = -10 * sw * amp + 20 * rec * amp;
    };
    leg(ph, p.thighF, p.shinF, p.footF);
    leg(ph + kPi, p.thighB, p.shinB, p.footB);
    // The near arm swings against the near leg, and the far arm against the far leg, hence the
    // opposite signs. The forearm sits a fixed angle ahead of the upper arm, from 60 degrees at
    // amp 0 to 85 at amp 1.
    p.armUF = -amp * 48 * std::sin(ph) + 6;
    p.armLF = p.armUF + 60 + 25 * amp;
    p.armUB = amp * 48 * std::sin(ph) + 6;
    p.armLB = p.armUB + 60 + 25 * amp;
    p.lean = lean;
    // The absolute value makes the body rise twice per cycle, once for each step. It is highest
    // when the legs are spread and zero as they pass each other.
    p.lift = amp * 5 * std::abs(std::sin(ph));
    // One full turn per cycle. The cloth and hair code uses this phase with a factor of 1 plus
    // fixed offsets; a fractional factor would make the tails jump where the loop closes.
    p.wave = ph;
    return p;
}

namespace {

// Tint for the far arm and leg, which sets them apart from the near ones in the same costume
// colours. Items held in the far hand do not get it.
Rgba back(const Rgba& c) {
    return c.mix(hex(0x1a1430), 0.22);
}

// Draws one leg from the joints solve placed. Girth widens the hip and knee but not the ankle, so
// the leg still fits the foot, whose size depends on s alone.
void drawLeg(cairo_t* cr, const Skel& k, const Look& lk, bool front) {
    const double s = k.s;
    const Pt hip = front ? k.hip : k.hipB;
    const Pt knee = front ? k.kneeF : k.kneeB;
    const Pt ankle = front ? k.ankleF : k.ankleB;
    const double footPitch = front ? k.footF : k.footB;
    const double g = lk.girth;
    const Rgba pants = front ? lk.pants : back(lk.pants);
    const Rgba feet = front ? lk.feet : back(lk.feet);
    const Rgba skin = front ? lk.skin : back(lk.skin);
    // Foot first so the shin overlaps its heel.
    const double fa = rad(footPitch);
    // The foot centre lies ahead of the ankle along the pitch. As y grows downwards, a positive
    // pitch lowers the toe.
    const Pt fc{ankle.x + std::cos(fa) * 4.5 * s, ankle.y + 2.2 * s + std::sin(fa) * 4.5 * s};
    // The sole goes first and is longer and lower than the foot, so its rim shows around and below
    // it. In this branch the foot takes the skin colour and lk.feet is not used.
    if (lk.sandals) {
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, fc.x, fc.y + 1.2 * s, 7.8 * s, 2.0 * s, fa); },
            sh(cr, hex(0xc9a060), 2.5));
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, fc.x, fc.y - 0.6 * s, 6.8 * s, 2.8 * s, fa); },
            sh(cr, skin, 2.5));
    } else {
        shape(
            cr, [&](cairo_t* c) { ellipsePath(c, fc.x, fc.y, 7.5 * s, 3.3 * s, fa); }, sh(cr, feet, 2.8));
    }
    // Under a robe the whole leg is painted as skin, thigh included; drawRobe later covers the
    // part above the hem. Leg wraps keep the trouser colour.
    const bool bareShin = lk.robe > 0 && !lk.legWraps;
    shape(
        cr,
        [&](cairo_t* c) {
            limbPath(c, {hip, knee, ankle}, {6.6 * s * g, 5.0 * s * g, 3.8 * s});
        },
        sh(cr, bareShin ? skin : pants, 3.0));
    if (lk.legWraps) {
        // Shin wraps: a lighter band from mid-shin to the ankle.
        const Pt a = lerp(knee, ankle, 0.45);
        shape(
            cr,
            [&](cairo_t* c) {
                limbPath(c, {a, ankle}, {4.6 * s, 4.1 * s});
            },
            sh(cr, pants.lighter(0.18), 2.2));
    }
}

// Layers run from sleeve to arm to held item to hand, so that the hand closes over whatever it
// holds. The item callback gets the whole skeleton, not a wrist, and has to pick wrF or wrB for
// itself.
void drawArm(cairo_t* cr, const Skel& k, const Look& lk, bool front,
             const std::function<void(cairo_t*, const Skel&)>& item) {
    const double s = k.s;
    const Pt sh0 = front ? k.shF : k.shB;
    const Pt el = front ? k.elbF : k.elbB;
    const Pt wr = front ? k.wrF : k.wrB;
    const double fore = front ? k.foreF : k.foreB;
    const Rgba sleeve = front ? lk.sleeve : back(lk.sleeve);
    const Rgba skin = front ? lk.skin : back(lk.skin);
    const double g = lk.girth;
    if (lk.wideSleeves) {
        // The kimono sleeve hangs from the forearm like a bag.
        const Pt a = lerp(el, wr, 0.1), b = lerp(el, wr, 0.8);
        // The droop is added to the canvas y and not across the arm, so the sleeve hangs downwards
        // however the forearm is raised.
        const double droop = 9 * s;
        shape(
            cr,
            [&](cairo_t* c) {
                smoothClosedPath(c, {a,
                                     b,
                                     {b.x - 1 * s, b.y + droop * 0.8},
                                     {lerp(a, b, 0.5).x, lerp(a, b, 0.5).y + droop},
                                     {a.x - 2 * s, a.y + droop * 0.6}});
            },
            sh(cr, sleeve, 2.6));
    }
    const bool bareFore = lk.wideSleeves; // rolled-up look: forearm skin shows past the sleeve
    shape(
        cr,
        [&](cairo_t* c) {
            limbPath(c, {sh0, el, wr}, {5.0 * s * g, 4.0 * s * g, 3.4 * s});
        },
        sh(cr, sleeve, 3.0));
    // Painted after the limb, because that one runs to the wrist in the sleeve colour and this
    // covers its last 45 percent.
    if (bareFore) {
        shape(
            cr,
            [&](cairo_t* c) {
                limbPath(c, {lerp(el, wr, 0.55), wr}, {3.2 * s, 3.0 * s});
            },
            sh(cr, skin, 2.4));
    }
    // An unset callback tests false; calling an empty std::function would throw.
    if (item) item(cr, k);
    const Pt hand = dirPt(wr, fore, 2.5 * s);
    shape(
        cr, [&](cairo_t* c) { circlePath(c, hand.x, hand.y, 4.3 * s); }, sh(cr, skin, 2.6));
}

// Outline points in order: up the back, over the shoulder, down the front and under the hip. The
// order matters because the closed path joins neighbours. Girth scales just the front-to-back
// offsets, so a stout figure is wider but no taller: at height 100 the chest is about 22.5 deep at
// girth 1 and 33.75 at 1.5.
std::vector<Pt> torsoPts(const Skel& k, double g) {
    return {k.onTorso(-0.05, -0.105 * g), k.onTorso(0.10, -0.10 * g), k.onTorso(0.24, -0.11 * g),
            k.onTorso(0.31, -0.065 * g),  k.onTorso(0.325, 0.04 * g), k.onTorso(0.25, 0.115 * g),
            k.onTorso(0.10, 0.095 * g),   k.onTorso(-0.04, 0.10 * g), k.onTorso(-0.075, 0.0)};
}

// Where a leg crosses height y (for the hem of a robe).
double legXAt(Pt hip, Pt knee, Pt ankle, double y) {
    // Larger y is lower, so this picks the thigh for heights at or above the knee and the shin
    // below it. With the hip at (0, 0) and the knee at (10, 20), y = 10 gives t = 0.5 and x = 5.
    if (y <= knee.y) {
        const double t = std::clamp((y - hip.y) / std::max(1e-3, knee.y - hip.y), 0.0, 1.0);
        return hip.x + (knee.x - hip.x) * t;
    }
    // The floor of 1e-3 avoids a zero or negative divisor when the shin is level or folded
    // upwards. The clamp then yields the ankle, which is also the answer when the hem hangs below
    // the foot.
    const double t = std::clamp((y - knee.y) / std::max(1e-3, ankle.y - knee.y), 0.0, 1.0);
    return knee.x + (ankle.x - knee.x) * t;
}

// Shapes the skirt from the legs as posed, which is why drawFigure paints both legs first and the
// torso afterwards, over the waist seam.
void drawRobe(cairo_t* cr, const Skel& k, const Look& lk) {
    const double s = k.s;
    // The hem is measured straight down from the hip, even when the torso leans. A robe of 0.3 at
    // height 100 ends 30 below it.
    const double hemY = k.hip.y + lk.robe * 100 * s;
    // Either leg may be the leading one in a stride, so the front edge takes the larger x of the
    // two and the back edge the smaller.
    const double xf =
        std::max(legXAt(k.hip, k.kneeF, k.ankleF, hemY), legXAt(k.hipB, k.kneeB, k.ankleB, hemY));
    const double xb =
        std::min(legXAt(k.hip, k.kneeF, k.ankleF, hemY), legXAt(k.hipB, k.kneeB, k.ankleB, hemY));
    const Pt wb = k.onTorso(0.06, -0.105 * lk.girth), wf = k.onTorso(0.06, 0.10 * lk.girth);
    // Wide strides step out of the hem rather than stretch the cloth into a tent.
    const Pt hf{std::min(xf + 8 * s, wf.x + 20 * s), hemY},
        hb{std::max(xb - 8 * s, wb.x - 18 * s), hemY - 1 * s};
    const Pt hm{(hf.x + hb.x) * 0.5, hemY + 1.5 * s};
    shape(
        cr,
        [&](cairo_t* c) {
            // The side midpoints take their x from the waist, not from the slanted edge, so the
            // cloth first falls nearly straight and then flares to the hem.
            polygonPath(c, {wb,
                            wf,
                            {wf.x + 2 * s, lerp(wf, hf, 0.5).y},
                            hf,
                            hm,
                            hb,
                            {wb.x - 2 * s, lerp(wb, hb, 0.5).y}});
        },
        sh(cr, lk.top, 3.0));
    // The overlap of the kimono front.
    line(cr, {lerp(wf, hf, 0.05), {lerp(wf, hf, 0.9).x - 3 * s, hemY - 1 * s}}, lk.top.darker(0.45), 1.6);
    // The lower edge is tied to the front hem corner, so the apron swings with the stride. Being
    // part of the robe, it does not appear when lk.robe is 0.
    if (lk.apron) {
        const Pt af{k.onTorso(0.08, 0.08).x, k.onTorso(0.08, 0.08).y};
        shape(
            cr,
            [&](cairo_t* c) {
                polygonPath(
                    c,
                    {af, {af.x + 3 * s, af.y}, {hf.x - 1 * s, hemY - 2 * s}, {hf.x - 14 * s, hemY - 1 * s}});
            },
            sh(cr, lk.apronCol, 2.2));
    }
}

void drawTorso(cairo_t* cr, const Skel& k, const Look& lk) {
    // One set of points serves both the outline and the clip below, which keeps the collar and
    // sash exactly inside the jacket.
    const auto pts = torsoPts(k, lk.girth);
    shape(
        cr, [&](cairo_t* c) { smoothClosedPath(c, pts); }, sh(cr, lk.top, 3.0));
    cairo_save(cr);
    // cairo_clip uses the current path, so anything left over from earlier drawing has to be
    // dropped first.
    cairo_new_path(cr);
    smoothClosedPath(cr, pts);
    cairo_clip(cr);
    // Crossed collar of a jacket or kimono.
    const Pt nf = k.onTorso(0.31, 0.05), mid = k.onTorso(0.09, 0.05);
    line(cr, {nf, mid}, lk.top.darker(0.45), 2.0);
    line(cr, {k.onTorso(0.30, -0.03), k.onTorso(0.19, 0.06)}, lk.top.lighter(0.35), 3.0);
    // Sash.
    const Pt b0 = k.onTorso(0.02, -0.2), b1 = k.onTorso(0.02, 0.2);
    const Pt b2 = k.onTorso(0.09, 0.2), b3 = k.onTorso(0.09, -0.2);
    shape(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {b0, b1, b2, b3});
        },
        sh(cr, lk.belt, 2.0));
    // A clip can be widened again only by restoring; without this the head and near arm would be
    // cut to the torso shape.
    cairo_restore(cr);
}

// Called twice by drawFace, before the skull with behind set and after it without, so that one
// hairstyle can have parts on both sides of the head.
void drawHair(cairo_t* cr, const Skel& k, const Look& lk, bool behind) {
    const double r = k.headR;
    const Pt c = k.headC;
    const double tilt = rad(k.lean + k.head);
    // Turns head coordinates into canvas ones: origin at the head centre, x towards the face, y
    // down. A positive tilt tips the crown forward: at 90 degrees the point (0, -r) lands at (r,
    // 0), straight ahead. The other head functions use the same mapping, so their offsets can be
    // compared directly.
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    const Shade hs = sh(cr, lk.hair, 3.0);
    switch (lk.hat) {
    case Hat::Bun:
        if (behind) {
            shape(
                cr,
                [&](cairo_t* cc) {
                    // The centre is about 1.1 r from the middle of the head and the radius is 0.5
                    // r, so the skull painted next hides the inner part and the bun looks
                    // attached.
                    const Pt b = rot(-0.55 * r, -0.95 * r);
                    circlePath(cc, b.x, b.y, 0.5 * r);
                },
                hs);
            line(cr, {rot(-1.15 * r, -1.25 * r), rot(0.05 * r, -0.8 * r)}, hex(0xd9a441), 2.5);
        } else {
            shape(
                cr,
                [&](cairo_t* cc) {
                    smoothClosedPath(cc, {rot(-1.02 * r, 0.15 * r), rot(-0.9 * r, -0.7 * r),
                                          rot(-0.1 * r, -1.07 * r), rot(0.75 * r, -0.75 * r),
                                          rot(0.55 * r, -0.45 * r), rot(-0.2 * r, -0.5 * r),
                                          rot(-0.45 * r, 0.2 * r)});
                },
                hs);
        }
        break;
    case Hat::Pigtails:
        if (behind) {
            for (int i = 0; i < 2; ++i) {
                const double yy = i == 0 ? -0.2 * r : 0.25 * r;
                // The sway reaches just the two outer points, leaving the root fixed to the head.
                // Adding i shifts the second tail by one radian so they do not move in unison.
                const double sw = std::sin(k.wave + i) * 0.15 * r;
                shape(
                    cr,
                    [&](cairo_t* cc) {
                        smoothClosedPath(cc, {rot(-0.8 * r, yy - 0.2 * r), rot(-1.6 * r, yy + 0.1 * r + sw),
                                              rot(-1.75 * r, yy + 0.7 * r + sw), rot(-1.3 * r, yy + 0.45 * r),
                                              rot(-0.8 * r, yy + 0.2 * r)});
                    },
                    hs);
                shape(
                    cr,
                    [&](cairo_t* cc) {
                        const Pt b = rot(-0.95 * r, yy);
                        circlePath(cc, b.x, b.y, 0.2 * r);
                    },
                    sh(cr, hex(0xe83a5a), 2.0));
            }
        } else {
            shape(
                cr,
                [&](cairo_t* cc) {
                    smoothClosedPath(cc, {rot(-1.03 * r, 0.3 * r), rot(-0.95 * r, -0.65 * r),
                                          rot(-0.1 * r, -1.08 * r), rot(0.8 * r, -0.7 * r),
                                          rot(0.85 * r, -0.3 * r), rot(0.45 * r, -0.45 * r),
                                          rot(0.1 * r, -0.3 * r), rot(-0.4 * r, 0.25 * r)});
                },
                hs);
        }
        break;
    case Hat::Topknot:
        // The side patch stops at -0.55 r, leaving the skin of the crown visible under the knot.
        if (!behind) {
            shape(
                cr,
                [&](cairo_t* cc) {
                    smoothClosedPath(cc, {rot(-1.03 * r, 0.35 * r), rot(-0.98 * r, -0.4 * r),
                                          rot(-0.55 * r, -0.55 * r), rot(-0.35 * r, 0.3 * r)});
                },
                hs);
            shape(
                cr,
                [&](cairo_t* cc) {
                    limbPath(cc, {rot(-0.35 * r, -1.0 * r), rot(0.35 * r, -1.12 * r)}, {0.18 * r, 0.14 * r});
                },
                hs);
        }
        break;
    case Hat::Tenugui:
    case Hat::Hachimaki:
    case Hat::Kasa:
    case Hat::None:
        // A Kasa gets no hair in either pass; the cone from drawHat covers the top of the head.
        if (!behind && lk.hat != Hat::Kasa) {
            shape(
                cr,
                [&](cairo_t* cc) {
                    smoothClosedPath(cc, {rot(-1.02 * r, 0.25 * r), rot(-0.95 * r, -0.6 * r),
                                          rot(-0.1 * r, -1.06 * r), rot(0.78 * r, -0.72 * r),
                                          rot(0.7 * r, -0.42 * r), rot(0.2 * r, -0.5 * r),
                                          rot(-0.35 * r, 0.2 * r)});
                },
                hs);
        }
        break;
    case Hat::Bald:
        break;
    }
}

void drawHat(cairo_t* cr, const Skel& k, const Look& lk) {
    const double r = k.headR;
    const Pt c = k.headC;
    const double tilt = rad(k.lean + k.head);
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    switch (lk.hat) {
    case Hat::Kasa: {
        const std::vector<Pt> cone = {rot(-1.85 * r, -0.15 * r), rot(0.0, -1.2 * r), rot(1.85 * r, -0.15 * r),
                                      rot(0.0, -0.32 * r)};
        shape(
            cr, [&](cairo_t* cc) { smoothClosedPath(cc, cone, 0.15); }, sh(cr, lk.hatCol, 3.0));
        // Five ribs fan out from near the tip, ending at x from -1.24 r to 1.24 r. The small |i|
        // term lifts nothing at the centre and lowers the outermost ends by 0.04 r.
        for (int i = -2; i <= 2; ++i) {
            line(cr, {rot(0.0, -1.1 * r), rot(i * 0.62 * r, -0.33 * r + std::abs(i) * 0.02 * r)},
                 lk.hatCol.darker(0.35), 1.3);
        }
        // Chin cord.
        curve(cr, {rot(-0.3 * r, -0.35 * r), rot(0.1 * r, 0.6 * r), rot(0.55 * r, 0.75 * r)}, hex(0x6b4a2a),
              1.5);
        break;
    }
    case Hat::Tenugui: {
        shape(
            cr,
            [&](cairo_t* cc) {
                smoothClosedPath(cc, {rot(-1.05 * r, 0.1 * r), rot(-0.9 * r, -0.75 * r), rot(0.0, -1.1 * r),
                                      rot(0.85 * r, -0.65 * r), rot(0.9 * r, -0.4 * r),
                                      rot(-0.2 * r, -0.35 * r)});
            },
            sh(cr, lk.band, 3.0));
        // Dots of the printed cloth and the knot behind.
        for (int i = 0; i < 4; ++i) {
            // Gives x of -0.6, -0.2, 0.2 and 0.6 r, with y alternating between -0.7 and -0.5 r for
            // a staggered pattern.
            const Pt d = rot((-0.6 + i * 0.4) * r, (-0.7 + (i % 2) * 0.2) * r);
            flat(
                cr, [&](cairo_t* cc) { circlePath(cc, d.x, d.y, 0.08 * r); }, hex(0xffffff, 0.85));
        }
        shape(
            cr,
            [&](cairo_t* cc) {
                smoothClosedPath(cc, {rot(-0.95 * r, -0.35 * r),
                                      rot(-1.55 * r, -0.6 * r + std::sin(k.wave) * 0.1 * r),
                                      rot(-1.45 * r, -0.15 * r), rot(-0.95 * r, -0.1 * r)});
            },
            sh(cr, lk.band, 2.4));
        break;
    }
    case Hat::Hachimaki: {
        cairo_save(cr);
        cairo_new_path(cr);
        // The band is drawn as a plain strip out to 1.2 r and trimmed here to the round of the
        // head. The extra 1.5 lets it lie over the head's edge.
        circlePath(cr, c.x, c.y, r + 1.5);
        cairo_clip(cr);
        shape(
            cr,
            [&](cairo_t* cc) {
                polygonPath(cc, {rot(-1.2 * r, -0.62 * r), rot(1.2 * r, -0.62 * r), rot(1.2 * r, -0.36 * r),
                                 rot(-1.2 * r, -0.36 * r)});
            },
            sh(cr, lk.band, 2.0));
        cairo_restore(cr);
        // The loose ends reach back to 1.6 r, so they have to be drawn after the clip is lifted.
        for (int i = 0; i < 2; ++i) {
            const double w = std::sin(k.wave + i * 1.3) * 0.15 * r;
            shape(
                cr,
                [&](cairo_t* cc) {
                    smoothClosedPath(cc,
                                     {rot(-0.95 * r, -0.55 * r), rot(-1.6 * r, (-0.7 + i * 0.3) * r + w),
                                      rot(-1.55 * r, (-0.5 + i * 0.3) * r + w), rot(-0.95 * r, -0.42 * r)});
                },
                sh(cr, lk.band, 2.2));
        }
        break;
    }
    // The remaining hat kinds consist of hair or bare skin, which drawHair and drawFace have
    // already dealt with.
    default:
        break;
    }
}

// Order carries the layering: rear hair, skull, front hair, then the ear over the hair, the
// features, and the hat last so that its brim or cloth covers the hair.
void drawFace(cairo_t* cr, const Skel& k, const Look& lk) {
    const double r = k.headR;
    const Pt c = k.headC;
    const double tilt = rad(k.lean + k.head);
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    drawHair(cr, k, lk, true);
    Shade skin = sh(cr, lk.skin, 3.0);
    skin.radial = true;
    shape(
        cr,
        [&](cairo_t* cc) {
            // Head and nose share one path and so are painted as a single shape with the same
            // shading.
            circlePath(cc, c.x, c.y, r);
            // Nose bump.
            const Pt n = rot(0.98 * r, 0.1 * r);
            circlePath(cc, n.x, n.y, 0.17 * r);
        },
        skin);
    if (lk.hat == Hat::Bald) {
        const Pt h = rot(-0.15 * r, -0.7 * r);
        flat(
            cr, [&](cairo_t* cc) { ellipsePath(cc, h.x, h.y, 0.35 * r, 0.12 * r, tilt - 0.3); },
            hex(0xffffff, 0.55));
    }
    drawHair(cr, k, lk, false);
    // Ear.
    const Pt ear = rot(-0.12 * r, 0.08 * r);
    shape(
        cr, [&](cairo_t* cc) { ellipsePath(cc, ear.x, ear.y, 0.2 * r, 0.26 * r, tilt); },
        sh(cr, lk.skin, 2.0));
    const Pt e = rot(0.48 * r, -0.05 * r);
    eye(cr, e, 0.2 * r, lk.mood);
    // Bearded figures take their brow colour from the beard, so white whiskers do not end up under
    // dark brows.
    brow(cr, e, 0.2 * r, lk.mood, lk.beard ? lk.beardCol.darker(0.2) : lk.hair.darker(0.2));
    if (lk.blush) {
        const Pt b = rot(0.4 * r, 0.35 * r);
        flat(
            cr, [&](cairo_t* cc) { ellipsePath(cc, b.x, b.y, 0.2 * r, 0.12 * r, tilt); },
            hex(0xff7b8a, 0.55));
    }
    // A beard replaces the mouth: mouthOpen and smile have no effect with it, and mouthOpen in
    // turn wins over smile.
    if (lk.beard) {
        shape(
            cr,
            [&](cairo_t* cc) {
                smoothClosedPath(cc,
                                 {rot(0.05 * r, 0.35 * r), rot(0.85 * r, 0.35 * r), rot(0.75 * r, 0.95 * r),
                                  rot(0.5 * r, 1.55 * r), rot(0.3 * r, 1.0 * r)});
            },
            sh(cr, lk.beardCol, 2.4));
        // Moustache.
        shape(
            cr,
            [&](cairo_t* cc) {
                smoothClosedPath(cc, {rot(0.55 * r, 0.28 * r), rot(0.98 * r, 0.3 * r), rot(0.8 * r, 0.55 * r),
                                      rot(0.45 * r, 0.5 * r)});
            },
            sh(cr, lk.beardCol, 2.0));
    } else if (lk.mouthOpen) {
        const Pt m = rot(0.68 * r, 0.48 * r);
        shape(
            cr, [&](cairo_t* cc) { ellipsePath(cc, m.x, m.y, 0.14 * r, 0.17 * r, tilt); },
            sh(cr, hex(0x8a2030), 2.0));
    } else {
        const Pt m = rot(0.66 * r, 0.45 * r);
        // cairo_arc joins onto an existing current point with a straight line, so the path must
        // start empty.
        cairo_new_path(cr);
        // Cairo angles grow clockwise on the canvas, so both arcs pass through the bottom of their
        // circle and sag. The smile sweeps 1.9 radians at 0.2 r, the neutral mouth 1.4 at 0.14 r,
        // which is about half as long.
        if (lk.smile)
            cairo_arc(cr, m.x, m.y - 0.12 * r, 0.2 * r, tilt + 0.3, tilt + 2.2);
        else
            cairo_arc(cr, m.x, m.y, 0.14 * r, tilt + 0.6, tilt + 2.0);
        strokeRound(cr, inkColour(), 1.8);
    }
    drawHat(cr, k, lk);
}

// Replaces drawFace entirely for hooded figures, so the hat, hair, beard, blush and mouth settings
// of the Look are ignored here.
void drawNinjaHead(cairo_t* cr, const Skel& k, const Look& lk) {
    const double r = k.headR;
    const Pt c = k.headC;
    const double tilt = rad(k.lean + k.head);
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    Shade hs = sh(cr, lk.hood, 3.2);
    hs.radial = true;
    shape(
        cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, r); }, hs);
    cairo_save(cr);
    cairo_new_path(cr);
    // Slightly smaller than the hood, so the pieces below, which run out to 1.3 r, are cut at the
    // face edge without painting over the rim of the hood.
    circlePath(cr, c.x, c.y, r - 0.5);
    cairo_clip(cr);
    // Eye slit.
    shape(
        cr,
        [&](cairo_t* cc) {
            smoothClosedPath(cc,
                             {rot(0.05 * r, -0.32 * r), rot(1.3 * r, -0.36 * r), rot(1.3 * r, 0.14 * r),
                              rot(0.1 * r, 0.1 * r)},
                             0.2);
        },
        sh(cr, lk.skin, 2.2));
    // Headband across the forehead.
    shape(
        cr,
        [&](cairo_t* cc) {
            polygonPath(cc, {rot(-1.2 * r, -0.72 * r), rot(1.2 * r, -0.66 * r), rot(1.2 * r, -0.4 * r),
                             rot(-1.2 * r, -0.46 * r)});
        },
        sh(cr, lk.band, 2.0));
    // The mask begins at about 0.15 r, just under the lower edge of the eye slit, so the eyes stay
    // uncovered.
    if (lk.scarf) {
        shape(
            cr,
            [&](cairo_t* cc) {
                polygonPath(cc, {rot(-1.2 * r, 0.15 * r), rot(1.3 * r, 0.14 * r), rot(1.3 * r, 1.3 * r),
                                 rot(-1.2 * r, 1.3 * r)});
            },
            sh(cr, lk.band, 2.0));
    }
    cairo_restore(cr);
    const Pt e = rot(0.55 * r, -0.1 * r);
    eye(cr, e, 0.21 * r, lk.mood, hex(0xfff6d8));
    brow(cr, e, 0.21 * r, lk.mood, inkColour());
    // Knot of the headband at the back.
    const Pt kn = rot(-0.98 * r, -0.55 * r);
    shape(
        cr, [&](cairo_t* cc) { circlePath(cc, kn.x, kn.y, 0.2 * r); }, sh(cr, lk.band, 2.2));
}

// Builds each tail as a ribbon sampled at seven points along its length. It depends just on the
// head position and wave, so drawFigure can paint it before the body, for either kind of head.
void drawBandTails(cairo_t* cr, const Skel& k, const Look& lk) {
    const double r = k.headR;
    const Pt c = k.headC;
    const double tilt = rad(k.lean + k.head);
    auto rot = [&](double x, double y) {
        return Pt{c.x + x * std::cos(tilt) - y * std::sin(tilt),
                  c.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    for (int i = 0; i < 2; ++i) {
        const double len = (i == 0 ? 2.3 : 1.8) * r;
        std::vector<Pt> top, bot;
        const int n = 6;
        for (int j = 0; j <= n; ++j) {
            const double t = static_cast<double>(j) / n;
            const double x = -0.95 * r - t * len;
            // The sway and sag are multiplied by t, so they are zero at the knot and strongest at
            // the tip. Inside the sine, t * 4.0 puts the tip 4 radians out of step with the root,
            // which bends the ribbon instead of swinging it stiffly.
            const double y = -0.55 * r + (i == 0 ? -0.1 : 0.25) * r * t +
                             std::sin(k.wave * 1.0 + t * 4.0 + i) * 0.25 * r * t + 0.35 * r * t * t;
            // Half width, tapering from 0.16 r at the knot to 0.072 r at the tip.
            const double w = 0.16 * r * (1.0 - 0.55 * t);
            top.push_back(rot(x, y - w));
            bot.push_back(rot(x, y + w));
        }
        std::vector<Pt> poly = top;
        // The lower edge is appended backwards so the outline runs out along the top and returns
        // along the bottom; in forward order it would cross itself.
        poly.insert(poly.end(), bot.rbegin(), bot.rend());
        shape(
            cr, [&](cairo_t* cc) { smoothClosedPath(cc, poly, 0.3); }, sh(cr, lk.band, 2.2));
    }
}

} // namespace

// Later calls cover earlier ones, so this sequence decides what is in front. The cairo state is
// not saved around the callbacks: one that changes the clip or transform must restore it, or the
// parts drawn after it are affected.
void drawFigure(cairo_t* cr, const Skel& k, const Look& lk, const Extras& ex) {
    if (lk.bandTails) drawBandTails(cr, k, lk);
    if (ex.behind) ex.behind(cr, k);
    drawArm(cr, k, lk, false, ex.backHand);
    drawLeg(cr, k, lk, false);
    // A robe has to cover both legs, so the near leg moves ahead of it and the torso then hides
    // the waist seam. With trousers the near thigh goes on last and overlaps the jacket's lower
    // edge.
    if (lk.robe > 0) {
        drawLeg(cr, k, lk, true);
        drawRobe(cr, k, lk);
        drawTorso(cr, k, lk);
    } else {
        drawTorso(cr, k, lk);
        drawLeg(cr, k, lk, true);
    }
    if (lk.headKind == HeadKind::NinjaHood)
        drawNinjaHead(cr, k, lk);
    else
        drawFace(cr, k, lk);
    if (ex.afterBody) ex.afterBody(cr, k);
    // The near arm comes after the head, so a raised hand passes in front of the face.
    drawArm(cr, k, lk, true, ex.frontHand);
    if (ex.front) ex.front(cr, k);
}

} // namespace bolimo::hazards
