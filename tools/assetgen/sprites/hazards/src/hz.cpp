/*
 * Draws the simple parts that larger figures are put together from: shaded shapes, flat fills,
 * outlined strokes, glows, strike arcs, eyes and brows. Shaded work runs through sh, which fits a
 * Shade to the current matrix, and on to drawShape; open strokes build a path and hand it to
 * strokeRound. Nothing is stored between calls except what stays on the cairo context, so callers
 * must set up mirror, rotation and scale before asking for a Shade.
 */
#include "hz.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

// The light angle is taken as a device direction and carried back through the inverse of the
// current matrix. Under a horizontal mirror a vector (-0.7, -0.7) becomes (0.7, -0.7) in user
// space, which the mirror turns back to the upper left. A Shade therefore fits only the matrix it
// was made under.
Shade sh(cairo_t* cr, const Rgba& base, double outline) {
    Shade s = shadeOf(base, outline);
    double dx = std::cos(s.lightAngle), dy = std::sin(s.lightAngle);
    cairo_device_to_user_distance(cr, &dx, &dy);
    s.lightAngle = std::atan2(dy, dx);
    // Outlines and rims keep their width in device pixels under scaling.
    double ux = 1, uy = 0;
    cairo_device_to_user_distance(cr, &ux, &uy);
    // Length of one device pixel in user units. At scale 2 it is 0.5, so an outline of 3 becomes
    // 1.5 and is drawn 3 pixels wide again. Only the x direction is measured, which assumes both
    // axes are scaled alike.
    const double k = std::hypot(ux, uy);
    s.outline *= k;
    s.rim *= k;
    return s;
}

void shape(cairo_t* cr, const PathFn& p, const Shade& s) {
    drawShape(cr, p, s);
}

void shape(cairo_t* cr, const PathFn& p, std::uint32_t base, double outline) {
    drawShape(cr, p, sh(cr, base, outline));
}

