/*
 * Draws the pages of a comic book as 480 by 640 pictures, together with the shading strips,
 * padlock and mask used when its pages turn. generateBook drives everything: it walks the story
 * table, has each page painted on its own canvas, darkens the side at the spine and hands the
 * result to the output object. A level page picks one of three panel layouts and fills it from
 * four kinds of content, all fed by the same story row and chapter entry. Later drawing covers
 * earlier drawing, so the order of calls decides what lies in front. Random details come from
 * fixed seeds, which keeps them repeatable.
 */
#include "comic.hpp"
#include "scenery.hpp"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace bolimo::pictures {

namespace {

// Shared by outlines, dark lettering and the paper backgrounds, so a change here shows on nearly
// all kinds of page.
const Rgba kInk = hex(0x1a1420);
const Rgba kPaper = hex(0xf4ecda);

// Selects what drawFoe paints in a level's action panel. Some entries are objects or friends, and
// Relic also switches that panel to a different composition. The switch in drawFoe has no default,
// so a new entry without a case would draw nothing.
enum class Foe {
    Master,
    WhiteNinja,
    BlackNinja,
    Crow,
    Ghost,
    Monkey,
    Raccoon,
    Panda,
    GoodPanda,
    Snowman,
    Bat,
    Serpent,
    Fire,
    GreenFire,
    Villager,
    Spikes,
    Shuriken,
    Relic,
    Dummy
};

// One level's page in words: the title goes to the header, cap1 to the opening scene, speech to
// the close-up bubble, sfx to the action panel and cap2 to the closing panel. The texts are plain
// pointers to string literals, so rows can be copied freely.
struct Story {
    int chapter; // 0 tutorial .. 6
    // Counts from 1. Its parity picks which hero speaks, which one fights and on which side of a
    // spread the page lies.
    int level;
    const char* title;
    const char* cap1;
    const char* speech;
    // A longer word is lettered smaller, because contentAction divides the panel width by its
    // length.
    const char* sfx;
    const char* cap2;
    Foe foe;
};

// generateBook turns each row into a page. The chapter is used directly as an index into
// kChapters, so it must stay between 0 and 6. The label for the level that unlocks a page also
// relies on two tutorial rows and six rows in each later chapter.
const Story kStories[] = {
    {0, 1, "Basic Training", "Every ninja begins on the grasshopper's path.", "Jump over it!", "HOP!",
     "Jump, slide, strike. Again and again, until the body remembers.", Foe::Dummy},
    {0, 2, "Advanced Training", "The master raised the bar higher every day.", "Twice, in the air!",
     "WHOOSH!", "By sunset the two students were ready.", Foe::Master},
    {1, 1, "Thieves at Dawn", "At dawn, the fields were quiet...", "The Lucky Cat is gone!", "CRASH!",
     "White-clad thieves fled across the paddies.", Foe::WhiteNinja},
    {1, 2, "Across the Paddies", "Mud, water and scarecrows.", "Follow me!", "SPLASH!",
     "The thieves would not get far.", Foe::WhiteNinja},
    {1, 3, "Monkey Business", "Monkeys waited in the trees above the dykes.", "Hey! Give that back!", "EEK!",
     "They threw everything they had.", Foe::Monkey},
    {1, 4, "The Mill Race", "The old mill still turned by the river.", "Watch the blades!", "CLANK!",
     "Beyond the mill, a trail of coins.", Foe::Crow},
    {1, 5, "Raccoon Ambush", "Raccoons guarded the thieves' path.", "Stand aside!", "SHING!",
     "The Lucky Cat glinted ahead.", Foe::Raccoon},
    {1, 6, "Smoke on the Horizon", "They found the Lucky Cat among the reeds.", "We did it!", "PING!",
     "But smoke rose over the village...", Foe::Relic},
    {2, 1, "The Village Burns", "The village was in flames.", "Everyone, run!", "FWOOSH!",
     "Villagers fled down the burning lanes.", Foe::Fire},
    {2, 2, "Save the Villagers", "A ninja never strikes a villager.", "Jump over them!", "HUP!",
     "Not one of them was hurt.", Foe::Villager},
    {2, 3, "Toxic Smoke", "Black smoke poured from the storehouses.", "Don't breathe it!", "COUGH!",
     "Someone had set the fires on purpose.", Foe::BlackNinja},
    {2, 4, "Fire Breathers", "Masked men breathed fire from the rooftops.", "Keep low!", "ROAR!",
     "The shrine's figurine was missing.", Foe::Fire},
    {2, 5, "Rain of Stars", "Shuriken rained down from the roofs.", "Duck!", "THUNK!",
     "The fire-starters ran for the forest.", Foe::Shuriken},
    {2, 6, "Into the Dark", "The figurine lay in the ashes of the shrine.", "Got it!", "KRAK!",
     "Their masters vanished into the dark forest.", Foe::Relic},
    {3, 1, "The Dark Forest", "No villager dared enter the forest at night.", "Stay close.", "HOOO...",
     "Only the fireflies lit the way.", Foe::Crow},
    {3, 2, "Ghost Lights", "Pale ghosts drifted between the trees.", "Those aren't fireflies!", "BOO!",
     "Only a swift blade could touch them.", Foe::Ghost},
    {3, 3, "Wings in the Night", "Crows and bats circled overhead.", "Heads down!", "CAW!",
     "Their nests hid stolen coins.", Foe::Bat},
    {3, 4, "The Bearded Serpent", "An old serpent guarded the hollow.", "It's huge!", "HISSS!",
     "Behind it, a path of roots.", Foe::Serpent},
    {3, 5, "Roots and Thorns", "The forest tried to hold them back.", "Slide under!", "SKRRT!",
     "A tiny tree glowed inside a shrine.", Foe::Spikes},
    {3, 6, "The Bamboo Gate", "The sacred bonsai was safe again.", "Three down!", "TA-DA!",
     "Beyond the forest rose the bamboo maze.", Foe::Relic},
    {4, 1, "The Maze", "A thousand paths, all alike.", "Which way now?", "RUSTLE",
     "Something watched them from the stalks.", Foe::BlackNinja},
    {4, 2, "Spikes of Bamboo", "Sharpened stakes hid in the leaves.", "Jump!", "TCHAK!",
     "The maze was one big trap.", Foe::Spikes},
    {4, 3, "The Angry Panda", "A panda, and not a friendly one.", "Nice panda...?", "GRRR!",
     "The thieves had tricked it too.", Foe::Panda},
    {4, 4, "Rolling Logs", "Logs came rolling down the slopes.", "Faster!", "BOOM!",
     "A toy's bell rang somewhere ahead.", Foe::WhiteNinja},
    {4, 5, "The Good Panda", "A gentle panda showed them the way.", "Thank you, friend!", "MUNCH",
     "The stolen Daruma sat on a stump.", Foe::GoodPanda},
    {4, 6, "Cold Wind", "The Daruma was back where it belonged.", "Brr... feel that?", "WHOOO",
     "Snow began to fall on the mountain pass.", Foe::Relic},
    {5, 1, "The Ice Storm", "The pass was buried in snow.", "I can't see a thing!", "WHOOSH!",
     "The storm seemed to have no end.", Foe::Snowman},
    {5, 2, "Snowmen", "The snowmen of this pass had teeth.", "They're moving!", "CRUNCH!",
     "Someone was giving them orders.", Foe::Snowman},
    {5, 3, "Thin Ice", "The lake was frozen. Mostly.", "Careful...", "CRACK!",
     "A golden glow shone under the ice.", Foe::WhiteNinja},
    {5, 4, "Frozen Falls", "The waterfall had turned to glass.", "Climb!", "KSSH!",
     "Icicles fell like spears.", Foe::Spikes},
    {5, 5, "The Golden Blade", "Wind howled around the summit.", "Almost there!", "SHIIING!",
     "The golden katana waited in the ice.", Foe::Crow},
    {5, 6, "The Infinite Cavern", "The golden katana was theirs again.", "Let's end this.", "RUMBLE",
     "The thieves' lair lay below the mountain.", Foe::Relic},
    {6, 1, "Into the Depths", "Green fire burned without smoke.", "Don't touch it!", "FSSSH",
     "Deeper and deeper they went.", Foe::GreenFire},
    {6, 2, "Crystal Halls", "Crystals sang as they ran past.", "Listen...", "TING!",
     "The walls whispered their names.", Foe::Bat},
    {6, 3, "Falling Rocks", "The whole cavern shook.", "Run!", "KRA-KOOM!", "Bats poured from every crack.",
     Foe::Bat},
    {6, 4, "The Shadow Masters", "The thieves' masters waited in the dark.", "So you came.", "CLASH!",
     "Blade against blade.", Foe::Master},
    {6, 5, "The Last Mask", "The fox mask hung above the abyss.", "I'll get it!", "WHAM!",
     "The master of shadows fled.", Foe::Master},
    {6, 6, "Homecoming", "All six relics were home at last.", "Is it really over?", "BANZAI!",
     "THE END... for now.", Foe::Relic},
};

struct ChapterInfo {
    const char* art;     // level-art chapter id
    const char* heading; // header line
    // Painted large in the red square at the left of the page header.
    const char* kanji;
    // A 0xRRGGBB value. The close-up and action panels lighten it for their backgrounds, so it
    // tints a chapter without competing with the figures.
    std::uint32_t accent;
};
// The position is the chapter number, with the tutorial at 0, so the entries cannot be reordered
// without renumbering the stories.
const ChapterInfo kChapters[] = {
    {"tutorial", "THE GRASSHOPPER'S PATH", "修", 0x4a9a48},
    {"arrozales", "CHAPTER ONE  ·  RICE FIELDS", "稲", 0xd8506a},
    {"aldea", "CHAPTER TWO  ·  THE BURNING VILLAGE", "炎", 0xe0602a},
    {"bosque", "CHAPTER THREE  ·  THE DARK FOREST", "森", 0x2a7a6a},
    {"bambu", "CHAPTER FOUR  ·  THE BAMBOO MAZE", "竹", 0x5a9a3a},
    {"hielo", "CHAPTER FIVE  ·  THE ICE STORM", "氷", 0x4a8ac8},
    {"caverna", "CHAPTER SIX  ·  THE INFINITE CAVERN", "洞", 0x8a5ac8},
};

// Joins chapter and level with a dot, so chapter 2, level 3 reads "2.3". The same text serves as
// header badge and footer.
std::string levelLabel(const Story& s) {
    if (s.chapter == 0) return "0." + std::to_string(s.level);
    return std::to_string(s.chapter) + "." + std::to_string(s.level);
}

// Callers give one ground line and one nominal height, and each case converts them to what its
// helper expects. Ninjas, flames, villagers and spikes take the ground line itself; the animals,
// ghost, snowman and relic take a point raised by a share of h and a scale. With h 80 the crow
// sits 48 above the ground at scale 2. The relic number matters only for Foe::Relic, and several
// cases have no use for faceRight.
void drawFoe(cairo_t* cr, Foe f, double x, double baseY, double h, bool faceRight, int relic) {
    switch (f) {
    case Foe::Master:
        drawNinja(cr, x, baseY, h, faceRight, lookEnemy(2), posePoint());
        break;
    case Foe::WhiteNinja: {
        Pose p = poseStrike();
        p.slash = 0;
        drawNinja(cr, x, baseY, h, faceRight, lookEnemy(0), p);
        break;
    }
    case Foe::BlackNinja:
        drawNinja(cr, x, baseY, h, faceRight, lookEnemy(1), poseCrouch());
        break;
    case Foe::Crow:
        drawCrow(cr, x, baseY - h * 0.6, h / 40, faceRight, 0.8);
        break;
    case Foe::Ghost:
        drawGhost(cr, x, baseY - h * 0.55, h / 55);
        break;
    case Foe::Monkey:
        drawMonkey(cr, x, baseY - h * 0.25, h / 45, faceRight);
        break;
    case Foe::Raccoon:
        drawRaccoon(cr, x, baseY - h * 0.15, h / 45, faceRight);
        break;
    case Foe::Panda:
        drawPanda(cr, x, baseY - h * 0.25, h / 60, true);
        break;
    case Foe::GoodPanda:
        drawPanda(cr, x, baseY - h * 0.25, h / 60, false);
        break;
    case Foe::Snowman:
        drawSnowman(cr, x, baseY - h * 0.3, h / 60);
        break;
    case Foe::Bat:
        drawBat(cr, x, baseY - h * 0.6, h / 40);
        break;
    case Foe::Serpent:
        drawSerpent(cr, x, baseY - h * 0.25, h / 40);
        break;
    case Foe::Fire:
        drawFlame(cr, x, baseY, h * 0.55, h * 0.9);
        break;
    case Foe::GreenFire:
        drawFlame(cr, x, baseY, h * 0.55, h * 0.9, true);
        break;
    case Foe::Villager:
        drawVillager(cr, x, baseY, h * 0.85, faceRight, 3, 0);
        break;
    case Foe::Spikes:
        drawSpikes(cr, x - h * 0.6, baseY, h * 1.2, h * 0.35);
        break;
    // The three stars form a shallow triangle: they sit at -0.35h, 0 and +0.35h across, the middle
    // one 0.7h above the ground and the outer two 0.5h, each turned 0.5 further than the last.
    case Foe::Shuriken:
        for (int i = 0; i < 3; ++i)
            drawShuriken(cr, x + (i - 1) * h * 0.35, baseY - h * (0.5 + 0.2 * (i % 2)), h * 0.14, i * 0.5);
        break;
    case Foe::Relic:
        drawRelic(cr, relic, x, baseY - h * 0.45, h / 45);
        break;
    // Built from back to front: a post from the ground to 0.8h, a rounded body over its upper
    // part, then a crossbar over both. Changing the order would hide the bar behind the body.
    case Foe::Dummy: {
        assetgen::drawShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x - h * 0.05, baseY - h * 0.8, h * 0.1, h * 0.8); },
            assetgen::shadeOf(hex(0x8a5a34), 2));
        assetgen::drawShape(
            cr,
            [&](cairo_t* c) {
                assetgen::roundedRectPath(c, x - h * 0.17, baseY - h * 0.75, h * 0.34, h * 0.38, h * 0.12);
            },
            assetgen::shadeOf(hex(0xd8b860), 2));
        assetgen::drawShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x - h * 0.32, baseY - h * 0.66, h * 0.64, h * 0.07); },
            assetgen::shadeOf(hex(0x8a5a34), 2));
        break;
    }
    }
}

