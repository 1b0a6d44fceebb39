/*
 * Draws the user interface pictures with cairo: menu panels and icons, touch buttons, tutorial
 * cards, help pages, particles, splash logos and the application icon. Each picture function makes
 * its own Canvas, paints it from back to front, so later shapes cover earlier ones, and returns
 * it. generateUi at the end calls them and hands each result to Out under the base name of its
 * file. Some pictures are built from others: gameButton is scaled down into tabletButton and into
 * the zones of the touch help. The functions share only constants and read-only text tables, and
 * the paper textures use fixed seeds.
 */
#include "comic.hpp"
#include "scenery.hpp"

#include <cmath>
#include <map>

namespace bolimo::pictures {

using assetgen::circlePath;
using assetgen::drawShape;
using assetgen::ellipsePath;
using assetgen::flatShape;
using assetgen::polygonPath;
using assetgen::roundedRectPath;
using assetgen::shadeOf;
using assetgen::smoothClosedPath;

namespace {

const Rgba kInk = hex(0x1a1420);
const Rgba kCream = hex(0xf6ecd4);

// --- panels and menus -----------------------------------------------------------------------

Canvas popup() {
    // The picture tests demand exactly 960 by 640 for this panel, and the coordinates below are
    // pixels of that canvas.
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    // Soft shadow under the scroll.
    for (int i = 0; i < 8; ++i) {
        // Eight faint layers stacked on a common centre, each 3 px wider per side and 2 px taller
        // per side than the last. Where all overlap the darkness adds up to 1 - 0.955^8, about
        // 0.31, and it falls to 0.045 at the outermost rim, which gives a soft edge without a
        // blur.
        cairo_new_path(cr);
        roundedRectPath(cr, 118 - i * 3, 80 - i * 2 + 10, 724 + i * 6, 500 + i * 4, 20 + i * 3);
        assetgen::setSource(cr, hex(0x000000, 0.045));
        cairo_fill(cr);
    }
    // Parchment.
    cairo_save(cr);
    // paper is given the size of the whole canvas, so the clip is what confines it to the sheet.
    // The restore must come before the rollers, which reach beyond the sheet on both sides.
    cairo_new_path(cr);
    cairo_rectangle(cr, 126, 78, 708, 490);
    cairo_clip(cr);
    paper(cr, 960, 640, kCream, 1234);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 126, 78, 708, 490);
    cairo_set_line_width(cr, 3);
    assetgen::setSource(cr, kInk);
    cairo_stroke(cr);
    // Inner border lines in red lacquer.
    cairo_new_path(cr);
    cairo_rectangle(cr, 142, 94, 676, 458);
    cairo_set_line_width(cr, 2);
    assetgen::setSource(cr, hex(0xb8302a, 0.8));
    cairo_stroke(cr);
    // The thin second line sets no colour of its own: cairo keeps the source of the stroke before
    // it, so both lines come out in the same red.
    cairo_new_path(cr);
    cairo_rectangle(cr, 148, 100, 664, 446);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Title ribbon behind y 140.
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{250, 112}, {710, 112}, {736, 140}, {710, 168}, {250, 168}, {224, 140}});
        },
        hex(0xfff8e6), hex(0xb8302a), 1.5);
    strokeLine(cr, 262, 118, 698, 118, hex(0xd8b870), 1);
    strokeLine(cr, 262, 162, 698, 162, hex(0xd8b870), 1);
    // Button row.
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 170, 480, 620, 62, 12); }, hex(0xeadcb8), hex(0xb89a68),
        1.2);
    // Corner ornaments.
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the right side and i / 2 the bottom, and the signs below turn both legs
        // inwards. For i = 3 the triangle is (818, 552), (792, 552), (818, 526). The corners are
        // those of the outer red border line, so the two must move together.
        const double x = i % 2 ? 818 : 142, y = i / 2 ? 552 : 94;
        flatShape(
            cr,
            [&](cairo_t* k) {
                polygonPath(k, {{x, y}, {x + (i % 2 ? -26 : 26), y}, {x, y + (i / 2 ? -26 : 26)}});
            },
            hex(0xb8302a), kInk, 1);
    }
    // Wooden rollers top and bottom.
    for (double y : {70.0, 576.0}) {
        // Drawn last so that the rollers hide the cut edges of the sheet: the upper one covers y
        // 57 to 83 over the edge at 78, the lower one 563 to 589 over the edge at 568.
        drawShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, 104, y - 13, 752, 26, 12); },
            shadeOf(hex(0x8a4a2a), 2.5));
        for (double x : {92.0, 852.0})
            drawShape(
                cr, [&](cairo_t* k) { roundedRectPath(k, x - 6, y - 18, 20, 36, 6); },
                shadeOf(hex(0x2a1e24), 2.5));
    }
    return c;
}

Canvas leaderboardIcon() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    assetgen::Shade medal = shadeOf(hex(0x2a5aa8), 3);
    medal.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, 48, 48, 42); }, medal);
    // The first number of a row is the left edge and the second the top. The height is worked out
    // as 76 minus the top, so all three bars stand on y 76: tops 58, 40 and 66 give heights 18, 36
    // and 10.
    const double bars[][3] = {{22, 58, 18}, {38, 40, 36}, {54, 66, 10}};
    const std::uint32_t cols[] = {0xc8ccd4, 0xf2c53d, 0xd08a4a};
    for (int i = 0; i < 3; ++i)
        drawShape(
            cr, [&](cairo_t* k) { cairo_rectangle(k, bars[i][0], bars[i][1], 18, 76 - bars[i][1]); },
            shadeOf(hex(cols[i]), 2));
    // The crown spans x 38 to 56, exactly the middle bar, and ends at y 34, above that bar's top
    // at 40. It has to move if that bar does.
    drawShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{38, 34}, {40, 22}, {44, 29}, {47, 18}, {50, 29}, {54, 22}, {56, 34}});
        },
        shadeOf(hex(0xf2c53d), 2));
    return c;
}

Canvas bullet() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    assetgen::Shade s = shadeOf(hex(0xc8302a), 2.5);
    s.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, 24, 24, 20); }, s);
    drawShuriken(cr, 24, 24, 13, 0.3);
    return c;
}

Canvas playBubble() {
    Canvas c(380, 240);
    cairo_t* cr = c.cr();
    // Body and tail form one path, so shadow and bubble are sure to have the same outline. Two
    // corners of the tail lie inside the ellipse, which joins the parts without a gap.
    auto shape = [&](cairo_t* k) {
        ellipsePath(k, 230, 118, 146, 96);
        polygonPath(k, {{150, 170}, {40, 232}, {200, 196}});
    };
    // The shadow is the same shape moved by (5, 6); the restore puts the origin back before the
    // bubble itself is drawn.
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    flatShape(cr, shape, hex(0x000000, 0.25), kInk, 0);
    cairo_restore(cr);
    flatShape(cr, shape, hex(0xfffdf6), kInk, 4);
    // Stroking the joined path also inks the ellipse's edge where the tail enters. This slightly
    // smaller ellipse without outline paints over the inked lines inside the body and leaves the
    // outer edge alone.
    flatShape(
        cr, [&](cairo_t* k) { ellipsePath(k, 230, 118, 142, 92); }, hex(0xfffdf6), kInk, 0);
    // Speed ticks so the bubble reads as a shout.
    for (int i = 0; i < 4; ++i) {
        // The y axis points down, so the angles -78, -65, -52 and -39 lie above and to the right
        // of the bubble. The ticks begin at radii 156 and 104, just outside the body's 146 and 96.
        const double a = deg(-78 + i * 13);
        strokeLine(cr, 230 + std::cos(a) * 156, 118 + std::sin(a) * 104, 230 + std::cos(a) * 176,
                   118 + std::sin(a) * 118, kInk, 3);
    }
    return c;
}

