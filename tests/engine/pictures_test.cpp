// Pictures decoded ahead and kept by a picture set; the renderer choice; texts that change
// without new uploads; pictures blown up far past the screen; pixels let go once uploaded.
#include "engine_fixture.hpp"
#include "support/carpeta.hpp"

#include "engine/display.hpp"
#include "engine/picture_set.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace bolimo::engine;
namespace fs = std::filesystem;

namespace {

class PictureSetTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot_ = assetRoot();
        dir_ = bolimo::test::carpetaTemporal("pictures");
        fs::create_directories(dir_ / "img");
        for (const char* n : {"a", "b", "c"}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
            IMG_SavePNG(s, (dir_ / "img" / (std::string(n) + ".png")).c_str());
            SDL_FreeSurface(s);
        }
        setAssetRoot(dir_.string());
    }
    void TearDown() override {
        setAssetRoot(previousRoot_);
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }
    static long decodes() { return textureCounts().decodes; }
    fs::path dir_;
    std::string previousRoot_;
};

TEST_F(PictureSetTest, WantedPicturesAreDecodedOnceAndKeptWhileTheSetLives) {
    const long before = decodes();
    {
        PictureSet set;
        set.want({"img/a.png", "img/b.png", "img/a.png"});
        EXPECT_TRUE(set.collect(1));
        EXPECT_EQ(set.size(), 2u);
        EXPECT_EQ(decodes() - before, 2);
        // Nobody else holds them, yet loading again reads no file.
        EXPECT_EQ(loadTexture("img/a.png")->width(), 8);
        EXPECT_EQ(decodes() - before, 2);
        // Without a window there is nothing to upload.
        EXPECT_TRUE(set.upload(1));
    }
    // The set is gone, and with it the last holder.
    loadTexture("img/a.png");
    EXPECT_EQ(decodes() - before, 3);
}

TEST_F(PictureSetTest, CollectingAShareLoadsAtLeastThatShareOfWhatIsStillDecoding) {
    // Six pictures alike, so each weighs a sixth; workers may finish more meanwhile, never less.
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        const std::string n = "img/igual" + std::to_string(i) + ".png";
        IMG_SavePNG(s, (dir_ / n).c_str());
        SDL_FreeSurface(s);
        names.push_back(n);
    }
    struct Case {
        double share;
        size_t atLeast;
    };
    for (const Case c : {Case{1.0 / 3, 2}, Case{0.5, 3}, Case{1, 6}}) {
        PictureSet set;
        set.want(names);
        const bool all = set.collect(c.share);
        if (c.share >= 1) {
            EXPECT_TRUE(all);
        }
        EXPECT_GE(set.size(), c.atLeast) << "share " << c.share;
        // What is left comes in whole once asked for all of it.
        EXPECT_TRUE(set.collect(1));
        EXPECT_TRUE(set.collected());
        EXPECT_EQ(set.size(), 6u);
        EXPECT_EQ(loadTexture(names[5])->width(), 300);
    }
}

TEST_F(PictureSetTest, TheActiveSetKeepsWhateverIsLoadedMeanwhile) {
    const long before = decodes();
    PictureSet set;
    PictureSet::setActive(&set);
    for (int i = 0; i < 3; ++i)
        loadTexture("img/c.png"); // released at once each time
    EXPECT_EQ(decodes() - before, 1);
    EXPECT_TRUE(set.holds("img/c.png"));
    PictureSet::setActive(nullptr);
    // A picture decoded ahead that nobody collected is still taken, not read again.
    decodeAhead({"img/b.png"});
    loadTexture("img/b.png");
    EXPECT_EQ(decodes() - before, 2);
}

TEST_F(PictureSetTest, AMissingPictureBecomesAPlaceholder) {
    PictureSet set;
    set.want({"img/nope.png"});
    EXPECT_TRUE(set.collect(1));
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(loadTexture("img/nope.png")->isPlaceholder());
}

