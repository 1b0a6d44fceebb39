// Pickups: the spinning yen coin, the six relics with their empty slot, and the sushi.
#include "gen.hpp"

#include "assetgen/common.hpp"

#include <cmath>
#include <cstdio>

namespace bolimo::sprites {
using namespace assetgen;

namespace {

// Draws the pickups as vector shapes through cairo and writes them below ctx.img. genPickups runs
// three independent steps: five frames of a turning coin go to one packed sheet, a table of relic
// drawings goes to a second, and the sushi becomes a single PNG. The drawing functions work in
// pixel coordinates of a fixed canvas size, with y growing downwards, and paint back to front, so
// the order of their calls decides what covers what.
const Rgba kInk = inkColour();

// Gives a shade by value, so callers can overwrite its dark, rim or light fields for one shape
// without touching the others.
Shade sh(std::uint32_t rgb, double outline = 3.0) {
    return shadeOf(Rgba::hex(rgb), outline);
}

// A gold mon coin with a square hole, seen turned by `turn` (0 = facing, pi/2 = edge on).
void coin(cairo_t* cr, double cx, double cy, double R, double turn) {
    // Horizontal squash of the turned disc. The floor of 0.12 keeps the ellipse from collapsing to
    // a line when edge on; the five frames of genCoin stay above it, their smallest value being
    // cos 72 degrees, about 0.31.
    const double sx = std::max(0.12, std::abs(std::cos(turn)));
    // Signed offset between the two faces. The sign flips past edge on, when the other face comes
    // into view: at 72 degrees it is about 4.8, at 108 degrees about -4.8, and at 0 it vanishes.
    const double edge = 5.0 * std::sin(turn) * (std::cos(turn) < 0 ? -1.0 : 1.0);
    Shade rim = sh(0xb9781a, 2.6);
    // Edge band: the coin's thickness shows as it turns.
    drawShape(
        cr,
        [&](cairo_t* k) {
            // The outlines of both faces, edge apart. The face painted next covers the one at cx +
            // edge * 0.5, which leaves the other side showing as thickness.
            ellipsePath(k, cx + edge * 0.5, cy, R * sx, R);
            ellipsePath(k, cx - edge * 0.5, cy, R * sx, R);
            cairo_rectangle(k, cx - edge * 0.5, cy - R, edge, 2 * R);
        },
        rim);
    Shade face = sh(0xffc83a, 2.6);
    face.dark = Rgba::hex(0xe08f12);
    face.rimColour = Rgba::hex(0xfff6c8);
    face.radial = true;
    // Centre of the visible face. Whatever lies on the face is placed from fx and has its
    // horizontal sizes scaled by sx, so the details shift and narrow together with it.
    const double fx = cx + edge * 0.5;
    drawShape(
        cr, [&](cairo_t* k) { ellipsePath(k, fx, cy, R * sx, R); }, face);
    // Inner ring and the square hole.
    cairo_new_path(cr);
    ellipsePath(cr, fx, cy, R * 0.74 * sx, R * 0.74);
    strokeRound(cr, Rgba::hex(0xc07a10), 2.0);
    const double hs = R * 0.24;
    cairo_new_path(cr);
    cairo_rectangle(cr, fx - hs * sx, cy - hs, 2 * hs * sx, 2 * hs);
    setSource(cr, Rgba::hex(0x6b3d08));
    // Preserving the path lets the stroke below outline the same square without building it again.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    setSource(cr, kInk);
    cairo_stroke(cr);
    // Four marks around the hole.
    for (int k = 0; k < 4; ++k) {
        // The extra quarter of pi puts the marks on the diagonals, off the hole's corners. With R
        // = 22 they sit 11 from the centre, about 7.8 along each axis: outside the hole's half
        // side of 5.3 and inside the ring at 16.3.
        const double a = k * kPi / 2 + kPi / 4;
        const double px = fx + std::cos(a) * R * 0.5 * sx, py = cy + std::sin(a) * R * 0.5;
        cairo_new_path(cr);
        ellipsePath(cr, px, py, 2.4 * sx, 2.4);
        setSource(cr, Rgba::hex(0xb06c0c));
        cairo_fill(cr);
    }
    // Glint.
    cairo_new_path(cr);
    ellipsePath(cr, fx - R * 0.35 * sx, cy - R * 0.45, R * 0.16 * sx, R * 0.09, -0.6);
    setSource(cr, Rgba{1, 1, 1, 0.85});
    cairo_fill(cr);
}

void genCoin(const Ctx& ctx) {
    std::vector<SourceFrame> frames;
    for (int i = 0; i < 5; ++i) {
        char name[32];
        // Numbering starts at 1, so i = 0 gives " moneda0001.png", leading space included.
        std::snprintf(name, sizeof name, " moneda%04d.png", i + 1);
        SourceFrame f{name, Canvas(128, 128)};
        // Five steps of a half turn; the coin's two faces match, so the loop is seamless.
        coin(f.canvas.cr(), 64, 64, 22, kPi * i / 5.0);
        frames.push_back(std::move(f));
    }
    writePackedSheet(ctx.img, "moneda", frames);
}

void slotFrame(cairo_t* cr) {
    // Empty relic slot: a sunken round niche with a question mark.
    Shade s = sh(0x4a4058, 3);
    s.lightAngle = 1.0;
    drawShape(
        cr, [](cairo_t* k) { circlePath(k, 64, 64, 44); }, s);
    cairo_new_path(cr);
    // Dashes of 7 with gaps of 5. The temporary vector lives until the call returns, which is
    // enough because cairo copies the pattern.
    cairo_set_dash(cr, std::vector<double>{7, 5}.data(), 2, 0);
    circlePath(cr, 64, 64, 35);
    cairo_set_line_width(cr, 2.5);
    setSource(cr, Rgba::hex(0x8d84a0));
    cairo_stroke(cr);
    // The dash pattern is context state and would carry over to later strokes if it were not
    // cleared here.
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle ts;
    ts.size = 44;
    ts.fill = Rgba::hex(0x9d94b2);
    drawText(cr, "?", 64, 66, ts);
}

void cat(cairo_t* cr) {
    // Beckoning cat: white body, red collar with a gold bell, one paw raised.
    const Shade white = sh(0xfbf7ef);
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 62, 86, 30, 30); }, white); // body
    drawShape(
        cr, [](cairo_t* k) { capsulePath(k, 84, 78, 8, 92, 46, 8.5); }, white); // raised paw
    drawShape(
        cr,
        [](cairo_t* k) {
            // Head and ears form one path, so they are shaded as a single shape. It comes after
            // the body and the raised paw and overlaps both.
            ellipsePath(k, 62, 48, 28, 24);
            polygonPath(k, {{38, 40}, {40, 16}, {56, 30}});
            polygonPath(k, {{86, 40}, {84, 16}, {68, 30}});
        },
        white);
    flatShape(
        cr,
        [](cairo_t* k) {
            polygonPath(k, {{42, 36}, {43, 22}, {52, 30}});
        },
        Rgba::hex(0xf49ab0), kInk, 0);
    flatShape(
        cr,
        [](cairo_t* k) {
            polygonPath(k, {{82, 36}, {81, 22}, {72, 30}});
        },
        Rgba::hex(0xf49ab0), kInk, 0);
    // Face.
    for (double ex : {52.0, 72.0}) {
        cairo_new_path(cr);
        // The negative direction runs from -0.3 over the top of the circle to the far side, giving
        // closed eyes that arch upwards. cairo_arc with the same angles would take the long way
        // round through the bottom.
        cairo_arc_negative(cr, ex, 50, 5, -0.3, -kPi + 0.3);
        strokeRound(cr, kInk, 2.4);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 62, 56, 2.5, 2);
    setSource(cr, Rgba::hex(0xe0607a));
    cairo_fill(cr);
    // No cairo_new_path is needed here, as the fill above has already cleared the path. The two
    // curves meet at (62, 60), right under the nose.
    cairo_move_to(cr, 57, 60);
    cairo_curve_to(cr, 59, 63, 61, 63, 62, 60);
    cairo_curve_to(cr, 63, 63, 65, 63, 67, 60);
    strokeRound(cr, kInk, 1.6);
    // s mirrors the whiskers about x = 62: the upper one runs from 50 to 36 on the left and from
    // 74 to 88 on the right. All four segments collect in one path, stroked once after the loop.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 62 + s * 12, 57);
        cairo_line_to(cr, 62 + s * 26, 54);
        cairo_move_to(cr, 62 + s * 12, 60);
        cairo_line_to(cr, 62 + s * 26, 62);
    }
    strokeRound(cr, Rgba::hex(0x8a8070), 1.2);
    // Collar and bell, painted calico spot.
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 38, 68, 48, 8, 4); }, sh(0xe0302c, 2));
    drawShape(
        cr, [](cairo_t* k) { circlePath(k, 62, 80, 6.5); }, sh(0xffc83a, 2));
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 45, 94, 8, 10, 0.3); }, sh(0xe89a3a, 0));
    // Koban coin in the other paw.
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 44, 98, 9, 13, 0.2); }, sh(0xffcf3f, 2.4));
}