Canvas pointingHand() {
    Canvas c(120, 200);
    cairo_t* cr = c.cr();
    const Rgba skin = hex(0xf4c9a4);
    // Makes headroom for the touch ripple: its larger arc has radius 26 around y 12 and so rises
    // to -14, which this shift turns into 6. Without it the top of the arc would be cut off.
    cairo_translate(cr, 0, 20);
    assetgen::Shade s = shadeOf(skin, 3);
    // Sleeve, palm, folded fingers and the pointing finger.
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 30, 150, 64, 40, 10); }, shadeOf(hex(0x243263), 3));
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 26, 84, 70, 76, 24); }, s);
    // The folded fingers are 16 wide at a step of 14, so each overlaps the one before by 2 px and
    // no palm shows between them. Each also sits 3 px lower, following the knuckles.
    for (int i = 0; i < 3; ++i)
        drawShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, 52 + i * 14, 76 + i * 3, 16, 34, 8); }, s);
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 30, 8, 22, 100, 11); }, s);
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 12, 104, 22, 44, 11); }, s);
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 35, 12, 12, 14, 5); }, skin.lighter(0.5), kInk, 0.8);
    // Touch ripple at the fingertip.
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        // Angles 200 to 340 degrees are the upper side of the circle, because y grows downwards.
        // The new path before each arc keeps cairo from joining it to the previous one with a
        // line.
        cairo_arc(cr, 41, 12, 12.0 + i * 7, deg(200), deg(340));
        assetgen::strokeRound(cr, hex(0xffffff, 0.9 - i * 0.25), 3);
    }
    return c;
}

Canvas notebook() {
    Canvas c(380, 480);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 7, 8);
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 12, 12, 356, 456, 14); }, hex(0x000000, 0.3), kInk, 0);
    cairo_restore(cr);
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 12, 12, 356, 456, 14); }, shadeOf(hex(0x8a2a2e), 3));
    // The clip holds the paper, the ruled lines and the margin line to the rounded page. The page
    // outline is stroked after the restore, since under the clip the outer half of its width would
    // be lost.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, 40, 24, 316, 432, 6);
    cairo_clip(cr);
    paper(cr, 380, 480, hex(0xfbf5e6), 987);
    // Gives eight lines, at y 104, 150 and so on to 426; the next one, at 472, would fall below
    // the page.
    for (double y = 104; y < 450; y += 46)
        strokeLine(cr, 40, y, 356, y, hex(0x8ab0d8, 0.6), 1.2);
    strokeLine(cr, 78, 24, 78, 456, hex(0xd86a6a, 0.7), 1.5);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, 40, 24, 316, 432, 6);
    cairo_set_line_width(cr, 2);
    assetgen::setSource(cr, kInk);
    cairo_stroke(cr);
    // Stab binding on the left edge.
    for (int i = 0; i < 6; ++i) {
        const double y = 52 + i * 76;
        flatShape(
            cr, [&](cairo_t* k) { circlePath(k, 26, y, 4); }, hex(0x1a1010), kInk, 0.8);
        strokeLine(cr, 26, y, 46, y, hex(0xf2e8d0), 2.5);
        // Thread runs from each hole to the next, 76 px further down. The last hole, at y 432, has
        // no successor, hence the test.
        if (i < 5) strokeLine(cr, 26, y, 26, y + 76, hex(0xf2e8d0), 2.5);
    }
    // Ribbon bookmark and a little ink stamp.
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{300, 12}, {322, 12}, {322, 110}, {311, 98}, {300, 110}});
        },
        hex(0xf2c53d), kInk, 1.5);
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 300, 400, 40, 40, 4); }, hex(0xc8302a, 0.85), kInk, 0);
    text(cr, "忍", 320, 420, font("AoyagiKouzanFontT", 30, hex(0xfbf5e6), 0, kInk, false));
    return c;
}

// kind 0 draws the first symbol and any other value the second. Both stand on the same disc, whose
// centre and canvas size crossOut shares.
Canvas iconButton(int kind) { // 0 sound, 1 vibration
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    assetgen::Shade s = shadeOf(hex(0xf6ecd4), 3);
    s.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, 48, 48, 42); }, s);
    const Rgba blue = hex(0x004b96);
    if (kind == 0) {
        flatShape(
            cr,
            [&](cairo_t* k) {
                polygonPath(k, {{24, 40}, {36, 40}, {50, 26}, {50, 70}, {36, 56}, {24, 56}});
            },
            blue, kInk, 1.5);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Three arcs of radius 10, 18 and 26 around the speaker's mouth, open 45 degrees up
            // and down. The widest reaches x 76, still inside the disc that ends at 90.
            cairo_arc(cr, 50, 48, 10.0 + i * 8, deg(-45), deg(45));
            assetgen::strokeRound(cr, blue, 4);
        }
    } else {
        flatShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, 36, 22, 24, 52, 5); }, blue, kInk, 1.5);
        flatShape(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 40, 28, 16, 36); }, hex(0x8ac8f0), kInk, 0);
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 2; ++i) {
                // side mirrors the marks around x 48: they start at 68 and 76 on the right, at 28
                // and 20 on the left. Multiplying the kink by side as well makes both sets bend
                // outwards.
                const double x = 48 + side * (20 + i * 8);
                cairo_new_path(cr);
                cairo_move_to(cr, x, 32);
                cairo_line_to(cr, x + side * 4, 40);
                cairo_line_to(cr, x, 48);
                cairo_line_to(cr, x + side * 4, 56);
                cairo_line_to(cr, x, 64);
                assetgen::strokeRound(cr, blue, 3);
            }
        }
    }
    return c;
}

// The bar's ends at 21 and 75 lie about 38 px from the centre along the diagonal, so they meet the
// ring, which has that radius. move_to starts the bar as a separate piece, so no line joins it to
// the arc.
Canvas crossOut() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, 48, 48, 38, 0, 2 * kPi);
    cairo_move_to(cr, 21, 21);
    cairo_line_to(cr, 75, 75);
    assetgen::strokeRound(cr, kInk, 14);
    // The same figure again, narrower: 9 px of red over 14 px of ink leaves a dark edge of 2.5 px
    // on each side. No new path is opened here, so this relies on strokeRound having used up the
    // one before.
    cairo_arc(cr, 48, 48, 38, 0, 2 * kPi);
    cairo_move_to(cr, 21, 21);
    cairo_line_to(cr, 75, 75);
    assetgen::strokeRound(cr, hex(0xd8302a), 9);
    return c;
}

// --- HUD and touch buttons -------------------------------------------------------------------

// The scoreboard stretches this 100 times across: 12 px wide covers the whole 960-unit screen.
Canvas ramp() {
    Canvas c(12, 80);
    // Solid at the top, about half at mid height and gone at the bottom, so the band has no
    // visible lower edge over the scene.
    vGradient(c.cr(), 0, 0, 12, 80,
              {{0, hex(0x0a0a1e, 1)}, {0.5, hex(0x0a0a1e, 0.55)}, {1, hex(0x0a0a1e, 0)}});
    return c;
}

Canvas pauseButton() {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    assetgen::Shade s = shadeOf(hex(0xc8302a), 3);
    s.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, 40, 40, 34); }, s);
    for (double x : {29.0, 45.0})
        flatShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, x, 24, 8, 32, 3); }, hex(0xfff4e0), kInk, 1.5);
    return c;
}

Canvas agendaButton(bool console) {
    Canvas c(104, 80);
    cairo_t* cr = c.cr();
    // The book is drawn around its own centre and tilted by 8 degrees. The restore comes before
    // the badge, which therefore stays upright.
    cairo_save(cr);
    cairo_translate(cr, 46, 40);
    cairo_rotate(cr, deg(-8));
    drawShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, -30, -34, 60, 68, 6); }, shadeOf(hex(0x8a2a2e), 3));
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, -22, -30, 48, 60, 3); }, hex(0xfbf5e6), kInk, 1.5);
    for (int i = 0; i < 4; ++i)
        strokeLine(cr, -14, -16 + i * 12, 20, -16 + i * 12, hex(0x004b96, 0.8), 3);
    for (int i = 0; i < 4; ++i)
        flatShape(
            cr, [&](cairo_t* k) { circlePath(k, -28, -24 + i * 16, 3); }, hex(0xf2e8d0), kInk, 1);
    cairo_restore(cr);
    // The badge is the only difference between the two forms. It lies within the canvas, reaching
    // x 99 and y 77, so both files have the same size.
    if (console) {
        assetgen::Shade y = shadeOf(hex(0xf2c53d), 2.5);
        y.radial = true;
        drawShape(
            cr, [&](cairo_t* k) { circlePath(k, 82, 60, 17); }, y);
        text(cr, "Y", 82, 61, font("League Spartan", 20, kInk));
    }
    return c;
}

