/*
 * Turns a Look (proportions and colours) and a Pose (angles and offsets) into a Cairo drawing of
 * one figure. solve() places the joints as a Skeleton, and drawFigure() hangs overlapping parts on
 * them from back to front. drawNinja() solves once and runs drawFigure() twice through a Painter:
 * first as a wide ink silhouette, then as shaded paint on top, so the outer contour survives only
 * around the whole figure. The silhouette pass has to be complete before painting starts, or the
 * ink of one part would cover paint already laid down by another. lerp() blends two poses before
 * solving, and lowestPoint() reuses the same skeleton and outlines to tell how far down a pose
 * reaches.
 */
#include "rig.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bolimo::sprites {
using namespace assetgen;

namespace {

// Multiplying by this turns degrees into radians and dividing turns radians back into degrees, as
// tailLine() does with its heading. Pose angles are in degrees, while the skeleton's torsoAng and
// headAng are in radians.
constexpr double kDeg = kPi / 180.0;

Pt add(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt sub(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Pt mul(Pt a, double k) {
    return {a.x * k, a.y * k};
}
Pt mix(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
double len(Pt a) {
    return std::hypot(a.x, a.y);
}
double dot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
// Points that coincide give (1,0) instead of a division by zero, so a zero-length limb or tail
// segment still yields a usable unit direction.
Pt norm(Pt a) {
    const double l = len(a);
    return l > 1e-9 ? mul(a, 1.0 / l) : Pt{1, 0};
}
// a rotated a quarter turn clockwise on screen (y down): forward (1,0) -> down (0,1).
Pt perp(Pt a) {
    return {-a.y, a.x};
}
// Limb direction: angle from straight down, + towards the front (x+).
Pt down(double deg) {
    // Sine goes into x and cosine into y because the angle is measured from the vertical: 0 gives
    // (0,1), 90 gives (1,0) and -90 gives (-1,0).
    return {std::sin(deg * kDeg), std::cos(deg * kDeg)};
}
// Screen direction: 0 = forward, -90 = up.
Pt dirOf(double deg) {
    // Unlike down(), this measures from the x axis, so the same number means another direction in
    // each: 90 is straight down here but straight forward in down().
    return {std::cos(deg * kDeg), std::sin(deg * kDeg)};
}
// With y pointing down, a positive angle turns clockwise on screen: (1,0) about the origin by a
// quarter turn becomes (0,1).
Pt rotAbout(Pt p, Pt c, double rad) {
    const double s = std::sin(rad), co = std::cos(rad);
    const Pt d = sub(p, c);
    return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}
// Point in a local frame: origin o, x axis ax, y axis perp(ax).
Pt local(Pt o, Pt ax, double x, double y) {
    return add(o, add(mul(ax, x), mul(perp(ax), y)));
}

// Where the light comes from (screen space): the key from above and in front, a cool rim
// from behind and above.
const Pt kKey = norm({0.42, -0.9});
// Both light vectors are unit length and point towards their light, so multiplying one by a width
// in Painter::part() gives a shift of exactly that width.
const Pt kBack = norm({-0.82, -0.57});

// Colours and light settings for one part. Setting shade, gloss or rimW to zero switches off that
// pass in Painter::part(), which is how flat parts such as the blade drop their rim.
struct Tone {
    Rgba base, dark, rim;
    double shade = 2.6; // width of the cel shadow on the far side from the key light
    double rimW = 1.3;  // width of the rim light on the back edge
    double rimA = 0.55;
    double gloss = 0; // radius of a soft highlight on the lit side (round parts)
};

// Derives the shadow colour by mixing in a dark violet and the rim colour by mixing in a pale
// blue. Both mixing colours carry c.a, so they bring the same alpha as the base. Callers adjust
// the returned Tone where a part needs other light.
Tone toneOf(const Rgba& c, double shade = 2.6) {
    Tone t;
    t.base = c;
    t.dark = c.mix(Rgba{0.10, 0.07, 0.22, c.a}, 0.42);
    t.rim = c.mix(Rgba{0.86, 0.93, 1.0, c.a}, 0.62);
    t.shade = shade;
    return t;
}

// The copied path is in user coordinates and is mapped by the matrix in force when it is appended.
// crescent() depends on this: it translates first and replays the same path to get a shifted copy.
void replay(cairo_t* cr, cairo_path_t* p) {
    cairo_new_path(cr);
    cairo_append_path(cr, p);
}

// Converts a screen direction into the current user frame. Inside the rotated head frame this
// turns the light vector back, so shadows stay on the same side of the screen however the head
// tilts. Scale is undone too, so shade and rim widths count in device units, whereas line widths
// count in user units.
Pt toUser(cairo_t* cr, Pt v) {
    cairo_device_to_user_distance(cr, &v.x, &v.y);
    return v;
}

// The shape minus itself shifted by `shift`: a crescent along the edge facing away.
void crescent(cairo_t* cr, cairo_path_t* path, const Rgba& c, double alpha, Pt shift) {
    // The group gives the erasing step its own transparent layer. DEST_OUT straight on the target
    // would also punch out what is already drawn beneath the part.
    cairo_push_group(cr);
    replay(cr, path);
    setSource(cr, c);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Moving the eraser towards the light leaves a strip on the opposite side: a shift up and to
    // the right keeps a crescent along the lower left edge. Popping the group also undoes this
    // translation and the operator, so the final paint is unaffected.
    cairo_translate(cr, shift.x, shift.y);
    replay(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// The two passes of a figure: silhouette (every part stroked wide in ink) and paint.
class Painter {
  public:
    // One Painter stands for one pass. The drawing functions issue the same calls in both passes,
    // and the flag decides here whether a call inks, paints or does nothing.
    Painter(cairo_t* cr, const Look& lk, bool silhouette) : cr_(cr), lk_(lk), sil_(silhouette) {}

    bool silhouette() const { return sil_; }
    cairo_t* cr() const { return cr_; }

    // A solid part. silW < 0: the figure's outer contour; innerW < 0: the look's inner line.
    void part(const PathFn& path, const Tone& t, double silW = -1, double innerW = -1) const {
        // Draws one closed shape according to the pass. The path callback must only append to the
        // path, since it runs in both passes and its result is stroked, filled and copied here. A
        // silW of 0 leaves the part out of the silhouette, which suits shapes lying inside another
        // one such as the ear or the face slit.
        cairo_save(cr_);
        cairo_new_path(cr_);
        // The winding rule lets a callback append several overlapping shapes that run in the same
        // direction and have them filled as one, without holes where they cross.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        path(cr_);
        if (sil_) {
            const double w = silW < 0 ? lk_.outer : silW;
            if (w > 0) {
                // A stroke is centred on the path, so only half its width lies outside. Doubling
                // it makes the visible contour w wide: w = 3 strokes 6 units, 3 of them beyond the
                // edge.
                cairo_set_line_width(cr_, 2 * w);
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
                setSource(cr_, inkColour());
                cairo_stroke_preserve(cr_);
                cairo_fill(cr_);
            }
            cairo_new_path(cr_);
            cairo_restore(cr_);
            return;
        }
        // The stroke and fills below consume the current path, so a copy is kept to replay for the
        // base, the shadow, the gloss and the rim. It belongs to this function and must be
        // destroyed at the end.
        cairo_path_t* p = cairo_copy_path(cr_);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
        const double iw = innerW < 0 ? lk_.inner : innerW;
        if (iw > 0) {
            // The ink goes down before the base colour, which then covers the inner half of the
            // stroke. What remains is a line iw wide just outside the shape, lying over the parts
            // painted earlier and so separating overlapping parts.
            cairo_set_line_width(cr_, 2 * iw);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            setSource(cr_, inkColour());
            cairo_stroke(cr_);
        }
        replay(cr_, p);
        setSource(cr_, t.base);
        cairo_fill(cr_);
        // An empty or flat path has no area to shade, so the clip box and both crescents are
        // skipped.
        if (x2 > x1 && y2 > y1) {
            // Keep the groups small: only the part's own box.
            cairo_new_path(cr_);
            // A group covers the current clip region, so clipping to the extents plus 3 units on
            // every side avoids compositing a full canvas layer for each small part.
            cairo_rectangle(cr_, x1 - 3, y1 - 3, x2 - x1 + 6, y2 - y1 + 6);
            cairo_clip(cr_);
            if (t.shade > 0) crescent(cr_, p, t.dark, 1.0, mul(toUser(cr_, kKey), t.shade));
            if (t.gloss > 0) {
                const Pt k = toUser(cr_, kKey);
                // The highlight centre moves from the middle of the box towards the key light by
                // 22 per cent of the box size times the light vector. In an unrotated, unscaled
                // frame a box 20 by 20 shifts it about 1.9 right and 4.0 up.
                const double cx = (x1 + x2) * 0.5 + k.x * (x2 - x1) * 0.22;
                const double cy = (y1 + y2) * 0.5 + k.y * (y2 - y1) * 0.22;
                cairo_save(cr_);
                // The gradient is painted over the whole clip, so the part's own shape is added as
                // a second clip to keep the glow from spilling into the box corners.
                replay(cr_, p);
                cairo_clip(cr_);
                cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, t.gloss);
                addStop(g, 0, Rgba{1, 1, 1, 0.42});
                addStop(g, 1, Rgba{1, 1, 1, 0});
                cairo_set_source(cr_, g);
                cairo_paint(cr_);
                cairo_pattern_destroy(g);
                cairo_restore(cr_);
            }
            // The minus sign moves the eraser away from the back light, which leaves the strip
            // facing that light, at the upper left. It is painted last so that shadow and gloss do
            // not dull it.
            if (t.rimW > 0) crescent(cr_, p, t.rim, t.rimA, mul(toUser(cr_, kBack), -t.rimW));
        }
        cairo_path_destroy(p);
        // The current path is not part of the state that save and restore handle, so it is cleared
        // by hand. Otherwise leftovers would join the next part's path.
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    // Lines, eyes and other marks inside parts: painted only.
    void detail(const std::function<void(cairo_t*)>& f) const {
        // Marks are skipped in the silhouette pass because the paint pass covers that area anyway,
        // and a mark outside the parts would thicken the contour.
        if (sil_) return;
        cairo_save(cr_);
        cairo_new_path(cr_);
        f(cr_);
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    // A painted mark clipped to a shape (folds, wraps, sash on the torso).
    void inside(const PathFn& clip, const std::function<void(cairo_t*)>& f) const {
        // The clip callback is normally the same path that was given to part(), so marks may
        // overshoot the shape freely and still end exactly at its edge. Clipping consumes the
        // path, and f starts with an empty one.
        if (sil_) return;
        cairo_save(cr_);
        cairo_new_path(cr_);
        clip(cr_);
        cairo_clip(cr_);
        cairo_new_path(cr_);
        f(cr_);
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    const Look& look() const { return lk_; }

  private:
    cairo_t* cr_;
    // Held by reference and not copied, so the Look must outlive the Painter. The entry points
    // below create the Painter on the stack within the lifetime of their own Look argument.
    const Look& lk_;
    bool sil_;
};

// Appends a separate segment without stroking it, so several calls can be collected and drawn with
// one stroke.
void line(cairo_t* cr, Pt a, Pt b) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
}
// Writes a quadratic curve with control point c as a cubic, using 0.66 for two thirds. The curve
// bends towards c without reaching it: from (0,0) to (10,0) with c at (5,10) the middle lies at y
// = 4.95. Like line(), it starts its own subpath and leaves stroking to the caller.
void curve(cairo_t* cr, Pt a, Pt c, Pt b) {
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + (c.x - a.x) * 0.66, a.y + (c.y - a.y) * 0.66, b.x + (c.x - b.x) * 0.66,
                   b.y + (c.y - b.y) * 0.66, b.x, b.y);
}

// Closed outline around a centre line with a half-width per point and round ends; the
// outline runs in Cairo's positive direction so unions with circles fill solid.
void tubePath(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& w) {
    // Needs at least two centre points and one half-width per point. With fewer than two points
    // nothing is appended, because there is no direction to build a side from.
    const std::size_t n = c.size();
    if (n < 2) return;
    std::vector<Pt> nl(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point comes from its two neighbours, which averages the bend and
        // keeps the sides smooth. At the ends the index is held in range, so only the one
        // adjoining segment counts.
        const Pt a = c[i == 0 ? 0 : i - 1];
        const Pt b = c[std::min(i + 1, n - 1)];
        nl[i] = perp(norm(sub(b, a)));
    }
    const Pt t0 = norm(sub(c[1], c[0]));
    const Pt t1 = norm(sub(c[n - 1], c[n - 2]));
    const double a0 = std::atan2(t0.y, t0.x), a1 = std::atan2(t1.y, t1.x);
    cairo_new_sub_path(cr);
    // perp() points to the right of the direction of travel on screen; walking the left side
    // first keeps the outline clockwise (Cairo's positive direction).
    for (std::size_t i = 0; i < n; ++i) {
        // For a tube running right, perp() points down, so subtracting gives the upper side. That
        // side is walked forwards, the end cap turns through the front, and the lower side is
        // walked back.
        const Pt p = sub(c[i], mul(nl[i], w[i]));
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_arc(cr, c[n - 1].x, c[n - 1].y, w[n - 1], a1 - kPi / 2, a1 + kPi / 2);
    // The index is unsigned, so it is tested before being decremented: the body sees n - 1 down to
    // 0 and the loop ends without wrapping below zero.
    for (std::size_t i = n; i-- > 0;) {
        const Pt p = add(c[i], mul(nl[i], w[i]));
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_arc(cr, c[0].x, c[0].y, w[0], a0 + kPi / 2, a0 + 3 * kPi / 2);
    cairo_close_path(cr);
}

// A tube from a to b whose half-width follows prof(t), t in 0..1.
void segPath(cairo_t* cr, Pt a, Pt b, const std::function<double(double)>& prof, int steps = 8) {
    // Samples steps + 1 evenly spaced points including both ends, 9 with the default of 8. Because
    // tubePath() gives its tubes the same direction, two calls on one path merge into a bent limb
    // with a rounded joint.
    std::vector<Pt> c;
    std::vector<double> w;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        c.push_back(mix(a, b, t));
        w.push_back(prof(t));
    }
    tubePath(cr, c, w);
}

// --- tails: headband, sash, scarf, ponytail ---

std::vector<Pt> tailLine(Pt knot, double length, int n, double flow, double rise, double wave, double phase,
                         double stiff, double bounce) {
    // Builds the centre line of a hanging or streaming tail as n + 1 points starting at the knot.
    // Positive flow blows the tail backwards (towards negative x), positive rise lifts it, and
    // wave plus phase, in radians, set where in its swing it is.
    const double f = std::clamp(flow, -1.4, 1.4);
    const double af = std::min(std::abs(f), 1.0);
    // At rest flow and rise are 0 and the vector is (0, 1.15), straight down. With flow 1 it is
    // (-1, 0.15), a heading of about 171 degrees: backwards and a little down. A rise of 1 without
    // flow gives -0.1 in y, which turns the tail upwards.
    const Pt v{-f, (1.0 - af) + 0.15 - rise * 1.25};
    // The sign follows the flow, because turning towards up means a larger angle when streaming
    // back and a smaller one when streaming forward.
    const double head = std::atan2(v.y, v.x) / kDeg + (f >= 0 ? bounce : -bounce);
    // The share of the way to straight down that the heading covers by the tip. With flow 1 and no
    // rise it is 0.14, so a heading of 171 ends near 160 degrees. At a rise of 1 or more the sag
    // is gone.
    const double sag = (0.38 * (1.0 - af) + 0.14) * std::max(0.0, 1.0 - rise);
    // Swing in degrees: 5.25 for a tail at rest and 15 in full motion, divided by the stiffness.
    // The ponytail's 1.7 brings the full swing down to about 8.8.
    const double amp = 15.0 * (0.35 + 0.65 * std::min(af + std::abs(rise), 1.0)) / stiff;
    std::vector<Pt> c{knot};
    Pt p = knot;
    for (int i = 1; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        double a = head + (90.0 - head) * sag * u;
        // The u term inside the sine makes the ripple travel along the tail, and the factor
        // outside grows to 1.25 at the tip, so the free end swings much more than the knot.
        a += std::sin(wave + phase + u * 4.0) * amp * (0.25 + u);
        // Steps have equal length, so the tail keeps its total length in every pose and only its
        // shape changes.
        p = add(p, mul(dirOf(a), length / n));
        c.push_back(p);
    }
    return c;
}

void drawClothTail(const Painter& P, Pt knot, double length, double width, const Pose& pose, double phase,
                   const Rgba& col, double flowScale = 1.0) {
    const int n = 8;
    // flowScale lets two tails on one knot react differently to the same wind, and phase keeps
    // them from swinging in step.
    const auto c = tailLine(knot, length, n, pose.flow * flowScale, pose.rise, pose.wave, phase, 1.0, 0);
    std::vector<double> w;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        // Imitates a ribbon turning about its own axis: the width swings between 55 per cent when
        // seen edge-on and 100 per cent when facing the viewer, and the narrow spots move as the
        // wave advances.
        const double twist = pose.wave * 0.8 + phase + u * 3.4;
        w.push_back(width * (0.9 - 0.3 * u) * (0.55 + 0.45 * std::abs(std::cos(twist))) *
                    (i == n ? 0.45 : 1.0));
    }
    // The knot gathers the cloth, so the first half-width is pinched, just as the last one above
    // is cut to 45 per cent for the end.
    w[0] *= 0.7;
    // The shadow scales with the ribbon, since the default width of 2.6 would swallow a narrow
    // tail.
    Tone t = toneOf(col, width * 0.6);
    t.rimW = 0.9;
    P.part([&](cairo_t* k) { ribbonPath(k, c, w); }, t, P.look().outer * 0.8);
    P.inside([&](cairo_t* k) { ribbonPath(k, c, w); },
             [&](cairo_t* k) {
                 // A crease down the middle of the ribbon.
                 cairo_move_to(k, c[1].x, c[1].y);
                 // With nine centre points the crease runs through indices 1 to 7, which leaves
                 // both ends of the ribbon free of it.
                 for (std::size_t i = 2; i + 1 < c.size(); ++i)
                     cairo_line_to(k, c[i].x, c[i].y);
                 strokeRound(k, col.darker(0.35).withAlpha(0.6), 0.9);
             });
}

void drawPonytail(const Painter& P, Pt root, const Look& lk, const Pose& pose) {
    const int n = 9;
    const double R = lk.headR;
    // Uses the same tail simulation as the cloth, but stiffer and with the pose's bounce added, so
    // the hair reacts later and swings less than the headband.
    const auto c =
        tailLine(root, R * 2.35, n, pose.flow * 0.9, pose.rise, pose.wave * 0.8, 0.9, 1.7, pose.bounce);
    std::vector<double> w;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        // The sine swells the hair to its fullest at u = 0.4 and reaches zero at u = 0.8, while
        // the last factor thins it steadily. The half-width is 0.189 R + 0.4 at the root and about
        // 0.374 R + 0.4 at the fullest point.
        w.push_back(R * 0.42 * (0.45 + 0.8 * std::sin(kPi * std::min(u * 1.25, 1.0))) * (1.0 - 0.72 * u) +
                    0.4);
    }
    w[static_cast<std::size_t>(n)] = 0.6;
    Tone t = toneOf(lk.hairCol, 3.0);
    t.rim = lk.hairCol.mix(Rgba::hex(0xb9a6ff), 0.6);
    t.rimW = 1.6;
    t.rimA = 0.75;
    P.part([&](cairo_t* k) { ribbonPath(k, c, w); }, t);
    // Strands.
    P.inside([&](cairo_t* k) { ribbonPath(k, c, w); },
             [&](cairo_t* k) {
                 for (double side : {-0.45, 0.25}) {
                     cairo_new_path(k);
                     // The loop starts at 1 and stops two short of the end, so both neighbours
                     // used for the direction exist and the strands fade out before the thin tip.
                     for (std::size_t i = 1; i + 2 < c.size(); ++i) {
                         const Pt d = norm(sub(c[i + 1], c[i - 1]));
                         // Offsetting by a fraction of the local half-width lets a strand follow
                         // the swelling and thinning of the hair instead of keeping a fixed
                         // distance.
                         const Pt q = add(c[i], mul(perp(d), w[i] * side));
                         if (i == 1)
                             cairo_move_to(k, q.x, q.y);
                         else
                             cairo_line_to(k, q.x, q.y);
                     }
                     strokeRound(k, lk.hairCol.lighter(side < 0 ? 0.32 : 0.18).withAlpha(0.8), 1.0);
                 }
             });
    // Tie.
    Tone tie = toneOf(lk.band, 1.2);
    // The tie follows the first segment of the tail, so it stays across the hair when the ponytail
    // swings.
    const Pt d = norm(sub(c[1], c[0]));
    const Pt a = add(root, mul(d, 1.0));
    P.part([&](cairo_t* k) { ellipsePath(k, a.x, a.y, R * 0.13, R * 0.25, std::atan2(d.y, d.x)); }, tie);
}

// --- sword ---

void drawSword(const Painter& P, const Look& lk, Pt pommel, Pt guard, Pt tip, bool sheathed) {
    // The axis from pommel to guard orients the grip, the guard and the blade's own frame. When
    // sheathed is true the blade block is skipped and tip is not read, so a caller may pass the
    // guard position for it.
    const Pt bd = norm(sub(guard, pommel));
    const Pt bn = perp(bd);
    const double w = lk.bladeW;
    if (!sheathed) {
        // Blade with a slight curve towards its back and an angled point.
        const double L = len(sub(tip, guard));
        std::vector<Pt> edge, back;
        const int n = 8;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            // The centre line bows to the negative bn side by at most 3.5 per cent of the length:
            // 2.1 units for a blade of 60, reached a little past the middle.
            const double bow = -std::sin(t * kPi * 0.9) * L * 0.035;
            // The sides cover 94 per cent of the length, and the remaining stretch is closed by
            // the single tip vertex below, which forms the angled point.
            const Pt c = add(add(guard, mul(bd, L * t * 0.94)), mul(bn, bow));
            const double hw = w * 0.5 * (1.0 - 0.25 * t);
            edge.push_back(add(c, mul(bn, hw)));
            back.push_back(sub(c, mul(bn, hw)));
        }
        std::vector<Pt> poly = edge;
        // One closed loop: out along the edge, over the tip, and back along the other side in
        // reverse. Without the reversal the outline would cross itself.
        poly.push_back(add(tip, mul(bn, -w * 0.25)));
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            poly.push_back(*it);
        Tone s = toneOf(lk.steel, w * 0.45);
        s.dark = lk.steel.mix(Rgba::hex(0x7d8aa6), 0.6);
        s.rimW = 0;
        // Contour widths are fixed here instead of taken from the Look, so a thin blade keeps a
        // lighter outline than the body.
        P.part([&](cairo_t* k) { polygonPath(k, poly); }, s, 2.2, 1.0);
        P.detail([&](cairo_t* k) {
            // Bright cutting edge and the temper line.
            cairo_move_to(k, edge[1].x, edge[1].y);
            for (std::size_t i = 2; i < edge.size(); ++i)
                cairo_line_to(k, edge[i].x, edge[i].y);
            cairo_line_to(k, tip.x, tip.y);
            strokeRound(k, Rgba{1, 1, 1, 0.95}, 0.9);
        });
    }
    // Collar, guard, grip with its wrap, pommel cap.
    Tone gt = toneOf(lk.guard, 1.2);
    gt.rimW = 0.8;
    const Pt hab = add(guard, mul(bd, lk.handle * 0.08));
    P.part([&](cairo_t* k) { capsulePath(k, guard.x, guard.y, w * 0.55, hab.x, hab.y, w * 0.55); }, gt, 2.0,
           0.9);
    Tone grip = toneOf(lk.grip, 1.4);
    grip.rimW = 0.8;
    // The lower limit keeps the grip visible for narrow blades: a bladeW of 3 would give 1.86 and
    // is raised to 2.2, while 4 gives 2.48.
    const double gr = std::max(2.2, w * 0.62);
    P.part([&](cairo_t* k) { capsulePath(k, pommel.x, pommel.y, gr, guard.x, guard.y, gr * 1.05); }, grip,
           2.2, 1.0);
    P.detail([&](cairo_t* k) {
        for (int i = 1; i <= 4; ++i) {
            // Spaces four crosses along the grip, from about 15 to 80 per cent of its length,
            // leaving room for the pommel cap and the guard. Two mirrored strokes form one cross.
            const Pt q = mix(pommel, guard, (i - 0.3) / 4.6);
            cairo_move_to(k, q.x - bn.x * gr * 0.8 - bd.x * 1.1, q.y - bn.y * gr * 0.8 - bd.y * 1.1);
            cairo_line_to(k, q.x + bn.x * gr * 0.8 + bd.x * 1.1, q.y + bn.y * gr * 0.8 + bd.y * 1.1);
            cairo_move_to(k, q.x + bn.x * gr * 0.8 - bd.x * 1.1, q.y + bn.y * gr * 0.8 - bd.y * 1.1);
            cairo_line_to(k, q.x - bn.x * gr * 0.8 + bd.x * 1.1, q.y - bn.y * gr * 0.8 + bd.y * 1.1);
        }
        strokeRound(k, lk.grip.lighter(0.5), 0.8);
    });
    P.part([&](cairo_t* k) { circlePath(k, pommel.x - bd.x * 0.6, pommel.y - bd.y * 0.6, gr * 0.9); }, gt,
           2.0, 0.9);
    P.part(
        [&](cairo_t* k) {
            // Narrow along the blade and wide across it, and drawn last so that it covers the
            // joint between grip, collar and blade.
            ellipsePath(k, guard.x, guard.y, std::max(1.5, w * 0.5), w * 1.55, std::atan2(bd.y, bd.x));
        },
        gt, 2.2, 1.0);
}

void drawTrail(const Painter& P, const Skeleton& s, const Pose& p, const Look& lk) {
    // Sweeps of less than one degree are dropped, and the trail takes no ink in the silhouette
    // pass so that it has no contour.
    if (std::abs(p.trail) < 1 || P.silhouette()) return;
    const Pt c = s.hilt;
    const double r1 = len(sub(s.tip, c)) + 2;
    const double r0 = std::max(8.0, r1 * 0.42);
    const double a1 = std::atan2(s.tip.y - c.y, s.tip.x - c.x);
    // The trail ends at the blade's present angle and reaches back by p.trail degrees. A positive
    // value therefore shows a clockwise swing on screen, a negative one the reverse.
    const double a0 = a1 - p.trail * kDeg;
    const int n = 24;
    std::vector<Pt> outer, inner;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double a = a0 + (a1 - a0) * u;
        // At the old end the inner radius equals the outer one, so the shape starts as a point.
        // Halfway along it has about 33 per cent of its full depth, and at the blade it reaches in
        // to r0.
        const double ri = r1 - (r1 - r0) * std::pow(u, 1.6);
        outer.push_back({c.x + std::cos(a) * r1, c.y + std::sin(a) * r1});
        inner.push_back({c.x + std::cos(a) * ri, c.y + std::sin(a) * ri});
    }
    P.detail([&](cairo_t* cr) {
        cairo_move_to(cr, outer[0].x, outer[0].y);
        for (const Pt& q : outer)
            cairo_line_to(cr, q.x, q.y);
        for (auto it = inner.rbegin(); it != inner.rend(); ++it)
            cairo_line_to(cr, it->x, it->y);
        cairo_close_path(cr);
        const Pt o0 = outer.front(), o1 = outer.back();
        // The gradient runs along the straight chord from the oldest to the newest point of the
        // arc, which approximates fading along the arc itself.
        cairo_pattern_t* g = cairo_pattern_create_linear(o0.x, o0.y, o1.x, o1.y);
        addStop(g, 0.0, lk.trail.withAlpha(0.0));
        addStop(g, 0.55, lk.trail.withAlpha(0.45));
        addStop(g, 1.0, lk.trail.lighter(0.6).withAlpha(0.9));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Bright leading rim along the tip's path.
        cairo_new_path(cr);
        // The bright rim skips the oldest third: of 25 points it starts at index 8, where its own
        // gradient is still transparent.
        const std::size_t from = outer.size() / 3;
        cairo_move_to(cr, outer[from].x, outer[from].y);
        for (std::size_t i = from; i < outer.size(); ++i)
            cairo_line_to(cr, outer[i].x, outer[i].y);
        cairo_pattern_t* h = cairo_pattern_create_linear(outer[from].x, outer[from].y, o1.x, o1.y);
        addStop(h, 0.0, Rgba{1, 1, 1, 0});
        addStop(h, 1.0, Rgba{1, 1, 1, 0.95});
        cairo_set_source(cr, h);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_pattern_destroy(h);
        // Two thin speed arcs inside.
        for (double f : {0.72, 0.86}) {
            const double r = r0 + (r1 - r0) * f;
            cairo_new_path(cr);
            const double b0 = a0 + (a1 - a0) * 0.35, b1 = a1 - (a1 - a0) * 0.05;
            // cairo_arc raises an end angle that is below the start by full turns, so a
            // counter-clockwise sweep would be drawn the long way round. The negative variant
            // covers that case.
            if (b1 > b0)
                cairo_arc(cr, c.x, c.y, r, b0, b1);
            else
                cairo_arc_negative(cr, c.x, c.y, r, b0, b1);
            setSource(cr, Rgba{1, 1, 1, 0.55});
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
    });
}

// --- body ---

struct TorsoFrame {
    // Origin and axes for placing things on the torso in any lean or spin, so the outline, lapels,
    // sash and knots move together.
    Pt hip, d, n; // d: hip -> neck, n: chest side
    double L;
    // The first argument goes across, positive towards the chest, and the second goes up the spine
    // from the hip. The usual points have a width from the Look as v and a share of L as u.
    Pt at(double v, double u) const { return add(hip, add(mul(d, u), mul(n, v))); }
};

TorsoFrame torsoFrame(const Skeleton& s) {
    TorsoFrame f;
    f.hip = s.hip;
    // Taken from the solved angle and not from the pose, so the whole-body rotation is already
    // included. For an upright spine d is (0,-1) and n is (1,0).
    f.d = Pt{std::cos(s.torsoAng), std::sin(s.torsoAng)};
    f.n = Pt{-f.d.y, f.d.x};
    f.L = len(sub(s.neck, s.hip));
    return f;
}

std::vector<Pt> torsoOutline(const Look& lk, const TorsoFrame& f, double breath) {
    const double L = f.L;
    // Breathing widens the chest by 0.7 per unit and lifts the shoulder points by 0.5, while the
    // waist and hips stay still. lowestPoint() uses this outline as well, so changes to the hem or
    // seat also change its result.
    const double ch = lk.chestW + breath * 0.7;
    std::vector<Pt> pts = {
        f.at(-lk.hipW * 0.95, -4.0), // seat
        f.at(-lk.hipW * 1.0, 0.10 * L),
        f.at(-lk.waistW * 1.02, 0.40 * L), // small of the back
        f.at(-ch * 0.95, 0.74 * L),        // shoulder blade
        f.at(-lk.shoulderW * 0.78, 0.95 * L + breath * 0.5),
        f.at(-lk.shoulderW * 0.25, L + 2.0 + breath * 0.5), // nape
        f.at(lk.shoulderW * 0.42, L + 1.0),                 // throat
        f.at(ch * 0.88, 0.86 * L),
        f.at(ch * (lk.bust ? 1.12 : 1.02), 0.64 * L), // chest
        f.at(lk.waistW * 1.02, 0.42 * L),             // waist
        f.at(lk.waistW * 1.05, 0.22 * L),
        f.at(lk.hipW * 0.96, 0.0), // hip front
        f.at(lk.hipW * 0.55, -5.0),
        f.at(-lk.hipW * 0.2, -6.5), // jacket hem
    };
    return pts;
}

void drawTorso(const Painter& P, const Look& lk, const Skeleton& s, const Pose& pose) {
    const TorsoFrame f = torsoFrame(s);
    const auto outline = torsoOutline(lk, f, pose.breath);
    const auto path = [&](cairo_t* k) { smoothClosedPath(k, outline, 0.5); };
    // Part and inside share one path callback, so the clothing painted below ends exactly at the
    // torso's edge.
    P.part(path, toneOf(lk.suit, 3.6));
    const double L = f.L;
    P.inside(path, [&](cairo_t* k) {
        // Crossed lapels: the near one from the throat down to the sash, in a lighter trim.
        const Pt t0 = f.at(-lk.shoulderW * 0.25, L + 2);
        const Pt t1 = f.at(lk.chestW * 0.45, 0.62 * L);
        const Pt t2 = f.at(lk.waistW * 1.25, 0.30 * L);
        // A strip about 3 units wide: the visible edge runs t0, t1, t2 and the return edge is the
        // same three points moved towards the back, in reverse order so the outline does not
        // cross.
        std::vector<Pt> lapel = {
            t0, t1, t2, add(t2, mul(f.n, -3.2)), add(t1, mul(f.n, -3.0)), add(t0, mul(f.n, -3.0))};
        polygonPath(k, lapel);
        setSource(k, lk.trim);
        cairo_fill_preserve(k);
        cairo_set_line_width(k, 1.0);
        setSource(k, inkColour());
        cairo_stroke(k);
        // Folds of the jacket gathered above the sash.
        for (double v : {-0.55, 0.15}) {
            curve(k, f.at(v * lk.waistW - 2, 0.36 * L), f.at(v * lk.waistW, 0.47 * L),
                  f.at(v * lk.waistW + 2.5, 0.56 * L));
        }
        strokeRound(k, lk.suit.darker(0.42), 1.0);
        // Sash band.
        std::vector<Pt> band = {f.at(-lk.hipW * 1.4, 0.10 * L), f.at(lk.hipW * 1.4, 0.14 * L),
                                f.at(lk.hipW * 1.4, 0.32 * L), f.at(-lk.hipW * 1.4, 0.29 * L)};
        cairo_new_path(k);
        polygonPath(k, band);
        setSource(k, lk.sash);
        cairo_fill(k);
        std::vector<Pt> bandShade = {f.at(-lk.hipW * 1.4, 0.10 * L), f.at(lk.hipW * 1.4, 0.14 * L),
                                     f.at(lk.hipW * 1.4, 0.19 * L), f.at(-lk.hipW * 1.4, 0.15 * L)};
        polygonPath(k, bandShade);
        setSource(k, lk.sash.mix(Rgba{0.1, 0.07, 0.22, 1}, 0.35));
        cairo_fill(k);
        line(k, f.at(-lk.hipW * 1.4, 0.10 * L), f.at(lk.hipW * 1.4, 0.14 * L));
        line(k, f.at(-lk.hipW * 1.4, 0.29 * L), f.at(lk.hipW * 1.4, 0.32 * L));
        strokeRound(k, inkColour(), 1.2);
        line(k, f.at(-lk.hipW * 0.6, 0.24 * L), f.at(lk.hipW * 0.5, 0.26 * L));
        strokeRound(k, lk.sash.lighter(0.45), 0.9);
        // Seat crease.
        curve(k, f.at(-lk.hipW * 0.2, -5.5), f.at(lk.hipW * 0.2, -1.0), f.at(lk.hipW * 0.45, 0.06 * L));
        strokeRound(k, lk.suit.darker(0.45), 0.9);
    });
    // Knot at the back of the sash.
    const Pt kn = f.at(-lk.waistW * 1.05, 0.21 * L);
    Tone kt = toneOf(lk.sash, 1.5);
    P.part([&](cairo_t* k) { ellipsePath(k, kn.x, kn.y, 2.9, 3.6, s.torsoAng); }, kt, P.look().outer * 0.8);
}

void drawArm(const Painter& P, const Look& lk, Pt sh, Pt el, Pt ha, bool far, double scale) {
    // drawFigure() passes 0.95 for the far arm, which thins it a little for depth. Only the radius
    // is scaled, since the joints are already fixed by solve().
    const double r = lk.limbR * scale;
    const Rgba suit = far ? lk.suitFar : lk.suit;
    const Pt guardStart = mix(el, ha, 0.42);
    // Two tubes in one path, so the sleeve gets a single contour. Their half-widths nearly agree
    // at the elbow, 0.88 r and 0.90 r, which avoids a visible step.
    const auto sleeve = [&](cairo_t* k) {
        segPath(k, sh, el, [&](double t) { return r * (1.18 - 0.30 * t); });
        segPath(k, el, guardStart, [&](double t) { return r * (0.9 + 0.08 * std::sin(kPi * t)); });
    };
    P.part(sleeve, toneOf(suit, r * 0.55));
    // Elbow folds when the arm bends.
    const Pt u = norm(sub(el, sh)), fo = norm(sub(ha, el));
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN, hence the clamp. The threshold of 0.5 radians is about 29 degrees.
    const double bend = std::acos(std::clamp(dot(u, fo), -1.0, 1.0));
    if (bend > 0.5) {
        P.inside(sleeve, [&](cairo_t* k) {
            // The difference of the two directions points into the crook: upper arm down (0,1) and
            // forearm forward (1,0) give a vector forward and up. For a straight arm it would
            // shrink to zero and have no meaning, which the threshold rules out.
            const Pt inward = norm(sub(fo, u));
            const Pt c = add(el, mul(inward, r * 0.35));
            const Pt side = perp(inward);
            curve(k, add(c, mul(side, -r * 0.6)), add(c, mul(inward, r * 0.5)), add(c, mul(side, r * 0.6)));
            strokeRound(k, suit.darker(0.45), 0.9);
        });
    }
    // Forearm guard with its cord.
    const Rgba gc = far ? lk.guardCol.darker(0.2) : lk.guardCol;
    const auto guardPath = [&](cairo_t* k) {
        // Begins slightly narrower than the sleeve ends, 0.86 r against 0.90 r, so the sleeve
        // reads as tucked into the guard that is painted over it.
        segPath(
            k, guardStart, ha, [&](double t) { return r * (0.86 - 0.12 * t); }, 5);
    };
    P.part(guardPath, toneOf(gc, r * 0.45));
    P.inside(guardPath, [&](cairo_t* k) {
        const Pt d = norm(sub(ha, guardStart));
        const Pt n = perp(d);
        for (double t : {0.3, 0.62}) {
            const Pt q = mix(guardStart, ha, t);
            // The cords span the full limb radius to both sides, more than the guard's half-width,
            // so the clip ends them neatly at its edges.
            line(k, add(q, add(mul(n, -r), mul(d, -1.2))), add(q, add(mul(n, r), mul(d, 1.2))));
        }
        strokeRound(k, far ? lk.band.darker(0.2) : lk.band, 1.2);
    });
}

void drawHand(const Painter& P, const Look& lk, Pt ha, Pt el, Hand kind, bool far) {
    const double r = lk.handR;
    const Pt d = norm(sub(ha, el));
    // The thumb goes on the side that faces up and forward.
    Pt n = perp(d);
    // For a hanging arm d is (0,1) and perp() gives (-1,0), which scores -0.6 against the wanted
    // direction. The flip makes it (1,0), so the thumb points forward.
    if (dot(n, norm({0.6, -0.8})) < 0) n = mul(n, -1.0);
    const Rgba skin = far ? lk.skin.darker(0.16) : lk.skin;
    Tone t = toneOf(skin, r * 0.45);
    t.rimW = 0.9;
    // Hand coordinates: x runs on from the forearm and y towards the thumb. Shapes written in this
    // frame turn and mirror with the hand.
    auto L = [&](double x, double y) { return add(ha, add(mul(d, x), mul(n, y))); };
    std::vector<Pt> mitten;
    Pt th0, th1;
    switch (kind) {
    // Open and Flat share the long outline with extended fingers and differ in the thumb, which
    // reaches 1.35 r outwards when open and 0.95 r when flat. The remaining kinds use the compact
    // outline below.
    case Hand::Open:
    case Hand::Flat:
        mitten = {L(-0.7 * r, -0.75 * r), L(0.6 * r, -0.8 * r), L(1.55 * r, -0.55 * r), L(1.85 * r, 0.0),
                  L(1.55 * r, 0.55 * r),  L(0.5 * r, 0.85 * r), L(-0.7 * r, 0.7 * r)};
        th0 = L(0.05 * r, 0.55 * r);
        th1 = kind == Hand::Open ? L(0.75 * r, 1.35 * r) : L(0.85 * r, 0.95 * r);
        // Thumb on the near side of an open palm: it splays away from the fingers.
        break;
    default:
        mitten = {L(-0.75 * r, -0.8 * r), L(0.45 * r, -0.95 * r), L(1.05 * r, -0.5 * r), L(1.1 * r, 0.35 * r),
                  L(0.55 * r, 0.92 * r),  L(-0.55 * r, 0.85 * r), L(-0.98 * r, 0.05 * r)};
        th0 = L(-0.1 * r, 0.75 * r);
        th1 = L(0.55 * r, 1.0 * r);
        break;
    }
    const auto palm = [&](cairo_t* k) {
        smoothClosedPath(k, mitten, 0.5);
        if (kind == Hand::Peace) {
            // Both raised fingers reach 2.3 r and spread as they go: one runs from -0.45 r to
            // -1.32 r across the palm, the other from 0.2 r to 0.37 r.
            for (double side : {-0.45, 0.2}) {
                const Pt b = L(0.6 * r, side * r);
                const Pt e = L(2.3 * r, side * r * 2.6 - 0.15 * r);
                capsulePath(k, b.x, b.y, r * 0.36, e.x, e.y, r * 0.3);
            }
        }
    };
    P.part(palm, t);
    // The thumb is a part of its own, so that its inner line separates it from the palm it
    // overlaps.
    P.part([&](cairo_t* k) { capsulePath(k, th0.x, th0.y, r * 0.36, th1.x, th1.y, r * 0.32); }, t, -1, 1.2);
    if (kind == Hand::Fist || kind == Hand::Peace) {
        P.detail([&](cairo_t* k) {
            curve(k, L(0.55 * r, -0.6 * r), L(0.8 * r, -0.1 * r), L(0.55 * r, 0.45 * r));
            strokeRound(k, skin.darker(0.4), 0.9);
        });
    } else {
        P.detail([&](cairo_t* k) {
            line(k, L(1.1 * r, -0.25 * r), L(1.75 * r, -0.12 * r));
            line(k, L(1.1 * r, 0.2 * r), L(1.7 * r, 0.28 * r));
            strokeRound(k, skin.darker(0.4), 0.8);
        });
    }
}

std::vector<Pt> footOutline(const Look& lk, Pt an, Pt to) {
    // The foot is laid out from the ankle, with x towards the toe and positive y on the sole side.
    // drawLeg(), drawSkid() and lowestPoint() share this outline, so a change to the sole moves
    // the drawn boot and the computed ground together.
    const double L = len(sub(to, an));
    const Pt f = norm(sub(to, an));
    const double r = lk.ankleR;
    auto P = [&](double x, double y) { return local(an, f, x, y); };
    return {P(-0.55 * r, -1.15 * r),    P(-0.95 * r, 0.05 * r),    P(-0.7 * r, 0.95 * r),
            P(0.45 * L, 1.05 * r),      P(L + 0.15 * r, 0.95 * r), P(L + 0.55 * r, 0.3 * r),
            P(L - 0.05 * r, -0.45 * r), P(0.5 * L, -0.85 * r),     P(0.1 * L, -1.3 * r)};
}

void drawLeg(const Painter& P, const Look& lk, Pt hip, Pt knee, Pt ankle, Pt toe, bool far) {
    const double r = lk.legR;
    const Rgba pants = far ? lk.pantsFar : lk.pants;
    // Trousers end at 50 per cent of the shin and the wraps start at 42 per cent. The wraps are
    // painted later, so this overlap hides the joint between them.
    const Pt tuck = mix(knee, ankle, 0.5);
    const auto trousers = [&](cairo_t* k) {
        segPath(k, hip, knee, [&](double t) { return r * (1.16 - 0.34 * t + 0.12 * std::sin(kPi * t)); });
        segPath(
            k, knee, tuck, [&](double t) { return r * (0.84 + 0.1 * std::sin(kPi * t * 0.9)); }, 6);
    };
    P.part(trousers, toneOf(pants, r * 0.6));
    // Crease behind a bent knee, a fold on the thigh.
    const Pt u = norm(sub(knee, hip)), fo = norm(sub(ankle, knee));
    const double bend = std::acos(std::clamp(dot(u, fo), -1.0, 1.0));
    P.inside(trousers, [&](cairo_t* k) {
        // The crease appears from about 20 degrees of bend. Below that the inward direction comes
        // from two nearly equal vectors and would jump about.
        if (bend > 0.35) {
            const Pt inward = norm(sub(fo, u));
            const Pt c = add(knee, mul(inward, r * 0.45));
            const Pt side = perp(inward);
            curve(k, add(c, mul(side, -r * 0.7)), add(c, mul(inward, r * 0.55)), add(c, mul(side, r * 0.7)));
        }
        const Pt m = mix(hip, knee, 0.55);
        const Pt n = perp(u);
        curve(k, add(m, mul(n, -r * 0.5)), add(add(m, mul(u, r * 0.45)), mul(n, r * 0.1)),
              add(m, mul(n, r * 0.55)));
        strokeRound(k, pants.darker(0.45), 0.9);
    });
    // Shin wraps from below the knee to the ankle.
    const Rgba wc = far ? lk.wraps.darker(0.2) : lk.wraps;
    const Pt w0 = mix(knee, ankle, 0.42);
    const auto wraps = [&](cairo_t* k) {
        // Falls in a straight line from 0.74 r at the top to ankleR at the ankle, so the wraps
        // meet the boot at the width its outline is built on.
        segPath(
            k, w0, ankle, [&](double t) { return r * 0.74 - (r * 0.74 - lk.ankleR) * t; }, 5);
    };
    P.part(wraps, toneOf(wc, r * 0.45));
    P.inside(wraps, [&](cairo_t* k) {
        const Pt d = norm(sub(ankle, w0));
        const Pt n = perp(d);
        for (double t : {0.22, 0.5, 0.78}) {
            const Pt q = mix(w0, ankle, t);
            line(k, add(q, add(mul(n, -r), mul(d, -1.6))), add(q, add(mul(n, r), mul(d, 1.6))));
        }
        strokeRound(k, wc.lighter(0.35), 1.0);
    });
    // Split-toe boot.
    const Rgba bc = far ? lk.boots.darker(0.22) : lk.boots;
    const auto foot = footOutline(lk, ankle, toe);
    P.part([&](cairo_t* k) { smoothClosedPath(k, foot, 0.5); }, toneOf(bc, 2.0));
    P.detail([&](cairo_t* k) {
        const Pt f = norm(sub(toe, ankle));
        const double L = len(sub(toe, ankle));
        const double rr = lk.ankleR;
        // Sole and the split of the toe.
        curve(k, local(ankle, f, -0.6 * rr, 0.8 * rr), local(ankle, f, 0.4 * L, 0.88 * rr),
              local(ankle, f, L + 0.2 * rr, 0.78 * rr));
        strokeRound(k, bc.lighter(0.45), 1.1);
        line(k, local(ankle, f, L - 0.25 * rr, -0.3 * rr), local(ankle, f, L + 0.15 * rr, 0.35 * rr));
        strokeRound(k, inkColour(), 1.0);
    });
}

// --- head ---

void drawEye(cairo_t* cr, const Look& lk, double x, double y, double rx, double ry, Face f, bool far) {
    // Happy, Blink, Hurt and Knocked are plain ink strokes that return early. Other faces fall
    // through to the full eye, and Fierce and Shout add a lowered lid to it.
    const Rgba ink = inkColour();
    const double lw = far ? 1.5 : 1.9;
    switch (f) {
    case Face::Happy: {
        cairo_new_path(cr);
        // Going in the negative direction from -0.2 to almost -pi passes over the top, since y
        // points down, and gives the upward arch of a smiling eye.
        cairo_arc_negative(cr, x, y + ry * 0.45, rx * 1.0, -0.2, -kPi + 0.2);
        strokeRound(cr, ink, lw + 0.3);
        return;
    }
    case Face::Blink: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 1.05, y + ry * 0.15);
        cairo_curve_to(cr, x - rx * 0.3, y + ry * 0.55, x + rx * 0.3, y + ry * 0.55, x + rx * 1.05,
                       y + ry * 0.1);
        strokeRound(cr, ink, lw + 0.2);
        return;
    }
    case Face::Hurt: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 0.8, y - ry * 0.6);
        cairo_line_to(cr, x + rx * 0.7, y);
        cairo_line_to(cr, x - rx * 0.8, y + ry * 0.6);
        strokeRound(cr, ink, lw + 0.2);
        return;
    }
    case Face::Knocked: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 0.85, y - ry * 0.55);
        cairo_line_to(cr, x + rx * 0.85, y + ry * 0.55);
        cairo_move_to(cr, x + rx * 0.85, y - ry * 0.55);
        cairo_line_to(cr, x - rx * 0.85, y + ry * 0.55);
        strokeRound(cr, ink, lw + 0.1);
        return;
    }
    default:
        break;
    }
    const double lid = (f == Face::Fierce || f == Face::Shout) ? 0.3 : 0.0;
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y, rx, ry);
    // Preserving the path lets the same ellipse be filled with white. The clip is needed because
    // the iris sits forward by 0.3 rx with a radius of 0.74 rx and so would reach past the front
    // edge.
    cairo_clip_preserve(cr);
    setSource(cr, Rgba::hex(0xfbfbff));
    cairo_fill(cr);
    const double ix = x + rx * 0.3, iy = y + ry * 0.1;
    cairo_new_path(cr);
    ellipsePath(cr, ix, iy, rx * 0.74, ry * 0.74);
    setSource(cr, lk.iris);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, ix, iy + ry * 0.25, rx * 0.6, ry * 0.4);
    setSource(cr, lk.iris.lighter(0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, ix + rx * 0.08, iy - ry * 0.02, rx * 0.4, ry * 0.44);
    setSource(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The lower limit keeps the glint visible in the narrow far eye.
    circlePath(cr, ix - rx * 0.2, iy - ry * 0.32, std::max(0.9, rx * 0.26));
    setSource(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
    if (lid > 0) {
        // Lowered lid of a determined look, slanting down towards the nose.
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 1.5, y - ry * 1.5);
        cairo_line_to(cr, x + rx * 1.5, y - ry * 1.5);
        // With lid at 0.3 the skin comes down to 0.7 ry above the centre at the back and 0.4 ry at
        // the nose side. The lid line further down uses the same two heights and must stay in
        // step.
        cairo_line_to(cr, x + rx * 1.5, y - ry * (1.0 - lid * 2.0));
        cairo_line_to(cr, x - rx * 1.5, y - ry * (1.0 - lid * 1.0));
        cairo_close_path(cr);
        setSource(cr, lk.skin.darker(0.12));
        cairo_fill(cr);
    }
    // The clip is dropped before the rim is stroked, or the outer half of that line would be cut
    // away.
    cairo_restore(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y, rx, ry);
    strokeRound(cr, ink, 0.9);
    // Upper lid line, heavy; lashes for the heroine.
    cairo_new_path(cr);
    const double ly0 = y - ry * (1.0 - lid * 1.0), ly1 = y - ry * (1.0 - lid * 2.0);
    cairo_move_to(cr, x - rx * 1.1, ly0 + ry * 0.3);
    cairo_curve_to(cr, x - rx * 0.5, ly0 - ry * 0.12, x + rx * 0.5, ly1 - ry * 0.12, x + rx * 1.12,
                   ly1 + ry * 0.2);
    strokeRound(cr, ink, lw + 0.4);
    if (lk.lashes) {
        cairo_move_to(cr, x + rx * 1.05, ly1 + ry * 0.18);
        cairo_line_to(cr, x + rx * 1.6, ly1 - ry * 0.12);
        if (!far) {
            cairo_move_to(cr, x + rx * 0.75, ly1 - ry * 0.02);
            cairo_line_to(cr, x + rx * 1.2, ly1 - ry * 0.42);
        }
        strokeRound(cr, ink, 1.3);
    }
}

void afroPath(cairo_t* cr, double R) {
    // A big round cloud of puffs around the crown, reaching well above and behind the head.
    const double cx = -0.30 * R, cy = -0.66 * R;
    circlePath(cr, cx, cy, 1.45 * R);
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        const double a = -kPi * 0.97 + (2 * kPi) * i / n;
        // The puff radius varies between about 0.35 R and 0.49 R by a fixed function of the index,
        // so the outline is irregular yet identical in both passes and from one frame to the next.
        const double bump = 0.42 * R + 0.07 * R * std::sin(i * 2.3);
        const double px = cx + std::cos(a) * 1.40 * R;
        const double py = cy + std::sin(a) * 1.32 * R;
        if (py > 0.25 * R) continue;                   // nothing below the jaw line
        if (px > 0.45 * R && py > -0.62 * R) continue; // keep the face clear
        circlePath(cr, px, py, bump);
    }
}