// In the tutorial the speaker has the same look as Foe::Master. Elsewhere odd levels use lookChica
// and even ones lookAfro, the reverse of the hero in contentAction, so both heroes appear on each
// of those pages.
NinjaLook speaker(const Story& s) {
    return s.chapter == 0 ? lookEnemy(2) : (s.level % 2 ? lookChica() : lookAfro());
}

// --- panel contents ----------------------------------------------------------------------

void contentScene(cairo_t* cr, double w, double h, const Story& s, double pan, bool heroes,
                  const char* caption) {
    // Positions are shares of the w and h handed over by the panel, which lets one function fill
    // panels of different shapes. The scene comes first as a backdrop, then the optional heroes on
    // a common ground line at 0.86h, then the caption on top. A null caption leaves the box out.
    sceneView(cr, kChapters[s.chapter].art, w, h, pan, 1.0);
    if (heroes) {
        const double gh = h * 0.38;
        drawNinja(cr, w * 0.36, h * 0.86, gh, true, lookChica(), poseRun(0));
        drawNinja(cr, w * 0.2, h * 0.86, gh, true, lookAfro(), poseRun(1));
    }
    if (caption) captionBox(cr, 8, 8, w * 0.8, caption, false);
}

// faceRight mirrors the whole composition: the head moves from 0.64w to 0.36w and the bubble to
// the opposite side, so that the figure looks towards its own words.
void contentCloseup(cairo_t* cr, double w, double h, const Story& s, bool faceRight) {
    const Rgba acc = hex(kChapters[s.chapter].accent);
    halftone(cr, w, h, acc.lighter(0.75), acc.lighter(0.35), 7, 25);
    const NinjaLook look = speaker(s);
    // The standing pose is only a base; a slight lean and new arm angles make the speaker look
    // less stiff than the neutral figure.
    Pose p = poseStand();
    p.lean = 4;
    p.armFu = 95;
    p.armFl = 35;
    p.armBu = -20;
    // A bust: the head sits in the lower middle of the panel, the bubble above it.
    const double fig = std::max(h, w) * 1.25;
    // One unit is a hundredth of the figure's height, so the offsets below grow with the figure.
    // For a w of 184 and an h of 180 the figure is 230 tall and a unit is 2.3; its ground line
    // falls at about 308, far below the panel, which leaves just the upper body in view.
    const double u = fig / 100;
    const double headX = faceRight ? w * 0.36 : w * 0.64;
    drawNinja(cr, headX - (faceRight ? 1 : -1) * 4 * u, h * 0.64 + 84 * u, fig, faceRight, look, p);
    // The last two arguments give a point 10 units ahead of the head, at half the panel's height,
    // so the bubble can refer to the speaker wherever the figure stands.
    speechBubble(cr, faceRight ? w * 0.58 : w * 0.42, h * 0.17, s.speech, headX + (faceRight ? 10 : -10) * u,
                 h * 0.5);
}