void flat(cairo_t* cr, const PathFn& p, const Rgba& fill) {
    cairo_save(cr);
    // The current path is not part of what cairo_save keeps, so leftovers from earlier drawing
    // must be dropped here or they would be filled too.
    cairo_new_path(cr);
    p(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width) {
    if (pts.size() < 2) return;
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    strokeRound(cr, c, width);
}

void curve(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width) {
    if (pts.size() < 2) return;
    cairo_new_path(cr);
    smoothOpenPath(cr, pts);
    strokeRound(cr, c, width);
}

void inkedLine(cairo_t* cr, const std::vector<Pt>& pts, const Rgba& c, double width, double outline,
               bool smooth) {
    // The path is built afresh for each of the two strokes, so the second does not depend on what
    // strokeRound leaves behind. The lambda reads pts[0], so it may run only after the size check
    // below.
    auto path = [&] {
        cairo_new_path(cr);
        if (smooth) {
            smoothOpenPath(cr, pts);
        } else {
            cairo_move_to(cr, pts[0].x, pts[0].y);
            for (std::size_t i = 1; i < pts.size(); ++i)
                cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    };
    if (pts.size() < 2) return;
    path();
    // The dark stroke goes first and shows as a border: width 4 with outline 2.5 gives 9, leaving
    // 2.5 on each side of the coloured stroke.
    strokeRound(cr, inkColour(), width + 2 * outline);
    path();
    strokeRound(cr, c, width);
}

void glow(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    cairo_save(cr);
    cairo_pattern_t* pat = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(pat, 0.0, c);
    addStop(pat, 0.45, c.withAlpha(c.a * 0.45));
    // Alpha reaches zero exactly at r, where the filled circle ends, so no hard rim shows.
    addStop(pat, 1.0, c.withAlpha(0));
    cairo_set_source(cr, pat);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

void slashArc(cairo_t* cr, Pt c, double r, double a0, double a1, double width, const Rgba& col) {
    // A crescent built from thin arcs, thickest and most opaque at the leading end a1.
    const int steps = 14;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < steps; ++i) {
        const double t0 = static_cast<double>(i) / steps, t1 = static_cast<double>(i + 1) / steps;
        const double b0 = a0 + (a1 - a0) * t0, b1 = a0 + (a1 - a0) * t1;
        // Width grows from about 0.30 of the full value in the first piece to 1.0 in the last. The
        // radius r - w * 0.5 keeps the outer edge at r, so the crescent thickens inwards only.
        const double w = width * (0.25 + 0.75 * t1);
        cairo_new_path(cr);
        // cairo_arc raises its end angle by full turns until it passes the start, so a falling
        // sweep needs the negative variant or it would go the long way round.
        if (a1 >= a0)
            cairo_arc(cr, c.x, c.y, r - w * 0.5, b0, b1);
        else
            cairo_arc_negative(cr, c.x, c.y, r - w * 0.5, b0, b1);
        cairo_set_line_width(cr, w);
        setSource(cr, col.withAlpha(col.a * (0.15 + 0.85 * t1)));
        cairo_stroke(cr);
    }
    // Bright leading edge.
    cairo_new_path(cr);
    const double am = a0 + (a1 - a0) * 0.35;
    if (a1 >= a0)
        cairo_arc(cr, c.x, c.y, r, am, a1);
    else
        cairo_arc_negative(cr, c.x, c.y, r, am, a1);
    cairo_set_line_width(cr, 2.0);
    setSource(cr, Rgba{1, 1, 1, 0.9});
    cairo_stroke(cr);
    cairo_restore(cr);
}

void speedLines(cairo_t* cr, Pt from, double deg, int n, double len, double gap, const Rgba& c) {
    for (int i = 0; i < n; ++i) {
        // Centres the streaks on from: n = 3 and gap = 7 give offsets -7, 0 and 7. They run from
        // there towards deg, so callers pass the direction opposite to the movement.
        const double off = (i - (n - 1) * 0.5) * gap;
        const Pt side = dirPt(Pt{0, 0}, deg + 90, off);
        const Pt a = add(from, side);
        const double l = len * (i % 2 == 0 ? 1.0 : 0.7);
        line(cr, {a, dirPt(a, deg, l)}, c, 2.0);
    }
}

void eye(cairo_t* cr, Pt c, double r, Mood m, const Rgba& white) {
    const Rgba ink = inkColour();
    switch (m) {
    case Mood::Happy: {
        cairo_new_path(cr);
        // With y down, these angles cover the top of the circle and give an upward arch; the
        // Closed case uses the bottom for a hanging curve.
        cairo_arc(cr, c.x, c.y + r * 0.4, r * 0.85, kPi * 1.15, kPi * 1.85);
        strokeRound(cr, ink, std::max(1.6, r * 0.45));
        return;
    }
    case Mood::Closed: {
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y - r * 0.3, r * 0.85, kPi * 0.15, kPi * 0.85);
        strokeRound(cr, ink, std::max(1.6, r * 0.4));
        return;
    }
    case Mood::Dizzy: {
        const double a = r * 0.8;
        line(cr, {{c.x - a, c.y - a}, {c.x + a, c.y + a}}, ink, std::max(1.6, r * 0.4));
        line(cr, {{c.x - a, c.y + a}, {c.x + a, c.y - a}}, ink, std::max(1.6, r * 0.4));
        return;
    }
    default:
        break;
    }
    const double rx = m == Mood::Scared ? r * 0.9 : r * 0.75;
    const double ry = m == Mood::Scared ? r * 1.05 : r;
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, c.x, c.y, rx, ry);
    cairo_set_line_width(cr, std::max(1.4, r * 0.35));
    setSource(cr, ink);
    cairo_stroke_preserve(cr);
    setSource(cr, white);
    cairo_fill_preserve(cr);
    // Pupil, highlight and lid are cut to the eye's ellipse. At r = 10 a calm pupil reaches 8.1
    // forward while the white ends at 7.5. The clip lasts until cairo_restore, so no return may be
    // added in between.
    cairo_clip(cr);
    const double pr = m == Mood::Scared ? r * 0.35 : r * 0.55;
    cairo_new_path(cr);
    circlePath(cr, c.x + rx * 0.35, c.y + ry * 0.05, pr);
    setSource(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    circlePath(cr, c.x + rx * 0.2, c.y - ry * 0.25, pr * 0.35);
    setSource(cr, Rgba{1, 1, 1, 0.9});
    cairo_fill(cr);
    if (m == Mood::Angry) {
        // The lid comes down towards the nose.
        cairo_new_path(cr);
        cairo_move_to(cr, c.x - rx * 1.5, c.y - ry * 1.2);
        cairo_line_to(cr, c.x + rx * 1.5, c.y - ry * 1.2);
        cairo_line_to(cr, c.x + rx * 1.5, c.y - ry * 0.05);
        cairo_line_to(cr, c.x - rx * 1.5, c.y - ry * 0.75);
        cairo_close_path(cr);
        setSource(cr, ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void brow(cairo_t* cr, Pt c, double r, Mood m, const Rgba& col) {
    const double w = std::max(2.0, r * 0.55);
    // Closed and Dizzy eyes get no brow. As y points down, the Angry brow drops towards the front
    // and the Scared one rises.
    switch (m) {
    case Mood::Angry:
        line(cr, {{c.x - r * 1.0, c.y - r * 1.55}, {c.x + r * 1.1, c.y - r * 0.85}}, col, w);
        break;
    case Mood::Scared:
        line(cr, {{c.x - r * 0.9, c.y - r * 1.35}, {c.x + r * 0.9, c.y - r * 1.85}}, col, w * 0.8);
        break;
    case Mood::Calm:
    case Mood::Happy:
        curve(cr, {{c.x - r * 0.8, c.y - r * 1.45}, {c.x, c.y - r * 1.75}, {c.x + r * 0.8, c.y - r * 1.5}},
              col, w * 0.75);
        break;
    default:
        break;
    }
}

} // namespace bolimo::hazards
