// HUD and tutorial sheets: the sushi gauge and the three button-hint sheets.
#include "fixed.hpp"
#include "gen.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace bolimo::sprites {
using namespace assetgen;

namespace {

const Rgba kInk = inkColour();

// Draws one piece of sushi centred on (cx, cy). The shapes overlap, so they go into a group that
// is painted once with alpha; otherwise the faint version would show the rice through the fish.
void nigiri(cairo_t* cr, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    cairo_push_group(cr);
    // These transforms are set inside the group, and cairo_pop_group_to_source restores the state
    // from before the push, so the final paint runs unscaled.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    Shade rice = shadeOf(Rgba::hex(0xfbf8f0), 2.4);
    rice.dark = Rgba::hex(0xd9d2c2);
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, -22, -2, 44, 18, 8); }, rice);
    Shade fish = shadeOf(Rgba::hex(0xff7a4a), 2.4);
    fish.dark = Rgba::hex(0xe04a2a);
    drawShape(
        cr,
        [](cairo_t* k) {
            smoothClosedPath(k, {{-25, 2}, {-19, -11}, {0, -15}, {20, -13}, {26, -3}, {18, 4}, {-2, 4}},
                             0.45);
        },
        fish);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -14 + i * 9, 1);
        cairo_curve_to(cr, -11 + i * 9, -5, -8 + i * 9, -9, -6 + i * 9, -12);
        strokeRound(cr, Rgba::hex(0xffe0d0, 0.9), 1.5);
    }
    drawShape(
        cr,
        [](cairo_t* k) {
            polygonPath(k, {{-5, -15}, {5, -15}, {5, 16}, {-5, 16}});
        },
        shadeOf(Rgba::hex(0x1f3a2a), 2.0));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void genSushiGauge(const Ctx& ctx) {
    std::vector<FixedFrame> t;
    // Frames are stacked from the bottom up in steps of 72, their height: the empty board sits at
    // y = 216 and the full one at 0.
    const int texY[] = {216, 144, 72, 0};
    for (int k = 0; k < 4; ++k) {
        t.push_back({"sushi3000" + std::to_string(k + 1) + ".png",
                     256,
                     128,
                     {16, 8, 240, 72},
                     {0, texY[k], 240, 72}});
    }
    writeFixed(ctx.img, "sushiMarcador", t, [](cairo_t* cr, const Rect& r, int k) {
        // A wooden serving board (geta) with three places; frame k holds k pieces.
        const double x = r.x + 4, y = r.y + 10, w = r.w - 8, h = r.h - 20;
        Shade wood = shadeOf(Rgba::hex(0xc98a4a), 3.0);
        wood.dark = Rgba::hex(0x9a5f2a);
        drawShape(
            cr, [&](cairo_t* c) { roundedRectPath(c, x, y + h * 0.35, w, h * 0.5, 8); }, wood);
        // Legs of the board.
        for (double lx : {x + 24, x + w - 40}) {
            // lx is the left edge of a leg 16 wide, so x + w - 40 ends 24 short of the board's
            // right edge and mirrors x + 24.
            drawShape(
                cr, [&](cairo_t* c) { roundedRectPath(c, lx, y + h * 0.8, 16, h * 0.22, 3); },
                shadeOf(Rgba::hex(0x8a5226), 2.5));
        }
        cairo_move_to(cr, x + 10, y + h * 0.5);
        cairo_line_to(cr, x + w - 10, y + h * 0.5);
        strokeRound(cr, Rgba::hex(0xe0a868, 0.8), 1.5);
        for (int s = 0; s < 3; ++s) {
            // Centres of three equal places: with w = 232 they fall about 38.7, 116 and 193.3 from
            // x. A piece at scale 1.25 is about 64 wide, so neighbours keep clear in places 77
            // wide.
            const double cx = x + w * (s + 0.5) / 3.0, cy = y + h * 0.36;
            if (s < k) {
                nigiri(cr, cx, cy, 1.25, 1.0);
            } else {
                // Empty place: a faint outline of the missing piece.
                nigiri(cr, cx, cy, 1.25, 0.22);
            }
        }
    });
}

// The move that a hint frame shows as pressed. None stands for the frame with nothing lit.
enum class Btn { None, Jump, Slide, Charge, Attack };