void contentAction(cairo_t* cr, double w, double h, const Story& s, int relic) {
    const Rgba acc = hex(kChapters[s.chapter].accent);
    // The seed is chapter times ten plus level, for instance 23 for level 2.3. It differs for each
    // level as long as levels stay below ten, so the lines vary between pages but not between
    // runs.
    speedLines(cr, w, h, w * 0.45, h * 0.55, acc.lighter(0.85), acc.lighter(0.3),
               static_cast<std::uint64_t>(s.chapter * 10 + s.level));
    // The opposite choice from speaker(), so the hero who talks in one panel is not the one who
    // fights in the next.
    const NinjaLook hero = s.level % 2 ? lookAfro() : lookChica();
    const Pose poses[] = {poseStrike(), poseJump(), poseCharge(), poseSlide()};
    // Neighbouring levels step through the four poses: level 2.3 gives 5 % 4 = 1, the jump, and
    // level 2.4 the charge. The relic panel ignores this choice and cheers instead.
    const Pose p = poses[(s.level + s.chapter) % 4];
    const bool relicPanel = s.foe == Foe::Relic;
    // A relic is a prize and not an opponent, so it gets a glow behind it and a larger size, and
    // the hero stands a little further left. The glow has to be painted before the relic or it
    // would wash over it.
    if (relicPanel) {
        radialGlow(cr, w * 0.68, h * 0.5, h * 0.5, hex(0xfff4b0, 0.95), hex(0xfff4b0, 0));
        drawFoe(cr, Foe::Relic, w * 0.68, h * 0.85, h * 0.9, false, relic);
        drawNinja(cr, w * 0.3, h * 0.95, h * 0.8, true, hero, poseCheer());
    } else {
        drawNinja(cr, w * 0.36, h * 0.95, h * 0.78, true, hero, p);
        drawFoe(cr, s.foe, w * 0.76, h * 0.95, h * 0.72, false, relic);
    }
    // The lettering shrinks with the word but never exceeds 64. With w 262, four characters would
    // allow 104.8 and are held at 64, while the nine of "KRA-KOOM!" give about 46.6. The minimum
    // length of 3 also keeps an empty word from dividing by zero. strlen counts bytes, which
    // equals characters because these words are plain ASCII.
    sfx(cr, s.sfx, w * 0.6, h * 0.2,
        std::min(64.0, w / static_cast<double>(std::max<std::size_t>(3, std::strlen(s.sfx))) * 1.6), -8,
        hex(0xffd23a), hex(0xf08a1e));
}

void contentEnding(cairo_t* cr, double w, double h, const Story& s) {
    sceneView(cr, kChapters[s.chapter].art, w, h, 0.75, 1.15);
    // The darkening lies between the scene and the heroes: the place looks dimmer towards the
    // bottom, but the figures keep their full colours and the caption stays readable.
    vGradient(cr, 0, 0, w, h, {{0, hex(0x1a1020, 0.05)}, {1, hex(0x1a1020, 0.55)}});
    const double gh = h * 0.5;
    Pose p = poseRun(1);
    drawNinja(cr, w * 0.78, h * 0.9, gh, true, lookChica(), p);
    drawNinja(cr, w * 0.64, h * 0.92, gh, true, lookAfro(), poseRun(0));
    // Measured from the bottom edge, unlike the opening caption, so it stays in the lower left
    // corner whatever the panel's height. The heroes run at the right to leave that corner free.
    captionBox(cr, 10, h - 58, w * 0.6, s.cap2, true);
}

// --- page frame ----------------------------------------------------------------------------

void header(cairo_t* cr, const std::string& kanji, const std::string& title, const std::string& sub,
            const std::string& badge, const Rgba& emblem) {
    // All coordinates here are page pixels, so the header fits only a 480-wide page. The emblem
    // takes x 14 to 70, the title the middle, and the badge, if there is one, the right end.
    assetgen::drawShape(
        cr, [&](cairo_t* c) { assetgen::roundedRectPath(c, 14, 12, 56, 56, 7); },
        assetgen::shadeOf(emblem, 2));
    // A cairo context keeps its current path between calls, so it is cleared first; otherwise
    // leftovers from earlier drawing would be stroked with this frame.
    cairo_new_path(cr);
    assetgen::roundedRectPath(cr, 19, 17, 46, 46, 5);
    cairo_set_line_width(cr, 1.5);
    assetgen::setSource(cr, hex(0xfff4e0, 0.9));
    cairo_stroke(cr);
    text(cr, kanji, 42, 41, font("AoyagiKouzanFontT", 36, hex(0xfff4e0), 0, kInk, false));
    TextStyle t = font("Kaushan Script", 34, hex(0x3a1830), 0, kInk, false);
    // The title's room and centre belong together. With a badge, 240 plus or minus 160 ends at x
    // 400, short of the badge circle that starts at 411; without one, 270 plus or minus 190 runs
    // on to 460. Both begin at 80, clear of the emblem.
    const double avail = badge.empty() ? 380 : 320;
    const double tw = assetgen::measureText(cr, title, t).width;
    // Text width grows in proportion to its size, so one division is enough: a title measured at
    // 400 in a room of 320 drops from size 34 to 27.2. Titles that fit are never enlarged.
    if (tw > avail) t.size *= avail / tw;
    const double cx = badge.empty() ? 270 : 240;
    text(cr, title, cx, 38, t);
    TextStyle st = font("League Spartan", 12, hex(0x6a4a3a));
    st.letterSpacing = 0.6;
    text(cr, sub, cx, 76, st);
    if (!badge.empty()) {
        assetgen::drawShape(
            cr, [&](cairo_t* c) { assetgen::circlePath(c, 438, 40, 27); },
            assetgen::shadeOf(hex(0xf2c53d), 2.5));
        text(cr, badge, 438, 42, font("Bebas Neue", 30, hex(0x3a1830)));
    }
    strokeLine(cr, 84, 62, 396, 62, hex(0x6a4a3a, 0.35), 1);
}