// kind is used directly as an index into the colours, so it must be 0 to 3. tabletButton and zone
// pass their own number on to this function, and the same numbering ties icon and colour together
// across them.
Canvas gameButton(int kind) { // 0 jump, 1 slide, 2 charge, 3 strike
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    const std::uint32_t cols[] = {0x3a8ad8, 0x3ab07a, 0xe8742a, 0xd8303a};
    const Rgba col = hex(cols[kind]);
    // The face is partly see-through so that the game shows behind the button, while the icon
    // below is painted in full strength.
    assetgen::Shade s = shadeOf(col.withAlpha(0.78), 4);
    s.radial = true;
    s.rim = 4;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, 90, 90, 80); }, s);
    cairo_new_path(cr);
    cairo_arc(cr, 90, 90, 70, 0, 2 * kPi);
    cairo_set_line_width(cr, 2);
    assetgen::setSource(cr, hex(0xffffff, 0.5));
    cairo_stroke(cr);
    const Rgba w = hex(0xfffaf0);
    // One fill and one outline for each symbol, so the four buttons stay alike. The cases below
    // supply nothing but the path.
    auto icon = [&](const assetgen::PathFn& f) { flatShape(cr, f, w, kInk, 2.5); };
    switch (kind) {
    case 0:
        icon([&](cairo_t* k) {
            polygonPath(k, {{90, 34}, {130, 84}, {106, 84}, {106, 128}, {74, 128}, {74, 84}, {50, 84}});
        });
        break;
    case 1:
        icon([&](cairo_t* k) {
            cairo_move_to(k, 40, 70);
            cairo_curve_to(k, 50, 118, 90, 126, 120, 122);
            cairo_line_to(k, 118, 102);
            cairo_line_to(k, 148, 128);
            cairo_line_to(k, 122, 150);
            cairo_line_to(k, 120, 138);
            cairo_curve_to(k, 80, 142, 36, 126, 24, 72);
            cairo_close_path(k);
        });
        break;
    case 2:
        for (int i = 0; i < 2; ++i) {
            // Two identical chevrons 40 px apart, covering x 50 to 102 and 90 to 142. The notch on
            // the left of the second takes in the point of the first.
            const double x = 50 + i * 40;
            icon([&](cairo_t* k) {
                polygonPath(k, {{x, 50}, {x + 22, 50}, {x + 52, 90}, {x + 22, 130}, {x, 130}, {x + 30, 90}});
            });
        }
        break;
    default:
        // The sword is laid out along the x axis and turned by -45 degrees, which points the blade
        // up and to the right.
        cairo_save(cr);
        cairo_translate(cr, 90, 90);
        cairo_rotate(cr, deg(-45));
        icon([&](cairo_t* k) { smoothClosedPath(k, {{-20, -5}, {40, -7}, {58, 0}, {40, 6}, {-20, 5}}); });
        icon([&](cairo_t* k) { roundedRectPath(k, -56, -6, 30, 12, 4); });
        // Drawn after blade and grip: the blade starts at -20 and the grip ends at -26, and this
        // guard, spanning -28 to -18, covers the gap between them.
        icon([&](cairo_t* k) { ellipsePath(k, -23, 0, 5, 16); });
        cairo_restore(cr);
        cairo_new_path(cr);
        // The swing mark is drawn after the restore, so its angles refer to the upright button:
        // 150 to 250 degrees is the left and upper left.
        cairo_arc(cr, 90, 90, 56, deg(150), deg(250));
        assetgen::strokeRound(cr, hex(0xffffff, 0.7), 4);
        break;
    }
    return c;
}

// The tablet's in-play buttons sit beside the ninja's lane (slide at 200, 465, over the
// running ninja): a hollow ring that leaves the middle clear, with the icon small on its outer
// side, away from the lane, so the ninja and what comes at her stay in sight.
Canvas tabletButton(int kind) {
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    const std::uint32_t cols[] = {0x3a8ad8, 0x3ab07a, 0xe8742a, 0xd8303a};
    const Rgba col = hex(cols[kind]);
    cairo_new_path(cr);
    cairo_arc(cr, 90, 90, 80, 0, 2 * kPi);
    cairo_set_line_width(cr, 14);
    assetgen::setSource(cr, kInk.withAlpha(0.55));
    // Keeps the circle for the second stroke. 14 px of dark under 9 px of colour leaves a rim of
    // 2.5 px on both sides of the ring, whose outer radius of 87 still fits the half width of 90.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    assetgen::setSource(cr, col.withAlpha(0.8));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 90, 90, 80, deg(200), deg(250));
    assetgen::strokeRound(cr, hex(0xffffff, 0.45), 3);
    // The icon on a disc over the ring: left of the left column, right of the right one.
    const bool izquierda = kind == 0 || kind == 1;
    // With radius 27 the disc covers x 3 to 57 on the left or 123 to 177 on the right, so it never
    // leaves the 180 px canvas.
    const double cx = izquierda ? 30 : 150, cy = 90;
    assetgen::Shade s = shadeOf(col.withAlpha(0.85), 3);
    s.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, cx, cy, 27); }, s);
    Canvas icono = gameButton(kind);
    cairo_save(cr);
    // Scaled by 0.3, the 180 px button measures 54, the width of the disc. Subtracting its scaled
    // half, 90 * 0.3 = 27, puts its centre on the disc's centre.
    cairo_translate(cr, cx - 90 * 0.3, cy - 90 * 0.3);
    cairo_scale(cr, 0.3, 0.3);
    // Must follow the translate and scale: cairo fixes a source to the matrix in force when it is
    // set, so setting it earlier would paint the button at full size.
    cairo_set_source_surface(cr, icono.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return c;
}

// --- tutorial cards --------------------------------------------------------------------------

void ghost(cairo_t* cr, double alpha, const std::function<void()>& f) {
    // Draws f into a separate layer and fades that layer once. Fading each shape by itself would
    // let the overlapping limbs and clothes of a figure show through one another. The group also
    // undoes state changes made by f.
    cairo_push_group(cr);
    f();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Draws a jump path with an arrowhead at its end. It needs at least two points, because the head
// takes its direction from the last two.
void dashedArc(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_save(cr);
    cairo_new_path(cr);
    assetgen::smoothOpenPath(cr, pts);
    // The dash pattern belongs to the cairo state and would carry over to each later stroke; save
    // and restore confine it to this curve.
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    assetgen::setSource(cr, hex(0xffffff, 0.95));
    cairo_stroke(cr);
    cairo_restore(cr);
    const Pt a = pts[pts.size() - 2], b = pts.back();
    // The tip lies 7 px beyond the last point and the two rear corners 2.4 radians, about 137
    // degrees, to either side. For the plain jump the last points are (150, 70) and (180, 108), so
    // the arrow points about 52 degrees downwards.
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{b.x + std::cos(ang) * 7, b.y + std::sin(ang) * 7},
                            {b.x + std::cos(ang + 2.4) * 7, b.y + std::sin(ang + 2.4) * 7},
                            {b.x + std::cos(ang - 2.4) * 7, b.y + std::sin(ang - 2.4) * 7}});
        },
        hex(0xffffff), kInk, 0.8);
}

