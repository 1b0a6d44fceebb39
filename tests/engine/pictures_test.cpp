// Pictures decoded ahead and kept by a picture set; the renderer choice; texts that change
// without new uploads.
#include "engine_fixture.hpp"
#include "support/carpeta.hpp"

#include "engine/display.hpp"
#include "engine/picture_set.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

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
        EXPECT_TRUE(set.collect(true));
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
    EXPECT_TRUE(set.collect(true));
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
        drawTree(renderer_, 1, root, 1, 1);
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

} // namespace