// Placed for the bottom right of a 480 by 640 page, just under the panels, which end at y 620.
void footer(cairo_t* cr, const std::string& label) {
    text(cr, "- " + label + " -", 440, 630, font("League Spartan", 11, hex(0x6a4a3a)));
}

Canvas levelPage(const Story& s) {
    Canvas c(480, 640);
    cairo_t* cr = c.cr();
    // The seed, chapter times 100 plus level, gives each level its own paper texture. The credits
    // pages use 43 and 44, which no level produces.
    paper(cr, 480, 640, kPaper, static_cast<std::uint64_t>(s.chapter * 100 + s.level));
    const ChapterInfo& ci = kChapters[s.chapter];
    const std::string label = levelLabel(s);
    header(cr, ci.kanji, s.title,
           std::string(ci.heading) + (s.chapter ? "  ·  LEVEL " + std::to_string(s.level) : ""), label,
           hex(0xc8302a));
    // Each chapter's relic has the chapter's number. The tutorial passes 0, but its rows never use
    // Foe::Relic, so that value is not drawn.
    const int relic = s.chapter;
    // The sum moves on by one with each level, so two levels in a row within a chapter never share
    // a layout: 1.1 gives 2, 1.2 gives 0 and 1.3 gives 1.
    const int layout = (s.level + s.chapter) % 3;
    // The frame that the panels fill: 12 pixels of margin at the sides, the header above 92 and
    // the footer below 620. Panels keep gaps of about 10 between them.
    const double L = 12, R = 468, T = 92, B = 620;
    // A wide opening scene, the close-up and action side by side, then a wide ending. The action
    // panel's top edge climbs 10 pixels to the right, which breaks the strict grid.
    if (layout == 0) {
        panel(cr, {{L, T}, {R, T}, {R, 276}, {L, 276}},
              [&](cairo_t* k, double w, double h) { contentScene(k, w, h, s, 0.2, true, s.cap1); });
        panel(cr, {{L, 286}, {196, 286}, {196, 466}, {L, 466}},
              [&](cairo_t* k, double w, double h) { contentCloseup(k, w, h, s, true); });
        panel(cr, {{206, 296}, {R, 286}, {R, 466}, {206, 466}},
              [&](cairo_t* k, double w, double h) { contentAction(k, w, h, s, relic); });
        panel(cr, {{L, 476}, {R, 476}, {R, B}, {L, B}},
              [&](cairo_t* k, double w, double h) { contentEnding(k, w, h, s); });
    } else if (layout == 1) {
        // The opening panel is tall and narrow here, so it does not use contentScene, which puts
        // the heroes side by side. Instead one jumps above the other, who runs below, and the
        // level's parity decides which is which.
        panel(cr, {{L, T}, {214, T}, {214, 396}, {L, 396}}, [&](cairo_t* k, double w, double h) {
            sceneView(k, ci.art, w, h, 0.5, 1.0);
            drawNinja(k, w * 0.5, h * 0.62, h * 0.32, true, s.level % 2 ? lookChica() : lookAfro(),
                      poseJump());
            drawNinja(k, w * 0.3, h * 0.9, h * 0.28, true, s.level % 2 ? lookAfro() : lookChica(),
                      poseRun(0));
            captionBox(k, 8, 8, w - 16, s.cap1, false);
        });
        // The slanted seam has to be changed in both panels together. This lower edge runs from
        // 250 at the left to 236 at the right, and the next panel's upper edge from 260 to 246, so
        // the gap stays 10 all along.
        panel(cr, {{224, T}, {R, T}, {R, 236}, {224, 250}},
              [&](cairo_t* k, double w, double h) { contentAction(k, w, h, s, relic); });
        panel(cr, {{224, 260}, {R, 246}, {R, 396}, {224, 396}},
              [&](cairo_t* k, double w, double h) { contentCloseup(k, w, h, s, false); });
        panel(cr, {{L, 406}, {R, 406}, {R, B}, {L, B}},
              [&](cairo_t* k, double w, double h) { contentEnding(k, w, h, s); });
    } else {
        panel(cr, {{L, T}, {R, T}, {R, 236}, {L, 236}},
              [&](cairo_t* k, double w, double h) { contentScene(k, w, h, s, 0.6, true, s.cap1); });
        // The action comes before the close-up in this layout. Its lower edge rises from 440 to
        // 420, and the two panels beneath start at 450 on the far left and 430 on the far right to
        // follow the slope.
        panel(cr, {{L, 246}, {R, 246}, {R, 420}, {L, 440}},
              [&](cairo_t* k, double w, double h) { contentAction(k, w, h, s, relic); });
        panel(cr, {{L, 450}, {210, 447}, {210, B}, {L, B}},
              [&](cairo_t* k, double w, double h) { contentCloseup(k, w, h, s, true); });
        panel(cr, {{220, 445}, {R, 430}, {R, B}, {220, B}},
              [&](cairo_t* k, double w, double h) { contentEnding(k, w, h, s); });
    }
    footer(cr, label);
    return c;
}

// Locked form: grey, faded, with a paper seal across it.
Canvas lockedPage(const Canvas& page, const std::string& label) {
    // Works on a copy, since the caller also needs the coloured page. The label names the level
    // that must be finished first, not the level shown on the page.
    Canvas c(page.width(), page.height());
    cairo_t* cr = c.cr();
    cairo_set_source_surface(cr, page.surface(), 0, 0);
    cairo_paint(cr);
    // Fading changes the whole canvas, so it has to come before the band and the seal; done later,
    // it would grey them as well.
    desaturate(c, 0.92, hex(0xe8e4dc), 0.45);
    // Everything up to the matching restore is placed relative to (240, 330) and turned 12 degrees
    // counter-clockwise. The band is 600 long, so even when tilted it reaches about 284 to each
    // side of the centre, beyond both edges of the 480-wide page, and its ends never show.
    cairo_save(cr);
    cairo_translate(cr, 240, 330);
    cairo_rotate(cr, deg(-12));
    // Paper talisman band.
    assetgen::flatShape(
        cr, [&](cairo_t* k) { cairo_rectangle(k, -300, -46, 600, 92); }, hex(0xf2e6c8), kInk, 1.5);
    // Runs for -1 and 1 only, which puts one red stripe along each long side of the band, centred
    // 36 from its middle.
    for (int i = -1; i <= 1; i += 2)
        fillRect(cr, -300, i * 36 - 2, 600, 4, hex(0xb0302a, 0.8));
    text(cr, "封", -150, 0, font("AoyagiKouzanFontT", 58, hex(0x2a1a14), 0, kInk, false));
    text(cr, "封", 150, 0, font("AoyagiKouzanFontT", 58, hex(0x2a1a14), 0, kInk, false));
    text(cr, "LOCKED", 0, -14, font("Bebas Neue", 38, hex(0x5a3a2a)));
    text(cr, "Finish level " + label + " first", 0, 22, font("Comic Neue", 14, hex(0x5a3a2a)));
    cairo_restore(cr);
    // Wax seal with a padlock.
    assetgen::Shade wax = assetgen::shadeOf(hex(0xb8282a), 2.5);
    wax.radial = true;
    // Sixteen points around (372, 470), 22.5 degrees apart, alternate between radius 52 and 46.
    // Smoothing the closed path through them turns the zigzag into eight soft bulges, like pressed
    // wax.
    assetgen::drawShape(
        cr,
        [&](cairo_t* k) {
            std::vector<Pt> pts;
            for (int i = 0; i < 16; ++i) {
                const double a = i * kPi / 8, r = (i % 2 ? 46 : 52);
                pts.push_back({372 + std::cos(a) * r, 470 + std::sin(a) * r});
            }
            assetgen::smoothClosedPath(k, pts, 0.4);
        },
        wax);
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to two pi is the upper half of the circle. It ends at
    // y 462, just inside the lock's body that starts at 460 and is painted afterwards, so the ends
    // of the shackle are hidden.
    cairo_arc(cr, 372, 462, 14, kPi, 2 * kPi);
    cairo_set_line_width(cr, 6);
    assetgen::setSource(cr, hex(0x5a1014));
    cairo_stroke(cr);
    assetgen::flatShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, 354, 460, 36, 28, 4); }, hex(0x7a1a1e),
        hex(0x4a0a0e), 1.2);
    // The keyhole is a circle and a slot in one path, filled together; the zero line width goes
    // with an outline that should not be seen.
    assetgen::flatShape(
        cr,
        [&](cairo_t* k) {
            assetgen::circlePath(k, 372, 472, 4);
            cairo_rectangle(k, 370.5, 472, 3, 9);
        },
        hex(0x3a0508), kInk, 0);
    return c;
}