TEST(RendererChoice, SoftwareWhenTheOnlyOpenGlIsSoftwareAndTheEnvironmentWins) {
    struct Case {
        const char* env;
        std::string gl, want;
    };
    const Case cases[] = {
        {nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", "software"},
        {nullptr, "softpipe", "software"},
        {nullptr, "Software Rasterizer", "software"},
        {nullptr, "", "software"},
        {nullptr, "Mesa Intel(R) UHD Graphics 620", "opengl"},
        {"", "AMD Radeon", "opengl"},
        {"software", "NVIDIA GeForce", "software"},
        {"opengl", "llvmpipe", "opengl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseRenderer(c.env, c.gl), c.want) << (c.env ? c.env : "(no env)") << " / " << c.gl;
}

class TextDrawTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    void TearDown() override {
        dropRendererEverywhere(1);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        EngineTest::TearDown();
    }
    long draw(const Group& root) {
        const long before = textureCounts().uploads;
        drawTree(renderer_, 1, root, 1, 1, surface_);
        return textureCounts().uploads - before;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextDrawTest, ACounterThatChangesUploadsNothingAfterItsFirstDraw) {
    Group root;
    auto* t = root.add<Text>("0", "", 40);
    t->x = 300;
    t->y = 100;
    draw(root);
    for (const char* v : {"15", "00:07", "1234567", "-3", "+200"}) {
        t->setText(v);
        EXPECT_EQ(draw(root), 0) << v;
        EXPECT_GT(t->contentWidth(), 0);
    }
}

TEST_F(TextDrawTest, TextIsRenderedAtTheSizeItShows) {
    // Drawn five times larger, the letters come from a picture at least five times the font size.
    EXPECT_GE(Text::renderSize(20, 5), 100);
    EXPECT_LT(Text::renderSize(20, 5), 120);
    EXPECT_GE(Text::renderSize(20, 1), 20);
    EXPECT_LT(Text::renderSize(20, 1), 24);
    // A swell from 1× to 5× renders a handful of sizes, not one per frame.
    int sizes = 0, last = 0;
    for (double s = 1; s <= 5; s += 0.04) {
        const int px = Text::renderSize(60, s);
        EXPECT_GE(px, 60 * s - 1e-6);
        if (px != last) ++sizes, last = px;
    }
    EXPECT_LE(sizes, 12);
    // Words are drawn sharp at the shown size: a word shown at 3× uploads a new picture.
    Group root;
    auto* t = root.add<Text>("GO!", "", 30);
    t->x = 480;
    t->y = 320;
    EXPECT_EQ(draw(root), 1);
    EXPECT_EQ(draw(root), 0);
    t->setScale(3);
    EXPECT_EQ(draw(root), 1);
}

TEST_F(TextDrawTest, AMessageSwellingPastItsLimitStretchesThePictureOfTheLimit) {
    Group root;
    auto* t = root.add<Text>("Hooray", "", 30);
    t->x = 480;
    t->y = 320;
    t->limitRenderScale(2);
    t->setScale(2);
    EXPECT_EQ(draw(root), 1);
    for (double s : {2.5, 3.7, 5.0}) {
        t->setScale(s);
        EXPECT_EQ(draw(root), 0) << s;
    }
    // Below the limit it is sharp at every size again.
    t->setScale(1);
    EXPECT_EQ(draw(root), 1);
}

TEST_F(TextDrawTest, AWordRenderedOffScreenIsUploadedThenNotWhenItScrollsIn) {
    Group root;
    auto* t = root.add<Text>("Credits", "", 30);
    t->x = 480;
    t->y = 2000;
    EXPECT_EQ(draw(root), 1);
    t->y = 320;
    EXPECT_EQ(draw(root), 0);
}

// A 16 × 16 picture whose every pixel says where it is (red = 16 × column, green = 16 × row).
std::shared_ptr<Texture> rejilla() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(16 * x), static_cast<Uint8>(16 * y), 0, 255);
    return std::make_shared<Texture>("rejilla", s);
}

TEST_F(TextDrawTest, APictureBlownUpPastTheScreenShowsTheRightPixelsWhereverItIsCut) {
    struct Case {
        double x, y, scale;
        bool flipX, flipY;
    };
    // Each source pixel becomes a cell of `scale` screen pixels; the picture's top-left corner
    // sits at (x, y) before mirroring, far off the 960 × 640 screen in most cases.
    const Case cases[] = {
        {-2000, -1500, 200, false, false},
        {-100, -50, 90, false, false},
        {-2000, -1500, 200, true, false},
        {-1800, -900, 150, false, true},
        {-700, -300, 120, true, true},
        // So far in that one source pixel covers the screen many times over: no copy of it
        // can be made, only what shows is drawn.
        {-750000, -430000, 100000, true, false},
        {-850000, -1000, 100000, false, true},
    };
    for (const Case& c : cases) {
        Group root;
        const double side = 16 * c.scale;
        auto* img = root.add<Image>(rejilla());
        img->setReferencePoint(RefPoint::TopLeft);
        img->setContentSize(16, 16);
        img->xScale = (c.flipX ? -1 : 1) * c.scale;
        img->yScale = (c.flipY ? -1 : 1) * c.scale;
        img->x = c.flipX ? c.x + side : c.x;
        img->y = c.flipY ? c.y + side : c.y;
        draw(root);
        SDL_RenderFlush(renderer_);
        int checked = 0;
        for (int py = 0; py < 640; py += 7)
            for (int px = 0; px < 960; px += 7) {
                const double u = (px + 0.5 - c.x) / c.scale, v = (py + 0.5 - c.y) / c.scale;
                if (u < 0 || v < 0 || u >= 16 || v >= 16) continue;
                // Only well inside a cell: its edges may round either way.
                if (std::fabs(u - std::round(u)) * c.scale < 2 || std::fabs(v - std::round(v)) * c.scale < 2)
                    continue;
                const int sx = c.flipX ? 15 - static_cast<int>(u) : static_cast<int>(u);
                const int sy = c.flipY ? 15 - static_cast<int>(v) : static_cast<int>(v);
                Uint8 r, g, b, a;
                SDL_GetRGBA(static_cast<Uint32*>(surface_->pixels)[py * surface_->pitch / 4 + px],
                            surface_->format, &r, &g, &b, &a);
                ASSERT_EQ(r, 16 * sx) << "case x=" << c.x << " at " << px << "," << py;
                ASSERT_EQ(g, 16 * sy) << "case x=" << c.x << " at " << px << "," << py;
                ++checked;
            }
        EXPECT_GT(checked, 100) << "case x=" << c.x;
    }
}

TEST_F(TextDrawTest, APictureHeldAtOneScaledSizeDrawsTheSamePixelsFromItsKeptCopy) {
    struct Case {
        double x, y, scale;
        bool flipX;
        double alpha;
    };
    // Small and large, on the screen and cut by its edge, mirrored, faded.
    const Case cases[] = {
        {100, 100, 2.5, false, 1},  {30, 600, 3.25, true, 1},    {200, 50, 30, false, 1},
        {700, -100, 27.5, true, 1}, {300, 300, 4.5, false, 0.5},
    };
    auto pixels = [&] {
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return std::vector<Uint32>(p, p + surface_->h * surface_->pitch / 4);
    };
    for (const Case& c : cases) {
        Group root;
        auto* fondo = root.add<Rect>(960, 640, Color{40, 90, 160, 255});
        fondo->setReferencePoint(RefPoint::TopLeft);
        auto* img = root.add<Image>(rejilla());
        img->setReferencePoint(RefPoint::TopLeft);
        img->setContentSize(16, 16);
        img->xScale = (c.flipX ? -1 : 1) * c.scale;
        img->yScale = c.scale;
        img->x = c.x;
        img->y = c.y;
        img->alpha = c.alpha;
        draw(root);
        const auto first = pixels();
        draw(root);
        EXPECT_GT(scaledMemory(), 0u) << "scale " << c.scale;
        EXPECT_EQ(pixels(), first) << "scale " << c.scale;
        draw(root);
        EXPECT_EQ(pixels(), first) << "scale " << c.scale;
        // Not drawn for a frame, its copy goes.
        img->isVisible = false;
        draw(root);
        draw(root);
        EXPECT_EQ(scaledMemory(), 0u) << "scale " << c.scale;
    }
}

TEST_F(TextDrawTest, PixelsLetGoAfterTheWindowsUploadAreMadeAgainForAnotherRenderer) {
    SDL_Surface* ventana = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r0 = SDL_CreateSoftwareRenderer(ventana);
    int hechas = 0;
    auto hecha = [&hechas] {
        ++hechas;
        return rejilla()->surface() ? SDL_DuplicateSurface(rejilla()->surface()) : nullptr;
    };
    auto t = std::make_shared<Texture>("hecha", hecha());
    t->setRemake(hecha);
    ASSERT_NE(t->forRenderer(0, r0), nullptr);
    EXPECT_EQ(t->surface(), nullptr);
    Group root;
    auto* img = root.add<Image>(t);
    img->setReferencePoint(RefPoint::TopLeft);
    img->setScale(10);
    draw(root);
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(hechas, 2);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface_->pixels)[105 * surface_->pitch / 4 + 35], surface_->format, &r,
                &g, &b, &a);
    EXPECT_EQ(r, 16 * 3);
    EXPECT_EQ(g, 16 * 10);
    // With two renderers holding copies, it keeps its own pixels.
    EXPECT_NE(t->surface(), nullptr);
    t->dropRenderer(0);
    SDL_DestroyRenderer(r0);
    SDL_FreeSurface(ventana);
}

} // namespace
