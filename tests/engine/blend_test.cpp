// Our blending of translucent pictures must give the pixels SDL's own blitters give: the
// window shows the same picture whichever of the two draws it.
#include "engine_fixture.hpp"

#include "engine/blend.hpp"
#include "engine/display.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace bolimo::engine;

namespace {

struct Rng {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    uint32_t next() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<uint32_t>(x >> 11);
    }
};

// Reports the first few pixels (compared under `mask`) where `got` differs from `want`; both
// are w × h pixels, rows `pitch` bytes apart.
void expectSamePixels(const void* want, const void* got, int pitch, int w, int h, uint32_t mask,
                      const std::string& what) {
    int wrong = 0;
    for (int y = 0; y < h && wrong < 5; ++y)
        for (int x = 0; x < w && wrong < 5; ++x) {
            const auto at = static_cast<size_t>(y) * static_cast<size_t>(pitch / 4) + static_cast<size_t>(x);
            const uint32_t a = static_cast<const uint32_t*>(want)[at],
                           b = static_cast<const uint32_t*>(got)[at];
            if (((a ^ b) & mask) == 0) continue;
            ++wrong;
            ADD_FAILURE() << what << " at " << x << "," << y << ": SDL " << std::hex << a << " ours " << b;
        }
}

TEST(Blend, GivesSdlsPixelsForEveryStrengthOnBothScreenFormats) {
    struct Case {
        Uint32 picture, screen;
        uint8_t mod;
    };
    constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888, kXrgb = SDL_PIXELFORMAT_RGB888;
    const Case cases[] = {
        {kArgb, kXrgb, 255},
        {kArgb, kArgb, 255},
        {kArgb, kXrgb, 254},
        {kArgb, kArgb, 200},
        {kArgb, kXrgb, 128},
        {kArgb, kArgb, 64},
        {kArgb, kXrgb, 1},
        {kArgb, kArgb, 0},
        // An opaque picture kept in the screen's format, faded.
        {kXrgb, kXrgb, 254},
        {kXrgb, kXrgb, 128},
        {kXrgb, kXrgb, 1},
        {kXrgb, kXrgb, 0},
    };
    // Rows of odd lengths at odd offsets, so the pixels left after the groups of four and
    // unaligned rows are checked too; every alpha, clear and solid runs among them.
    constexpr int kW = 259, kH = 256;
    Rng rng;
    // Both the eight-at-a-time code and the four-at-a-time code, where the processor has both.
    for (const bool wide : {true, false}) {
        if (!useWideVectors(wide) && wide) continue;
        SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
        for (const Case& c : cases) {
            SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, c.picture);
            SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kW + 3, kH, 32, c.screen);
            ASSERT_TRUE(pic && theirs);
            for (int y = 0; y < kH; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch);
                for (int x = 0; x < kW; ++x) {
                    uint32_t v = rng.next();
                    switch ((x / 8 + y) % 4) {
                    case 0:
                        v &= 0x00FFFFFFu;
                        break; // a clear run
                    case 1:
                        v |= 0xFF000000u;
                        break; // a solid run
                    case 2:
                        v = (v & 0x00FFFFFFu) | (static_cast<uint32_t>(x) << 24);
                        break;
                    default:
                        break;
                    }
                    row[x] = v;
                }
                auto* under =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(theirs->pixels) + y * theirs->pitch);
                for (int x = 0; x < kW + 3; ++x)
                    under[x] = c.screen == SDL_PIXELFORMAT_RGB888 ? rng.next() & 0x00FFFFFFu : rng.next();
            }
            std::vector<uint32_t> ours(static_cast<size_t>(theirs->pitch / 4) * kH);
            std::memcpy(ours.data(), theirs->pixels, ours.size() * 4);
            SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(pic, c.mod);
            SDL_Rect at{3, 0, kW, kH};
            ASSERT_EQ(SDL_BlitSurface(pic, nullptr, theirs, &at), 0);
            for (int y = 0; y < kH; ++y) {
                const auto* from =
                    reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch);
                uint32_t* to = ours.data() + static_cast<size_t>(y) * (theirs->pitch / 4) + 3;
                if (c.picture == kArgb)
                    blendRow(from, to, kW, c.mod);
                else
                    fadeRow(from, to, kW, c.mod);
            }
            const uint32_t mask = c.screen == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
            expectSamePixels(theirs->pixels, ours.data(), theirs->pitch, kW + 3, kH, mask,
                             std::string(SDL_GetPixelFormatName(c.picture)) + " on " +
                                 SDL_GetPixelFormatName(c.screen) + " strength " + std::to_string(c.mod));
            SDL_FreeSurface(pic);
            SDL_FreeSurface(theirs);
        }
    }
    useWideVectors(true);
}