void figurine(cairo_t* cr) {
    // A painted wooden doll: round head, cylinder body with a flower pattern.
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 44, 56, 40, 58, 14); }, sh(0xd8342c));
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 44, 98, 40, 16, 6); }, sh(0x2a5fb0));
    for (int i = 0; i < 3; ++i) {
        // The flowers sit at x 54, 64 and 74, with the middle one 6 lower, at y 82 instead of 76.
        const double fx = 54 + i * 10, fy = 76 + (i % 2) * 6;
        for (int p = 0; p < 5; ++p) {
            // Five petals, 72 degrees apart. Their centres lie 3 from the middle with a radius of
            // 2.4, so neighbours overlap but leave a small gap at the centre, which the dot of
            // radius 1.6 covers.
            const double a = p * 2 * kPi / 5;
            cairo_new_path(cr);
            circlePath(cr, fx + std::cos(a) * 3, fy + std::sin(a) * 3, 2.4);
            setSource(cr, Rgba::hex(0xffe8a8));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        circlePath(cr, fx, fy, 1.6);
        setSource(cr, Rgba::hex(0xffb020));
        cairo_fill(cr);
    }
    drawShape(
        cr, [](cairo_t* k) { circlePath(k, 64, 38, 22); }, sh(0xffe0c4));
    // Black bob hair.
    drawShape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            // The arc passes over the top and ends slightly below the horizontal on both sides.
            // Its radius of 23 against the head's 22 lets the hair hide the head's upper edge; the
            // curves that follow cut the fringe.
            cairo_arc(k, 64, 38, 23, kPi * 0.95, kPi * 2.05);
            cairo_line_to(k, 87, 44);
            cairo_line_to(k, 80, 44);
            cairo_curve_to(k, 78, 30, 70, 26, 64, 25);
            cairo_curve_to(k, 58, 26, 50, 30, 48, 44);
            cairo_line_to(k, 41, 44);
            cairo_close_path(k);
        },
        sh(0x1e1a24, 2.4));
    for (double ex : {57.0, 71.0}) {
        cairo_new_path(cr);
        // Increasing angles pass through the bottom of the circle, so these lids sag downwards,
        // the opposite of the cat's eyes.
        cairo_arc(cr, ex, 42, 3.5, 0.2, kPi - 0.2);
        strokeRound(cr, kInk, 2.0);
    }
    cairo_new_path(cr);
    circlePath(cr, 64, 50, 2.2);
    setSource(cr, Rgba::hex(0xd8342c));
    cairo_fill(cr);
    for (double bx : {52.0, 76.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, bx, 48, 3.5, 2.2);
        setSource(cr, Rgba::hex(0xff8a9a, 0.7));
        cairo_fill(cr);
    }
}