// Icons of the four moves, centred at (cx, cy), about 2*s across.
void moveIcon(cairo_t* cr, Btn b, double cx, double cy, double s, const Rgba& col) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The icons are plotted on a grid of about 20 units either side of the centre, so s = 11 draws
    // them at 0.55 of that size.
    cairo_scale(cr, s / 20.0, s / 20.0);
    const Rgba ink = kInk;
    auto shape = [&](const PathFn& p) { flatShape(cr, p, col, ink, 2.2); };
    switch (b) {
    case Btn::Jump: // arrow up over a hop arc
        shape([](cairo_t* k) {
            polygonPath(k, {{0, -18}, {14, -2}, {6, -2}, {6, 14}, {-6, 14}, {-6, -2}, {-14, -2}});
        });
        break;
    case Btn::Slide: // arrow down-forward with a ground line
        shape([](cairo_t* k) {
            polygonPath(k, {{-16, -12}, {-4, -12}, {6, 2}, {10, -2}, {14, 14}, {-2, 12}, {2, 8}});
        });
        cairo_move_to(cr, -18, 17);
        cairo_line_to(cr, 18, 17);
        strokeRound(cr, col, 3);
        break;
    case Btn::Charge: // dash: a forward chevron with speed lines
        shape([](cairo_t* k) { polygonPath(k, {{-4, -14}, {16, 0}, {-4, 14}, {2, 0}}); });
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, -18, i * 7.0);
            cairo_line_to(cr, -6, i * 7.0);
        }
        strokeRound(cr, col, 3);
        break;
    case Btn::Attack: // a sword
        shape([](cairo_t* k) { polygonPath(k, {{-14, 14}, {10, -10}, {16, -16}, {14, -8}, {-10, 16}}); });
        shape([](cairo_t* k) { polygonPath(k, {{-16, 6}, {-6, 16}, {-8, 18}, {-18, 8}}); });
        break;
    case Btn::None:
        break;
    }
    cairo_restore(cr);
}

void fingerTap(cairo_t* cr, double x, double y, double s) {
    // A fingertip with a ripple: the press.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        circlePath(cr, x, y, s * (0.9 + 0.45 * i));
        cairo_set_line_width(cr, 2.0);
        setSource(cr, Rgba{1, 1, 1, 0.8 - i * 0.35});
        cairo_stroke(cr);
    }
    drawShape(
        cr,
        [&](cairo_t* k) {
            capsulePath(k, x + s * 0.2, y + s * 0.1, s * 0.55, x + s * 1.3, y + s * 2.2, s * 0.62);
        },
        shadeOf(Rgba::hex(0xffd2b4), 2.0));
    drawShape(
        cr, [&](cairo_t* k) { ellipsePath(k, x + s * 0.25, y + s * 0.05, s * 0.3, s * 0.25, 0.5); },
        shadeOf(Rgba::hex(0xfff0e6), 0));
}

