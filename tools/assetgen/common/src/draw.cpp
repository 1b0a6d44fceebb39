/*
 * Builds vector paths and paints them with outline, two-tone shading, rim light or glow, and sets
 * text through Pango. A shape painter runs the caller's path function once; where several passes
 * need the same outline, it copies the path and replays it, because Cairo's stroke and fill
 * consume the current path. Path builders start a fresh sub-path so that separate parts do not get
 * joined by stray lines. Painters wrap their work in save and restore, but the current path is not
 * part of that saved state.
 */
#include "assetgen/draw.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace bolimo::assetgen {
namespace {

// The copied points are in user space, so they are placed by the matrix in force now. The rim in
// shadingFill relies on this to shift the shape with a plain translate.
void replay(cairo_t* cr, cairo_path_t* p) {
    cairo_new_path(cr);
    cairo_append_path(cr, p);
}

// Shoelace sum. The square (0,0), (1,0), (1,1), (0,1) adds up to 2 and gives +1; the reverse order
// gives -1. An empty list gives 0.
double signedArea(const std::vector<Pt>& pts) {
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Pt& p = pts[i];
        const Pt& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Cairo's positive angle direction (clockwise on screen, y down) has positive signed area;
// every builder emits that orientation so unions fill solid under the winding rule.
std::vector<Pt> positiveOrientation(std::vector<Pt> pts) {
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

// Paints the fill and then the rim for a copied path, which stays owned by the caller. The
// gradient is fitted to the bounding box of the filled area, so the tones scale with the shape.
void shadingFill(cairo_t* cr, cairo_path_t* path, const Shade& s) {
    double x1, y1, x2, y2;
    replay(cr, path);
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // A path without area has no box to fit a gradient to; it is dropped so that it cannot leak
    // into later drawing.
    if (x2 <= x1 || y2 <= y1) {
        cairo_new_path(cr);
        return;
    }
    const double cx = (x1 + x2) * 0.5, cy = (y1 + y2) * 0.5;
    const double lx = std::cos(s.lightAngle), ly = std::sin(s.lightAngle);
    cairo_pattern_t* pat = nullptr;
    // The blend is centred on split: 0.55 with softness 0.22 runs from 0.44 to 0.66. Clamping
    // keeps both stops inside the gradient when split lies near an end.
    const double lo = std::clamp(s.split - s.softness * 0.5, 0.0, 1.0);
    const double hi = std::clamp(s.split + s.softness * 0.5, 0.0, 1.0);
    if (s.radial) {
        const double r = std::max(x2 - x1, y2 - y1) * 0.5;
        // The bright focus sits 45 % of the radius towards the light, while the outer circle stays
        // centred on the shape and reaches slightly past it.
        const double fx = cx + lx * r * 0.45, fy = cy + ly * r * 0.45;
        pat = cairo_pattern_create_radial(fx, fy, 0.0, cx, cy, r * 1.15);
    } else {
        // Half the length of the box projected onto the light axis, so the gradient spans the box
        // exactly. With light straight from above, h is half the height and the line runs from top
        // to bottom.
        const double h = std::abs(lx) * (x2 - x1) * 0.5 + std::abs(ly) * (y2 - y1) * 0.5;
        pat = cairo_pattern_create_linear(cx + lx * h, cy + ly * h, cx - lx * h, cy - ly * h);
    }
    addStop(pat, 0.0, s.base.lighter(0.10));
    addStop(pat, lo, s.base);
    addStop(pat, hi, s.dark);
    addStop(pat, 1.0, s.dark.darker(0.12));
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);

    if (s.rim > 0) {
        // Rim crescent: the shape minus itself shifted away from the light.
        const double dx = -lx * s.rim, dy = -ly * s.rim;
        // The group keeps DEST_OUT away from the picture already on the canvas: only the
        // rim-coloured copy inside the group is erased. Popping it also brings back the previous
        // operator.
        cairo_push_group(cr);
        replay(cr, path);
        setSource(cr, s.rimColour);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        // With light from above and rim 2.2, the erasing copy moves 2.2 down and leaves a crescent
        // along the top edge.
        cairo_translate(cr, dx, dy);
        replay(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_translate(cr, -dx, -dy);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, s.rimAlpha);
    }
}

} // namespace

Rgba inkColour() {
    return Rgba::hex(0x1a1420);
}

Shade shadeOf(const Rgba& base, double outline) {
    Shade s;
    s.base = base;
    // The target is a dark blue, so blue falls least: white becomes about 0.66, 0.65, 0.70.
    // Passing base.a keeps the opacity unchanged.
    s.dark = base.mix(Rgba{0.10, 0.08, 0.22, base.a}, 0.38);
    s.rimColour = base.lighter(0.65);
    s.ink = inkColour();
    s.outline = outline;
    return s;
}

// Strokes the ink, then lays shading and rim over it, all from a single call of pathFn. Half of
// the stroke lies outside the path, so the visible outline is s.outline wide. With a translucent
// base the inner half shows through.
void drawShape(cairo_t* cr, const PathFn& pathFn, const Shade& s) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Overlapping sub-paths of the same direction merge into one solid area under this rule;
    // even-odd would punch holes where they overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    pathFn(cr);
    // Copied before the stroke, which empties the current path.
    cairo_path_t* path = cairo_copy_path(cr);
    if (s.outline > 0) {
        // Outline first at twice the width: the fill then covers its inner half, so the
        // contour of a union of sub-paths shows no seams inside.
        cairo_set_line_width(cr, s.outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, s.ink);
        cairo_stroke(cr);
    }
    shadingFill(cr, path, s);
    cairo_path_destroy(path);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void fillShape(cairo_t* cr, const PathFn& pathFn, const Shade& s) {
    Shade t = s;
    t.outline = 0;
    drawShape(cr, pathFn, t);
}

void flatShape(cairo_t* cr, const PathFn& pathFn, const Rgba& fill, const Rgba& ink, double outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    pathFn(cr);
    if (outline > 0) {
        cairo_set_line_width(cr, outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, ink);
        // The path has to survive for the fill, which then hides the inner half of the
        // double-width stroke.
        cairo_stroke_preserve(cr);
    }
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Strokes from the widest pass to the narrowest, so the passes pile up near the edge and the glow
// fades outwards. The widest one reaches radius beyond the path.
void glowShape(cairo_t* cr, const PathFn& pathFn, const Rgba& colour, double radius, int steps) {
    cairo_save(cr);
    cairo_new_path(cr);
    pathFn(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int n = std::max(1, steps);
    for (int i = n; i >= 1; --i) {
        const double t = static_cast<double>(i) / n;
        replay(cr, path);
        cairo_set_line_width(cr, 2.0 * radius * t);
        // With 6 steps and an opaque colour, the widest pass gets alpha 0.05 and the narrowest
        // about 0.29. Dividing by n keeps the total strength similar when steps changes.
        setSource(cr, colour.withAlpha(colour.a * (1.0 - t * 0.85) / n * 2.0));
        cairo_stroke(cr);
    }
    replay(cr, path);
    setSource(cr, colour);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the previous current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    // A zero radius would give a scale matrix that cannot be inverted, which puts the whole Cairo
    // context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Points are transformed as they are added, so the ellipse keeps its form after the matrix is
    // restored, and a later stroke is not stretched by the scale.
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 40 x 10 box with r = 8 uses 5 and gets
    // semicircular ends. cairo_arc itself adds the straight edges between the corners.
    r = std::min({r, w * 0.5, h * 0.5});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void capsulePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double d = std::hypot(dx, dy);
    // One circle lies inside the other, so the hull is just the larger circle. This also covers
    // coinciding centres, where the division by d below would fail.
    if (d <= std::abs(r0 - r1) + 1e-6) {
        if (r0 >= r1)
            circlePath(cr, x0, y0, r0);
        else
            circlePath(cr, x1, y1, r1);
        return;
    }
    const double th = std::atan2(dy, dx);
    // Angle between the axis and the points where the shared tangents touch. Equal radii give 90
    // degrees; radii 6 and 4 with centres 58.3 apart give about 88. The two arcs end at these
    // points, and the lines between them form the sides.
    const double phi = std::acos(std::clamp((r0 - r1) / d, -1.0, 1.0));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r1, th - phi, th + phi);
    cairo_arc(cr, x0, y0, r0, th + phi, th - phi + 2 * kPi);
    cairo_close_path(cr);
}

// Neighbouring capsules share the circle at their joint, and all run in the same direction, so the
// overlaps fill solid. If radii is shorter than joints, its last value is reused; with two or more
// joints it must hold at least one.
void limbPath(cairo_t* cr, const std::vector<Pt>& joints, const std::vector<double>& radii) {
    if (joints.empty()) return;
    if (joints.size() == 1) {
        circlePath(cr, joints[0].x, joints[0].y, radii.empty() ? 1.0 : radii[0]);
        return;
    }
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        const double r0 = radii[std::min(i, radii.size() - 1)];
        const double r1 = radii[std::min(i + 1, radii.size() - 1)];
        capsulePath(cr, joints[i].x, joints[i].y, r0, joints[i + 1].x, joints[i + 1].y, r1);
    }
}

namespace {
// Appends one Bézier per segment and expects the current point to be at p[0] already. Each control
// point lies along the line between the neighbours: for x = 0, 6, 12, 18 the segment from 6 to 12
// gets controls 8 and 10. Tension 0 gives straight segments.
void catmull(cairo_t* cr, const std::vector<Pt>& p, bool closed, double tension) {
    const std::size_t n = p.size();
    const double k = tension / 3.0 * 2.0; // 0.5 -> classic Catmull-Rom (1/6 * 2)
    // Closed curves wrap around, with n added because % keeps the sign of -1. Open curves repeat
    // their end points instead.
    auto at = [&](std::ptrdiff_t i) -> const Pt& {
        if (closed)
            return p[static_cast<std::size_t>(
                (i % static_cast<std::ptrdiff_t>(n) + static_cast<std::ptrdiff_t>(n)) %
                static_cast<std::ptrdiff_t>(n))];
        return p[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    const std::ptrdiff_t segs = closed ? static_cast<std::ptrdiff_t>(n) : static_cast<std::ptrdiff_t>(n) - 1;
    for (std::ptrdiff_t i = 0; i < segs; ++i) {
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        const double c1x = p1.x + (p2.x - p0.x) * k * 0.5, c1y = p1.y + (p2.y - p0.y) * k * 0.5;
        const double c2x = p2.x - (p3.x - p1.x) * k * 0.5, c2y = p2.y - (p3.y - p1.y) * k * 0.5;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.x, p2.y);
    }
}
} // namespace

void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& ptsIn, double tension) {
    if (ptsIn.size() < 3) return;
    const std::vector<Pt> pts = positiveOrientation(ptsIn);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    catmull(cr, pts, true, tension);
    cairo_close_path(cr);
}

void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
    // The order of the points is kept, unlike in the closed builders, since an open curve is meant
    // for stroking and has no fill direction.
    if (pts.size() < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    catmull(cr, pts, false, tension);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& ptsIn) {
    if (ptsIn.size() < 3) return;
    const std::vector<Pt> pts = positiveOrientation(ptsIn);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void strokeRound(cairo_t* cr, const Rgba& c, double width) {
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {
// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& st) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed font options: the output must not depend on the desktop's hinting settings.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    cairo_font_options_destroy(fo);
    // The layout caches its results, so it has to be told that its context's font options changed.
    pango_layout_context_changed(layout);

    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, st.family.c_str());
    pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Absolute size is in Pango units of 1/1024 px: 24 becomes 24576. A size in points would vary
    // with the font resolution.
    pango_font_description_set_absolute_size(fd, st.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    if (st.letterSpacing != 0.0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(st.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // This only arranges the lines of a multi-line text within their box; drawText uses align
    // itself to place the box.
    pango_layout_set_alignment(layout, st.align < 0.25   ? PANGO_ALIGN_LEFT
                                       : st.align > 0.75 ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}
} // namespace

// Returns the logical box, which includes line height and spacing, not the inked area. The outline
// width is not added.
TextSize measureText(cairo_t* cr, const std::string& utf8, const TextStyle& st) {
    PangoLayout* layout = makeLayout(cr, utf8, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return TextSize{static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, utf8, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // A box 100 wide with align 0.5 at x = 200 starts at 150. Subtracting logical.x and logical.y
    // allows for a box that does not begin at the layout's origin.
    const double ox = x - st.align * logical.width - logical.x;
    const double oy = y - logical.height * 0.5 - logical.y;
    cairo_move_to(cr, ox, oy);
    if (st.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_width(cr, st.outlineWidth * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, st.outline);
        cairo_stroke(cr);
        // The stroke cleared the current point, so the fill has to be placed again to land on its
        // outline.
        cairo_move_to(cr, ox, oy);
    }
    setSource(cr, st.fill);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

} // namespace bolimo::assetgen