// Face slit of the hood: the band between brow and nose, cut off by the head's front edge.
std::vector<Pt> slitOutline(double R) {
    // Collects one loop: forward along the brow, down the front of the face, and back along the
    // lower edge. The order matters because the points are joined as listed.
    std::vector<Pt> pts;
    const double top = -0.5 * R, bot = 0.24 * R;
    const double x0 = -0.02 * R;
    pts.push_back({x0, top + 0.06 * R});
    for (int i = 0; i <= 6; ++i) {
        const double x = x0 + (0.88 * R - x0) * i / 6.0;
        pts.push_back({x, top - 0.03 * R * std::sin(kPi * i / 6.0)});
    }
    // Along the front of the head, slightly inside the contour.
    for (int i = 0; i <= 6; ++i) {
        const double y = top + (bot - top) * i / 6.0;
        // Follows a circle slightly larger than the skull, so the opening runs right to the
        // profile. At y = 0 this gives x = 1.019 R.
        const double x = std::sqrt(std::max(0.0, R * R * 1.08 - y * y)) - 0.02 * R;
        pts.push_back({x, y});
    }
    for (int i = 6; i >= 0; --i) {
        const double x = x0 + 0.08 * R + (0.9 * R - x0) * i / 6.0;
        pts.push_back({x, bot + 0.04 * R * std::sin(kPi * i / 6.0) - 0.05 * R * (1.0 - i / 6.0)});
    }
    return pts;
}