// Touch screen hint: a device outline with the four touch zones (phone) or four round
// buttons (tablet); the pressed zone lights up under a finger.
void touchHint(cairo_t* cr, const Rect& r, Btn pressed, bool tablet) {
    const double m = 3;
    const double x = r.x + m, y = r.y + m, w = r.w - 2 * m, h = r.h - 2 * m;
    Shade body = shadeOf(Rgba::hex(0x2c2f3a), 3.0);
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, x, y, w, h, tablet ? 14 : 18); }, body);
    // The side margins leave room for the button or dot drawn at the end. On the phone sheet w is
    // 250 and h is 116, which gives a screen of 206 by 98.
    const double sx = x + (tablet ? 14 : 22), sy = y + 9, sw = w - (tablet ? 28 : 44), sh = h - 18;
    cairo_new_path(cr);
    roundedRectPath(cr, sx, sy, sw, sh, 4);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, sy, 0, sy + sh);
    addStop(g, 0, Rgba::hex(0xa8d8f0));
    addStop(g, 1, Rgba::hex(0xe8f4d8));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Column by column: 0 and 1 are the left half, top then bottom, and 2 and 3 the right. zone
    // holds the matching colours, so the two arrays must be reordered together.
    const Btn order[4] = {Btn::Jump, Btn::Slide, Btn::Charge, Btn::Attack};
    const Rgba zone[4] = {Rgba::hex(0x3aa0ff), Rgba::hex(0x3ac070), Rgba::hex(0xffa020), Rgba::hex(0xff4a4a)};
    const double top = sy + sh * 0.14; // the scoreboard band has no button
    for (int i = 0; i < 4; ++i) {
        const bool right = i >= 2, lower = (i % 2) == 1;
        // The band above takes 14% of the screen and two rows of 43% fill the rest exactly, since
        // 0.14 + 0.43 + 0.43 = 1. At 98 high that is 13.7 and twice 42.1.
        const double zx = sx + (right ? sw / 2 : 0), zy = lower ? sy + sh * 0.57 : top;
        const double zw = sw / 2, zh = lower ? sh * 0.43 : sh * 0.43;
        // None is not in order, so the first frame lights no zone and gets no finger.
        const bool on = order[i] == pressed;
        const double cx = zx + zw / 2, cy = zy + zh / 2;
        if (tablet) {
            // Sized by the shorter side of the zone, here its height. In a frame 132 high the
            // pressed button shrinks to 92%, from about 19.5 to 17.9, while its icon keeps its
            // size.
            const double rr = std::min(zw, zh) * 0.42;
            Shade bs = shadeOf(
                on ? zone[i].lighter(0.25) : zone[i].darker(0.15).mix(Rgba::hex(0x808890), 0.55), 2.4);
            bs.radial = true;
            drawShape(
                cr, [&](cairo_t* k) { circlePath(k, cx, cy, rr * (on ? 0.92 : 1.0)); }, bs);
            moveIcon(cr, order[i], cx, cy, rr * 0.62, Rgba{1, 1, 1, 1});
        } else {
            cairo_new_path(cr);
            roundedRectPath(cr, zx + 2, zy + 1, zw - 4, zh - 2, 4);
            setSource(cr, on ? zone[i].withAlpha(0.75) : zone[i].withAlpha(0.18));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            setSource(cr, zone[i].darker(0.3).withAlpha(0.8));
            cairo_stroke(cr);
            moveIcon(cr, order[i], cx, cy, std::min(zw, zh) * 0.3,
                     on ? Rgba{1, 1, 1, 1} : Rgba::hex(0xffffff, 0.75));
        }
        if (on) fingerTap(cr, cx + std::min(zw, zh) * 0.18, cy + std::min(zw, zh) * 0.1, 7);
    }
    // Home button / camera dot.
    cairo_new_path(cr);
    // Half the side margin in from the right edge, 11 of 22 or 7 of 14, so it sits midway between
    // the screen and the rim.
    circlePath(cr, x + w - (tablet ? 7 : 11), y + h / 2, tablet ? 2.5 : 4);
    setSource(cr, Rgba::hex(0x555a68));
    cairo_fill(cr);
}

