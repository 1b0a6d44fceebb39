// Transforms, alpha, trimmed frames, clipping and the draw-path choice, checked on real pixels.
#include "engine_fixture.hpp"

#include <SDL.h>

using namespace bolimo::engine;

namespace {
// Makes an opaque one-colour texture. The surface is handed to the Texture and not freed here.
std::shared_ptr<Texture> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return std::make_shared<Texture>("solid", s);
}

struct Pixel {
    int r, g, b;
};

// Reads one pixel straight from surface memory. pitch is the row length in bytes and may be more
// than 4 * w, so rows are found with it and not with the width. The offset x * 4 holds only for
// 32-bit formats; SDL_GetRGB then sorts out the channel order. Coordinates aren't checked, so they
// must lie inside the surface.
Pixel at(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    uint8_t r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// Renders the stage once, on construction, and owns the resulting surface until the end of the
// scope. Changes made to the stage afterwards don't show in it, so build it after the scene is
// complete.
struct Shot {
    SDL_Surface* s;
    explicit Shot(Runtime& rt) : s(rt.renderOffscreen()) {}
    ~Shot() { SDL_FreeSurface(s); }
    Pixel operator()(int x, int y) const { return at(s, x, y); }
};
} // namespace

TEST_F(EngineTest, NestedTransformsComposeFully) {
    auto* g = rt().stage().add<Group>();
    g->x = 100, g->y = 50, g->rotation = 90, g->xScale = g->yScale = 2;
    auto* r = g->add<Rect>(10, 20);
    // With the top-left corner as reference point, local (0, 0) is that corner and the expected
    // values below need no half-size offsets.
    r->setReferencePoint(RefPoint::TopLeft);
    r->x = 5, r->xScale = 3;
    const Affine w = r->worldTransform();
    struct Corner {
        Point local, world;
    };
    // Corner (10, 0) by hand: the rect's xScale 3 and x 5 give (35, 0), the group's scale 2 gives
    // (70, 0), a quarter turn gives (0, 70), and the group's position gives (100, 120). Corner (0,
    // 20) goes (5, 20), (10, 40), (-40, 10), (60, 60). Scale comes before rotation and rotation
    // before translation at each level; another order breaks these numbers.
    for (const Corner& c : {Corner{{0, 0}, {100, 60}}, Corner{{10, 0}, {100, 120}}, Corner{{0, 20}, {60, 60}},
                            Corner{{10, 20}, {60, 120}}}) {
        const Point p = w.apply(c.local);
        EXPECT_NEAR(p.x, c.world.x, 1e-9);
        EXPECT_NEAR(p.y, c.world.y, 1e-9);
    }
    // And back: a world point maps to the child's own space.
    const Point back = r->localToContent({100, 120});
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(EngineTest, AlphaMultipliesDownTheTree) {
    auto* g = rt().stage().add<Group>();
    g->alpha = 0.5;
    auto* r = g->add<Rect>(100, 100, Color{255, 255, 255, 255});
    r->x = r->y = 100;
    r->alpha = 0.5;
    Shot shot(rt());
    // 255 * 0.5 * 0.5 is 63.75 over a black background; the tolerance of 2 leaves room for 8-bit
    // rounding in the blend.
    EXPECT_NEAR(shot(100, 100).r, 64, 2);
    EXPECT_EQ(shot(10, 10).r, 0);
}

TEST_F(EngineTest, TrimmedFramesSitInsideTheirSourceFrame) {
    // Frame 2: 16×8 visible pixels at (40, 10) of a 64×64 source, red on the sheet at (16, 0).
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect green{0, 0, 16, 8}, red{16, 0, 16, 8};
    SDL_FillRect(s, &green, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    auto tex = std::make_shared<Texture>("sheet", s);
    // Each entry is a name, the rectangle on the sheet (x, y, w, h), the offset inside the source
    // frame, the source size and the trimmed flag.
    std::vector<SheetFrame> frames = {{"a", 0, 0, 16, 8, 0, 0, 64, 64, true},
                                      {"b", 16, 0, 16, 8, 40, 10, 64, 64, true}};
    auto sheet = std::make_shared<SpriteSheet>("sheet", tex, frames);
    auto* sp = rt().stage().add<Sprite>(sheet);
    sp->x = 200, sp->y = 200;
    // Frame numbers start at 1, so 2 selects entry "b", the red one.
    sp->setFrame(2);
    // The size reported is that of the 64-pixel source frame, not the 16 visible pixels, so an
    // animation with differently trimmed frames keeps its size and centre.
    EXPECT_EQ(sp->contentWidth(), 64);
    Shot shot(rt());
    // Source frame spans 168..232; the visible pixels start 40, 10 into it.
    EXPECT_EQ(shot(208, 178).r, 255);
    // (223, 185) is the last visible pixel: 168 + 40 + 16 - 1 across and 168 + 10 + 8 - 1 down.
    // The two checks after it are one pixel outside the left edge and one past the bottom right
    // corner.
    EXPECT_EQ(shot(223, 185).r, 255);
    EXPECT_EQ(shot(207, 178).r, 0);
    EXPECT_EQ(shot(224, 186).r, 0);
    EXPECT_EQ(shot(200, 200).g, 0);
}

TEST_F(EngineTest, RotatedFramesInTablesAreRefused) {
    std::string err;
    const std::string json = R"({"frames":[{"filename":"x","frame":{"x":0,"y":0,"w":4,"h":4},"rotated":true,
        "trimmed":false,"spriteSourceSize":{"x":0,"y":0,"w":4,"h":4},"sourceSize":{"w":4,"h":4}}]})";
    EXPECT_FALSE(SpriteSheet::parse(json, err));
    EXPECT_NE(err.find("rotated"), std::string::npos);
    // The height is left out here, and the message must name the missing key so that a bad table
    // can be traced.
    EXPECT_FALSE(SpriteSheet::parse(R"({"frames":[{"frame":{"x":0,"y":0,"w":4}}]})", err));
    EXPECT_NE(err.find("'h'"), std::string::npos) << err;
    EXPECT_FALSE(SpriteSheet::parse("{not json", err));
}