void drawHead(const Painter& P, const Look& lk, const Skeleton& s, const Pose& p) {
    const double R = lk.headR;
    const Rgba ink = inkColour();
    cairo_t* cr = P.cr();
    cairo_save(cr);
    cairo_translate(cr, s.head.x, s.head.y);
    // Head frame: x forward, y down; headAng is the up axis, so rotate by headAng + 90 deg.
    cairo_rotate(cr, s.headAng + kPi / 2);
    const bool afro = lk.hair == Hair::Afro;
    const bool fierce = p.face == Face::Fierce || p.face == Face::Shout;

    if (afro) {
        Tone hs = toneOf(lk.hairCol, R * 0.35);
        hs.rim = lk.hairCol.mix(Rgba::hex(0xffd9a0), 0.45);
        hs.rimW = 2.2;
        hs.rimA = 0.7;
        P.part([&](cairo_t* k) { afroPath(k, R); }, hs);
        P.inside([&](cairo_t* k) { afroPath(k, R); },
                 [&](cairo_t* k) {
                     // Curls: light tufts on the lit crown, dark ones underneath.
                     Rng rng(7);
                     for (int i = 0; i < 46; ++i) {
                         // The square root spreads the tufts evenly over the disc. A plain uniform
                         // radius would crowd them around the centre.
                         const double a = rng.range(0, 2 * kPi), rr = std::sqrt(rng.uniform()) * 1.55 * R;
                         const double x = -0.30 * R + std::cos(a) * rr, y = -0.66 * R + std::sin(a) * rr;
                         const double lit = (0.42 * x - 0.9 * y) / R; // towards the key light
                         cairo_new_path(k);
                         const double cr0 = R * rng.range(0.11, 0.17);
                         cairo_arc(k, x, y, cr0, -2.6, 0.2);
                         strokeRound(k, lit > 0.6 ? lk.hairCol.lighter(0.32) : lk.hairCol.darker(0.3), 1.2);
                     }
                 });
    }

    // Skull and jaw (the hood for the heroine).
    const Rgba headCol = lk.hood ? lk.suit : lk.skin;
    Tone fs = toneOf(headCol, R * 0.3);
    fs.gloss = lk.hood ? R * 0.7 : R * 0.45;
    // This path also serves as the clip for the hairline, the mask folds and the headband, so
    // those can be drawn larger than the head.
    const auto skull = [&](cairo_t* k) {
        circlePath(k, 0, 0, R);
        if (afro) {
            ellipsePath(k, 0.3 * R, 0.42 * R, 0.72 * R, 0.56 * R, 0.25); // strong jaw and chin
            ellipsePath(k, 0.98 * R, 0.12 * R, 0.16 * R, 0.14 * R, 0.3); // nose on the profile edge
        } else {
            ellipsePath(k, 0.24 * R, 0.4 * R, 0.68 * R, 0.5 * R, 0.3); // soft chin under the mask
        }
    };
    P.part(skull, fs);

    if (afro) {
        // Hairline with a sideburn, then the ear over it.
        P.inside(skull, [&](cairo_t* k) {
            const std::vector<Pt> front = {{1.25 * R, -0.66 * R},  {0.15 * R, -0.6 * R},
                                           {-0.04 * R, -0.34 * R}, {0.0 * R, 0.08 * R},
                                           {-0.08 * R, 0.36 * R},  {-0.45 * R, 0.42 * R}};
            // The back corners lie outside the skull and are cut by the clip. Only the points of
            // front form a visible edge, and they are reused below for the inked hairline.
            std::vector<Pt> cap = {{-1.25 * R, 0.4 * R}, {-1.25 * R, -1.3 * R}, {1.25 * R, -1.3 * R}};
            cap.insert(cap.end(), front.begin(), front.end());
            polygonPath(k, cap);
            setSource(k, lk.hairCol);
            cairo_fill(k);
            // Only the hairline itself is inked; the back of the head melts into the afro.
            cairo_move_to(k, front[1].x, front[1].y);
            for (std::size_t i = 2; i < front.size(); ++i)
                cairo_line_to(k, front[i].x, front[i].y);
            strokeRound(k, ink, 1.1);
            curve(k, {0.3 * R, -0.7 * R}, {-0.3 * R, -0.62 * R}, {-0.55 * R, -0.1 * R});
            strokeRound(k, lk.hairCol.lighter(0.25), 1.0);
        });
        Tone et = toneOf(lk.skin, 1.4);
        // A silhouette width of 0 leaves the ear out of the ink pass, as it lies within the head's
        // own shape.
        P.part([&](cairo_t* k) { ellipsePath(k, -0.24 * R, 0.1 * R, 0.19 * R, 0.26 * R, 0.2); }, et, 0,
               lk.inner);
        P.detail([&](cairo_t* k) {
            cairo_new_path(k);
            cairo_arc(k, -0.22 * R, 0.1 * R, 0.09 * R, -1.4, 1.5);
            strokeRound(k, lk.skin.darker(0.4), 0.9);
        });
    } else {
        // Face slit with the skin and the eyes.
        const auto slit = slitOutline(R);
        Tone st = toneOf(lk.skin, 1.6);
        st.rimW = 0;
        st.gloss = R * 0.35;
        P.part([&](cairo_t* k) { smoothClosedPath(k, slit, 0.3); }, st, 0, 1.4);
        P.inside([&](cairo_t* k) { smoothClosedPath(k, slit, 0.3); },
                 [&](cairo_t* k) {
                     // The hood's shadow along the top of the opening, and a blush.
                     cairo_rectangle(k, -R, -0.62 * R, 2 * R, 0.17 * R);
                     setSource(k, lk.skin.darker(0.16));
                     cairo_fill(k);
                     ellipsePath(k, 0.42 * R, 0.1 * R, 0.2 * R, 0.08 * R);
                     setSource(k, lk.blush.withAlpha(0.45));
                     cairo_fill(k);
                 });
        // Mask folds, the nose under the cloth, the seam over the crown of the hood.
        P.inside(skull, [&](cairo_t* k) {
            curve(k, {-0.2 * R, -1.0 * R}, {-0.62 * R, -0.45 * R}, {-0.72 * R, 0.45 * R});
            strokeRound(k, lk.suit.darker(0.38), 1.0);
            curve(k, {0.25 * R, 0.45 * R}, {0.55 * R, 0.55 * R}, {0.85 * R, 0.42 * R});
            curve(k, {0.05 * R, 0.68 * R}, {0.4 * R, 0.8 * R}, {0.7 * R, 0.72 * R});
            strokeRound(k, lk.suit.darker(0.42), 1.0);
            curve(k, {0.88 * R, 0.24 * R}, {1.0 * R, 0.3 * R}, {0.92 * R, 0.38 * R});
            strokeRound(k, lk.suit.lighter(0.35), 1.0);
        });
    }

    // Headband across the forehead with a small plate in front.
    {
        const double y0 = afro ? -0.74 * R : -0.84 * R, y1 = afro ? -0.47 * R : -0.58 * R;
        std::vector<Pt> band;
        const double xb = afro ? -1.0 * R : -1.15 * R;
        for (int i = 0; i <= 8; ++i) {
            const double x = xb + (1.3 * R - xb) * i / 8.0;
            // The second term reduces to 0.1 x: the band drops by a tenth of the distance forward,
            // so it sits higher at the back. The lower edge and the shaded half repeat the slope
            // to stay parallel.
            band.push_back({x, y0 + 0.1 * R * x / R});
        }
        for (int i = 8; i >= 0; --i) {
            const double x = xb + (1.3 * R - xb) * i / 8.0;
            band.push_back({x, y1 + 0.1 * R * x / R});
        }
        Tone bt = toneOf(lk.band, 2.2);
        bt.rimW = 1.0;
        P.inside(skull, [&](cairo_t* k) {
            polygonPath(k, band);
            setSource(k, lk.band);
            cairo_fill_preserve(k);
            cairo_set_line_width(k, 2.4);
            setSource(k, ink);
            cairo_stroke(k);
            // Lower half in shade, a light line on top.
            std::vector<Pt> lo;
            for (int i = 0; i <= 8; ++i) {
                const double x = xb + (1.3 * R - xb) * i / 8.0;
                lo.push_back({x, (y0 + y1) * 0.5 + 0.05 * R + 0.1 * R * x / R});
            }
            for (int i = 8; i >= 0; --i) {
                const double x = xb + (1.3 * R - xb) * i / 8.0;
                lo.push_back({x, y1 - 0.04 * R + 0.1 * R * x / R});
            }
            polygonPath(k, lo);
            setSource(k, bt.dark);
            cairo_fill(k);
            const double py = (y0 + y1) * 0.5 + 0.06 * R * 0.55;
            roundedRectPath(k, 0.38 * R, py - 0.13 * R, 0.34 * R, 0.24 * R, 0.06 * R);
            setSource(k, Rgba::hex(0xc9d2de));
            cairo_fill_preserve(k);
            cairo_set_line_width(k, 1.0);
            setSource(k, ink);
            cairo_stroke(k);
            circlePath(k, 0.55 * R, py - 0.01 * R, 0.05 * R);
            setSource(k, ink);
            cairo_fill(k);
        });
    }

    // Eyes: three-quarter view, the near eye larger.
    const double er = R * (afro ? 0.15 : 0.205);
    const double ey = afro ? -0.13 * R : -0.07 * R;
    const double nx = afro ? 0.36 * R : 0.38 * R, fx = afro ? 0.78 * R : 0.8 * R;
    P.detail([&](cairo_t* k) {
        drawEye(k, lk, nx, ey, er * 0.88, er * 1.22, p.face, false);
        drawEye(k, lk, fx, ey - 0.01 * R, er * 0.52, er * 1.12, p.face, true);
        // Brows: level and soft, or slanting down to the nose when fierce.
        const double by = ey - er * (afro ? 1.55 : 1.42);
        cairo_new_path(k);
        if (fierce || p.face == Face::Hurt) {
            // Flips the slope of the brows: for a fierce face the near brow drops towards the
            // nose, for a hurt one it rises there.
            const double sl = p.face == Face::Hurt ? -1.0 : 1.0;
            cairo_move_to(k, nx - er * 1.0, by - er * 0.45 * sl);
            cairo_line_to(k, nx + er * 0.95, by + er * 0.4 * sl);
            cairo_move_to(k, fx - er * 0.45, by + er * 0.4 * sl);
            cairo_line_to(k, fx + er * 0.5, by - er * 0.1 * sl);
        } else {
            cairo_move_to(k, nx - er * 1.0, by + er * 0.1);
            cairo_curve_to(k, nx - er * 0.4, by - er * 0.45, nx + er * 0.4, by - er * 0.45, nx + er * 0.95,
                           by - er * 0.05);
            cairo_move_to(k, fx - er * 0.45, by - er * 0.1);
            cairo_line_to(k, fx + er * 0.5, by - er * 0.05);
        }
        strokeRound(k, lk.brow, afro ? 2.7 : 1.9);
    });

    if (afro) {
        P.detail([&](cairo_t* k) {
            // Nostril, mouth, goatee.
            curve(k, {0.9 * R, 0.2 * R}, {0.98 * R, 0.27 * R}, {1.06 * R, 0.2 * R});
            strokeRound(k, lk.skin.darker(0.45), 1.1);
            const Rgba mouthCol = Rgba::hex(0x5a1a1a);
            // The mouth is drawn for the afro look alone, since the other head has a mask over it.
            // Blink and other faces without a case get the slight smile of the default branch.
            switch (p.face) {
            case Face::Happy:
            case Face::Shout: {
                cairo_new_path(k);
                smoothClosedPath(
                    k, {{0.5 * R, 0.45 * R}, {1.0 * R, 0.42 * R}, {0.86 * R, 0.78 * R}, {0.6 * R, 0.72 * R}},
                    0.4);
                setSource(k, mouthCol);
                cairo_fill_preserve(k);
                cairo_set_line_width(k, 1.3);
                setSource(k, ink);
                cairo_stroke(k);
                line(k, {0.55 * R, 0.48 * R}, {0.97 * R, 0.45 * R});
                strokeRound(k, Rgba::hex(0xffffff), 1.5);
                break;
            }
            case Face::Hurt:
            case Face::Knocked:
                cairo_new_path(k);
                ellipsePath(k, 0.78 * R, 0.56 * R, 0.13 * R, 0.1 * R);
                setSource(k, mouthCol);
                cairo_fill_preserve(k);
                cairo_set_line_width(k, 1.2);
                setSource(k, ink);
                cairo_stroke(k);
                break;
            case Face::Fierce:
                curve(k, {0.55 * R, 0.55 * R}, {0.75 * R, 0.5 * R}, {0.98 * R, 0.5 * R});
                strokeRound(k, ink, 1.6);
                break;
            default:
                curve(k, {0.52 * R, 0.5 * R}, {0.75 * R, 0.64 * R}, {0.98 * R, 0.46 * R});
                strokeRound(k, ink, 1.6);
                break;
            }
        });
        P.part([&](cairo_t* k) { ellipsePath(k, 0.76 * R, 0.92 * R, 0.2 * R, 0.13 * R, -0.15); },
               toneOf(lk.hairCol, 1.0), 0, 1.0);
    }
    cairo_restore(cr);
}