TEST(Blend, StretchesSmoothlyToSdlsPixels) {
    struct Case {
        int sx, sy, sw, sh, dw, dh;
        Uint32 format;
    };
    // Up and down, nearly even (a zoom settling), by a part of a larger picture, both formats.
    const Case cases[] = {
        {0, 0, 4, 2, 9, 2, SDL_PIXELFORMAT_ARGB8888},
        {0, 0, 10, 3, 3, 7, SDL_PIXELFORMAT_ARGB8888},
        {0, 0, 2, 2, 1, 1, SDL_PIXELFORMAT_ARGB8888},
        {5, 3, 950, 633, 962, 642, SDL_PIXELFORMAT_RGB888},
        {0, 0, 512, 640, 769, 961, SDL_PIXELFORMAT_ARGB8888},
        {17, 9, 301, 199, 113, 57, SDL_PIXELFORMAT_ARGB8888},
        {1, 1, 47, 22, 476, 442, SDL_PIXELFORMAT_ARGB8888},
        {0, 0, 12, 80, 1200, 80, SDL_PIXELFORMAT_ARGB8888},
        {3, 0, 255, 2, 257, 3, SDL_PIXELFORMAT_RGB888},
    };
    Rng rng;
    // Both the eight-at-a-time code and the four-at-a-time code, where the processor has both.
    for (const bool wide : {true, false}) {
        if (!useWideVectors(wide) && wide) continue;
        SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
        for (const Case& c : cases) {
            SDL_Surface* pic =
                SDL_CreateRGBSurfaceWithFormat(0, c.sx + c.sw + 3, c.sy + c.sh + 2, 32, c.format);
            SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, c.format);
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, c.format);
            ASSERT_TRUE(pic && theirs && ours);
            for (int y = 0; y < pic->h; ++y)
                for (int x = 0; x < pic->w; ++x)
                    static_cast<uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] = rng.next();
            SDL_Rect from{c.sx, c.sy, c.sw, c.sh}, to{0, 0, c.dw, c.dh};
            ASSERT_EQ(SDL_SoftStretchLinear(pic, &from, theirs, &to), 0) << SDL_GetError();
            const auto* start = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic->pixels) +
                                                                  c.sy * pic->pitch) +
                                c.sx;
            ASSERT_TRUE(stretchLinear(start, pic->pitch, c.sw, c.sh, static_cast<uint32_t*>(ours->pixels),
                                      ours->pitch, c.dw, c.dh));
            ASSERT_EQ(theirs->pitch, ours->pitch);
            expectSamePixels(theirs->pixels, ours->pixels, ours->pitch, c.dw, c.dh, 0xFFFFFFFFu,
                             std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " +
                                 std::to_string(c.dw) + "x" + std::to_string(c.dh));
            SDL_FreeSurface(pic);
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
        }
    }
    useWideVectors(true);
    // Too thin to blend between two source pixels: left to SDL.
    uint32_t px[4] = {};
    EXPECT_FALSE(stretchLinear(px, 4, 1, 4, px, 4, 1, 4));
}

// A translucent picture with clear and solid runs and every alpha between.
std::shared_ptr<Texture> translucent(Rng& rng, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = rng.next();
            if ((x / 5 + y / 3) % 3 == 0) v &= 0x00FFFFFFu;
            if ((x / 7 + y / 2) % 4 == 1) v |= 0xFF000000u;
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = v;
        }
    return std::make_shared<Texture>("translucida", s);
}

class ByHandTest : public EngineTest {};