// The soil is 200 px tall and runs past the bottom of the 160 px card, and callers pass -5 and 245
// for the far ends. The overhang relies on the card's clip and keeps those outlines out of sight.
void cardGround(cairo_t* cr, double x0, double x1, double top, const Palette& p) {
    flatShape(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x0, top, x1 - x0, 200); }, p.soil, p.ink, 1.5);
    flatShape(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x0, top, x1 - x0, 6); }, p.top, p.ink, 1.5);
}

// Paints one card: scene, ground, obstacle, then the figures, all under a rounded clip, with the
// frame on top. kind chooses the branch by exact text, and a text that matches none of the tests
// gets the last picture, so a misspelt name yields a wrong card and no error.
Canvas tutorialCard(const std::string& kind) {
    const double W = 240, H = 160;
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = c.cr();
    const Palette& p = chapterPalette("tutorial");
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, W - 4, H - 4, 10);
    cairo_clip(cr);
    sceneView(cr, "tutorial", W, H, 0.15, 1.6);
    vGradient(cr, 0, 0, W, H, {{0, hex(0xffffff, 0.15)}, {1, hex(0xffffff, 0)}});
    // Most positions below are written relative to this line, so scenery and figures stay together
    // if it moves. On the screen a larger height above ground means a smaller y.
    const double g = 132; // ground line of the card
    const double nh = 46; // ninja height
    const NinjaLook me = lookChica();
    if (kind == "salto" || kind == "saltolargo" || kind == "aldeano") {
        // Three cards share this branch. Only the long jump has a gap: ground up to x 80 and again
        // from 170, with a dark fill 90 px wide between. The other two put an obstacle on unbroken
        // ground.
        const bool pit = kind == "saltolargo";
        if (pit) {
            cardGround(cr, -5, 80, g, p);
            cardGround(cr, 170, 245, g, p);
            fillRect(cr, 80, g + 2, 90, 40, hex(0x1a1420, 0.85));
        } else {
            cardGround(cr, -5, 245, g, p);
            if (kind == "salto")
                drawSpikes(cr, 104, g, 34, 20);
            else
                drawVillager(cr, 122, g, 40, true, 2, 1);
        }
        const std::vector<Pt> arc =
            pit ? std::vector<Pt>{{44, g - 20}, {90, g - 70}, {150, g - 60}, {196, g - 24}}
                : std::vector<Pt>{{62, g - 20}, {96, g - 72}, {150, g - 62}, {180, g - 24}};
        // The path goes down first so that the figures cover it. The faded runner marks the start
        // and the solid figure the middle of the jump.
        dashedArc(cr, arc);
        ghost(cr, 0.45, [&] { drawNinja(cr, 44, g, nh, true, me, poseRun(0)); });
        drawNinja(cr, pit ? 118 : 120, g - 58, nh, true, me, poseJump());
    } else if (kind == "doblesalto" || kind == "doblesaltolargo") {
        // The long form leaps a gap from x 70 to 190 to ground that lies 30 px higher. The short
        // form climbs a block 62 px tall instead.
        const bool longJ = kind == "doblesaltolargo";
        cardGround(cr, -5, longJ ? 70 : 245, g, p);
        if (longJ) {
            cardGround(cr, 190, 245, g - 30, p);
            fillRect(cr, 70, g + 2, 120, 40, hex(0x1a1420, 0.85));
        } else {
            flatShape(
                cr, [&](cairo_t* k) { cairo_rectangle(k, 140, g - 62, 40, 70); }, p.stone, p.ink, 1.5);
            flatShape(
                cr, [&](cairo_t* k) { cairo_rectangle(k, 140, g - 62, 40, 6); }, p.top, p.ink, 1.5);
        }
        // Both paths have two humps. The dip at x 106 marks where the second jump begins; the
        // faded figure and the "x2" label stand near it, and the solid figure near the higher
        // second hump.
        const std::vector<Pt> arc = longJ ? std::vector<Pt>{{40, g - 20},   {74, g - 62},  {106, g - 60},
                                                            {140, g - 100}, {190, g - 70}, {206, g - 52}}
                                          : std::vector<Pt>{{50, g - 20},   {80, g - 60},  {106, g - 58},
                                                            {132, g - 104}, {160, g - 90}, {176, g - 82}};
        dashedArc(cr, arc);
        ghost(cr, 0.45, [&] { drawNinja(cr, 96, g - 38, nh, true, me, poseJump()); });
        drawNinja(cr, longJ ? 150 : 136, g - 84, nh, true, me, poseJump());
        text(cr, "x2", 100, g - 92, font("Bebas Neue", 22, hex(0xffd23a), 2, kInk));
    } else if (kind == "sarra") {
        cardGround(cr, -5, 245, g, p);
        flatShape(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 100, -5, 18, g - 34); }, p.wood, p.ink, 1.5);
        // The board's underside is at g - 32, while the standing figure is 46 px tall: it can't
        // pass upright, which is the point of the card. The post above reaches down to y 93,
        // behind the board, so no gap opens.
        flatShape(
            cr, [&](cairo_t* k) { roundedRectPath(k, 80, g - 48, 60, 16, 6); }, p.woodDark, p.ink, 1.5);
        ghost(cr, 0.45, [&] { drawNinja(cr, 46, g, nh, true, me, poseRun(1)); });
        drawNinja(cr, 120, g - 2, nh, true, me, poseSlide());
        for (int i = 0; i < 3; ++i)
            strokeLine(cr, 40 + i * 8, g - 6 - i * 5, 70 + i * 8, g - 6 - i * 5, hex(0xffffff, 0.8), 2);
    } else if (kind == "ataque" || kind == "saltoataque") {
        cardGround(cr, -5, 245, g, p);
        if (kind == "ataque") {
            drawNinja(cr, 96, g, nh * 1.1, true, me, poseStrike());
            Pose e = poseStand();
            e.lean = -18;
            drawNinja(cr, 172, g, nh * 1.05, false, lookEnemy(0), e);
            sfx(cr, "SHING!", 170, 40, 30, -8, hex(0xffd23a), hex(0xf08a1e));
        } else {
            dashedArc(cr, {{40, g - 20}, {70, g - 70}, {96, g - 84}});
            Pose s = poseStrike();
            drawNinja(cr, 100, g - 58, nh * 1.05, true, me, s);
            drawCrow(cr, 178, g - 70, 1.3, false, 0.7);
            sfx(cr, "SHING!", 176, 36, 28, -8, hex(0xffd23a), hex(0xf08a1e));
        }
    } else if (kind == "embestir" || kind == "saltoembestir") {
        cardGround(cr, -5, 245, g, p);
        const bool air = kind == "saltoembestir";
        // One value lifts the figure, its speed lines and the glow together by 56 px for the
        // airborne form, so the two cards share the rest of the drawing.
        const double y = air ? g - 56 : g;
        // The lines are drawn before the glow and the figure so that they trail out from behind
        // them.
        for (int i = 0; i < 6; ++i)
            strokeLine(cr, 20 + i * 6, y - 10 - i * 6, 80 + i * 4, y - 10 - i * 6, hex(0xffffff, 0.85), 3);
        if (air) dashedArc(cr, {{24, g - 20}, {50, g - 60}, {70, g - 70}});
        radialGlow(cr, 116, y - 24, 40, hex(0xfff0a0, 0.7), hex(0xfff0a0, 0));
        drawNinja(cr, 110, y, nh * 1.1, true, me, poseCharge());
        // Broken fence pieces flying.
        for (int i = 0; i < 4; ++i) {
            // Each piece gets its own save and restore; otherwise the shifts and turns would add
            // up from one to the next. Pieces stand 14 px apart, every second one 18 px lower,
            // each turned 0.6 radians further.
            cairo_save(cr);
            cairo_translate(cr, 170 + i * 14, (air ? g - 80 : g - 40) + (i % 2) * 18);
            cairo_rotate(cr, 0.6 * i - 0.5);
            flatShape(
                cr, [&](cairo_t* k) { cairo_rectangle(k, -4, -16, 8, 32); }, p.wood, p.ink, 1.5);
            cairo_restore(cr);
        }
        // Shows the price of the move, the same single sushi that the help texts ask for.
        drawSushi(cr, 60, 28, 1.0);
        text(cr, "x1", 86, 30, font("Bebas Neue", 20, hex(0xffd23a), 2, kInk));
        sfx(cr, "SMASH!", 178, 26, 26, -8, hex(0xffd23a), hex(0xf08a1e));
    } else { // sushi
        cardGround(cr, -5, 245, g, p);
        drawNinja(cr, 60, g, nh * 1.05, true, me, poseRun(0));
        for (int i = 0; i < 3; ++i) {
            // Three pieces at x 120, 160 and 200, the middle one 16 px higher. Each glow is
            // painted just before its piece so that it stays behind it.
            const double x = 120 + i * 40, y = g - 40 - (i % 2) * 16;
            radialGlow(cr, x, y, 22, hex(0xfff4b0, 0.9), hex(0xfff4b0, 0));
            drawSushi(cr, x, y, 1.1);
        }
        for (int i = 0; i < 6; ++i) {
            const double x = 110 + i * 20, y = 40 + (i % 3) * 12;
            flatShape(
                cr,
                [&](cairo_t* k) {
                    polygonPath(k, {{x, y - 6},
                                    {x + 2, y - 2},
                                    {x + 6, y},
                                    {x + 2, y + 2},
                                    {x, y + 6},
                                    {x - 2, y + 2},
                                    {x - 6, y},
                                    {x - 2, y - 2}});
                },
                hex(0xfff8c0), kInk, 0.8);
        }
    }
    // Ends the clip before the frame is stroked, or the outer half of its 3 px would be cut away.
    // With the shape set in by 2 px, the full stroke still fits the canvas.
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, W - 4, H - 4, 10);
    cairo_set_line_width(cr, 3);
    assetgen::setSource(cr, kInk);
    cairo_stroke(cr);
    return c;
}