// Maps a point of the head frame (x forward, y down) into figure coordinates. Tails need this
// because their line is simulated in the figure frame, where down stays down even if the head
// tilts.
Pt headPoint(const Skeleton& s, double x, double y) {
    const double rot = s.headAng + kPi / 2;
    const double c = std::cos(rot), sn = std::sin(rot);
    return {s.head.x + x * c - y * sn, s.head.y + x * sn + y * c};
}

void drawScabbard(const Painter& P, const Look& lk, const Skeleton& s, const Pose& p) {
    const Pt top = s.sheathTop, bottom = s.sheathEnd;
    const Pt v = norm(sub(bottom, top));
    // The mouth is pushed one unit beyond the solved top so that the sheath reaches under the
    // guard.
    const Pt mouth = add(top, mul(v, -1.0));
    Tone st = toneOf(lk.scabbard, 1.6);
    st.rim = lk.scabbard.lighter(0.5);
    P.part(
        [&](cairo_t* k) {
            capsulePath(k, mouth.x, mouth.y, lk.bladeW * 0.85 + 0.6, bottom.x, bottom.y, lk.bladeW * 0.75);
        },
        st, lk.outer * 0.8);
    const Pt cap = add(bottom, mul(v, -3.0));
    P.part(
        [&](cairo_t* k) {
            capsulePath(k, cap.x, cap.y, lk.bladeW * 0.8, bottom.x, bottom.y, lk.bladeW * 0.78);
        },
        toneOf(lk.guard.darker(0.25), 1.0), 0, 1.0);
    if (p.sword == SwordAt::Back) {
        // With the sword on the back only hilt and guard show. They extend from the mouth along
        // the sheath's axis, and the guard position stands in for the tip, which a sheathed sword
        // does not read.
        const Pt g = add(top, mul(v, -1.5));
        const Pt pm = add(g, mul(v, -lk.handle));
        drawSword(P, lk, pm, g, g, true);
    }
}