void bonsai(cairo_t* cr) {
    // Pot, twisted trunk, three cloud-shaped foliage pads.
    drawShape(
        cr,
        [](cairo_t* k) {
            polygonPath(k, {{30, 96}, {98, 96}, {90, 116}, {38, 116}});
        },
        sh(0x3b6fb8));
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 26, 90, 76, 10, 4); }, sh(0x2c5592));
    // The trunk follows the pot so that its foot at y 92 overlaps the rim, which starts at 90, and
    // no gap shows between them.
    drawShape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 58, 92);
            cairo_curve_to(k, 54, 76, 74, 72, 66, 58);
            cairo_curve_to(k, 60, 48, 48, 50, 44, 42);
            cairo_line_to(k, 50, 40);
            cairo_curve_to(k, 56, 46, 68, 46, 74, 56);
            cairo_curve_to(k, 82, 70, 66, 78, 70, 92);
            cairo_close_path(k);
        },
        sh(0x7a4a2a, 2.6));
    // Building the shade in a lambda called on the spot allows leaf to be const although its dark
    // colour is replaced.
    const Shade leaf = [] {
        Shade s = shadeOf(Rgba::hex(0x4caf4a), 2.8);
        s.dark = Rgba::hex(0x2a7a3a);
        return s;
    }();
    // A pad is a flat ellipse with three bumps on its upper side. Bump positions across follow w,
    // while their radii follow h, so a wider pad spreads the bumps without enlarging them. For w =
    // 18, h = 10 the radii are 9, 8.5 and 9.
    auto pad = [&](double x, double y, double w, double h) {
        drawShape(
            cr,
            [&](cairo_t* k) {
                ellipsePath(k, x, y, w, h);
                circlePath(k, x - w * 0.55, y - h * 0.3, h * 0.9);
                circlePath(k, x + w * 0.5, y - h * 0.4, h * 0.85);
                circlePath(k, x, y - h * 0.7, h * 0.9);
            },
            leaf);
    };
    pad(42, 38, 18, 10);
    pad(84, 54, 18, 10);
    pad(64, 24, 16, 9);
}