// --- help pictures -----------------------------------------------------------------------------

void helpBackground(cairo_t* cr) {
    // Common ground of the three help pages. The dark layer mutes the scene so that light text can
    // be read anywhere on it.
    sceneView(cr, "tutorial", 960, 640, 0.1, 1.0);
    fillRect(cr, 0, 0, 960, 640, hex(0x0a1020, 0.62));
}

void zone(cairo_t* cr, double x, double y, double w, double h, const Rgba& col, const std::string& label,
          const std::string& hint, int icon) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The frame is set in by 10 px on each side, so zones that touch each other show 20 px between
    // their frames.
    roundedRectPath(cr, x + 10, y + 10, w - 20, h - 20, 18);
    assetgen::setSource(cr, col.withAlpha(0.22));
    cairo_fill_preserve(cr);
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    assetgen::setSource(cr, col.lighter(0.3));
    cairo_stroke(cr);
    cairo_restore(cr);
    Canvas b = gameButton(icon);
    cairo_save(cr);
    // The 180 px button scaled by 0.45 is 81 px wide, so 40 centres it. It ends just above the
    // middle of the zone, and the two lines of text follow below. In the 196 px zones of helpTouch
    // it begins 16 px below the zone's top edge.
    cairo_translate(cr, x + w / 2 - 40, y + h / 2 - 82);
    cairo_scale(cr, 0.45, 0.45);
    cairo_set_source_surface(cr, b.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    text(cr, label, x + w / 2, y + h / 2 + 24, font("Bebas Neue", 40, hex(0xffffff), 3, kInk));
    text(cr, hint, x + w / 2, y + h / 2 + 58, font("Comic Neue", 18, hex(0xf4ecd8), 2, kInk));
}

// The help pictures are shown from the top-left corner at up to 1.11 times their size, under
// the scoreboard: what matters stays inside this box (the rest may fall off the screen or
// under the score and the sushi gauge).
constexpr double AYUDA_X0 = 20, AYUDA_X1 = 850, AYUDA_Y0 = 120, AYUDA_Y1 = 560;

// The words of the help pictures, one set per language the game shows them in and per
// device: the touch family (en es fr ja ko zh), the console's controller and keyboard (en es).
struct AyudaTextos {
    // The tables fill these members by position, so a new one must be added at the same place in
    // each entry. The pointers refer to string literals, which last as long as the program.
    // helpTouch doesn't read pausa, pausaTxt or doble.
    const char *titulo, *salto, *saltoTxt, *rasa, *rasaTxt, *embiste, *embisteTxt, *golpe, *golpeTxt, *pausa,
        *pausaTxt, *doble;
};
// The table is built on the first call and kept, so the returned reference stays valid. at()
// throws for a code that has no entry; generateUi asks for the six listed here.
const AyudaTextos& ayudaTactil(const std::string& idioma) {
    static const std::map<std::string, AyudaTextos> t = {
        {"en",
         {"TOUCH CONTROLS", "JUMP", "Hold: longer jump. Tap twice: double jump", "SLIDE",
          "Hold to slide under obstacles", "CHARGE", "Needs one sushi", "STRIKE", "Cut down enemies", "", "",
          ""}},
        {"es",
         {"CONTROLES TÁCTILES", "SALTO", "Mantén: salto largo. Dos toques: doble salto", "DESLIZAR",
          "Mantén para pasar por debajo", "EMBESTIDA", "Necesita un sushi", "GOLPE", "Derriba a tus enemigos",
          "", "", ""}},
        {"fr",
         {"COMMANDES TACTILES", "SAUT", "Maintenir : saut long. Deux fois : double saut", "GLISSADE",
          "Maintenir pour passer dessous", "CHARGE", "Demande un sushi", "FRAPPE", "Abats tes ennemis", "",
          "", ""}},
        {"ja",
         {"タッチ操作", "ジャンプ", "長押しで遠くへ、2回タップで2段ジャンプ", "スライディング",
          "長押しで障害物の下をくぐる", "突進", "寿司が1つ必要", "斬る", "敵を斬り倒す", "", "", ""}},
        {"ko",
         {"터치 조작", "점프", "길게 누르면 멀리, 두 번 누르면 2단 점프", "슬라이딩",
          "길게 눌러 장애물 아래로", "돌진", "초밥 1개 필요", "베기", "적을 베어 쓰러뜨리기", "", "", ""}},
        {"zh",
         {"触控操作", "跳跃", "按住跳得更远，点两下二段跳", "滑铲", "按住从障碍下滑过", "冲撞",
          "需要一个寿司", "斩击", "砍倒敌人", "", "", ""}},
    };
    return t.at(idioma);
}
// Chooses between two tables with the same layout: teclado true gives the keyboard's words, false
// the controller's. Both need an entry for each code generateUi passes, because at() throws on a
// missing one.
const AyudaTextos& ayudaMando(const std::string& idioma, bool teclado) {
    static const std::map<std::string, AyudaTextos> mando = {
        {"en",
         {"CONTROLLER", "JUMP", "D-pad UP · hold for more", "SLIDE", "D-pad DOWN", "CHARGE",
          "U or A · needs sushi", "STRIKE", "O button", "PAUSE", "Y or START",
          "Double jump: press UP again in the air"}},
        {"es",
         {"MANDO", "SALTO", "Cruceta ARRIBA · mantén", "DESLIZAR", "Cruceta ABAJO", "EMBESTIDA",
          "U o A · necesita sushi", "GOLPE", "Botón O", "PAUSA", "Y o START",
          "Doble salto: pulsa ARRIBA otra vez en el aire"}},
        {"fr",
         {"MANETTE", "SAUT", "Croix UP · maintenir pour plus", "GLISSADE", "Croix DOWN", "CHARGE",
          "U ou A · demande un sushi", "FRAPPE", "Bouton O", "PAUSE", "Y ou START",
          "Double saut : encore UP en l'air"}},
        {"ko",
         {"컨트롤러", "점프", "방향키 UP · 길게 누르면 더 멀리", "슬라이딩", "방향키 DOWN", "돌진",
          "U 또는 A · 초밥 필요", "베기", "O 버튼", "일시정지", "Y 또는 START",
          "2단 점프: 공중에서 UP을 한 번 더"}},
        {"ja",
         {"コントローラー", "ジャンプ", "十字キーUP · 長押しで遠くへ", "スライディング", "十字キーDOWN",
          "突進", "UかA · 寿司が必要", "斬る", "Oボタン", "ポーズ", "YかSTART",
          "2段ジャンプ: 空中でもう一度UP"}},
        {"zh",
         {"手柄", "跳跃", "方向键UP · 按住跳得更远", "滑铲", "方向键DOWN", "冲撞", "U或A · 需要寿司", "斩击",
          "O键", "暂停", "Y或START", "二段跳：在空中再按一次UP"}},
    };
    // The keys named in these texts are also drawn as caps by helpKeyboard, from its own list. A
    // changed key has to be changed in both places and in each language.
    static const std::map<std::string, AyudaTextos> teclas = {
        {"en",
         {"KEYBOARD", "JUMP", "UP, W or SPACE · hold for more", "SLIDE", "DOWN or S", "CHARGE",
          "C or Z · needs sushi", "STRIKE", "X or J", "PAUSE", "ENTER or P",
          "Double jump: press UP again in the air"}},
        {"es",
         {"TECLADO", "SALTO", "ARRIBA, W o ESPACIO · mantén", "DESLIZAR", "ABAJO o S", "EMBESTIDA",
          "C o Z · necesita sushi", "GOLPE", "X o J", "PAUSA", "ENTER o P",
          "Doble salto: pulsa ARRIBA otra vez en el aire"}},
        {"fr",
         {"CLAVIER", "SAUT", "UP, W ou SPACE · maintenir pour plus", "GLISSADE", "DOWN ou S", "CHARGE",
          "C ou Z · demande un sushi", "FRAPPE", "X ou J", "PAUSE", "ENTER ou P",
          "Double saut : encore UP en l'air"}},
        {"ko",
         {"키보드", "점프", "UP, W 또는 SPACE · 길게 누르면 더 멀리", "슬라이딩", "DOWN 또는 S", "돌진",
          "C 또는 Z · 초밥 필요", "베기", "X 또는 J", "일시정지", "ENTER 또는 P",
          "2단 점프: 공중에서 UP을 한 번 더"}},
        {"ja",
         {"キーボード", "ジャンプ", "UP、WかSPACE · 長押しで遠くへ", "スライディング", "DOWNかS", "突進",
          "CかZ · 寿司が必要", "斬る", "XかJ", "ポーズ", "ENTERかP", "2段ジャンプ: 空中でもう一度UP"}},
        {"zh",
         {"键盘", "跳跃", "UP、W或SPACE · 按住跳得更远", "滑铲", "DOWN或S", "冲撞", "C或Z · 需要寿司", "斩击",
          "X或J", "暂停", "ENTER或P", "二段跳：在空中再按一次UP"}},
    };
    return (teclado ? teclas : mando).at(idioma);
}