void drawSpeedLines(const Painter& P, const Skeleton& s) {
    if (P.silhouette()) return;
    P.detail([&](cairo_t* cr) {
        const double ys[] = {-26, -12, 2, 14, 28};
        const double ls[] = {34, 50, 42, 56, 30};
        for (int i = 0; i < 5; ++i) {
            // Offsets are fixed units from the pivot, the one point that p.rot leaves in place, so
            // the lines stay level while the body spins. For i = 1 a line runs from 74 to 24 units
            // behind it.
            const double y = s.pivot.y + ys[i];
            const double x1 = s.pivot.x - 18 - (i % 2) * 6, x0 = x1 - ls[i];
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, y, x1, y);
            addStop(g, 0, Rgba{1, 1, 1, 0});
            addStop(g, 1, Rgba{1, 1, 1, 0.85});
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
            cairo_set_source(cr, g);
            cairo_set_line_width(cr, i % 2 ? 2.0 : 1.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // The context holds its own reference to the source pattern, so releasing ours after
            // the stroke is correct and prevents a leak on each line.
            cairo_pattern_destroy(g);
        }
    });
}

void drawSkid(const Painter& P, const Look& lk, const Skeleton& s) {
    if (P.silhouette()) return;
    // Finds the lowest point of the near foot, because y grows downwards. Streaks and dust are
    // placed from this level and therefore follow the boot at whatever height the pose puts it.
    double ground = -1e9;
    for (const Pt& q : footOutline(lk, s.anN, s.toN))
        ground = std::max(ground, q.y);
    P.detail([&](cairo_t* cr) {
        // Streaks behind the hip.
        const double ys[] = {-1.0, -5.0, -9.5};
        const double ls[] = {46, 30, 20};
        for (int i = 0; i < 3; ++i) {
            const double y = ground + ys[i];
            const double x1 = s.hip.x - 14 - i * 4, x0 = x1 - ls[i];
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, y, x1, y);
            addStop(g, 0, Rgba{1, 1, 1, 0});
            addStop(g, 1, Rgba{1, 1, 1, 0.8});
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
            cairo_set_source(cr, g);
            cairo_set_line_width(cr, i == 0 ? 2.0 : 1.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
        }
        // A spray of dust kicked up at the leading heel.
        const Pt h{s.anN.x + 2, ground - 3};
        const double px[] = {2, 8, -3, 12};
        const double py[] = {-2, -6, -7, -1};
        const double pr[] = {3.6, 2.8, 2.4, 2.0};
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            circlePath(cr, h.x + px[i], h.y + py[i], pr[i]);
            setSource(cr, Rgba::hex(0xf1e6d2, 0.85));
            cairo_fill_preserve(cr);
            setSource(cr, inkColour().withAlpha(0.55));
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
    });
}

