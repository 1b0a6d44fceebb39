// Games side by side in one process: runtimes on several threads at once each give what
// they give alone, and runtimes made and ended in any order, on one thread or several, leave
// each thread with the runtime it should have.
#include "support/carpeta.hpp"

#include "engine/display.hpp"
#include "engine/font.hpp"
#include "engine/picture_set.hpp"
#include "engine/runtime.hpp"
#include "engine/sheet.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace bolimo::engine;
namespace fs = std::filesystem;

namespace {

// What a game showed: a line a frame of its objects and what its callbacks did, and a hash
// of its whole picture on a few frames.
struct Shown {
    std::string trace;
    std::vector<uint64_t> shots;
    long decodes = 0; // files this game decoded itself
};

uint64_t hashOf(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w * 4; ++x)
            h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

class Games : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        previousRoot_ = new std::string(assetRoot());
        dir_ = new fs::path(bolimo::test::carpetaTemporal("threads"));
        fs::create_directories(*dir_ / "img");
        auto save = [](const char* name, int w, int h, auto colour) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = colour(x, y);
            IMG_SavePNG(s, (*dir_ / "img" / name).c_str());
            SDL_FreeSurface(s);
        };
        // Opaque, so it is copied; translucent, so it is blended; a sheet of two frames.
        save("fondo.png", 64, 48,
             [](int x, int y) { return 0xFF000000u | (x * 4u << 16) | (y * 5u << 8) | 90u; });
        save("pieza.png", 16, 16, [](int x, int y) { return ((x + y) * 8u << 24) | 0xC04020u; });
        save("hoja.png", 16, 8, [](int x, int) { return x < 8 ? 0xFF20C020u : 0x80FFFF00u; });
        std::ofstream(*dir_ / "img" / "hoja.json")
            << R"({"frames":[{"filename":"a","frame":{"x":0,"y":0,"w":8,"h":8}},)"
            << R"({"filename":"b","frame":{"x":8,"y":0,"w":8,"h":8}}]})";
        setAssetRoot(dir_->string());
    }
    static void TearDownTestSuite() {
        setAssetRoot(*previousRoot_);
        fs::remove_all(*dir_);
        delete dir_;
        delete previousRoot_;
    }
    static fs::path* dir_;
    static std::string* previousRoot_;
};
fs::path* Games::dir_ = nullptr;
std::string* Games::previousRoot_ = nullptr;

const fs::path kFonts = fs::path(BOLIMO_DEFAULT_ASSET_DIR) / "fonts";