Canvas helpTouch(const AyudaTextos& t) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    helpBackground(cr);
    // The title takes the top 48 px of the box and four equal zones share the rest. With the
    // present limits mx is 435, top 168, w 415 and h 196.
    const double mx = (AYUDA_X0 + AYUDA_X1) / 2, top = AYUDA_Y0 + 48;
    const double w = (AYUDA_X1 - AYUDA_X0) / 2, h = (AYUDA_Y1 - top) / 2;
    text(cr, t.titulo, mx, AYUDA_Y0 + 22, font("Bebas Neue", 44, hex(0xffd23a), 3, kInk));
    // Jump and slide stand on the left, charge and strike on the right, the same split of columns
    // that tabletButton uses. The last argument is the gameButton number, and the colour repeats
    // the one that button has.
    zone(cr, AYUDA_X0, top, w, h, hex(0x3a8ad8), t.salto, t.saltoTxt, 0);
    zone(cr, AYUDA_X0, top + h, w, h, hex(0x3ab07a), t.rasa, t.rasaTxt, 1);
    zone(cr, mx, top, w, h, hex(0xe8742a), t.embiste, t.embisteTxt, 2);
    zone(cr, mx, top + h, w, h, hex(0xd8303a), t.golpe, t.golpeTxt, 3);
    return c;
}

void padButton(cairo_t* cr, double x, double y, const std::string& letter, const Rgba& col) {
    assetgen::Shade s = shadeOf(col, 3);
    s.radial = true;
    drawShape(
        cr, [&](cairo_t* k) { circlePath(k, x, y, 22); }, s);
    text(cr, letter, x, y + 1, font("League Spartan", 24, hex(0xffffff), 2, kInk));
}

// Draws a line from a button to a two-line caption. rightSide says on which side of the pad the
// words stand: the line then stops 10 px before x1 and the text runs on from there, otherwise both
// are mirrored.
void callout(cairo_t* cr, double x0, double y0, double x1, double y1, const std::string& label,
             const std::string& hint, const Rgba& col, bool rightSide) {
    // The line starts at the edge of the button, not over its letter.
    const double ang = std::atan2(y1 - y0, x1 - x0);
    // Moves the start along the line by 24 px, 2 px clear of a button's edge. From (600, 346)
    // towards (710, 490) it becomes about (614.6, 365.1), and the white dot below is drawn at that
    // moved point.
    x0 += std::cos(ang) * 24;
    y0 += std::sin(ang) * 24;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 + (rightSide ? -10 : 10), y1);
    cairo_set_line_width(cr, 3);
    assetgen::setSource(cr, hex(0xffffff, 0.85));
    cairo_stroke(cr);
    flatShape(
        cr, [&](cairo_t* k) { circlePath(k, x0, y0, 5); }, hex(0xffffff), kInk, 1);
    TextStyle t = font("Bebas Neue", 40, col.lighter(0.2), 3, kInk);
    t.align = rightSide ? 0 : 1;
    text(cr, label, x1, y1 - 12, t);
    TextStyle h = font("Comic Neue", 18, hex(0xf4ecd8), 2, kInk);
    h.align = t.align;
    text(cr, hint, x1, y1 + 18, h);
}

// The keyboard's form: a key cap for each key of each move, with its words beside.
void teclaCap(cairo_t* cr, double x, double y, const std::string& k) {
    TextStyle st = font("League Spartan", 20, hex(0x2e2e38));
    // The cap grows with its word but is never narrower than 44, its height, so single letters get
    // a square key.
    const double ancho = std::max(44.0, measureText(cr, k, st).width + 22);
    flatShape(
        cr, [&](cairo_t* q) { roundedRectPath(q, x, y - 22, ancho, 44, 8); }, hex(0xf4ecd8), kInk, 2.5);
    // The lighter face is 8 px narrower and sits 3 px from the top but 11 from the bottom, so the
    // outer shape shows as the front of the key. The label is raised by 3 px to match.
    flatShape(
        cr, [&](cairo_t* q) { roundedRectPath(q, x + 4, y - 19, ancho - 8, 30, 6); }, hex(0xffffff), kInk, 0);
    text(cr, k, x + ancho / 2, y - 3, st);
}