void drawFigure(const Painter& P, const Look& lk, const Skeleton& s, const Pose& p) {
    const double R = lk.headR;
    // Effects come first so the figure covers them. From here on the call order is the depth
    // order: later parts hide earlier ones in the paint pass.
    drawTrail(P, s, p, lk);
    if (p.speedLines) drawSpeedLines(P, s);
    if (p.skid) drawSkid(P, lk, s);

    // Tails of the headband, the ponytail and the scarf: behind everything else.
    const bool afro = lk.hair == Hair::Afro;
    const Pt knot = headPoint(s, afro ? -1.55 * R : -1.02 * R, afro ? -0.62 * R : -0.68 * R);
    // The two headband tails share a knot but differ in length, width, phase and flow, so they
    // separate instead of moving as one.
    drawClothTail(P, knot, R * 2.3, R * 0.2, p, 0.0, lk.band.darker(0.15));
    drawClothTail(P, add(knot, {0, 1.5}), R * 1.8, R * 0.18, p, 1.7, lk.band, 0.85);
    if (lk.hair == Hair::Ponytail) drawPonytail(P, headPoint(s, -0.55 * R, -0.86 * R), lk, p);
    if (lk.scarf) {
        const Pt sk = add(s.neck, mul(Pt{std::cos(s.torsoAng), std::sin(s.torsoAng)}, 2.0));
        const Pt back =
            add(sk, mul(perp(Pt{std::cos(s.torsoAng), std::sin(s.torsoAng)}), -lk.shoulderW * 0.5));
        drawClothTail(P, back, R * 1.8, R * 0.12, p, 0.6, lk.suitFar.darker(0.1), 0.9);
    }
    // Knot of the headband.
    {
        Tone kt = toneOf(lk.band, 1.2);
        P.part([&](cairo_t* k) { circlePath(k, knot.x, knot.y, R * 0.15); }, kt, lk.outer * 0.8);
    }

    // Far limbs.
    const bool farSword = p.sword == SwordAt::FarHand;
    drawArm(P, lk, s.shF, s.elF, s.haF, true, 0.95);
    // Sits between the far arm and the far hand, so that the fingers are painted over the grip.
    // The near sword follows the same rule further down.
    if (farSword) drawSword(P, lk, s.pommel, s.guard, s.tip, false);
    drawHand(P, lk, s.haF, s.elF, p.handF, true);
    drawLeg(P, lk, s.hipF, s.knF, s.anF, s.toF, true);

    // The scabbard goes after the far limbs and before the torso, so the body covers its front
    // part. lowestPoint() uses the same hood test.
    if (lk.hood) drawScabbard(P, lk, s, p);
    // bladeBehind moves the near sword below the near leg, torso and head. The matching condition
    // after the head draws it in front, so one of the two runs for a near-hand sword.
    if (p.sword == SwordAt::NearHand && p.bladeBehind) drawSword(P, lk, s.pommel, s.guard, s.tip, false);

    // Sash tails from the knot at the back of the waist.
    {
        const TorsoFrame f = torsoFrame(s);
        const Pt k = f.at(-lk.waistW * 1.05, 0.2 * f.L);
        drawClothTail(P, k, lk.torso * 0.8, 2.6, p, 2.4, lk.sash.darker(0.12), 0.7);
        drawClothTail(P, add(k, mul(f.d, -1.5)), lk.torso * 0.6, 2.3, p, 0.3, lk.sash, 0.6);
    }

    // The near leg precedes the torso so that the jacket hem covers the hip joint.
    drawLeg(P, lk, s.hipN, s.knN, s.anN, s.toN, false);
    // Neck.
    {
        // The neck overshoots its length by 2 units at the head end. Torso and head are painted
        // afterwards and hide both round ends.
        const Pt nk = add(s.neck, mul(Pt{std::cos(s.torsoAng), std::sin(s.torsoAng)}, lk.neck + 2));
        const Rgba nc = lk.hood ? lk.suit : lk.skin;
        P.part([&](cairo_t* k) { capsulePath(k, s.neck.x, s.neck.y, R * 0.3, nk.x, nk.y, R * 0.28); },
               toneOf(nc, 2.0));
    }
    drawTorso(P, lk, s, p);
    if (lk.scarf) {
        // The lowered mask around the neck.
        const Pt d{std::cos(s.torsoAng), std::sin(s.torsoAng)};
        const Pt c = add(s.neck, mul(d, 1.5));
        Tone t = toneOf(lk.suitFar, 2.0);
        P.part(
            [&](cairo_t* k) { ellipsePath(k, c.x, c.y, lk.shoulderW * 0.75, R * 0.3, s.torsoAng + kPi / 2); },
            t);
        P.detail([&](cairo_t* k) {
            const Pt n = perp(d);
            curve(k, add(c, mul(n, -lk.shoulderW * 0.5)), add(c, mul(d, -2.5)),
                  add(c, mul(n, lk.shoulderW * 0.55)));
            strokeRound(k, lk.suitFar.darker(0.4), 1.0);
        });
    }
    drawHead(P, lk, s, p);
    if (p.sword == SwordAt::NearHand && !p.bladeBehind) drawSword(P, lk, s.pommel, s.guard, s.tip, false);
    drawArm(P, lk, s.shN, s.elN, s.haN, false, 1.0);
    drawHand(P, lk, s.haN, s.elN, p.handN, false);
}

} // namespace

