// The ninja's effects: strike flashes and charge trails, dust puffs, the enemy death puff,
// the charge streaks and the hero's flying sword.
#include "fixed.hpp"
#include "gen.hpp"
#include "moves.hpp"

#include <cmath>

namespace bolimo::sprites {
using namespace assetgen;

namespace {

// Colours for one character's flashes. The arcs and the burst use glow and core, while trail
// colours just the streaks of frames 4 and 5.
struct Palette {
    Rgba glow, core, trail;
};

// Strike flashes (1-3), charge burst (4), charge trail (5, 6), drawn to fit their rectangles.
void strikeArt(cairo_t* cr, const Rect& r, int i, const Palette& pal, std::uint64_t seed) {
    const double x = r.x, y = r.y, w = r.w, h = r.h;
    const double m = 2.0; // keep clear of the rectangle's edge
    // The index is the row in the character's table, so rows and cases must stay in step: rows 0
    // to 2 are arcs, row 3 is the burst, and rows 4 and 5 share the default.
    switch (i) {
    case 0: // upward-forward crescent in front
        slashArc(cr, x + m, y + h * 0.5, w - 2 * m, h * 0.5 - m, -kPi * 0.5, kPi * 0.5, std::min(w, h) * 0.42,
                 pal.glow, pal.core);
        break;
    case 1: // wide sweep
        // The centre sits 38% in and the radius takes the other 62% less the margin, so the front
        // lands on x + w - m. Both angles run past the vertical, which curls the ends back behind
        // the centre.
        slashArc(cr, x + w * 0.38, y + h * 0.5, w * 0.62 - m, h * 0.5 - m, -kPi * 0.62, kPi * 0.55,
                 std::min(w, h) * 0.36, pal.glow, pal.core);
        break;
    case 2: // full circle around the body (the spinning strike)
        // Runs through 342 of the 360 degrees; the 18 left over are the gap between the two
        // tapered ends.
        slashArc(cr, x + w * 0.5, y + h * 0.5, w * 0.5 - m, h * 0.5 - m, -kPi * 0.9, kPi * 1.0,
                 std::min(w, h) * 0.22, pal.glow, pal.core);
        break;
    case 3: { // charge burst: a star of light
        const double cx = x + w * 0.5, cy = y + h * 0.5;
        const double R = std::min(w, h) * 0.5 - m;
        Rng rng(seed);
        cairo_new_path(cr);
        const int n = 14;
        for (int k = 0; k < 2 * n; ++k) {
            const double a = kPi * k / n + 0.1;
            const double rr = (k % 2 == 0) ? R * rng.range(0.75, 1.0) : R * 0.36;
            // Stretches the star along the longer side so that it fills the rectangle. At 74 by
            // 84, R is 35 and the height factor 84/74, so a tip reaches at most 35 across and
            // about 39.7 down, still inside.
            const double px = cx + std::cos(a) * rr * (w / std::min(w, h)),
                         py = cy + std::sin(a) * rr * (h / std::min(w, h));
            if (k == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        setSource(cr, pal.glow);
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * 0.6);
        addStop(g, 0, Rgba{1, 1, 1, 1});
        addStop(g, 0.6, pal.core.withAlpha(0.9));
        addStop(g, 1, pal.core.withAlpha(0));
        cairo_set_source(cr, g);
        // A cairo gradient carries its last stop outwards, and that stop is transparent, so
        // painting the whole clip adds nothing beyond 0.6 R.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        break;
    }
    default: { // charge trail: horizontal streaks fading out behind the ninja (to the left)
        Rng rng(seed + static_cast<std::uint64_t>(i));
        const int n = 7;
        for (int k = 0; k < n; ++k) {
            // One streak per equal row, nudged by up to 1.5. With a height of 48 the rows are 6
            // apart and the centres run from y + 6 to y + 42 before the nudge.
            const double cy = y + m + 1 + (h - 2 * m - 2) * (k + 0.5) / n + rng.range(-1.5, 1.5);
            const double th = rng.range(2.0, 4.5) * (i == 4 ? 1.0 : 0.85);
            const double x0 = x + rng.range(0, w * 0.35);
            const double x1 = x + w - m - rng.range(0, w * 0.25);
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
            addStop(g, 0, pal.trail.withAlpha(0));
            addStop(g, 0.7, pal.trail.withAlpha(0.75));
            addStop(g, 1, Rgba{1, 1, 1, 0.95});
            cairo_new_path(cr);
            cairo_move_to(cr, x0, cy);
            cairo_line_to(cr, x1 - th, cy - th * 0.5);
            cairo_arc(cr, x1 - th, cy, th * 0.5, -kPi / 2, kPi / 2);
            cairo_line_to(cr, x0, cy);
            cairo_close_path(cr);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        break;
    }
    }
}

void genStrikeSheets(const Ctx& ctx) {
    // Each row gives the frame name, the source size, the trim rectangle in that source and its
    // place in the sheet. The two rectangles share one size, such as 54 by 68 in the first row.
    const std::vector<FixedFrame> chica = {
        {"fxgolpechica1.png", 128, 128, {65, 26, 54, 68}, {4, 172, 54, 68}},
        {"fxgolpechica2.png", 128, 128, {42, 21, 78, 88}, {156, 80, 78, 88}},
        {"fxgolpechica3_1.png", 128, 128, {19, 34, 88, 72}, {158, 4, 88, 72}},
        {"fxembistechica.png", 256, 128, {115, 20, 74, 84}, {62, 110, 74, 84}},
        {"fxembistechicarosa1.png", 256, 128, {0, 40, 148, 48}, {4, 58, 148, 48}},
        {"fxembistechicarosa2.png", 256, 128, {0, 41, 150, 50}, {4, 4, 150, 50}},
    };
    const std::vector<FixedFrame> afro = {
        {"fxgolpeafro1.png", 256, 256, {136, 63, 80, 116}, {162, 264, 80, 116}},
        {"fxgolpeafro2.PNG", 256, 256, {78, 57, 158, 142}, {2, 182, 158, 142}},
        {"fxgolpeafro3.png", 256, 256, {14, 23, 242, 178}, {2, 2, 242, 178}},
        {"fxembisteafro.png", 256, 256, {113, 87, 82, 80}, {162, 182, 82, 80}},
        {"fxembisteafroam1.png", 256, 256, {3, 101, 148, 62}, {2, 384, 148, 62}},
        {"fxembisteafroam2.PNG", 256, 256, {0, 100, 152, 56}, {2, 326, 152, 56}},
    };
    // glow is already translucent at 0.8, and slashArc lowers its outermost band further, to 0.44.
    // trail is given opaque because strikeArt sets its alpha when it builds the gradient.
    const Palette pink{Rgba::hex(0xff5fae, 0.8), Rgba::hex(0xfff0f8), Rgba::hex(0xff6fb8)};
    const Palette gold{Rgba::hex(0xffb81f, 0.8), Rgba::hex(0xfffbe6), Rgba::hex(0xffd02a)};
    writeFixed(ctx.img, "fxgolpechica", chica,
               [&](cairo_t* cr, const Rect& r, int i) { strikeArt(cr, r, i, pink, 11); });
    writeFixed(ctx.img, "fxgolpeafro", afro,
               [&](cairo_t* cr, const Rect& r, int i) { strikeArt(cr, r, i, gold, 23); });
}

// A cluster of soft round puffs filling an ellipse inside r.
void puffCloud(cairo_t* cr, const Rect& r, int puffs, double fade, std::uint64_t seed, const Rgba& base,
               double outline) {
    Rng rng(seed);
    const double cx = r.x + r.w * 0.5, cy = r.y + r.h * 0.5;
    const double ax = r.w * 0.5 - outline - 1, ay = r.h * 0.5 - outline - 1;
    struct P {
        double x, y, rad;
    };
    std::vector<P> ps;
    for (int k = 0; k < puffs; ++k) {
        // The square root spreads the centres evenly over the area; without it they would bunch up
        // in the middle.
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uniform()) * 0.55;
        const double rad = std::min(ax, ay) * rng.range(0.35, 0.55);
        double px = cx + std::cos(a) * ax * d, py = cy + std::sin(a) * ay * d;
        // Keep each puff inside the ellipse.
        const double sx = ax - rad, sy = ay - rad;
        // e measures the centre against an ellipse shrunk by the puff's own radius; above 1 it
        // lies outside. rad is at most 55% of the shorter half axis, so sx and sy stay above zero
        // as long as ax and ay do.
        const double e = ((px - cx) * (px - cx)) / (sx * sx) + ((py - cy) * (py - cy)) / (sy * sy);
        if (e > 1) {
            // Dividing by the root of e brings the centre back along its own direction onto that
            // ellipse, where the puff still fits the rectangle.
            px = cx + (px - cx) / std::sqrt(e);
            py = cy + (py - cy) / std::sqrt(e);
        }
        ps.push_back({px, py, rad});
    }
    Shade s = shadeOf(base, outline);
    s.ink = base.darker(0.45).withAlpha(0.9);
    s.rimColour = Rgba{1, 1, 1, 1};
    // The cloud is drawn into a group and faded once as a whole, so its fill, outline and
    // highlights don't show through one another.
    cairo_push_group(cr);
    drawShape(
        cr,
        [&](cairo_t* k) {
            for (const P& p : ps)
                circlePath(k, p.x, p.y, p.rad);
        },
        s);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

void genDust(const Ctx& ctx) {
    const std::vector<FixedFrame> t = {
        {"humoCorrer0001.png", 64, 64, {21, 22, 14, 12}, {34, 0, 14, 12}},
        {"humoCorrer0002.png", 64, 64, {19, 17, 20, 24}, {32, 34, 20, 24}},
        {"humoCorrer0003.png", 64, 64, {16, 16, 32, 28}, {0, 34, 32, 28}},
        {"humoCorrer0004.png", 64, 64, {14, 12, 34, 34}, {0, 0, 34, 34}},
    };
    writeFixed(ctx.img, "fxhumoCorrer", t, [](cairo_t* cr, const Rect& r, int i) {
        // One value per table row; a fifth row would read past the end.
        const double fades[] = {1.0, 0.95, 0.85, 0.7};
        puffCloud(cr, r, 3 + i * 2, fades[i], 100 + static_cast<std::uint64_t>(i), Rgba::hex(0xe8dcc4),
                  i == 0 ? 1.0 : 1.4);
    });
}

void genEnemyDeath(const Ctx& ctx) {
    const std::vector<FixedFrame> t = {
        {"explMuerteEne0001.png", 64, 64, {5, 13, 46, 40}, {0, 198, 46, 40}},
        {"explMuerteEne0002.png", 64, 64, {0, 13, 64, 42}, {0, 54, 64, 42}},
        {"explMuerteEne0003.png", 64, 64, {3, 6, 60, 50}, {0, 96, 60, 50}},
        {"explMuerteEne0004.png", 64, 64, {2, 3, 58, 52}, {0, 146, 58, 52}},
        {"explMuerteEne0005.png", 64, 64, {0, 0, 64, 54}, {0, 0, 64, 54}},
    };
    writeFixed(ctx.img, "fxmuerteEnemigo", t, [](cairo_t* cr, const Rect& r, int i) {
        // A burst that turns into a ring of smoke: white-hot core first, grey puffs last.
        const Rgba smoke = Rgba::hex(0xd9d4e6).mix(Rgba::hex(0x9a93ad), i / 4.0);
        puffCloud(cr, r, 5 + i * 2, 1.0 - i * 0.12, 300 + static_cast<std::uint64_t>(i), smoke, 1.5);
        const double cx = r.x + r.w * 0.5, cy = r.y + r.h * 0.5;
        const double R = std::min(r.w, r.h) * (0.42 - i * 0.06);
        if (R > 2) {
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
            addStop(g, 0, Rgba{1, 1, 0.9, 1.0 - i * 0.2});
            // At i = 4 this is down to 0.08, and one more frame would make it negative, so the
            // fades are tied to a table of five.
            addStop(g, 0.5, Rgba::hex(0xffd54a, 0.8 - i * 0.18));
            addStop(g, 1, Rgba::hex(0xff8a1f, 0));
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        // Sparks flying out on the early frames.
        if (i < 3) {
            Rng rng(400 + static_cast<std::uint64_t>(i));
            for (int k = 0; k < 8; ++k) {
                const double a = rng.range(0, 2 * kPi);
                // Sparks start inside the core's soft edge and end at 46% of the shorter side:
                // 13.4 to 18.4 in the first frame.
                const double d0 = R * 0.8, d1 = std::min(r.w, r.h) * 0.46;
                cairo_move_to(cr, cx + std::cos(a) * d0, cy + std::sin(a) * d0 * 0.85);
                cairo_line_to(cr, cx + std::cos(a) * d1, cy + std::sin(a) * d1 * 0.85);
            }
            strokeRound(cr, Rgba::hex(0xfff2a8, 0.9), 1.6);
        }
    });
}

void genStreaks(const Ctx& ctx) {
    // Stretched 10x across and 6.5-20x down by the game: a band of thin speed lines.
    Canvas c(96, 24);
    cairo_t* cr = c.cr();
    Rng rng(77);
    for (int k = 0; k < 9; ++k) {
        const double y = 2.5 + k * 2.3 + rng.range(-0.4, 0.4);
        const double x0 = rng.range(4, 30), x1 = rng.range(60, 92);
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
        addStop(g, 0, Rgba{1, 1, 1, 0});
        addStop(g, 0.5, Rgba{1, 1, 1, rng.range(0.5, 0.9)});
        addStop(g, 1, Rgba{1, 1, 1, 0});
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, rng.range(0.5, 1.2));
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
    }
    writePng(c, ctx.img / "FX_embestir.png");
}

void genFlyingSword(const Ctx& ctx) {
    // The hero's sword, lying along x with the blade to the right, centred.
    const Look lk = afroLook();
    const double length = lk.handle + lk.blade;
    // Six pixels of margin at each end. A handle of 13 and a blade of 56, for instance, would give
    // 69 + 12 = 81, with the anchor passed to drawKatana at 6 + 7.15 = 13.15.
    const int w = static_cast<int>(std::ceil(length)) + 12;
    Canvas c(w, 24);
    drawKatana(c.cr(), lk, {6 + lk.handle * 0.55, 12}, 0.0);
    writePng(c, ctx.img / "espadon.png");
}

} // namespace

// The calls share nothing but ctx and write files with different names, so their order is free.
void genEffects(const Ctx& ctx) {
    genStrikeSheets(ctx);
    genDust(ctx);
    genEnemyDeath(ctx);
    genStreaks(ctx);
    genFlyingSword(ctx);
}

} // namespace bolimo::sprites
