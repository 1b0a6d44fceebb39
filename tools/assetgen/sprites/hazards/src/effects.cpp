// Fire, smoke, bubbles and glows. Every animated loop is built from functions periodic in
// the frame number, so its last frame runs on into its first.
#include "objects.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::hazards {

using namespace assetgen;

namespace {

// A fire of several tongues over a glowing bed: base y, width, height, phase.
void fire(cairo_t* cr, double baseY, double w, double h, double ph, const FlameColours& fc,
          std::uint64_t seed, int n) {
    glow(cr, 0, baseY - h * 0.42, std::min(w * 0.95, 58.0), fc.mid.withAlpha(0.5));
    Rng rng(seed);
    struct Tongue {
        double x, w, h, off;
    };
    std::vector<Tongue> ts;
    for (int i = 0; i < n; ++i) {
        const double f = n == 1 ? 0 : (i / (n - 1.0) - 0.5);
        ts.push_back({f * w * 0.55, w * (0.55 - std::abs(f) * 0.3), h * (0.62 - std::abs(f) * 0.45),
                      rng.range(0, 2 * kPi)});
    }
    // Side tongues first, the tall centre one last.
    std::sort(ts.begin(), ts.end(), [](const Tongue& a, const Tongue& b) { return a.h < b.h; });
    for (const Tongue& t : ts) {
        const double flick = 1.0 + 0.12 * std::sin(ph + t.off);
        flame(cr, {t.x + std::sin(ph * 2 + t.off) * 2, baseY}, t.w, t.h * flick, ph + t.off, fc, 2.5);
    }
    flame(cr, {0, baseY}, w * 0.62, h * (0.95 + 0.08 * std::sin(ph)), ph, fc, 2.5);
    // Embers rising: each climbs one full height per loop.
    for (int i = 0; i < 4; ++i) {
        const double u = std::fmod(ph / (2 * kPi) + i * 0.25, 1.0);
        const double x = std::sin(i * 2.1 + u * 5) * w * 0.35;
        const double y = baseY - h * (0.5 + u * 0.55);
        const double r = 2.6 * (1 - u) + 0.6;
        flat(
            cr, [&](cairo_t* c) { circlePath(c, x, y, r + 1.2); }, fc.ink.withAlpha(0.8 * (1 - u)));
        flat(
            cr, [&](cairo_t* c) { circlePath(c, x, y, r); }, fc.inner.withAlpha(1 - u));
    }
}

void drawFuego(cairo_t* cr, int k) {
    fire(cr, 66, 86, 112, (k - 1) * 2 * kPi / 5, fireColours(), 5, 3);
}

void drawFuegoVerde(cairo_t* cr, int k) {
    fire(cr, 66, 78, 108, (k - 1) * 2 * kPi / 4, greenFireColours(), 9, 3);
}

// Flame jet roaring out of an iron nozzle towards the oncoming ninja, always burning.
void drawLlamarada(cairo_t* cr, int k) {
    const double ph = (k - 1) * 2 * kPi / 8;
    const FlameColours fc = fireColours();
    cairo_save(cr);
    cairo_scale(cr, 1.9, 0.95);
    glow(cr, -4, 0, 46, fc.mid.withAlpha(0.45));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 70, 0);
    cairo_rotate(cr, -kPi / 2); // tongues point up by default; up becomes left
    for (int i = 0; i < 3; ++i) {
        const double side = (i - 1) * 12.0;
        const double len = (i == 1 ? 136 : 100) * (1 + 0.05 * std::sin(ph + i * 2.1));
        flame(cr, {side + std::sin(ph * 2 + i) * 2, 0}, i == 1 ? 58 : 38, len, ph + i * 1.7, fc, 2.5);
    }
    cairo_restore(cr);
    // Nozzle: a bronze dragon-mouth pipe.
    Shade br = sh(cr, hex(0xb8843a), 3.0);
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, 66, -18, 20, 36, 5); }, br);
    shape(
        cr, [&](cairo_t* c) { roundedRectPath(c, 58, -22, 12, 44, 4); }, sh(cr, hex(0x8a5a26), 3.0));
    for (int i = 0; i < 2; ++i)
        flat(
            cr, [&](cairo_t* c) { circlePath(c, 78, -10 + i * 20.0, 2.2); }, hex(0xffe0a0));
}