TEST_F(ByHandTest, ATreeDrawnWithTranslucentPicturesBlendedByHandShowsWhatTheRendererAloneShows) {
    Rng rng;
    auto pic = translucent(rng, 61, 43);
    Group root;
    auto* fondo = root.add<Rect>(960, 640, Color{40, 90, 160, 255});
    fondo->setReferencePoint(RefPoint::TopLeft);
    // Layers covering much of the screen, at full strength and faded.
    for (double alpha : {1.0, 0.6}) {
        auto* capa = root.add<Image>(translucent(rng, 700, 300));
        capa->setReferencePoint(RefPoint::TopLeft);
        capa->x = alpha < 1 ? 300 : 40;
        capa->y = alpha < 1 ? 280 : 30;
        capa->alpha = alpha;
    }
    auto place = [&](Group& g, double x, double y) {
        auto* img = g.add<Image>(pic);
        img->setReferencePoint(RefPoint::TopLeft);
        img->x = x;
        img->y = y;
        return img;
    };
    // Inside; cut by each edge of the screen; faded; tinted; over another; scaled (zooming,
    // then held: a copy is made once it holds) and mirrored; cut by a clipping group.
    place(root, 100, 80);
    place(root, -20, 300);
    place(root, 930, -15);
    place(root, 400, 620);
    place(root, 500, 200)->alpha = 0.4;
    place(root, 520, 215)->alpha = 0.75;
    place(root, 300, 400)->tint = Color{255, 128, 64, 255};
    auto* big = place(root, 600, 350);
    big->xScale = 2.5;
    big->yScale = 1.5;
    auto* mirrored = place(root, 260, 40);
    mirrored->xScale = -1;
    // A zoom on its way then at rest: layers whose scaled size changes every frame but the
    // last, translucent, opaque and opaque faded, one of them cut by the screen's edge.
    auto opaque = [&](int w, int h) {
        SDL_Surface* o = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(o->pixels)[y * o->pitch / 4 + x] = rng.next() | 0xFF000000u;
        return std::make_shared<Texture>("opaca", o);
    };
    struct Zooming {
        Image* img;
        double from;
    };
    std::vector<Zooming> zooming;
    auto zoomed = [&](std::shared_ptr<Texture> tex, double x, double y, double from, double alpha) {
        auto* img = root.add<Image>(std::move(tex));
        img->setReferencePoint(RefPoint::TopLeft);
        img->x = x;
        img->y = y;
        img->alpha = alpha;
        zooming.push_back({img, from});
    };
    zoomed(translucent(rng, 400, 200), 50, 350, 1.2, 1);
    zoomed(translucent(rng, 300, 120), 820, 500, 1.1, 0.7);
    zoomed(opaque(300, 150), 560, 20, 1.1, 1);
    zoomed(opaque(200, 100), 600, 430, 1.3, 0.5);
    auto* clipped = root.add<Group>();
    clipped->setClip(700, 60, 45, 30);
    place(*clipped, 690, 50);
    place(*clipped, 720, 70)->alpha = 0.5;

    // The same tree on two window-like screens, each with its picture placed inside black
    // bars by a viewport: one left to the renderer, one drawn by hand where it can be.
    struct Screen {
        SDL_Surface* s;
        SDL_Renderer* r;
    };
    Screen alone{}, byHand{};
    // Smooth scaling, as the game has it unless the player turns it off.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    for (Screen* sc : {&alone, &byHand}) {
        sc->s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 700, 32, SDL_PIXELFORMAT_RGB888);
        sc->r = SDL_CreateSoftwareRenderer(sc->s);
        ASSERT_TRUE(sc->s && sc->r);
    }
    for (int frame = 0; frame < 6; ++frame) {
        const double step = std::min(frame, 4) * 0.07;
        big->xScale = 2.5 + step;
        for (const Zooming& z : zooming)
            z.img->xScale = z.img->yScale = z.from + step;
        for (Screen* sc : {&alone, &byHand}) {
            SDL_RenderSetViewport(sc->r, nullptr);
            SDL_SetRenderDrawColor(sc->r, 0, 0, 0, 255);
            SDL_RenderClear(sc->r);
            const SDL_Rect vp{23, 31, 960, 640};
            SDL_RenderSetViewport(sc->r, &vp);
        }
        drawTree(alone.r, 0, root, 1, 1);
        drawTree(byHand.r, 1, root, 1, 1, byHand.s);
        SDL_RenderFlush(alone.r);
        SDL_RenderFlush(byHand.r);
        ASSERT_EQ(alone.s->pitch, byHand.s->pitch);
        expectSamePixels(alone.s->pixels, byHand.s->pixels, alone.s->pitch, 1000, 700, 0x00FFFFFFu,
                         "frame " + std::to_string(frame) + ", by hand against the renderer alone");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    pic.reset();
    root.removeChildren();
    for (int slot = 0; slot < 2; ++slot)
        dropRendererEverywhere(slot);
    for (Screen* sc : {&alone, &byHand}) {
        SDL_DestroyRenderer(sc->r);
        SDL_FreeSurface(sc->s);
    }
}

} // namespace