// A small game: pictures (scaled, blended, from a sheet, one missing), texts (a counter, words
// that change), timers, tweens, frame listeners that add and remove objects, and shots.
// `variant` changes what it does and, for its font name, which file it stands for.
// `eachFrame` runs after every frame (games at once step in lock-step through it).
Shown play(int variant, int frames, const std::function<void()>& eachFrame = {}) {
    Shown shown;
    RuntimeOptions o;
    o.headless = true;
    o.silent = true;
    o.controllers = false;
    o.seed = 7 + static_cast<uint64_t>(variant);
    Runtime rt(o);
    std::string error;
    if (!rt.init(error)) {
        ADD_FAILURE() << error;
        return shown;
    }
    registerFont("", (kFonts / (variant % 2 ? "LeagueSpartan-Bold.otf" : "DejaVuSans.ttf")).string());
    PictureSet set;
    set.want({"img/fondo.png", "img/pieza.png", "img/hoja.png"});
    set.collect(1);
    PictureSet::setActive(&set);

    Group* layer = rt.stage().add<Group>();
    auto* fondo = layer->add<Image>("img/fondo.png");
    fondo->x = 480;
    fondo->y = 320;
    fondo->setScale(6 + variant);
    auto* pieza = layer->add<Image>("img/pieza.png");
    pieza->x = 100;
    pieza->y = 200 + 40 * variant;
    layer->add<Image>("img/falta.png", 30, 20)->x = 800;
    auto* hoja = layer->add<Sprite>(loadSheet("img/hoja.png"));
    hoja->x = 300;
    hoja->y = 500;
    hoja->setScale(4);
    auto* contador = layer->add<Text>("0", "", 28);
    contador->setOutline(2);
    contador->x = 120;
    contador->y = 60;
    Text* titulo = layer->add<Text>(variant % 2 ? "dos partidas" : "una partida", "", 40);
    titulo->x = 480;
    titulo->y = 120;

    int cuenta = 0;
    rt.timer(
        100,
        [&] {
            cuenta += 1 + variant;
            contador->setText(std::to_string(cuenta * 37));
            hoja->setFrame(hoja->frame() == 1 ? 2 : 1);
        },
        0);
    rt.timer(700, [&] {
        titulo->removeSelf();
        titulo = layer->add<Text>("otra vez " + std::to_string(variant), "", 32 + 4 * variant);
        titulo->x = 400;
        titulo->y = 580;
        titulo->setOutline(1);
    });
    TweenOptions ida{1000 - 200.0 * variant, 0, {}};
    ida.onComplete = [&] { rt.tween(pieza, TweenTo{.x = 100, .alpha = 0.3}, TweenOptions{400, 100, {}}); };
    rt.tween(pieza, TweenTo{.x = 800, .y = 300, .xScale = 3, .yScale = 2, .rotation = 45}, ida);
    rt.tween(fondo, TweenTo{.xScale = 8, .yScale = 7}, TweenOptions{600, 300, {}});

    std::vector<WeakRef<Rect>> cajas;
    Group* capa = layer->add<Group>();
    rt.onFrame(
        [&] {
            if (rt.frame() % 4 == 0) {
                auto* r = capa->add<Rect>(20 + rt.random().range(40), 10 + rt.random().range(30),
                                          Color{static_cast<uint8_t>(rt.random().range(255)), 80, 200, 180});
                r->x = rt.random().range(900);
                r->y = rt.random().range(600);
                r->rotation = 15.0 * variant;
                cajas.emplace_back(r);
                rt.tween(r, TweenTo{.alpha = 0}, TweenOptions{300, 0, {}});
            }
            if (rt.frame() % 9 == 0 && !cajas.empty()) {
                if (cajas.front()) cajas.front()->removeSelf();
                cajas.erase(cajas.begin());
            }
        },
        capa);
    rt.onFrame([&] {
        char line[256];
        std::snprintf(line, sizeof line,
                      "%lld x%.3f y%.3f a%.3f s%.3f r%.3f %s w%.0f h%.0f %s w%.0f n%d k%d\n",
                      static_cast<long long>(rt.frame()), pieza->x, pieza->y, pieza->alpha, fondo->xScale,
                      pieza->rotation, contador->text().c_str(), contador->width(), contador->height(),
                      titulo->text().c_str(), titulo->width(), capa->numChildren(), hoja->frame());
        shown.trace += line;
    });
    for (int f = 0; f < frames; ++f) {
        rt.step();
        if (f % 15 == 7) {
            SDL_Surface* s = rt.renderOffscreen();
            shown.shots.push_back(s ? hashOf(s) : 0);
            if (s) SDL_FreeSurface(s);
        }
        if (eachFrame) eachFrame();
    }
    PictureSet::setActive(nullptr);
    shown.decodes = textureCounts().decodes;
    return shown;
}

constexpr int kFrames = 60;

TEST_F(Games, GamesOnThreadsAtOnceEachShowWhatTheyShowAlone) {
    // Without and with the decoded pictures kept for the process (as verifiers keep them).
    for (const bool retain : {false, true}) {
        SCOPED_TRACE(retain ? "pictures retained" : "pictures not retained");
        retainTextures(retain);
        std::vector<Shown> alone;
        for (int v = 0; v < 2; ++v)
            std::thread([&] { alone.push_back(play(v, kFrames)); }).join();
        ASSERT_EQ(alone.size(), 2u);
        // The two games differ, so matching each one alone means something.
        EXPECT_NE(alone[0].trace, alone[1].trace);
        EXPECT_NE(alone[0].shots, alone[1].shots);
        EXPECT_EQ(alone[0].shots.size(), 4u);

        // Four games, two of each, frame by frame together.
        constexpr int kGames = 4;
        std::barrier step(kGames);
        std::vector<Shown> together(kGames);
        std::vector<std::thread> threads;
        for (int g = 0; g < kGames; ++g)
            threads.emplace_back([&, g] {
                together[static_cast<size_t>(g)] = play(g % 2, kFrames, [&] { step.arrive_and_wait(); });
            });
        for (auto& t : threads)
            t.join();
        for (int g = 0; g < kGames; ++g) {
            EXPECT_EQ(together[static_cast<size_t>(g)].trace, alone[static_cast<size_t>(g % 2)].trace)
                << "game " << g;
            EXPECT_EQ(together[static_cast<size_t>(g)].shots, alone[static_cast<size_t>(g % 2)].shots)
                << "game " << g;
        }
        // Retained, the pictures the games alone decoded serve every later game of the process.
        for (int g = 0; g < kGames && retain; ++g)
            EXPECT_EQ(together[static_cast<size_t>(g)].decodes, 0) << "game " << g;
        // And the main thread, which played nothing, still has no runtime.
        EXPECT_FALSE(Runtime::exists());
    }
    retainTextures(false);
}