// --- the other pages -------------------------------------------------------------------------

Canvas deskPage() {
    Canvas c(480, 640);
    cairo_t* cr = c.cr();
    // Wooden boards seen from above.
    Rng r(77);
    // Six boards of 107 pixels make 642, just enough to cover the height of 640.
    for (int i = 0; i < 6; ++i) {
        const double y = i * 107.0;
        const Rgba b = hex(0x8a5a36).mix(hex(0x6e4428), r.uniform() * 0.6);
        fillRect(cr, 0, y, 480, 107, b);
        // Each grain line is a sine wave sampled every 12 pixels. It starts 4 to 103 pixels into
        // the board and swings by 2.5, so it stays within its own board of 107, and adding k and i
        // shifts the wave so that the lines do not run in step.
        for (int k = 0; k < 14; ++k) {
            const double yy = y + r.range(4, 103);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, yy);
            for (double x = 0; x <= 480; x += 12)
                cairo_line_to(cr, x, yy + 2.5 * std::sin(x * 0.02 + k + i));
            cairo_set_line_width(cr, r.range(0.6, 1.6));
            assetgen::setSource(cr, b.darker(0.25).withAlpha(0.5));
            cairo_stroke(cr);
        }
        // A dark line with a lighter one beneath reads as the gap between two boards and the lit
        // edge of the lower one. It follows the grain lines so that none of them crosses it.
        fillRect(cr, 0, y, 480, 2, hex(0x3a2416, 0.8));
        fillRect(cr, 0, y + 2, 480, 1, b.lighter(0.25));
    }
    radialGlow(cr, 250, 300, 420, hex(0xffe0a0, 0.25), hex(0x000000, 0.0));
    // Ink stone.
    assetgen::drawShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, 26, 30, 92, 132, 16); },
        assetgen::shadeOf(hex(0x3a3a44), 2.5));
    assetgen::flatShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, 36, 40, 72, 46, 12); }, hex(0x14141c), kInk, 1);
    radialGlow(cr, 60, 56, 16, hex(0xffffff, 0.18), hex(0xffffff, 0));
    // Brush.
    cairo_save(cr);
    // The brush is laid out along its own x axis and then turned by 28 degrees: the handle runs
    // from -90 to 60 and the bristles take over at 60, so the two parts must be moved together.
    cairo_translate(cr, 360, 70);
    cairo_rotate(cr, deg(28));
    assetgen::drawShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, -90, -6, 150, 12, 6); },
        assetgen::shadeOf(hex(0xc89a50), 2));
    assetgen::drawShape(
        cr,
        [&](cairo_t* k) {
            assetgen::smoothClosedPath(k, {{60, -7}, {84, -5}, {104, 0}, {84, 5}, {60, 7}});
        },
        assetgen::shadeOf(hex(0x1e1a20), 2));
    fillRect(cr, -60, -6, 6, 12, hex(0xb0302a));
    cairo_restore(cr);
    // Tea cup with steam.
    assetgen::Shade cup = assetgen::shadeOf(hex(0x5a7a6a), 2.5);
    cup.radial = true;
    assetgen::drawShape(
        cr, [&](cairo_t* k) { assetgen::circlePath(k, 70, 560, 40); }, cup);
    assetgen::flatShape(
        cr, [&](cairo_t* k) { assetgen::circlePath(k, 70, 560, 30); }, hex(0x8aa040), kInk, 1.5);
    radialGlow(cr, 62, 552, 12, hex(0xffffff, 0.35), hex(0xffffff, 0));
    // Three wisps, 10 pixels apart, start inside the cup at y 540 and curl up to 485. They are
    // drawn after the tea so that they rise in front of it.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 58 + i * 10, 540);
        cairo_curve_to(cr, 48 + i * 10, 520, 70 + i * 10, 505, 60 + i * 10, 485);
        assetgen::strokeRound(cr, hex(0xffffff, 0.35), 3);
    }
    // Rolled scroll and a few coins.
    cairo_save(cr);
    cairo_translate(cr, 380, 560);
    cairo_rotate(cr, deg(-18));
    assetgen::drawShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, -80, -16, 160, 32, 14); },
        assetgen::shadeOf(hex(0xefe2c0), 2));
    // The two rods stick out past the paper, which spans -80 to 80 and is 32 high: each is 10 wide
    // and 40 high, one from -84 and the other from 76.
    for (double x : {-84.0, 76.0})
        assetgen::drawShape(
            cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, x, -20, 10, 40, 4); },
            assetgen::shadeOf(hex(0x8a2a2a), 2));
    fillRect(cr, -8, -16, 16, 32, hex(0xc8302a));
    cairo_restore(cr);
    drawCoin(cr, 420, 470, 13);
    drawCoin(cr, 446, 486, 13);
    drawCoin(cr, 430, 500, 13);
    // A corner of a map and a lantern glow.
    cairo_save(cr);
    cairo_translate(cr, 440, 250);
    cairo_rotate(cr, deg(8));
    assetgen::flatShape(
        cr, [&](cairo_t* k) { cairo_rectangle(k, -40, -70, 100, 140); }, hex(0xe8d8b0), kInk, 1.5);
    // The left ends are 22 apart and the right ends 24, so the lines fan out slightly: the first
    // climbs by 5 while the last falls by 3, which looks hand-drawn.
    for (int i = 0; i < 5; ++i)
        strokeLine(cr, -30, -50 + i * 22, 40, -55 + i * 24, hex(0x8a6a4a, 0.6), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -20, 40);
    cairo_curve_to(cr, 0, 10, 10, 0, 30, -40);
    cairo_set_line_width(cr, 2);
    const double dash[] = {4, 4};
    // The dash pattern is part of the cairo state and stays set until it is changed; the restore
    // below drops it, so strokes made afterwards are solid again.
    cairo_set_dash(cr, dash, 2, 0);
    assetgen::setSource(cr, hex(0xb0302a));
    cairo_stroke(cr);
    cairo_restore(cr);
    return c;
}