TEST_F(EngineTest, DamagedFrameTablesAreRefusedWithAMessage) {
    // Each once made the parser throw or convert a huge double to an int.
    const char* frame = R"("frame":{"x":0,"y":0,"w":4,"h":4})";
    // Each pair is a table and a piece of text its error must contain. Where the well-formed frame
    // above is spliced in, the added field is the only thing wrong, so the refusal can't come from
    // anything else. The numbers such as 1e300 and -1e10 are valid JSON but don't fit in an int,
    // so the range has to be checked before converting.
    const std::vector<std::pair<std::string, const char*>> casos = {
        {std::string(R"({"frames":[{)") + frame + R"(,"rotated":{"w":64}}]})", "rotated"},
        {std::string(R"({"frames":[{)") + frame + R"(,"trimmed":"yes"}]})", "trimmed"},
        {R"({"frames":[3]})", "not an object"},
        {R"({"frames":[{"frame":{"x":0,"y":0,"w":1e300,"h":4}}]})", "'w'"},
        {R"({"frames":[{"frame":{"x":-1e10,"y":0,"w":4,"h":4}}]})", "'x'"},
        {std::string(R"({"frames":[{)") + frame + R"(,"sourceSize":{"w":1e20,"h":4}}]})", "'w'"},
    };
    for (const auto& [json, dice] : casos) {
        SCOPED_TRACE(json);
        std::string err;
        EXPECT_FALSE(SpriteSheet::parse(json, err));
        EXPECT_NE(err.find(dice), std::string::npos) << err;
    }
}

TEST_F(EngineTest, GroupsClipTheirChildren) {
    auto* g = rt().stage().add<Group>();
    g->x = 100, g->y = 100;
    // The clip rectangle is in the group's own coordinates: with the group at (100, 100) it covers
    // 100 to 150 on screen. The child reaches 300, so the black pixel at (151, 151) is due to the
    // clip alone.
    g->setClip(0, 0, 50, 50);
    auto* r = g->add<Rect>(200, 200, Color{255, 255, 255, 255});
    r->setReferencePoint(RefPoint::TopLeft);
    // A sibling after the clipped group is not clipped.
    auto* after = rt().stage().add<Rect>(10, 10, Color{0, 0, 255, 255});
    after->x = 400, after->y = 400;
    Shot shot(rt());
    EXPECT_EQ(shot(120, 120).r, 255);
    EXPECT_EQ(shot(149, 149).r, 255);
    EXPECT_EQ(shot(151, 151).r, 0);
    EXPECT_EQ(shot(90, 120).r, 0);
    EXPECT_EQ(shot(400, 400).b, 255);
}