// Toxic cloud: green puffs churning, a faint skull inside.
void drawHumoToxico(cairo_t* cr, int k) {
    const double ph = (k - 1) * 2 * kPi / 4;
    Shade s = sh(cr, hex(0x86c84a, 0.92), 3.0);
    s.dark = hex(0x4a7a40, 0.92);
    s.rimColour = hex(0xe0ffa0);
    s.ink = hex(0x1e3a1a);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + ph * 0.25;
        const double d = 46 + 6 * std::sin(ph + i);
        const Pt c{std::cos(a) * d, std::sin(a) * d * 0.75 + 4};
        const double r = 30 + 5 * std::sin(ph + i * 1.7);
        shape(
            cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, r); }, s);
    }
    Shade m = s;
    m.base = hex(0x9ada58, 0.95);
    shape(
        cr, [&](cairo_t* cc) { circlePath(cc, 0, 2, 50 + 3 * std::sin(ph)); }, m);
    // Skull hint.
    const Rgba sk = hex(0x3a6a2a, 0.55);
    flat(
        cr,
        [&](cairo_t* c) {
            ellipsePath(c, -12, -2, 9, 10);
            ellipsePath(c, 12, -2, 9, 10);
        },
        sk);
    flat(
        cr,
        [&](cairo_t* c) {
            polygonPath(c, {{0, 8}, {-5, 16}, {5, 16}});
        },
        sk);
    for (int i = 0; i < 4; ++i)
        flat(
            cr, [&](cairo_t* c) { roundedRectPath(c, -11 + i * 6.0, 21, 4, 8, 1.5); }, sk);
    // Rising bubbles.
    for (int i = 0; i < 5; ++i) {
        const double u = std::fmod(ph / (2 * kPi) + i * 0.2, 1.0);
        const Pt b{-56 + i * 28.0 + std::sin(u * 6 + i) * 5, 40 - u * 110};
        const double r = 4 + (i % 3);
        shape(
            cr, [&](cairo_t* cc) { circlePath(cc, b.x, b.y, r); },
            sh(cr, hex(0xc8f080, 0.9 * (1 - u * 0.6)), 2.0));
    }
}

// A column of smoke rising from a fire: puffs climb one spacing per loop and fade out.
void drawHumoColumna(cairo_t* cr, int k) {
    const double u = (k - 1) / 5.0;
    const double spacing = 56;
    const int n = 7;
    for (int i = n - 1; i >= 0; --i) {
        const double pos = i + u; // 0 at the bottom
        const double y = 150 - pos * spacing;
        const double r = 22 + pos * 7;
        if (y - r * 1.2 < -186) continue;
        const double fade = std::clamp(1.0 - (pos - 3.5) / 3.0, 0.0, 1.0) * std::clamp(pos / 0.6, 0.0, 1.0);
        if (fade <= 0.01) continue;
        const double x = std::sin(pos * 1.3) * (6 + pos * 4);
        Shade s = sh(cr, hex(0x6e6e7a), 3.0);
        s.dark = hex(0x44444e);
        s.rimColour = hex(0xb8b8c4);
        // Each puff opaque in a group, then faded as a whole, so its inner outlines stay hidden.
        cairo_push_group(cr);
        puff(cr, {x, y}, r, 100 + static_cast<std::uint64_t>(i), s, 6);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.92 * fade);
    }
}