void toy(cairo_t* cr) {
    // Spinning top: striped body on a point, a knob on top, motion swooshes.
    drawShape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 64, 112);
            cairo_curve_to(k, 40, 92, 20, 78, 24, 64);
            cairo_curve_to(k, 28, 52, 100, 52, 104, 64);
            cairo_curve_to(k, 108, 78, 88, 92, 64, 112);
            cairo_close_path(k);
        },
        sh(0xe83a3a));
    // The clip repeats the body outline above point for point; a change to one must be made in the
    // other, or the stripes will spill over the edge or stop short of it. The save and restore
    // pair confines the clip to the stripes.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 112);
    cairo_curve_to(cr, 40, 92, 20, 78, 24, 64);
    cairo_curve_to(cr, 28, 52, 100, 52, 104, 64);
    cairo_curve_to(cr, 108, 78, 88, 92, 64, 112);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The stripes are whole ellipses at y 70, 82 and 94, each 92 wide and so broader than the
        // body. The clip trims them to its outline, and only their curved parts inside it remain.
        ellipsePath(cr, 64, 70 + i * 12, 46, 7);
        cairo_set_line_width(cr, 4.0);
        setSource(cr, i == 1 ? Rgba::hex(0x2a5fb0) : Rgba::hex(0xffd040));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Painted after the stripes, so the top disc covers the part of them that reaches up to it.
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 64, 60, 40, 9); }, sh(0xffd040, 2.6));
    drawShape(
        cr, [](cairo_t* k) { capsulePath(k, 64, 58, 5, 64, 34, 4.5); }, sh(0x8a5a30, 2.6));
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Left swoosh. The pair below uses pi minus these angles, which mirrors it about x = 64;
        // the second pass repeats both at radius 62 instead of 56.
        cairo_arc(cr, 64, 80, 56 + i * 6, kPi * 1.08, kPi * 1.3);
        strokeRound(cr, Rgba{1, 1, 1, 0.7}, 2.2);
        cairo_new_path(cr);
        cairo_arc(cr, 64, 80, 56 + i * 6, -kPi * 0.3, -kPi * 0.08);
        strokeRound(cr, Rgba{1, 1, 1, 0.7}, 2.2);
    }
}