Canvas helpKeyboard(const AyudaTextos& t) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    helpBackground(cr);
    const double mx = (AYUDA_X0 + AYUDA_X1) / 2;
    text(cr, t.titulo, mx, AYUDA_Y0 + 24, font("Bebas Neue", 48, hex(0xffd23a), 3, kInk));
    struct Fila {
        std::vector<std::string> teclas;
        const char *nombre, *txt;
        std::uint32_t col;
    };
    // One row per move, with the arrows standing for the up and down keys. The colours are those
    // of the same moves in gameButton; the pause row has one of its own.
    const std::vector<Fila> filas = {{{"↑", "W", "SPACE"}, t.salto, t.saltoTxt, 0x3a8ad8},
                                     {{"↓", "S"}, t.rasa, t.rasaTxt, 0x3ab07a},
                                     {{"X", "J"}, t.golpe, t.golpeTxt, 0xd8303a},
                                     {{"C", "Z"}, t.embiste, t.embisteTxt, 0xe8742a},
                                     {{"ENTER", "P"}, t.pausa, t.pausaTxt, 0xe0b020}};
    // Rows are centred on y 202, 272, 342, 412 and 482. The last caps end at 504, which leaves
    // room for the double jump line at 546; a sixth row would run into it.
    double y = AYUDA_Y0 + 82;
    for (const Fila& f : filas) {
        double x = AYUDA_X0 + 40;
        for (const auto& k : f.teclas) {
            teclaCap(cr, x, y, k);
            // Repeats the width formula of teclaCap and adds a gap of 10 px. Font, padding and
            // minimum must be the same in both places, or caps would overlap or drift apart.
            x += std::max(44.0, measureText(cr, k, font("League Spartan", 20, hex(0))).width + 22) + 10;
        }
        TextStyle n = font("Bebas Neue", 36, hex(f.col).lighter(0.2), 3, kInk);
        n.align = 0;
        // A fixed column keeps the names aligned whatever the keys' widths, so a row of caps
        // starting at x 60 has to end before x 300.
        text(cr, f.nombre, 300, y - 12, n);
        TextStyle h = font("Comic Neue", 18, hex(0xf4ecd8), 2, kInk);
        h.align = 0;
        text(cr, f.txt, 300, y + 16, h);
        y += 70;
    }
    text(cr, t.doble, mx, AYUDA_Y1 - 14, font("Comic Neue", 22, hex(0xf4ecd8), 2, kInk));
    return c;
}

Canvas helpController(const AyudaTextos& t) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    helpBackground(cr);
    const double mx = (AYUDA_X0 + AYUDA_X1) / 2;
    text(cr, t.titulo, mx, AYUDA_Y0 + 24, font("Bebas Neue", 48, hex(0xffd23a), 3, kInk));
    // The pad and its callouts, centred in the box.
    cairo_save(cr);
    // The pad is laid out around x 480, the middle of the canvas, and moved by 435 - 480 = -45 to
    // the middle of the box. The title and the last line use mx directly and so must stay outside
    // this shift.
    cairo_translate(cr, mx - 480, 0);
    // The pad: body with two grips.
    assetgen::Shade body = shadeOf(hex(0x2e2e38), 4);
    drawShape(
        cr,
        [&](cairo_t* k) {
            smoothClosedPath(k, {{300, 250},
                                 {480, 236},
                                 {660, 250},
                                 {720, 330},
                                 {700, 430},
                                 {640, 450},
                                 {580, 380},
                                 {480, 372},
                                 {380, 380},
                                 {320, 450},
                                 {260, 430},
                                 {240, 330}});
        },
        body);
    // D-pad.
    const Rgba padCol = hex(0x50505e);
    flatShape(
        cr,
        [&](cairo_t* k) {
            // Both bars share the centre (358, 309), which makes the cross. Only its upper and
            // lower arms get arrows, because those are the two directions the moves use.
            roundedRectPath(k, 318, 296, 80, 26, 5);
            roundedRectPath(k, 345, 269, 26, 80, 5);
        },
        padCol, kInk, 2);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{358, 274}, {366, 286}, {350, 286}});
            polygonPath(k, {{358, 344}, {366, 332}, {350, 332}});
        },
        hex(0xffd23a), kInk, 0.5);
    // Face buttons: O south, U west, Y north, A east.
    padButton(cr, 600, 346, "O", hex(0x3aa04a));
    padButton(cr, 556, 302, "U", hex(0x3a6ad8));
    padButton(cr, 600, 258, "Y", hex(0xe0b020));
    padButton(cr, 644, 302, "A", hex(0xd8303a));
    flatShape(
        cr, [&](cairo_t* k) { roundedRectPath(k, 458, 290, 44, 18, 9); }, hex(0x50505e), kInk, 1.5);
    text(cr, "START", 480, 322, font("League Spartan", 11, hex(0xd0d0d8)));
    // The starting points repeat the positions of the arrows and the button centres above; moving
    // a control means moving its callout as well. Where a move has two buttons, the line goes to
    // one and the text names both.
    callout(cr, 358, 274, 250, 196, t.salto, t.saltoTxt, hex(0x3a8ad8), false);
    callout(cr, 358, 344, 250, 490, t.rasa, t.rasaTxt, hex(0x3ab07a), false);
    callout(cr, 600, 346, 710, 490, t.golpe, t.golpeTxt, hex(0xd8303a), true);
    callout(cr, 644, 302, 710, 330, t.embiste, t.embisteTxt, hex(0xe8742a), true);
    callout(cr, 600, 258, 710, 196, t.pausa, t.pausaTxt, hex(0xe0b020), true);
    cairo_restore(cr);
    text(cr, t.doble, mx, AYUDA_Y1 - 14, font("Comic Neue", 22, hex(0xf4ecd8), 2, kInk));
    return c;
}

// --- ambient particles ---------------------------------------------------------------------------

Canvas ash() {
    Canvas c(10, 10);
    cairo_t* cr = c.cr();
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{1.5, 4}, {5, 1.2}, {8.8, 3.4}, {7.6, 8}, {3.4, 8.8}});
        },
        hex(0x7a706c), hex(0x2a2224), 0.5);
    // The ember glows off centre, painted over the flake, and fades to nothing 3 px out.
    radialGlow(cr, 6.6, 5.8, 3, hex(0xffa040, 0.95), hex(0xff5020, 0));
    return c;
}

Canvas snowflake() {
    Canvas c(10, 10);
    cairo_t* cr = c.cr();
    radialGlow(cr, 5, 5, 5, hex(0xffffff, 0.75), hex(0xffffff, 0));
    for (int i = 0; i < 3; ++i) {
        // Three lines through the centre, 60 degrees apart, make the six arms. Each reaches 3.8 px
        // out, so even with its stroke width it stays inside the 10 px canvas.
        const double a = i * kPi / 3;
        strokeLine(cr, 5 - std::cos(a) * 3.8, 5 - std::sin(a) * 3.8, 5 + std::cos(a) * 3.8,
                   5 + std::sin(a) * 3.8, hex(0xffffff), 1.1);
    }
    return c;
}

Canvas flower() {
    Canvas c(14, 14);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart and the first points up. The angle is passed on to turn each
        // ellipse with its long axis outwards; 3.6 + 3.2 = 6.8 px keeps the tips within the half
        // width of 7.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        flatShape(
            cr,
            [&](cairo_t* k) { ellipsePath(k, 7 + std::cos(a) * 3.6, 7 + std::sin(a) * 3.6, 3.2, 2.3, a); },
            hex(0xf8b8cc), hex(0xc86a88), 0.5);
    }
    flatShape(
        cr, [&](cairo_t* k) { circlePath(k, 7, 7, 1.6); }, hex(0xf2c53d), kInk, 0);
    return c;
}

Canvas firefly() {
    Canvas c(16, 16);
    cairo_t* cr = c.cr();
    // The wide glow reaches zero exactly at the canvas edge, so no square outline shows. The small
    // one on top makes the bright core.
    radialGlow(cr, 8, 8, 8, hex(0xe8ff80, 0.75), hex(0xc8f060, 0));
    radialGlow(cr, 8, 8, 3, hex(0xffffe0, 1), hex(0xf0ff90, 0.6));
    return c;
}

// --- splash logos --------------------------------------------------------------------------------