void bubble(cairo_t* cr, Pt c, double r, double alpha) {
    cairo_save(cr);
    flat(
        cr, [&](cairo_t* cc) { circlePath(cc, c.x, c.y, r); }, hex(0xbfe8ff, 0.35 * alpha));
    cairo_new_path(cr);
    circlePath(cr, c.x, c.y, r);
    cairo_set_line_width(cr, std::max(1.5, r * 0.16) + 2);
    setSource(cr, hex(0x1a3a5a, 0.8 * alpha));
    cairo_stroke(cr);
    cairo_new_path(cr);
    circlePath(cr, c.x, c.y, r);
    cairo_set_line_width(cr, std::max(1.2, r * 0.14));
    setSource(cr, hex(0xe0f6ff, alpha));
    cairo_stroke(cr);
    flat(
        cr, [&](cairo_t* cc) { ellipsePath(cc, c.x - r * 0.35, c.y - r * 0.4, r * 0.28, r * 0.16, -0.6); },
        hex(0xffffff, alpha));
    cairo_restore(cr);
}

// Bubbles welling up on a pool: each grows and pops in turn.
void drawBurbujas(cairo_t* cr, int k) {
    const double xs[] = {-30, 6, 34, -6};
    const double sizes[] = {14, 18, 11, 9};
    for (int i = 0; i < 4; ++i) {
        const int stage = (k - 1 + i) % 4; // 0 small, 1 grown, 2 full, 3 popped
        const Pt base{xs[i], 26.0 - (i % 2) * 14};
        if (stage < 3) {
            const double r = sizes[i] * (0.45 + stage * 0.28);
            bubble(cr, {base.x, base.y - r * 0.6}, r, 1.0);
        } else {
            // Pop: a ring of droplets.
            for (int j = 0; j < 6; ++j) {
                const double a = j * kPi / 3;
                const Pt d{base.x + std::cos(a) * sizes[i], base.y - 8 + std::sin(a) * sizes[i] * 0.6};
                flat(
                    cr, [&](cairo_t* c) { circlePath(c, d.x, d.y, 2.6); }, hex(0x1a3a5a, 0.8));
                flat(
                    cr, [&](cairo_t* c) { circlePath(c, d.x, d.y, 1.6); }, hex(0xe0f6ff));
            }
        }
    }
}

// Bubbles rising through water, wobbling on the way.
void drawBurbujasAgua(cairo_t* cr, int k) {
    const double u = (k - 1) / 4.0;
    const double spacing = 44;
    for (int i = 0; i < 5; ++i) {
        for (int lane = 0; lane < 2; ++lane) {
            const double pos = i + u + lane * 0.5;
            const double y = 86 - pos * spacing + lane * 6;
            if (y < -82 || y > 86) continue;
            const double x = (lane == 0 ? -10 : 14) + std::sin(pos * 2.2 + lane) * 6;
            const double r = 5 + pos * 1.4 + lane * 1.5;
            const double fade = std::clamp((y + 86) / 40.0, 0.0, 1.0);
            bubble(cr, {x, y}, r, fade);
        }
    }
}

// Warm light of a lantern or fire, flickering between two sizes.
void drawResplandor(cairo_t* cr, int k) {
    const double r = k == 1 ? 118 : 104;
    const double a = k == 1 ? 0.85 : 0.7;
    cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    addStop(pat, 0.0, hex(0xfff8d0, a));
    addStop(pat, 0.25, hex(0xffd870, a * 0.75));
    addStop(pat, 0.6, hex(0xff9a30, a * 0.3));
    addStop(pat, 1.0, hex(0xff7a20, 0));
    cairo_set_source(cr, pat);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

} // namespace

void addEffects(Registry& r) {
    r.sheets.push_back({"fuego", 128, 160, 5, false, drawFuego});
    r.sheets.push_back({"fuegoVerde", 128, 160, 4, false, drawFuegoVerde});
    r.sheets.push_back({"llamarada", 192, 96, 8, false, drawLlamarada});
    r.sheets.push_back({"humotoxico", 192, 192, 4, false, drawHumoToxico});
    r.sheets.push_back({"humoColumna", 192, 384, 5, false, drawHumoColumna});
    r.sheets.push_back({"burbujas", 128, 96, 4, false, drawBurbujas});
    r.sheets.push_back({"burbujasAgua", 96, 192, 4, false, drawBurbujasAgua});
    r.sheets.push_back({"objResplando", 256, 256, 2, false, drawResplandor});
}

} // namespace bolimo::hazards
