// Drawing cost of the display tree against the best raw SDL calls for the same quads, on the
// software renderer (and on opengl when a display is available), plus an empty runtime's
// headless frame rate. One line per case:
//   scene renderer=R sprites=N ours_ms=A raw_ms=B ratio=A/B
#include "engine/display.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "shell/globals.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace bolimo::engine;

namespace {
using Clock = std::chrono::steady_clock;

// Paints a 64 by 64 disc whose alpha falls from 255 at the centre to 0 at radius 32, so blending
// has partial alpha to work on. The seed sets the red channel and the name: seeds 1, 2 and 3 give
// red 70, 140 and 210.
std::shared_ptr<Texture> makeTexture(int seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 32, y - 32) / 32.0;
            // At (48, 32) d is 0.5 and alpha is 127. The corners have d above 1, where the formula
            // would go negative and not fit a uint8_t, hence the test.
            const auto a = static_cast<uint8_t>(d >= 1 ? 0 : (1 - d) * 255);
            // The pitch is in bytes and px counts 32-bit pixels, so it is divided by 4.
            px[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, static_cast<uint8_t>(seed * 70 % 256), static_cast<uint8_t>(x * 4),
                            static_cast<uint8_t>(y * 4), a);
        }
    return std::make_shared<Texture>("bench" + std::to_string(seed), s);
}

struct Quad {
    int tex;
    double x, y, scale, rot;
};

// The fixed seed gives the same quads for the same n, so renderers are compared on equal scenes.
// The kind and the texture both follow i % 3: plain, scaled, then rotated and scaled. Neighbours
// therefore never share a texture.
std::vector<Quad> makeScene(int n) {
    Random rnd(42);
    std::vector<Quad> q;
    for (int i = 0; i < n; ++i) {
        Quad a{i % 3, rnd.uniform() * 900 + 30, rnd.uniform() * 580 + 30, 1, 0};
        if (i % 3 == 1) a.scale = 0.5 + rnd.uniform() * 1.5;
        if (i % 3 == 2) a.rot = rnd.uniform() * 360, a.scale = 0.5 + rnd.uniform();
        q.push_back(a);
    }
    return q;
}

// Mean milliseconds per frame, with the present included. frames must be above zero.
double timeFrames(SDL_Renderer* r, int frames, const std::function<void()>& drawOne) {
    drawOne(); // warm: uploads
    SDL_RenderPresent(r);
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        drawOne();
        SDL_RenderPresent(r);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

// Times one scene twice, through the display tree and through bare SDL calls. Quad::tex runs from
// 0 to 2, so texes needs at least three entries.
void runCase(const char* name, SDL_Renderer* r, int slot, int n,
             const std::vector<std::shared_ptr<Texture>>& texes) {
    const auto scene = makeScene(n);
    Group root;
    for (const Quad& q : scene) {
        auto* im = root.add<Image>(texes[static_cast<size_t>(q.tex)]);
        im->x = q.x, im->y = q.y, im->xScale = im->yScale = q.scale, im->rotation = q.rot, im->alpha = 0.9;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // Scene coordinates are in a 960 by 640 space; these factors stretch them to the real output
    // size.
    const double sx = ow / 960.0, sy = oh / 640.0;
    const int frames = n >= 1000 ? 40 : 120;
    const double ours = timeFrames(r, frames, [&] { drawTree(r, slot, root, sx, sy); });
    std::vector<SDL_Texture*> raw;
    for (auto& t : texes)
        raw.push_back(t->forRenderer(slot, r));
    const double rawMs = timeFrames(r, frames, [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Quad& q : scene) {
            SDL_Texture* t = raw[static_cast<size_t>(q.tex)];
            // 230 is the tree's alpha of 0.9 on SDL's 0 to 255 scale (229.5, rounded up).
            SDL_SetTextureAlphaMod(t, 230);
            const float w = static_cast<float>(64 * q.scale * sx), h = static_cast<float>(64 * q.scale * sy);
            // x and y are the quad's centre, while SDL wants the top left corner: at scale 2 and
            // sx 1, x 500 gives w 128 and a left edge of 436.
            const SDL_FRect d{static_cast<float>(q.x * sx) - w / 2, static_cast<float>(q.y * sy) - h / 2, w,
                              h};
            // Unrotated quads take the plain copy, so the baseline pays for rotation only where
            // there is some.
            if (q.rot == 0)
                SDL_RenderCopyF(r, t, nullptr, &d);
            else
                SDL_RenderCopyExF(r, t, nullptr, &d, q.rot, nullptr, SDL_FLIP_NONE);
        }
    });
    std::printf("scene renderer=%s sprites=%d ours_ms=%.3f raw_ms=%.3f ratio=%.3f\n", name, n, ours, rawMs,
                ours / rawMs);
    std::fflush(stdout);
}

std::vector<std::shared_ptr<Texture>> textures() {
    return {makeTexture(1), makeTexture(2), makeTexture(3)};
}
} // namespace

int main() {
    bolimo::Juego juego; // the games played in this process, made fresh for each
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Set explicitly because SDL2 turns batching off by default once a render driver is named, as
    // the opengl case does below.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Init(SDL_INIT_TIMER);
    {
        auto texes = textures();
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surf);
        for (int n : {50, 200, 1000})
            runCase("software", sw, 1, n, texes);
        // The SDL textures belong to the renderer, so they are let go before it is destroyed. The
        // surface is freed last because the renderer draws into it.
        for (auto& t : texes)
            t->dropRenderer(1);
        SDL_DestroyRenderer(sw);
        SDL_FreeSurface(surf);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
        SDL_Renderer* gl = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        // The driver hint is only a preference and SDL may pick another, so the name is checked
        // before figures are printed as opengl.
        if (gl && SDL_GetRendererInfo(gl, &info) == 0 && std::string(info.name) == "opengl") {
            auto texes = textures();
            for (int n : {50, 200, 1000})
                runCase("opengl", gl, 0, n, texes);
            for (auto& t : texes)
                t->dropRenderer(0);
        } else {
            std::printf("scene renderer=opengl unavailable\n");
        }
        if (gl) SDL_DestroyRenderer(gl);
        if (win) SDL_DestroyWindow(win);
    } else {
        std::printf("scene renderer=opengl unavailable (no display)\n");
    }
    SDL_Quit();

    RuntimeOptions o;
    o.headless = true;
    Runtime rt(o);
    std::string err;
    if (!rt.init(err)) {
        std::printf("headless runtime failed: %s\n", err.c_str());
        return 1;
    }
    const int frames = 200000;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i)
        rt.step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("headless_fps=%.0f\n", frames / s);
    return 0;
}