Canvas publisherLogo() {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    vGradient(cr, 0, 0, 960, 640, {{0, hex(0x161824)}, {1, hex(0x262a3c)}});
    radialGlow(cr, 480, 270, 300, hex(0xe87a2a, 0.18), hex(0xe87a2a, 0));
    // A geometric fox head.
    const Rgba o1 = hex(0xf08a2e), o2 = hex(0xc85a1e), w = hex(0xfaf0e0);
    // The ears come first because their inner corners, at y 250, lie inside the head, which then
    // covers them. The head, the light muzzle, the nose and the eyes follow in that order, each on
    // top of the last.
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{390, 150}, {430, 250}, {360, 240}});
            polygonPath(k, {{570, 150}, {530, 250}, {600, 240}});
        },
        o2, kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{360, 240}, {480, 210}, {600, 240}, {560, 330}, {480, 390}, {400, 330}});
        },
        o1, kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{400, 330}, {480, 300}, {560, 330}, {480, 390}});
        },
        w, kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{462, 372}, {498, 372}, {480, 392}});
        },
        kInk, kInk, 0);
    flatShape(
        cr,
        [&](cairo_t* k) {
            polygonPath(k, {{418, 280}, {456, 290}, {440, 300}});
            polygonPath(k, {{542, 280}, {504, 290}, {520, 300}});
        },
        kInk, kInk, 0);
    TextStyle t = font("League Spartan", 64, w);
    t.letterSpacing = 10;
    text(cr, "ZORVIK", 480, 470, t);
    TextStyle g = font("League Spartan", 24, o1);
    g.letterSpacing = 14;
    text(cr, "GAMES", 480, 524, g);
    return c;
}

Canvas studioLogo(bool console) {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    vGradient(cr, 0, 0, 960, 640, {{0, hex(0xfbf6ee)}, {1, hex(0xeee4d4)}});
    // Two blades crossing into a V.
    cairo_save(cr);
    cairo_translate(cr, 480, 250);
    // One blade is described and the scale by side mirrors it around the centre. Its tip passes
    // the middle by 8 px, so the two overlap at the bottom, and the left one, drawn second, lies
    // on top.
    for (int side = -1; side <= 1; side += 2) {
        // Needed for each blade: without it the flip of the first round would still be in force in
        // the second, and both blades would land on the same side.
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        flatShape(
            cr,
            [&](cairo_t* k) {
                polygonPath(k, {{-120, -110}, {-70, -110}, {8, 100}, {-26, 100}});
            },
            side < 0 ? hex(0x1f8a8a) : hex(0xc8305a), kInk, 0);
        flatShape(
            cr,
            [&](cairo_t* k) {
                polygonPath(k, {{-120, -110}, {-100, -110}, {-14, 100}, {-26, 100}});
            },
            hex(0xffffff, 0.35), kInk, 0);
        cairo_restore(cr);
    }
    flatShape(
        cr, [&](cairo_t* k) { circlePath(k, 0, -70, 14); }, hex(0xf2c53d), kInk, 0);
    cairo_restore(cr);
    TextStyle t = font("League Spartan", 72, hex(0x2a2430));
    t.letterSpacing = 16;
    text(cr, "VEXTARA", 480, 440, t);
    TextStyle s = font("League Spartan", 22, hex(0x8a7a70));
    s.letterSpacing = 12;
    // The console form differs from the other in this line alone.
    text(cr, console ? "STUDIO  ·  CONSOLE EDITION" : "STUDIO", 480, 496, s);
    return c;
}

// --- application icon ----------------------------------------------------------------------------

// The desktop icon: the heroine mid-jump over a setting sun, drawn on a 256 grid and scaled, so
// each size is drawn afresh rather than shrunk from a bitmap.
Canvas appIcon(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double k = size / 256.0;
    // The scale is set before the save, so it still applies to the figure and the border after the
    // clip is lifted.
    cairo_scale(cr, k, k);
    cairo_save(cr);
    assetgen::roundedRectPath(cr, 8, 8, 240, 240, 44);
    cairo_clip(cr);
    vGradient(cr, 0, 0, 256, 256, {{0, hex(0x2a3a6a)}, {0.6, hex(0xd8604a)}, {1, hex(0xf2b04a)}});
    radialGlow(cr, 128, 150, 110, hex(0xffe08a, 0.9), hex(0xffe08a, 0));
    flatShape(
        cr, [&](cairo_t* q) { circlePath(q, 128, 168, 62); }, hex(0xfff0c0), kInk, 0);
    // A roof line at the bottom, dark against the sun.
    flatShape(
        cr,
        [&](cairo_t* q) {
            polygonPath(q, {{0, 256}, {0, 214}, {70, 196}, {186, 196}, {256, 214}, {256, 256}});
        },
        hex(0x1c1a2a), kInk, 0);
    // The clip ends here so that the figure may reach over the rounded square; only the sky, the
    // sun and the roof are held inside it.
    cairo_restore(cr);
    drawNinja(cr, 132, 206, 150, true, lookChica(), poseJump());
    // The border keeps the shape readable on light and dark panels alike.
    assetgen::roundedRectPath(cr, 8, 8, 240, 240, 44);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.14, 1);
    // Widths are in units of the 256 grid. 12 units make 0.75 px at size 16 and 1.5 px at size 32,
    // where 6 would be too thin to see; at size 48 the 6 units already give more than 1 px.
    cairo_set_line_width(cr, size <= 32 ? 12 : 6);
    cairo_stroke(cr);
    return c;
}

} // namespace

// Names are passed without an extension, as png and jpg choose the format. The tests look these
// files up by name and compare two runs byte for byte, so nothing drawn here may depend on time or
// on unseeded chance.
void generateUi(Out& out) {
    for (int s : {16, 24, 32, 48, 64, 128, 256, 512})
        out.png("icono" + std::to_string(s), appIcon(s));
    out.png("popup", popup());
    out.png("menu_of", leaderboardIcon());
    out.png("numerosNiveles", bullet());
    out.png("playBocadillo", playBubble());
    out.png("dedico", pointingHand());
    out.png("menu_agenda", notebook());
    out.png("menu_sonido", iconButton(0));
    out.png("menu_vibracion", iconButton(1));
    out.png("menu_tachado", crossOut());
    // Each word serves both as the file's suffix and as the kind that tutorialCard compares, so it
    // has to match a branch there letter for letter.
    for (const char* kind : {"salto", "saltolargo", "doblesalto", "doblesaltolargo", "sarra", "ataque",
                             "saltoataque", "embestir", "saltoembestir", "aldeano", "sushi"})
        out.png(std::string("tut_") + kind, tutorialCard(kind));
    // English under the plain names; the other languages with their code after them.
    for (const char* idioma : {"en", "es", "fr", "ja", "ko", "zh"}) {
        // English gives an empty suffix, so its file is "botones" while French becomes
        // "botones_fr".
        const std::string suf = std::string(idioma) == "en" ? "" : std::string("_") + idioma;
        out.jpg("botones" + suf, helpTouch(ayudaTactil(idioma)));
    }
    for (const char* idioma : {"en", "es", "fr", "ja", "ko", "zh"}) {
        const std::string suf = std::string(idioma) == "en" ? "" : std::string("_") + idioma;
        // The same words of one language feed two pages per round: false selects the controller's
        // table and true the keyboard's, and each must go to the page that draws that device.
        out.jpg("botonesOuya" + suf, helpController(ayudaMando(idioma, false)));
        out.jpg("botonesTeclado" + suf, helpKeyboard(ayudaMando(idioma, true)));
    }
    out.png("rampaMarcadores", ramp());
    out.png("controlesPause", pauseButton());
    out.png("controlesAgenda", agendaButton(false));
    out.png("controlesAgendaOuya", agendaButton(true));
    // The numbers are the kinds of gameButton, so the name and the number on each of these four
    // lines belong together.
    out.png("boton_salto", tabletButton(0));
    out.png("boton_sarra", tabletButton(1));
    out.png("boton_embiste", tabletButton(2));
    out.png("boton_golpe", tabletButton(3));
    out.png("ceniza", ash());
    out.png("copos", snowflake());
    out.png("flores", flower());
    out.png("luciernagas", firefly());
    // JPEG has no transparency. The logos, like the help pages, paint their whole canvas first,
    // which is what allows them to be saved this way.
    out.jpg("zorvikgames", publisherLogo());
    out.jpg("logoVextara", studioLogo(false));
    out.jpg("logoVextaraOUYA", studioLogo(true));
}

} // namespace bolimo::pictures