void goldenKatana(cairo_t* cr) {
    // 32 x 128: a golden sword standing upright, tip up.
    Shade blade = sh(0xffe27a, 2.2);
    blade.dark = Rgba::hex(0xd99a1c);
    blade.rimColour = Rgba::hex(0xfffbe0);
    drawShape(
        cr,
        [](cairo_t* k) {
            polygonPath(k, {{13, 88}, {13, 22}, {16, 6}, {20, 20}, {20, 88}});
        },
        blade);
    cairo_move_to(cr, 15.5, 86);
    cairo_line_to(cr, 15.5, 14);
    strokeRound(cr, Rgba{1, 1, 1, 0.85}, 1.2);
    // The guard reaches from x 5.5 to 27.5, inside the 32 wide canvas, and begins at y 88.5, just
    // below the end of the blade at 88.
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 16.5, 92, 11, 3.5); }, sh(0xc98a14, 2));
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 12.5, 95, 8, 26, 3); }, sh(0x7a1f1f, 2));
    for (int i = 0; i < 4; ++i) {
        // Each wrap drops 3 across the 8 wide grip, and the next starts 5.5 lower. The last one
        // ends at y 118.5, short of the grip's end at 121.
        cairo_move_to(cr, 12.5, 99 + i * 5.5);
        cairo_line_to(cr, 20.5, 102 + i * 5.5);
        strokeRound(cr, Rgba::hex(0xffd85a), 1.2);
    }
    // Sparkles.
    for (auto [x, y, r] : {std::tuple{7.0, 30.0, 3.5}, {25.0, 58.0, 2.8}, {8.0, 74.0, 2.2}}) {
        // A sparkle is two crossing lines, reaching r from (x, y) in each direction.
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + r, y);
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x, y + r);
        strokeRound(cr, Rgba{1, 1, 0.85, 0.95}, 1.2);
    }
}

void mask(cairo_t* cr) {
    // Fox mask: white face, tall ears, red markings, gold eyes slits.
    const Shade white = sh(0xfdfaf4);
    drawShape(
        cr,
        [](cairo_t* k) {
            // The points run clockwise on screen from the chin, up the left side and down the
            // right. Apart from the two on the axis x = 64 they come in mirrored pairs, such as 44
            // and 84 at y 98, so moving one means moving its partner to keep the mask symmetrical.
            smoothClosedPath(k,
                             {{64, 112},
                              {44, 98},
                              {26, 72},
                              {24, 50},
                              {30, 34},
                              {26, 10},
                              {50, 28},
                              {64, 26},
                              {78, 28},
                              {102, 10},
                              {98, 34},
                              {104, 50},
                              {102, 72},
                              {84, 98}},
                             0.4);
        },
        white);
    for (int s = -1; s <= 1; s += 2) {
        flatShape(
            cr,
            [s](cairo_t* k) {
                // The factors are written as doubles on purpose: s is a run-time int, and an int
                // result inside the braces would be a narrowing conversion to the double
                // coordinates.
                polygonPath(k, {{64 + s * 30.0, 30}, {64 + s * 34.0, 16}, {64 + s * 20.0, 28}});
            },
            Rgba::hex(0xe0302c), kInk, 0);
        // Eye slit with a red swoosh above.
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + s * 10.0, 58);
        cairo_curve_to(cr, 64 + s * 16.0, 52, 64 + s * 24.0, 52, 64 + s * 30.0, 50);
        strokeRound(cr, kInk, 3.4);
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + s * 8.0, 48);
        cairo_curve_to(cr, 64 + s * 16.0, 40, 64 + s * 26.0, 40, 64 + s * 34.0, 44);
        strokeRound(cr, Rgba::hex(0xe0302c), 3.2);
        cairo_new_path(cr);
        // Two cheek stripes for this side share one path and a single stroke.
        cairo_move_to(cr, 64 + s * 14.0, 80);
        cairo_line_to(cr, 64 + s * 30.0, 76);
        cairo_move_to(cr, 64 + s * 14.0, 86);
        cairo_line_to(cr, 64 + s * 28.0, 88);
        strokeRound(cr, Rgba::hex(0xe0302c), 2.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 30);
    cairo_curve_to(cr, 60, 40, 68, 46, 64, 56);
    strokeRound(cr, Rgba::hex(0xe0302c), 3.0);
    drawShape(
        cr, [](cairo_t* k) { ellipsePath(k, 64, 100, 6, 4.5); }, sh(0x2a1e24, 1.5));
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 106);
    cairo_curve_to(cr, 60, 110, 68, 110, 72, 106);
    strokeRound(cr, kInk, 1.8);
}