// Paints the cover from back to front: sky, stars, sun, mountain, clouds, bamboo, heroes and
// lettering. Only the hint line depends on the language. The console flag chooses its wording and
// height and adds a ribbon; the picture itself is shared by all the covers.
void coverArt(cairo_t* cr, bool console, const std::string& idioma) {
    vGradient(cr, 0, 0, 480, 640, {{0, hex(0x1e1a44)}, {0.55, hex(0x5a2a5a)}, {1, hex(0xe0785a)}});
    Rng r(5);
    for (int i = 0; i < 60; ++i)
        fillRect(cr, r.range(0, 480), r.range(0, 300), 1.5, 1.5, hex(0xffffff, r.range(0.3, 0.9)));
    radialGlow(cr, 240, 330, 230, hex(0xff8060, 0.5), hex(0xff8060, 0));
    assetgen::flatShape(
        cr, [&](cairo_t* k) { assetgen::circlePath(k, 240, 330, 120); }, hex(0xe8402e), kInk, 0);
    cairo_new_path(cr);
    assetgen::polygonPath(cr, {{-20, 520}, {150, 360}, {210, 338}, {270, 360}, {500, 520}});
    assetgen::setSource(cr, hex(0x3a2a52));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The snow cap follows the mountain's ridge through the same three points, (150, 360), (210,
    // 338) and (270, 360), and returns along a jagged lower edge. If the peak moves, these points
    // have to move with it.
    assetgen::polygonPath(
        cr, {{150, 360}, {210, 338}, {270, 360}, {250, 378}, {232, 368}, {214, 384}, {194, 368}, {172, 380}});
    assetgen::setSource(cr, hex(0xf0e8ff));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i)
        cloudStreak(cr, 60 + i * 120, 420 + (i % 2) * 30, 150, 10, hex(0xffd0c0, 0.5));
    // Foreground bamboo frames the scene.
    bambooShape(cr, 26, -10, 650, 22, hex(0x2e6a3a), hex(0x1e4a2a), 70, true, 3, 4);
    bambooShape(cr, 456, -10, 650, 18, hex(0x2e6a3a), hex(0x1e4a2a), 64, true, 4, -4);
    fillRect(cr, 0, 560, 480, 80, hex(0x1e1424, 0.55));
    // The heroes leap across the sun.
    Pose a = poseStrike();
    // The figure in the back is drawn first, so the larger one overlaps it where they meet.
    drawNinja(cr, 300, 460, 200, false, lookAfro(), poseJump());
    drawNinja(cr, 170, 500, 210, true, lookChica(), a);
    // Title.
    TextStyle t = font("Kaushan Script", 78, hex(0xfff0d0), 6, kInk, false);
    // Both words are placed inside one rotated frame, so they tilt together and the second stays
    // 74 below the first along the tilted axis.
    cairo_save(cr);
    cairo_translate(cr, 240, 96);
    cairo_rotate(cr, deg(-4));
    text(cr, "Bolimo", -20, 0, t);
    text(cr, "Ninja", 60, 74, t);
    cairo_restore(cr);
    text(cr, "忍者", 420, 210, font("AoyagiKouzanFontT", 40, hex(0xe8402e), 2, hex(0xfff0d0), false));
    TextStyle sub = font("League Spartan", 14, hex(0xfff0d0), 0, kInk);
    sub.letterSpacing = 3;
    text(cr, "THE SIX RELICS", 240, 230, sub);
    TextStyle hint = font("Comic Neue", 15, hex(0xfff0d0), 2.5, kInk);
    // Below the console's hint bar; the console names its button as the game's texts do.
    static const std::map<std::string, std::pair<const char*, const char*>> pista = {
        {"en", {"Press RIGHT to turn the page", "Drag the page to turn it"}},
        {"es", {"Pulsa DERECHA para pasar página", "Arrastra la página para pasarla"}},
        {"fr", {"Appuie sur RIGHT pour tourner la page", "Fais glisser la page pour la tourner"}},
        {"ko", {"RIGHT를 눌러 페이지를 넘기세요", "페이지를 끌어서 넘기세요"}},
        {"ja", {"RIGHTでページをめくる", "ページをドラッグしてめくる"}},
        {"zh", {"按RIGHT翻页", "拖动页面翻页"}},
    };
    // at() throws std::out_of_range for a language that is not in the table, so any code added to
    // the list in generateBook needs an entry here too.
    const auto& p = pista.at(idioma);
    text(cr, console ? p.first : p.second, 240, console ? 612 : 584, hint);
    // The ribbon is 240 long, centred at (400, 40) and turned 35 degrees. That carries its upper
    // end above the page and its lower end past the right edge, so it looks wrapped around the
    // corner.
    if (console) {
        cairo_save(cr);
        cairo_translate(cr, 400, 40);
        cairo_rotate(cr, deg(35));
        assetgen::flatShape(
            cr, [&](cairo_t* k) { cairo_rectangle(k, -120, -14, 240, 28); }, hex(0xf2c53d), kInk, 1.5);
        text(cr, "CONSOLE EDITION", 0, 1, font("Bebas Neue", 20, kInk));
        cairo_restore(cr);
    }
}

Canvas coverPage(bool console, const std::string& idioma) {
    Canvas c(480, 640);
    coverArt(c.cr(), console, idioma);
    return c;
}

// One flag switches the whole picture: colour, pose, character, the direction of view and the side
// on which the vertical lettering stands. Both variants share the same frame and caption band.
Canvas selectPage(bool chica) {
    Canvas c(480, 640);
    cairo_t* cr = c.cr();
    const Rgba acc = chica ? hex(0xe86a8a) : hex(0x4a6ac8);
    // The lines converge behind the figure, whose centre differs between the variants, and each
    // has its own seed so that the two facing pages do not carry the same pattern.
    speedLines(cr, 480, 640, chica ? 245 : 220, 370, acc.lighter(0.8), acc.lighter(0.45), chica ? 11 : 12);
    halftone(cr, 480, 0, acc, acc, 8, 0);
    // A soft stage under the feet and a paper frame.
    radialGlow(cr, chica ? 245 : 220, 560, 170, hex(0x000000, 0.18), hex(0x000000, 0));
    Pose p = chica ? poseStrike() : poseCrouch();
    if (chica) p.slash = 140;
    drawNinja(cr, chica ? 235 : 220, 575, 390, chica, chica ? lookChica() : lookAfro(), p);
    text(cr, chica ? "く\nノ\n一" : "忍\n者", chica ? 436 : 44, 430,
         font("AoyagiKouzanFontT", 46, acc.darker(0.3).withAlpha(0.8), 0, kInk, false));
    // The 4-pixel stroke is centred on the rectangle, so it covers 6 to 10 from the edge. The
    // paper strips that follow hide its outer half and any background beyond it, leaving a clean
    // 2-pixel line. Painting the strips first would show the full stroke.
    cairo_new_path(cr);
    cairo_rectangle(cr, 8, 8, 464, 624);
    cairo_set_line_width(cr, 4);
    assetgen::setSource(cr, kInk);
    cairo_stroke(cr);
    fillRect(cr, 0, 0, 480, 8, kPaper);
    fillRect(cr, 0, 632, 480, 8, kPaper);
    fillRect(cr, 0, 0, 8, 640, kPaper);
    fillRect(cr, 472, 0, 8, 640, kPaper);
    // A light band at the top where the page's caption is written.
    vGradient(cr, 12, 12, 456, 120, {{0, hex(0xfff8ec, 0.85)}, {1, hex(0xfff8ec, 0)}});
    return c;
}