// Controller hint: d-pad (up = jump, down = slide) and face buttons (U/A = charge, O = attack).
void padHint(cairo_t* cr, const Rect& r, Btn pressed) {
    const double m = 3;
    const double x = r.x + m, y = r.y + m, w = r.w - 2 * m, h = r.h - 2 * m;
    Shade body = shadeOf(Rgba::hex(0x3a3e4c), 3.0);
    drawShape(
        cr,
        [&](cairo_t* k) {
            roundedRectPath(k, x + 18, y + 8, w - 36, h * 0.62, 24);
            circlePath(k, x + 36, y + h * 0.62, 32);
            circlePath(k, x + w - 36, y + h * 0.62, 32);
        },
        body);
    // D-pad.
    const double dx = x + 52, dy = y + h * 0.45, a = 11;
    // kx and ky are the key's centre. Keys are 13 wide but 11 apart, so they overlap by 2 and read
    // as one cross.
    auto key = [&](double kx, double ky, bool on) {
        Shade s = shadeOf(on ? Rgba::hex(0x3aa0ff) : Rgba::hex(0x23252e), 2.0);
        drawShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, kx - a / 2 - 1, ky - a / 2 - 1, a + 2, a + 2, 2); }, s);
    };
    key(dx, dy - a, pressed == Btn::Jump);
    key(dx, dy + a, pressed == Btn::Slide);
    key(dx - a, dy, false);
    key(dx + a, dy, false);
    key(dx, dy, false);
    // Face buttons in a diamond: Y top, O bottom, U left, A right.
    const double fx = x + w - 52, fy = y + h * 0.45, d = 15;
    struct F {
        double ox, oy;
        Rgba col;
        const char* label;
        bool on;
    };
    // Neighbours in the diamond are 15 times the root of 2, about 21.2, apart, so even two lit
    // buttons of radius 8.5 don't touch. Charge lights two at once.
    const F faces[] = {{0, -d, Rgba::hex(0xf0c020), "Y", false},
                       {0, d, Rgba::hex(0x30b060), "O", pressed == Btn::Attack},
                       {-d, 0, Rgba::hex(0x3080e0), "U", pressed == Btn::Charge},
                       {d, 0, Rgba::hex(0xe04040), "A", pressed == Btn::Charge}};
    for (const F& f : faces) {
        Shade s = shadeOf(f.on ? f.col.lighter(0.35) : f.col.darker(0.35), 2.0);
        s.radial = true;
        drawShape(
            cr, [&](cairo_t* k) { circlePath(k, fx + f.ox, fy + f.oy, f.on ? 8.5 : 7.5); }, s);
        TextStyle ts;
        ts.size = 10;
        ts.fill = Rgba{1, 1, 1, f.on ? 1.0 : 0.7};
        drawText(cr, f.label, fx + f.ox, fy + f.oy, ts);
    }
    // What the lit button does, under the pad.
    if (pressed != Btn::None) {
        // The icon goes under the half that holds the lit button: the d-pad for jump and slide,
        // the face buttons otherwise.
        const double ix = pressed == Btn::Jump || pressed == Btn::Slide ? dx : fx;
        // Same colours as the zones in touchHint, so a move's icon can be matched across the
        // sheets. The last branch can only be Attack, as None was ruled out above.
        const Rgba col = pressed == Btn::Jump     ? Rgba::hex(0x3aa0ff)
                         : pressed == Btn::Slide  ? Rgba::hex(0x3ac070)
                         : pressed == Btn::Charge ? Rgba::hex(0xffa020)
                                                  : Rgba::hex(0xff4a4a);
        moveIcon(cr, pressed, ix, y + h - 16, 11, col);
    }
    // Centre emblem.
    cairo_new_path(cr);
    circlePath(cr, x + w / 2, y + h * 0.32, 6);
    setSource(cr, Rgba::hex(0xff4f9a, 0.8));
    cairo_fill(cr);
}

// The keyboard's twin of the controller hint: the arrows and Space for jump and slide, X to
// strike, C and Z to charge, each lit when it is the key of the move.
void keyHint(cairo_t* cr, const Rect& r, Btn pressed) {
    const double m = 3;
    const double x = r.x + m, y = r.y + m, w = r.w - 2 * m, h = r.h - 2 * m;
    Shade body = shadeOf(Rgba::hex(0x3a3e4c), 3.0);
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, x + 6, y + 8, w - 12, h * 0.74, 14); }, body);
    // Here kx and ky are the key's top left corner, unlike the centre that key takes in padHint.
    // The height is fixed at 20 and just the width varies.
    auto key = [&](double kx, double ky, double kw, const char* label, bool on, const Rgba& col) {
        Shade s = shadeOf(on ? col.lighter(0.25) : Rgba::hex(0xd8d4c8), 2.0);
        drawShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, kx, ky, kw, 20, 4); }, s);
        TextStyle ts;
        ts.size = 10;
        ts.fill = on ? Rgba{1, 1, 1, 1} : Rgba::hex(0x3a3e4c);
        drawText(cr, label, kx + kw / 2, ky + 10, ts);
    };
    const Rgba azul = Rgba::hex(0x3aa0ff), verde = Rgba::hex(0x3ac070), naranja = Rgba::hex(0xffa020),
               rojo = Rgba::hex(0xff4a4a);
    // Arrow cluster on the left.
    const double ax = x + 20, ay = y + 18;
    // Three keys 20 wide with gaps of 2 span 64, the width of SPACE below. Jump lights both the up
    // arrow and SPACE.
    key(ax + 22, ay, 20, "\u2191", pressed == Btn::Jump, azul);
    key(ax, ay + 24, 20, "\u2190", false, azul);
    key(ax + 22, ay + 24, 20, "\u2193", pressed == Btn::Slide, verde);
    key(ax + 44, ay + 24, 20, "\u2192", false, azul);
    key(ax, ay + 52, 64, "SPACE", pressed == Btn::Jump, azul);
    // Letters on the right.
    const double lx = x + w - 100, ly = y + 18;
    // Three keys 22 wide with gaps of 4 span 74, and ENTER ends at the same right edge, 12 + 62.
    key(lx, ly + 24, 22, "Z", pressed == Btn::Charge, naranja);
    key(lx + 26, ly + 24, 22, "X", pressed == Btn::Attack, rojo);
    key(lx + 52, ly + 24, 22, "C", pressed == Btn::Charge, naranja);
    key(lx + 12, ly + 52, 62, "ENTER", false, azul);
    if (pressed != Btn::None) {
        // Middle of the lit cluster: 32 is half of 64 on the left, 37 is half of 74 on the right.
        const double ix = pressed == Btn::Jump || pressed == Btn::Slide ? ax + 32 : lx + 37;
        const Rgba col = pressed == Btn::Jump     ? azul
                         : pressed == Btn::Slide  ? verde
                         : pressed == Btn::Charge ? naranja
                                                  : rojo;
        // With h = 126 the keyboard body ends near y + 101 and the icon's centre is at y + 114.
        // The icon reaches about 10 up from there, so it stays below the body.
        moveIcon(cr, pressed, ix, y + h - 12, 11, col);
    }
}