Pose lerp(const Pose& a, const Pose& b, double t) {
    // t is not clamped, so values outside 0 to 1 extrapolate. Angles blend as plain numbers
    // without taking the short way round: rot from 0 to 360 makes a full turn, and 170 to -170
    // passes through 0.
    auto L = [t](double x, double y) { return x + (y - x) * t; };
    // Fields that cannot be blended, such as the face, the hands and the sword's place, switch
    // from a to b at t = 0.5. A new numeric field must be added to the list below, or it will jump
    // there too.
    Pose p = t < 0.5 ? a : b;
    p.x = L(a.x, b.x);
    p.y = L(a.y, b.y);
    p.rot = L(a.rot, b.rot);
    p.torso = L(a.torso, b.torso);
    p.head = L(a.head, b.head);
    p.armN = L(a.armN, b.armN);
    p.elbowN = L(a.elbowN, b.elbowN);
    p.armF = L(a.armF, b.armF);
    p.elbowF = L(a.elbowF, b.elbowF);
    p.legN = L(a.legN, b.legN);
    p.kneeN = L(a.kneeN, b.kneeN);
    p.legF = L(a.legF, b.legF);
    p.kneeF = L(a.kneeF, b.kneeF);
    p.footN = L(a.footN, b.footN);
    p.footF = L(a.footF, b.footF);
    p.swordAng = L(a.swordAng, b.swordAng);
    p.trail = L(a.trail, b.trail);
    p.flow = L(a.flow, b.flow);
    p.rise = L(a.rise, b.rise);
    p.wave = L(a.wave, b.wave);
    p.bounce = L(a.bounce, b.bounce);
    p.sheathTilt = L(a.sheathTilt, b.sheathTilt);
    p.breath = L(a.breath, b.breath);
    return p;
}