// The credits spread. The play bubble sits in the middle of each page (50 above the centre),
// so the pages keep that band for it; the console's hint bar covers 535 to 585.
Canvas creditsLeft(bool console) {
    Canvas c(480, 640);
    cairo_t* cr = c.cr();
    paper(cr, 480, 640, kPaper, 43);
    // The empty badge gives the title the wider room in header().
    header(cr, "謝", "Credits", console ? "BOLIMO NINJA  ·  CONSOLE EDITION" : "BOLIMO NINJA", "",
           hex(0xc8302a));
    struct Role {
        const char* role;
        const char* names;
    };
    const Role roles[] = {{"Producer", "Marta Olaizola"},
                          {"Lead Programmer", "Iker Basterra"},
                          {"Lead Designer", "Nerea Goikoetxea"},
                          {"Graphic Artist", "Unai Zubizarreta"},
                          {"Character Designer", "Ane Arrieta"},
                          {"Original Concept", "Vextara Studio"},
                          {"Additional Graphics", "Jon Etxeberria"},
                          {"Level Designers", "Leire Ugarte, Mikel Aranburu"},
                          {"Music & Sound Effects", "Oihane Lasa"}};
    // Two columns above the bubble, two below it, the last role across the page.
    const double rows[] = {96, 130, 400, 446};
    // The first eight roles fill a grid: the index modulo 2 picks the column and half the index
    // picks the row, so entry 5 goes to x 350, y 400. The jump from row 130 to 400 leaves the
    // middle free. Entry 7 holds two names and gets a smaller size to fit its column.
    for (int i = 0; i < 8; ++i) {
        const double x = i % 2 ? 350 : 130, y = rows[i / 2];
        text(cr, roles[i].role, x, y, font("League Spartan", 12, hex(0x9a3a2a)));
        text(cr, roles[i].names, x, y + 18, font("Comic Neue", i == 7 ? 13 : 16, kInk));
    }
    // The ninth role is centred and ends at y 510, above the hint bar, and the remaining lines
    // start again at 600, below it. Adding a role means changing the loop count and this index as
    // well.
    text(cr, roles[8].role, 240, 492, font("League Spartan", 12, hex(0x9a3a2a)));
    text(cr, roles[8].names, 240, 510, font("Comic Neue", 16, kInk));
    text(cr, "Published by Zorvik Games", 240, 600, font("League Spartan", 12, hex(0x6a4a3a)));
    text(cr, "Finish level 6.6 to watch the credits roll.", 240, 620, font("Comic Neue", 14, hex(0x5a3a2a)));
    return c;
}

// The hidden level's page: a sealed gate in the cavern, the six relics around it.
Canvas creditsRight(bool console) {
    Canvas c(480, 640);
    cairo_t* cr = c.cr();
    paper(cr, 480, 640, kPaper, 44);
    panel(cr, {{12, 12}, {468, 12}, {468, 440}, {12, 440}}, [&](cairo_t* k, double w, double h) {
        sceneView(k, "caverna", w, h, 0.55, 1.1);
        vGradient(k, 0, 0, w, h, {{0, hex(0x0a0614, 0.35)}, {1, hex(0x0a0614, 0.6)}});
        radialGlow(k, w * 0.5, h * 0.55, h * 0.45, hex(0xfff0a0, 0.75), hex(0xfff0a0, 0));
        // A torii gate, the way to the hidden level.
        const double gx = w * 0.5, base = h * 0.92, gw = w * 0.5, gh = h * 0.6;
        // The posts stand at equal distances either side of the centre and are drawn before both
        // beams, which therefore lie across them.
        for (double dx : {-gw * 0.38, gw * 0.38})
            assetgen::drawShape(
                k, [&](cairo_t* q) { cairo_rectangle(q, gx + dx - 9, base - gh, 18, gh); },
                assetgen::shadeOf(hex(0xc8302a), 2));
        assetgen::drawShape(
            k,
            [&](cairo_t* q) { assetgen::roundedRectPath(q, gx - gw * 0.6, base - gh - 22, gw * 1.2, 20, 6); },
            assetgen::shadeOf(hex(0x2a1a14), 2));
        assetgen::drawShape(
            k, [&](cairo_t* q) { cairo_rectangle(q, gx - gw * 0.48, base - gh + 26, gw * 0.96, 14); },
            assetgen::shadeOf(hex(0xc8302a), 2));
        // The relics form an arch over the gate. The angle runs from 18 to 162 degrees in steps of
        // 28.8, and the cosine is subtracted, so number 1 is at the left, number 6 at the right,
        // and 3 and 4 are highest.
        for (int r = 1; r <= 6; ++r) {
            const double a = kPi * (0.1 + 0.8 * (r - 1) / 5.0);
            drawRelic(k, r, gx - std::cos(a) * gw * 0.85, base - gh * 0.55 - std::sin(a) * gh * 0.55, 0.8);
        }
    });
    text(cr, "The Hidden Path", 240, 480, font("Kaushan Script", 34, hex(0x3a1830), 0, kInk, false));
    // Spacing of 70 from x 65 to 415 centres the row of six on the page, since the middle of those
    // two values is 240.
    for (int k = 1; k <= 6; ++k)
        drawRelic(cr, k, 65 + (k - 1) * 70, 517, 0.6);
    text(cr, console ? "Find all six relics, then press R1." : "Find all six relics, then touch the bubble.",
         240, 618, font("Comic Neue", 15, hex(0x5a3a2a)));
    return c;
}

// Page-turn shading strips: 240 x 4, stretched 200 times down the page by the book and
// across by how far the sheet has turned. Each is a list of stops measured from its anchored
// end (the fold or the sheet's free edge), so they read the same at every width.
struct Stop {
    // A share of the strip's length from 0 to 1, counted from the anchored end and not always from
    // the left.
    double at;
    Rgba colour;
};

Canvas strip(bool fromLeft, std::initializer_list<Stop> stops) {
    Canvas c(240, 4);
    cairo_t* cr = c.cr();
    // Swapping the gradient's two end points mirrors the strip without touching the stops: a stop
    // at 0.1 lies at x 24 when measured from the left and at x 216 from the right.
    cairo_pattern_t* p =
        fromLeft ? cairo_pattern_create_linear(0, 0, 240, 0) : cairo_pattern_create_linear(240, 0, 0, 0);
    for (const Stop& st : stops)
        assetgen::addStop(p, st.at, st.colour);
    cairo_rectangle(cr, 0, 0, 240, 4);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the one obtained on creation has to
    // be released here or it would leak.
    cairo_pattern_destroy(p);
    return c;
}

// One warm dark and one warm light colour serve all the page-turn shading. Only their alpha
// varies, so strips that meet on the page blend without a change of hue.
const Rgba kShade = hex(0x2a1a0e);
const Rgba kSheen = hex(0xfff8ea);

// The sheet's back near the fold: the paper bends away, so it darkens into the crease with a
// soft highlight just before it, where the curve catches the light.
Canvas sheetFold(bool fromLeft) {
    // On the 240-pixel strip the strongest shade has dropped to 0.16 after about 29 pixels, and
    // the highlight peaks at 72.
    return strip(fromLeft, {{0, kShade.withAlpha(0.62)},
                            {0.035, kShade.withAlpha(0.42)},
                            {0.12, kShade.withAlpha(0.16)},
                            {0.2, kSheen.withAlpha(0.0)},
                            {0.3, kSheen.withAlpha(0.22)},
                            {0.42, kSheen.withAlpha(0.0)},
                            {0.7, kShade.withAlpha(0.05)},
                            {1, kShade.withAlpha(0)}});
}

// The sheet's free edge: a thin dark rim (the paper's thickness) then a lit margin.
Canvas sheetEdge(bool fromLeft) {
    // The dark rim is over within the first 2 percent, roughly 5 of the 240 pixels, where the
    // sheen is at its brightest; it then fades out by the middle.
    return strip(fromLeft, {{0, kShade.withAlpha(0.7)},
                            {0.01, kShade.withAlpha(0.45)},
                            {0.02, kSheen.withAlpha(0.55)},
                            {0.09, kSheen.withAlpha(0.3)},
                            {0.3, kSheen.withAlpha(0.08)},
                            {0.5, kSheen.withAlpha(0)},
                            {1, kSheen.withAlpha(0)}});
}

// The page just uncovered, beside the fold: the sheet's curve keeps it in shadow.
Canvas revealedShadow(bool fromLeft) {
    // Starts darker than the sheet's own fold, 0.72 against 0.62, so the sheet stands out from the
    // page under it.
    return strip(fromLeft, {{0, kShade.withAlpha(0.72)},
                            {0.03, kShade.withAlpha(0.52)},
                            {0.12, kShade.withAlpha(0.28)},
                            {0.3, kShade.withAlpha(0.1)},
                            {0.6, kShade.withAlpha(0.02)},
                            {1, kShade.withAlpha(0)}});
}