// Turns a frame index into the lit move for the four button sheets. Changing the order changes
// what each numbered frame shows.
const Btn kFrameButtons[5] = {Btn::None, Btn::Jump, Btn::Slide, Btn::Charge, Btn::Attack};

void genButtons(const Ctx& ctx) {
    // Phone: 256 x 122 in a 256 x 128 source.
    {
        // Places in the sheet by frame index, which don't follow reading order. Their size equals
        // the trim, 256 by 122, which starts 3 down to centre it in a height of 128.
        const Rect tex[5] = {{0, 244, 256, 122},
                             {256, 122, 256, 122},
                             {0, 122, 256, 122},
                             {256, 0, 256, 122},
                             {0, 0, 256, 122}};
        std::vector<FixedFrame> t;
        for (int i = 0; i < 5; ++i) {
            t.push_back(
                {"botonesTactiles000" + std::to_string(i + 1) + ".png", 256, 128, {0, 3, 256, 122}, tex[i]});
        }
        writeFixed(ctx.img, "botonesTactiles", t,
                   [](cairo_t* cr, const Rect& r, int i) { touchHint(cr, r, kFrameButtons[i], false); });
    }
    // Tablet: 256 x 132 (frame 3: 256 x 134) in a 256 x 150 source.
    {
        const Rect tex[5] = {{256, 264, 256, 132},
                             {0, 134, 256, 132},
                             {0, 0, 256, 134},
                             {256, 132, 256, 132},
                             {256, 0, 256, 132}};
        std::vector<FixedFrame> t;
        for (int i = 0; i < 5; ++i) {
            // The trim height comes from the slot, so the third frame, 134 high, needs no special
            // case: it starts at (150 - 134) / 2 = 8, the others at 9.
            const int hgt = tex[i].h;
            t.push_back({"botonesTactilesiPad000" + std::to_string(i + 1) + ".png",
                         256,
                         150,
                         {0, (150 - hgt) / 2, 256, hgt},
                         tex[i]});
        }
        writeFixed(ctx.img, "botonesTactilesiPad", t,
                   [](cairo_t* cr, const Rect& r, int i) { touchHint(cr, r, kFrameButtons[i], true); });
    }
    // Console controller: 226 x 132 in a 256 x 132 source.
    {
        // Slots start 229 across and 135 down from each other, which leaves 3 pixels between
        // frames. The trim's 15 centres a width of 226 in 256.
        const Rect tex[5] = {{0, 270, 226, 132},
                             {229, 135, 226, 132},
                             {0, 135, 226, 132},
                             {229, 0, 226, 132},
                             {0, 0, 226, 132}};
        std::vector<FixedFrame> t;
        for (int i = 0; i < 5; ++i) {
            t.push_back({"botones_tutorial000" + std::to_string(i + 1) + ".png",
                         256,
                         132,
                         {15, 0, 226, 132},
                         tex[i]});
        }
        writeFixed(ctx.img, "botones_tutorial", t,
                   [](cairo_t* cr, const Rect& r, int i) { padHint(cr, r, kFrameButtons[i]); });
        // The keyboard sheet reuses these slots and the same trim, so its frames are given the
        // same places as the controller's; a change to tex moves both.
        std::vector<FixedFrame> k;
        for (int i = 0; i < 5; ++i) {
            k.push_back({"botones_tutorial_teclado000" + std::to_string(i + 1) + ".png",
                         256,
                         132,
                         {15, 0, 226, 132},
                         tex[i]});
        }
        writeFixed(ctx.img, "botones_tutorial_teclado", k,
                   [](cairo_t* cr, const Rect& r, int i) { keyHint(cr, r, kFrameButtons[i]); });
    }
}