TEST_F(Games, RuntimesMadeAndEndedInAnyOrderLeaveEachThreadItsOwn) {
    // On every thread, rounds of one runtime or two overlapping ones, the older ended first
    // or last, while the other threads do the same in their own order.
    constexpr int kThreads = 4, kRounds = 5;
    std::vector<std::string> faults(kThreads);
    auto make = [] {
        RuntimeOptions o;
        o.headless = true;
        o.silent = true;
        o.controllers = false;
        auto r = std::make_unique<Runtime>(o);
        std::string error;
        if (!r->init(error)) throw std::runtime_error(error);
        return r;
    };
    auto busy = [](Runtime& r, int frames) {
        r.stage().add<Image>("img/pieza.png")->setScale(3);
        r.stage().add<Text>(std::to_string(frames) + " frames", "", 20);
        r.stage().add<Sprite>(loadSheet("img/hoja.png"));
        r.timer(50, [&r] { r.stage().child(0)->removeSelf(); });
        for (int f = 0; f < frames; ++f)
            r.step();
        if (SDL_Surface* s = r.renderOffscreen()) SDL_FreeSurface(s);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::string& fault = faults[static_cast<size_t>(t)];
            auto expect = [&](bool ok, const std::string& what) {
                if (!ok && fault.empty()) fault = what;
            };
            try {
                for (int round = 0; round < kRounds; ++round) {
                    const int kind = (t + round) % 3;
                    auto a = make();
                    expect(&rt() == a.get(), "the new runtime is current");
                    busy(*a, 2 + t);
                    if (kind == 0) {
                        a.reset();
                        expect(!Runtime::exists(), "no runtime once the only one ends");
                        continue;
                    }
                    auto b = make();
                    expect(&rt() == b.get(), "the newer runtime is current");
                    busy(*b, 3);
                    if (kind == 1) {
                        b.reset();
                        expect(&rt() == a.get(), "the older one is current again");
                        busy(*a, 2);
                        a.reset();
                    } else {
                        a.reset();
                        expect(&rt() == b.get(), "ending the older leaves the newer current");
                        busy(*b, 2);
                        b.reset();
                    }
                    expect(!Runtime::exists(), "no runtime once both end");
                }
            } catch (const std::exception& e) {
                fault = e.what();
            }
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(faults[static_cast<size_t>(t)], "") << "thread " << t;
}

TEST_F(Games, APictureLoadedOutsideAGameIsLetGoByTheGameThatDrawsIt) {
    // Loaded with no runtime, then drawn by two games one after the other: each lets go of
    // what its renderer made of it, so the picture outlives both safely.
    std::shared_ptr<Texture> kept = loadTexture("img/pieza.png");
    for (int game = 0; game < 2; ++game) {
        RuntimeOptions o;
        o.headless = true;
        Runtime rt(o);
        std::string error;
        ASSERT_TRUE(rt.init(error)) << error;
        rt.stage().add<Image>(kept)->setScale(2 + game);
        if (SDL_Surface* s = rt.renderOffscreen()) SDL_FreeSurface(s);
        EXPECT_EQ(textureCounts().uploads, 1) << "game " << game;
    }
    EXPECT_EQ(kept->width(), 16);
}

TEST_F(Games, ARuntimeIsCurrentOnlyOnTheThreadThatMadeIt) {
    RuntimeOptions o;
    o.headless = true;
    Runtime here(o);
    bool elsewhere = true;
    std::thread([&] { elsewhere = Runtime::exists(); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(&rt(), &here);
    // Threads run in this process: the death test starts afresh, and the style goes back after.
    const std::string estilo = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { rt(); }).join(), "no runtime");
    GTEST_FLAG_SET(death_test_style, estilo);
}

} // namespace