// Counts how many quads went through each draw path. A plain copy handles scaling and mirroring, a
// rotated copy handles a quad that is still a rectangle, and geometry is left for the rest.
TEST_F(EngineTest, EachQuadTakesTheCheapestExactPath) {
    auto tex = solid(8, 8, 255, 255, 255);
    auto place = [&](double rot, double sx, double sy, Group* parent) {
        auto* im = parent->add<Image>(tex);
        im->x = 300, im->y = 300, im->rotation = rot, im->xScale = sx, im->yScale = sy;
        return im;
    };
    place(0, 2, 3, &rt().stage());  // axis-aligned: plain copy
    place(0, -1, 1, &rt().stage()); // mirrored: still a copy
    place(30, 2, 2, &rt().stage()); // rotated
    place(30, 2, 1, &rt().stage()); // rotated, non-uniform, still a rectangle
    // The group stretches x after the child has turned by 10 degrees, so the child's axes become
    // (2cos10, sin10) and (-2sin10, cos10). Their dot product is -3 * sin10 * cos10, about -0.51
    // and not zero, so the corners are no longer square. In the fourth image above the stretch
    // comes before the turn, which keeps them square.
    auto* skewing = rt().stage().add<Group>();
    skewing->rotation = 45;
    skewing->xScale = 2;
    place(10, 1, 1, skewing); // rotation under non-uniform scale: a skew
    Shot shot(rt());
    // The statistics belong to the latest render, so they are read after the Shot has drawn.
    const DrawStats& st = rt().lastDrawStats();
    EXPECT_EQ(st.copies, 2);
    EXPECT_EQ(st.rotated, 2);
    EXPECT_EQ(st.geometry, 1);
}

// A listener that returns true ends the dispatch; false passes the touch to the next object below.
// Around (100, 100) "below" spans 50 to 150 and "above" 80 to 120, so (110, 110) hits both and
// (140, 140) only the lower one. The listener set with onTouch hears a touch when no object has
// taken it.
TEST_F(EngineTest, TouchesGoToTheTopmostListenerUnderThePoint) {
    std::vector<std::string> got;
    auto* below = rt().stage().add<Rect>(100, 100);
    below->x = below->y = 100;
    below->setTouchListener([&](const TouchEvent&) {
        got.push_back("below");
        return true;
    });
    auto* above = rt().stage().add<Rect>(40, 40);
    above->x = above->y = 100;
    above->setTouchListener([&](const TouchEvent& e) {
        got.push_back("above");
        return e.phase != TouchEvent::Phase::Moved;
    });
    rt().onTouch([&](const TouchEvent&) {
        got.push_back("global");
        return true;
    });
    rt().injectTouch(TouchEvent::Phase::Began, 0, 100, 100); // both; above handles
    rt().injectTouch(TouchEvent::Phase::Moved, 0, 110, 110); // above declines, below takes it
    rt().injectTouch(TouchEvent::Phase::Ended, 0, 140, 140); // only below
    rt().injectTouch(TouchEvent::Phase::Began, 1, 500, 500); // nobody: the global listener
    above->isVisible = false;
    rt().injectTouch(TouchEvent::Phase::Began, 2, 100, 100); // hidden objects take no touches
    EXPECT_EQ(got, (std::vector<std::string>{"above", "above", "below", "below", "global", "below"}));
}

TEST_F(EngineTest, AWeakRefKnowsWhenItsObjectIsGone) {
    auto* g = rt().stage().add<Group>();
    auto* child = g->add<Rect>(5, 5);
    WeakRef<Group> rg = g;
    // copia starts empty and is assigned afterwards, so the checks below also cover a reference
    // that was copied and not made from the pointer.
    WeakRef<Rect> rc = child, copia;
    copia = rc;
    EXPECT_EQ(rc.get(), child);
    EXPECT_TRUE(rc.is(child));
    rc->x = 3;
    EXPECT_DOUBLE_EQ(child->x, 3);

    // Removing the parent takes the child out of play too, before either is freed.
    g->removeSelf();
    EXPECT_EQ(rg.get(), nullptr);
    EXPECT_EQ(copia.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(rc));
    // get() reports a lost object as null, while -> and * throw, so a forgotten check surfaces as
    // an exception and not as a write to dead memory.
    EXPECT_THROW(rc->x = 4, std::logic_error);
    frames(1); // freed now
    EXPECT_EQ(rc.get(), nullptr);
    EXPECT_THROW((void)*rg, std::logic_error);

    // Freed without being removed; a reference made to a removed object is empty at once.
    auto suelto = std::make_unique<Group>();
    // This group was never on the stage, so no removal announces its end: its destruction alone
    // has to empty the reference.
    WeakRef<Group> rs = suelto.get();
    EXPECT_TRUE(static_cast<bool>(rs));
    suelto.reset();
    EXPECT_EQ(rs.get(), nullptr);
    auto* r = rt().stage().add<Rect>(1, 1);
    r->removeSelf();
    // r still points to valid memory until the frame ends, yet a reference made now is already
    // empty, because being removed counts and not being freed.
    EXPECT_EQ(WeakRef<Rect>(r).get(), nullptr);
    EXPECT_EQ(WeakRef<Rect>().get(), nullptr);
}