// Character-page highlight, shown 4x enlarged over the character on the book page and
// pulsed while that character is the chosen one: a soft aura with rays, a brush ring at the
// feet and sparkles, in the character's colour. Soft shapes stay clean when enlarged.
void genSelectHighlight(const Ctx& ctx, const std::string& name, const Rgba& col, std::uint64_t seed) {
    const int W = 112, H = 136;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const double cx = W * 0.5, cy = H * 0.52;
    // Rays.
    Rng rng(seed);
    cairo_save(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16 + rng.range(-0.08, 0.08);
        const double spread = rng.range(0.05, 0.09);
        const double L = rng.range(48, 64);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - spread) * L, cy + std::sin(a - spread) * L * 1.15);
        cairo_line_to(cr, cx + std::cos(a + spread) * L, cy + std::sin(a + spread) * L * 1.15);
        cairo_close_path(cr);
        // The gradient reaches zero alpha at L, so where the 1.15 stretch carries an upright ray
        // past that distance, it is already invisible.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, L);
        addStop(g, 0, col.lighter(0.6).withAlpha(0.55));
        addStop(g, 1, col.withAlpha(0));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    // Aura.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turns the circle of radius 44 into an ellipse 44 by 55. The gradient is set under the same
    // scaling, so it stretches along with it.
    cairo_scale(cr, 1.0, 1.25);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 44);
    addStop(g, 0, Rgba{1, 1, 1, 0.75});
    addStop(g, 0.35, col.lighter(0.45).withAlpha(0.6));
    addStop(g, 0.75, col.withAlpha(0.25));
    addStop(g, 1, col.withAlpha(0));
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 44, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Brush ring (enso) around the feet.
    cairo_save(cr);
    cairo_translate(cr, cx, H * 0.86);
    // Flattens the ring to 40 by 11.2 so it looks laid on the ground. The stroke is made under
    // this scaling too, so the 4.5 pen thins to about 1.3 at the front and back.
    cairo_scale(cr, 1.0, 0.28);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        // Each pass starts 0.2 radians later and lies 1.5 further in but stops at the same angle,
        // so the strokes fray at one end and leave a gap on the right.
        cairo_arc(cr, 0, 0, 40 - k * 1.5, 0.3 + k * 0.2, 2 * kPi - 0.2);
        cairo_set_line_width(cr, 4.5 - k * 1.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setSource(cr, k == 2 ? Rgba{1, 1, 1, 0.9} : col.withAlpha(0.7 - k * 0.2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Sparkles.
    for (int i = 0; i < 9; ++i) {
        // The generator that jittered the rays also places the sparkles, so an extra draw in the
        // first loop would move these too.
        const double x = rng.range(12, W - 12), y = rng.range(10, H - 30), r = rng.range(2.0, 4.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - r);
        // Both control points of each curve sit on the centre, which pulls the sides inwards into
        // a star with four points.
        cairo_curve_to(cr, x, y, x, y, x + r, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r);
        cairo_curve_to(cr, x, y, x, y, x - r, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r);
        setSource(cr, Rgba{1, 1, 0.95, 0.95});
        cairo_fill(cr);
    }
    writePng(c, ctx.img / (name + ".png"));
}

} // namespace

// The calls write files with different names and pass nothing to one another, so their order is
// free. The two highlights differ in colour and seed.
void genHud(const Ctx& ctx) {
    genSushiGauge(ctx);
    genButtons(ctx);
    genSelectHighlight(ctx, "selecPjchica", Rgba::hex(0xff4f9a), 5);
    genSelectHighlight(ctx, "selecPjafro", Rgba::hex(0xffbf1f), 6);
}

} // namespace bolimo::sprites