void genRelics(const Ctx& ctx) {
    struct R {
        const char* name;
        int w, h;
        void (*draw)(cairo_t*);
    };
    // One row per frame: name, canvas size and drawing function. The size must fit the fixed
    // coordinates of that function, which is why the sword, drawn around x 16, has a canvas only
    // 32 wide. Rows become frames in this order, and the leading space in " gato2.png" is part of
    // its name.
    const R relics[] = {{"nada2.png", 128, 128, slotFrame},      {" gato2.png", 128, 128, cat},
                        {"bilbainito2.png", 128, 128, figurine}, {"bonsai2.png", 128, 128, bonsai},
                        {"juguete2.png", 128, 128, toy},         {"katanaoro2.png", 32, 128, goldenKatana},
                        {"mascara2.png", 128, 128, mask}};
    std::vector<SourceFrame> frames;
    for (const R& r : relics) {
        SourceFrame f{r.name, Canvas(r.w, r.h)};
        r.draw(f.canvas.cr());
        frames.push_back(std::move(f));
    }
    writePackedSheet(ctx.img, "trofeos", frames);
}

void genSushi(const Ctx& ctx) {
    Canvas c(64, 48);
    cairo_t* cr = c.cr();
    // Nigiri: rice block, salmon slice with stripes, a band of nori.
    Shade rice = sh(0xfbf8f0, 2.6);
    rice.dark = Rgba::hex(0xd9d2c2);
    drawShape(
        cr, [](cairo_t* k) { roundedRectPath(k, 8, 22, 48, 20, 9); }, rice);
    Shade fish = sh(0xff7a4a, 2.6);
    fish.dark = Rgba::hex(0xe04a2a);
    fish.rimColour = Rgba::hex(0xffd0b8);
    drawShape(
        cr,
        [](cairo_t* k) {
            smoothClosedPath(k, {{5, 26}, {12, 12}, {32, 7}, {54, 10}, {60, 20}, {52, 28}, {30, 28}}, 0.45);
        },
        fish);
    for (int i = 0; i < 4; ++i) {
        // The stripes start at x 16, 26, 36 and 46 and lean right as they rise, each moving 8
        // across between y 24 and y 11.
        cairo_move_to(cr, 16 + i * 10, 24);
        cairo_curve_to(cr, 19 + i * 10, 18, 22 + i * 10, 14, 24 + i * 10, 11);
        strokeRound(cr, Rgba::hex(0xffe0d0, 0.9), 1.6);
    }
    drawShape(
        cr,
        [](cairo_t* k) {
            // The band goes on last, over fish and rice alike. It reaches from the top of the fish
            // at y 7 to the bottom of the rice at 42 and hides most of the second stripe.
            polygonPath(k, {{27, 7}, {37, 7}, {37, 42}, {27, 42}});
        },
        sh(0x1f3a2a, 2.2));
    writePng(c, ctx.img / "sushiJuego.png");
}

} // namespace

// An exception from one step skips the steps after it and passes to the caller.
void genPickups(const Ctx& ctx) {
    genCoin(ctx);
    genRelics(ctx);
    genSushi(ctx);
}

} // namespace bolimo::sprites