// The shadow the lifted sheet casts on the page beneath, beyond its free edge (this strip
// is stretched twice as wide as the others).
Canvas castShadow(bool fromLeft) {
    // The shade is gone after 0.3 of the length. The short run makes up for the wider stretch,
    // which would otherwise spread the shadow too far.
    return strip(fromLeft, {{0, kShade.withAlpha(0.6)},
                            {0.015, kShade.withAlpha(0.42)},
                            {0.06, kShade.withAlpha(0.2)},
                            {0.16, kShade.withAlpha(0.06)},
                            {0.3, kShade.withAlpha(0)},
                            {1, kShade.withAlpha(0)}});
}

// The spine: a left page darkens towards its right edge, a right page towards its left, and
// both catch a little light at the outer edge, so a spread reads as an open book.
void gutter(Canvas& page, bool leftPage) {
    // Blends onto the finished picture, so it must run last and only once per page; a second pass
    // would double the shade. The gradient begins at the spine: on a page 480 wide it fades from
    // 0.38 to nothing over about 86 pixels, and a faint tone returns in the last 7 at the outer
    // edge.
    cairo_t* cr = page.cr();
    const double w = page.width(), h = page.height();
    cairo_pattern_t* p =
        leftPage ? cairo_pattern_create_linear(w, 0, 0, 0) : cairo_pattern_create_linear(0, 0, w, 0);
    assetgen::addStop(p, 0, kShade.withAlpha(0.38));
    assetgen::addStop(p, 0.025, kShade.withAlpha(0.22));
    assetgen::addStop(p, 0.08, kShade.withAlpha(0.08));
    assetgen::addStop(p, 0.18, kShade.withAlpha(0));
    assetgen::addStop(p, 0.985, kShade.withAlpha(0));
    assetgen::addStop(p, 1, kShade.withAlpha(0.25));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A padlock hung over a closed play bubble (the credits and the hidden level before they open).
Canvas bubbleLock() {
    Canvas c(120, 140);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The shackle is the upper half circle with a short leg on each side. The left leg is a
    // separate piece, from (30, 70) up to the start of the arc. Both legs end at y 70, under the
    // body that begins at 66.
    cairo_arc(cr, 60, 58, 30, kPi, 2 * kPi);
    cairo_line_to(cr, 90, 70);
    cairo_move_to(cr, 30, 70);
    cairo_line_to(cr, 30, 58);
    cairo_set_line_width(cr, 13);
    assetgen::setSource(cr, kInk);
    // The path is kept for a second stroke: 7 pixels of grey over 13 of ink leave a 3-pixel
    // outline on each side. A plain stroke would clear the path, and the grey would not appear.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    assetgen::setSource(cr, hex(0x9aa0aa));
    cairo_stroke(cr);
    assetgen::Shade body = assetgen::shadeOf(hex(0xd8a030), 2.5);
    assetgen::drawShape(
        cr, [&](cairo_t* k) { assetgen::roundedRectPath(k, 14, 66, 92, 66, 12); }, body);
    assetgen::flatShape(
        cr,
        [&](cairo_t* k) {
            assetgen::circlePath(k, 60, 92, 9);
            cairo_rectangle(k, 56, 92, 8, 24);
        },
        kInk, kInk, 0);
    return c;
}

} // namespace

// Writes every picture under a fixed file name. Pages go out as JPEG, because they are opaque, and
// the strips, the padlock and the mask as PNG.
void generateBook(Out& out) {
    // Every page gets its spine shading: odd pages lie on the left of a spread.
    auto page = [&](const std::string& name, Canvas c, bool left) {
        gutter(c, left);
        out.jpg(name, c);
    };
    page("pagMesaIzq", deskPage(), true);
    // English under the plain names; the other languages with their code after them.
    for (const char* idioma : {"en", "es", "fr", "ja", "ko", "zh"}) {
        const std::string suf = std::string(idioma) == "en" ? "" : std::string("_") + idioma;
        page("pagPortada" + suf, coverPage(false, idioma), false);
        page("pagPortadaOUYA" + suf, coverPage(true, idioma), false);
    }
    page("pagSelecChica", selectPage(true), true);
    page("pagSelecAfro", selectPage(false), false);
    for (const Story& s : kStories) {
        // The digits follow each other without a dot, so level 2.3 becomes pag23 and the first
        // tutorial page pag01. The locked version puts a "p" in front.
        const std::string name = s.chapter == 0 ? "pag0" + std::to_string(s.level)
                                                : "pag" + std::to_string(s.chapter) + std::to_string(s.level);
        const bool left = s.level % 2 == 1; // odd levels lie on odd pages
        Canvas picture = levelPage(s);
        // This does not go through the helper above, since the shaded picture is needed twice. The
        // locked copy is made from it and so already has the spine shading under its band; shading
        // it again would make it too dark.
        gutter(picture, left);
        out.jpg(name, picture);
        // Every page after the first level can be locked.
        if (!(s.chapter == 0 && s.level == 1))
            out.jpg("p" + name, lockedPage(
                                    picture, s.chapter == 0 ? "0.1" : [&] {
                                        // The page unlocks when the previous level is finished.
                                        if (s.level > 1)
                                            return std::to_string(s.chapter) + "." +
                                                   std::to_string(s.level - 1);
                                        // The first real chapter follows the tutorial, which has
                                        // only two levels, so 1.1 waits for 0.2 and not for a
                                        // sixth level.
                                        if (s.chapter == 1) return std::string("0.2");
                                        // The first level of a later chapter waits for the last
                                        // one of the chapter before: 3.1 shows 2.6.
                                        return std::to_string(s.chapter - 1) + ".6";
                                    }()));
    }
    page("pagCreditosIzqOUYA", creditsLeft(true), true);
    page("pagCreditosDchOUYA", creditsRight(true), false);
    page("pagCreditosIzq", creditsLeft(false), true);
    page("pagCreditosDch", creditsRight(false), false);
    // The turning sheet: b* lie on the sheet, s* on the pages beneath; d forward, i backward.
    // The turning sheet: b* lie on the sheet, s* on the pages beneath; d forward, i backward.
    // A forward sheet has its fold on its right and its free edge on its left; backward the
    // other way round.
    out.png("fxComic_b1d", sheetFold(false));
    // The flag names the side where a strip is darkest. Going forward, the free edge is at the
    // sheet's left; the uncovered page begins at the fold and is shaded from its own left, while
    // the cast shadow lies left of the sheet and is darkest at its right end.
    out.png("fxComic_b2d", sheetEdge(true));
    out.png("fxComic_s1d", revealedShadow(true));
    out.png("fxComic_s2d", castShadow(false));
    // The backward set repeats the four strips with each flag reversed, so a change to the stops
    // reaches both directions at once.
    out.png("fxComic_b1i", sheetFold(true));
    out.png("fxComic_b2i", sheetEdge(false));
    out.png("fxComic_s1i", revealedShadow(false));
    out.png("fxComic_s2i", castShadow(true));
    out.png("candadoBocadillo", bubbleLock());
    // The clipping mask: a page-wide band (480) let through between 4-pixel black borders.
    Canvas mask(488, 4);
    // Black covers the full width first, and the white then leaves 4 pixels of it on each side: 4
    // + 480 + 4 = 488.
    fillRect(mask.cr(), 0, 0, 488, 4, hex(0x000000));
    fillRect(mask.cr(), 4, 0, 480, 4, hex(0xffffff));
    out.png("fxComic_mask", mask);
}

} // namespace bolimo::pictures