Skeleton solve(const Look& lk, const Pose& p) {
    Skeleton s;
    // Works outwards from the hip: spine, neck and head, then shoulders and arms, then legs, then
    // the sword. Each joint adds a bone length to its parent, so parents have to be set first.
    s.hip = {p.x, p.y};
    const double t = p.torso * kDeg;
    // A torso angle of 0 points up at (0,-1) and a positive one leans forward: 30 gives (0.5,
    // -0.87).
    const Pt d{std::sin(t), -std::cos(t)}; // spine, hip -> neck
    const Pt n{std::cos(t), std::sin(t)};  // chest side
    s.neck = add(s.hip, mul(d, lk.torso));
    // The head angle adds to the torso's, so the head follows the lean unless the pose counters
    // it.
    const double ha = (p.torso + p.head) * kDeg;
    const Pt hu{std::sin(ha), -std::cos(ha)};
    s.head = add(add(s.neck, mul(d, lk.neck)), mul(hu, lk.headR * 0.9));
    // Shoulders sit a little below the neck, and breath raises them: with headR 20 the drop is 4.5
    // at rest and 3.9 at a breath of 1.
    const Pt sh = sub(s.neck, mul(d, lk.headR * 0.1 + 2.5 + p.breath * -0.6));
    s.shN = add(sh, mul(n, 1.0));
    s.shF = sub(sh, mul(n, 1.5 + lk.shoulderW * 0.15));
    s.elN = add(s.shN, mul(down(p.armN), lk.upperArm));
    // The elbow adds to the arm angle, so a positive value bends the forearm forwards: arm 0 and
    // elbow 90 point it along (1,0).
    s.haN = add(s.elN, mul(down(p.armN + p.elbowN), lk.forearm));
    s.elF = add(s.shF, mul(down(p.armF), lk.upperArm));
    s.haF = add(s.elF, mul(down(p.armF + p.elbowF), lk.forearm));
    s.hipN = add(s.hip, mul(n, 1.5));
    s.hipF = sub(s.hip, mul(n, 1.5));
    s.knN = add(s.hipN, mul(down(p.legN), lk.thigh));
    // The knee is subtracted, so a positive value bends the shin backwards: leg 0 and knee 90
    // point it along (-1,0).
    s.anN = add(s.knN, mul(down(p.legN - p.kneeN), lk.shin));
    // The added 90 sets the foot at right angles to the shin, so a straight leg has its toe
    // forward, and a positive footN lifts the toe.
    s.toN = add(s.anN, mul(down(p.legN - p.kneeN + 90 + p.footN), lk.foot));
    s.knF = add(s.hipF, mul(down(p.legF), lk.thigh));
    s.anF = add(s.knF, mul(down(p.legF - p.kneeF), lk.shin));
    s.toF = add(s.anF, mul(down(p.legF - p.kneeF + 90 + p.footF), lk.foot));
    const Pt hand = p.sword == SwordAt::FarHand ? s.haF : s.haN;
    // The sword angle is a screen direction and does not depend on the arm, so a pose can turn the
    // arm without turning the blade.
    const Pt sd = dirOf(p.swordAng);
    s.hilt = hand;
    // The hand holds the grip at 55 per cent from the pommel, and the two parts add up to the full
    // handle. drawKatana() uses the same split.
    s.guard = add(hand, mul(sd, lk.handle * 0.45));
    s.pommel = sub(hand, mul(sd, lk.handle * 0.55));
    s.tip = add(s.guard, mul(sd, lk.blade));
    s.pivot = add(s.hip, mul(d, lk.torso * 0.35));
    s.torsoAng = std::atan2(d.y, d.x);
    s.headAng = std::atan2(hu.y, hu.x);
    if (p.rot != 0) {
        const double r = p.rot * kDeg;
        // Spins the finished skeleton as a rigid body. The pivot is left out because it is the
        // centre, and the sheath because it is derived afterwards. A newly added joint has to join
        // this list or it stays behind.
        for (Pt* q :
             {&s.hip, &s.neck, &s.head, &s.shN, &s.elN, &s.haN, &s.shF,  &s.elF,   &s.haF, &s.hipN,  &s.knN,
              &s.anN, &s.toN,  &s.hipF, &s.knF, &s.anF, &s.toF, &s.hilt, &s.guard, &s.tip, &s.pommel}) {
            *q = rotAbout(*q, s.pivot, r);
        }
        // The stored directions must turn with the points, since the torso, neck, head and sheath
        // are drawn from these angles.
        s.torsoAng += r;
        s.headAng += r;
    }
    {
        const Pt dd{std::cos(s.torsoAng), std::sin(s.torsoAng)};
        const Pt nn{-dd.y, dd.x};
        const double a = 0.36 + p.sheathTilt * kDeg; // lean of the scabbard against the spine
        // Points down the spine and leans towards the back. Upright and without tilt, 0.36 radians
        // (about 21 degrees) gives (-0.35, 0.94), and a positive sheathTilt swings the end further
        // out.
        const Pt v = norm(add(mul(dd, -std::cos(a)), mul(nn, -std::sin(a))));
        s.sheathTop = add(add(s.neck, mul(dd, 1)), mul(nn, -lk.chestW * 0.5));
        s.sheathEnd = add(s.sheathTop, mul(v, lk.blade * 0.74));
    }
    return s;
}

double lowestPoint(const Look& lk, const Pose& p) {
    // Returns the largest y of the figure, outline included. Shifting p.y shifts the result by the
    // same amount, so a caller can rest a pose on a line by adding the difference. The head, the
    // tails and the sword are not counted.
    const Skeleton s = solve(lk, p);
    double y = -1e9;
    for (const Pt& q : footOutline(lk, s.anN, s.toN))
        y = std::max(y, q.y + 1.0);
    for (const Pt& q : footOutline(lk, s.anF, s.toF))
        y = std::max(y, q.y + 1.0);
    for (const Pt& q : torsoOutline(lk, torsoFrame(s), p.breath))
        y = std::max(y, q.y);
    // Joints are treated as discs with roughly the radius of the drawn limb, which catches
    // kneeling, sitting and hand-on-ground poses without building their paths.
    y = std::max({y, s.knN.y + lk.legR * 0.95, s.knF.y + lk.legR * 0.95, s.hipN.y + lk.legR * 1.1,
                  s.hipF.y + lk.legR * 1.1, s.haN.y + lk.handR * 1.3, s.haF.y + lk.handR * 1.3,
                  s.elN.y + lk.limbR, s.elF.y + lk.limbR});
    if (lk.hood) y = std::max(y, s.sheathEnd.y + lk.bladeW);
    return y + lk.outer;
}

void ribbonPath(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& w) {
    // Appends a closed ribbon around the centre line c and adds nothing for fewer than two points.
    // w must hold at least one half-width.
    if (c.size() < 2) return;
    std::vector<Pt> left, right;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Pt a = c[i == 0 ? 0 : i - 1];
        const Pt b = c[std::min(i + 1, c.size() - 1)];
        const Pt tn = norm(sub(b, a));
        const Pt nn{-tn.y, tn.x};
        // If w is shorter than c, its last value serves for the remaining points.
        const double hw = w[std::min(i, w.size() - 1)];
        left.push_back(add(c[i], mul(nn, hw)));
        right.push_back(sub(c[i], mul(nn, hw)));
    }
    // One side forwards and the other backwards form a single loop. It is smoothed as a whole, so
    // the ends come out rounded, without the arcs that tubePath() adds.
    std::vector<Pt> loop = left;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        loop.push_back(*it);
    smoothClosedPath(cr, loop, 0.45);
}

void drawKatana(cairo_t* cr, const Look& lk, Pt hilt, double angleDeg, double scale) {
    cairo_save(cr);
    // The hilt becomes the origin, so scaling happens about the hand and the sword stays anchored
    // at the given point.
    cairo_translate(cr, hilt.x, hilt.y);
    cairo_scale(cr, scale, scale);
    const Pt sd = dirOf(angleDeg);
    const Pt guard = mul(sd, lk.handle * 0.45);
    const Pt pommel = mul(sd, -lk.handle * 0.55);
    const Pt tip = add(guard, mul(sd, lk.blade));
    // Same two passes as the whole figure, so a lone sword gets the same kind of contour.
    for (bool sil : {true, false}) {
        const Painter P(cr, lk, sil);
        drawSword(P, lk, pommel, guard, tip, false);
    }
    cairo_restore(cr);
}

void drawNinja(cairo_t* cr, const Look& lk, const Pose& p) {
    // Solved once and shared by both passes, so the ink lies exactly under the paint. The figure
    // lands in the coordinates of the context's current transformation, with the hip at p.x, p.y
    // before rotation.
    const Skeleton s = solve(lk, p);
    for (bool sil : {true, false}) {
        const Painter P(cr, lk, sil);
        drawFigure(P, lk, s, p);
    }
}

} // namespace bolimo::sprites
