#include "engine/display.hpp"

#include "engine/blend.hpp"
#include "engine/engine_state.hpp"
#include "engine/log.hpp"
#include "engine/picture_set.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace bolimo::engine {
namespace {
// Ids only need to differ within a game, and a game stays on its thread.
thread_local uint64_t tNextId = 1;
// Children out of place up to which sortChildren inserts them one by one.
constexpr size_t kInsertMax = 32;

uint8_t to8(double v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

bool nearZero(double v, double scale) {
    return std::fabs(v) <= 1e-9 * std::max(1.0, scale);
}

// Screen bounding box of a quad; false when it misses the clip entirely.
bool visibleBox(const DrawContext& ctx, const Affine& q) {
    const double xs[4] = {q.tx, q.tx + q.a, q.tx + q.c, q.tx + q.a + q.c};
    const double ys[4] = {q.ty, q.ty + q.b, q.ty + q.d, q.ty + q.b + q.d};
    const double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const double y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    return x1 > ctx.clip.x && y1 > ctx.clip.y && x0 < ctx.clip.x + ctx.clip.w && y0 < ctx.clip.y + ctx.clip.h;
}
// An axis-aligned quad with its edges rounded to whole pixels: neighbours that meet at a
// fractional position round to the same edge, so tiled pictures show no seam or overlap.
SDL_FRect snapped(const Affine& q) {
    const double x0 = std::round(std::min(q.tx, q.tx + q.a));
    const double y0 = std::round(std::min(q.ty, q.ty + q.d));
    // Anything visible keeps at least one pixel.
    const double x1 = std::max(x0 + 1, std::round(std::max(q.tx, q.tx + q.a)));
    const double y1 = std::max(y0 + 1, std::round(std::max(q.ty, q.ty + q.d)));
    return SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                     static_cast<float>(y1 - y0)};
}

// Cuts an axis-aligned copy (source s onto destination d, mirrored where q says) down to the
// whole source pixels that reach the current clip, widening the destination to match; false
// when nothing shows.
bool clipToView(const DrawContext& ctx, const Affine& q, SDL_FRect& d, SDL_Rect& s) {
    // One axis: destination [p0, p0+len) shows source [s0, s0+n), reversed when flipped.
    auto axis = [](double p0, double len, double c0, double c1, int& s0, int& n, bool flip, float& outP,
                   float& outLen) {
        const double v0 = std::max(p0, c0), v1 = std::min(p0 + len, c1);
        if (v1 <= v0) return false;
        if (p0 >= c0 && p0 + len <= c1) return true;
        const double k = len / n; // pixels per source pixel
        double u0 = (v0 - p0) / k, u1 = (v1 - p0) / k;
        if (flip) std::tie(u0, u1) = std::make_pair(n - u1, n - u0);
        const int a = std::clamp(static_cast<int>(std::floor(u0)), 0, n);
        const int b = std::clamp(static_cast<int>(std::ceil(u1)), a, n);
        if (b <= a) return false;
        const double d0 = flip ? p0 + (n - b) * k : p0 + a * k;
        const double x0 = std::round(d0), x1 = std::max(x0 + 1, std::round(d0 + (b - a) * k));
        s0 += a;
        n = b - a;
        outP = static_cast<float>(x0);
        outLen = static_cast<float>(x1 - x0);
        return true;
    };
    return axis(d.x, d.w, std::floor(ctx.clip.x), std::ceil(ctx.clip.x + ctx.clip.w), s.x, s.w, q.a < 0, d.x,
                d.w) &&
           axis(d.y, d.h, std::floor(ctx.clip.y), std::ceil(ctx.clip.y + ctx.clip.h), s.y, s.h, q.d < 0, d.y,
                d.h);
}

// Where the renderer would draw a w × h picture at d: moved by the viewport, cut to the
// viewport, the clip and the surface (`shown`). False when none of it shows.
bool placeByHand(const DrawContext& ctx, const SDL_FRect& d, int w, int h, SDL_Rect& at, SDL_Rect& shown) {
    SDL_Rect view{};
    SDL_RenderGetViewport(ctx.renderer, &view);
    SDL_Rect area = view;
    if (SDL_RenderIsClipEnabled(ctx.renderer)) {
        SDL_Rect c{};
        SDL_RenderGetClipRect(ctx.renderer, &c);
        c.x += view.x;
        c.y += view.y;
        if (!SDL_IntersectRect(&area, &c, &area)) return false;
    }
    const SDL_Rect whole{0, 0, ctx.target->w, ctx.target->h};
    at = SDL_Rect{view.x + static_cast<int>(d.x), view.y + static_cast<int>(d.y), w, h};
    return SDL_IntersectRect(&area, &whole, &area) && SDL_IntersectRect(&at, &area, &shown);
}

// A picture drawn untinted and unmirrored on a software renderer, straight into its pixels
// (the same pixels the renderer gives, several times faster): a translucent one blended, an
// opaque one kept in the screen's own format copied (`plain`: at full strength) or faded.
// Unscaled it is read as it is; scaled (a zoom on its way, whose copy would serve one frame
// only) it is stretched smoothly a row at a time, as its kept copy would be. False to leave
// it to the renderer.
bool drawByHand(DrawContext& ctx, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, uint8_t alpha,
                bool plain) {
    const int dw = static_cast<int>(d.w), dh = static_cast<int>(d.h);
    const bool scaled = dw != s.w || dh != s.h;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (!ctx.target || SDL_QueryTexture(t, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetRenderTarget(ctx.renderer) ||
        (scaled && (SDL_GetTextureScaleMode(t, &mode) != 0 || mode == SDL_ScaleModeNearest)))
        return false;
    const bool xrgb =
        format == SDL_PIXELFORMAT_RGB888 && ctx.target->format->format == SDL_PIXELFORMAT_RGB888;
    enum class How { Blend, Copy, Fade } how;
    if (format == SDL_PIXELFORMAT_ARGB8888 && !plain)
        how = How::Blend;
    else if (xrgb && plain)
        how = How::Copy;
    else if (xrgb && alpha < 255)
        how = How::Fade;
    else
        return false;
    SDL_Rect at{}, shown{};
    if (!placeByHand(ctx, d, dw, dh, at, shown)) return true;
    if (s.x < 0 || s.y < 0 || s.x + s.w > tw || s.y + s.h > th) return false;
    void* pixels = nullptr;
    int pitch = 0;
    // Whatever the renderer still has queued goes under it.
    SDL_RenderFlush(ctx.renderer);
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    auto sourceRow = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                 static_cast<ptrdiff_t>(s.y + y) * pitch) +
               s.x;
    };
    thread_local LinearStretch stretch;
    thread_local std::vector<uint32_t> line;
    if (scaled) {
        if (!stretch.start(sourceRow(0), pitch, s.w, s.h, dw, dh)) {
            SDL_UnlockTexture(t);
            return false;
        }
        line.resize(static_cast<size_t>(dw));
    }
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const uint32_t* from = line.data();
        if (scaled)
            stretch.row(y - at.y, line.data());
        else
            from = sourceRow(y - at.y);
        from += shown.x - at.x;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ctx.target->pixels) +
                                               static_cast<ptrdiff_t>(y) * ctx.target->pitch) +
                   shown.x;
        switch (how) {
        case How::Blend:
            blendRow(from, to, shown.w, alpha);
            break;
        case How::Copy:
            std::memcpy(to, from, static_cast<size_t>(shown.w) * 4);
            break;
        case How::Fade:
            fadeRow(from, to, shown.w, alpha);
            break;
        }
    }
    SDL_UnlockTexture(t);
    return true;
}
} // namespace

void setRemovalHook(std::function<void(DisplayObject&)> hook) {
    engineState().removalHook = std::move(hook);
}
void freeRemoved() {
    engineState().freeRemoved();
}
size_t pendingRemoved() {
    return engineState().removed.size();
}

// ---------------------------------------------------------------- DisplayObject

DisplayObject::DisplayObject() : id_(tNextId++) {}
DisplayObject::~DisplayObject() {
    if (lifeline_) lifeline_->obj = nullptr;
    // Freed without being removed first (its parent went, or the stage): what is bound to it
    // must not outlive it either.
    if (!removed_)
        if (auto& hook = engineState().removalHook) hook(*this);
}

const std::shared_ptr<Lifeline>& DisplayObject::lifeline() {
    if (!lifeline_) lifeline_ = std::make_shared<Lifeline>(Lifeline{removed_ ? nullptr : this});
    return lifeline_;
}

void DisplayObject::setReferencePoint(RefPoint p) {
    static const double ax[] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1};
    static const double ay[] = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1};
    const auto i = static_cast<size_t>(p);
    anchorX = ax[i];
    anchorY = ay[i];
}

void DisplayObject::markRemoved() {
    if (removed_) return;
    removed_ = true;
    if (lifeline_) lifeline_->obj = nullptr;
    if (auto& hook = engineState().removalHook) hook(*this);
    if (Group* g = asGroup()) {
        for (auto& c : g->children_)
            c->markRemoved();
    }
}

void DisplayObject::removeSelf() {
    if (removed_ && !parent_) return;
    markRemoved();
    if (parent_) {
        auto owned = parent_->detach(this);
        if (owned) engineState().removed.push_back(std::move(owned));
    }
}

void DisplayObject::toFront() {
    if (!parent_) return;
    Group* p = parent_;
    auto owned = p->detach(this);
    p->insert(std::move(owned), -1);
}

void DisplayObject::toBack() {
    if (!parent_) return;
    Group* p = parent_;
    auto owned = p->detach(this);
    p->insert(std::move(owned), 0);
}

Affine DisplayObject::localTransform() const {
    return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    for (const Group* p = parent_; p; p = p->parent_)
        m = p->localTransform() * m;
    return m;
}

Point DisplayObject::localToContent(Point world) const {
    return worldTransform().inverse().apply(world);
}

bool DisplayObject::containsLocal(Point p) const {
    return RectF{contentLeft(), contentTop(), contentWidth(), contentHeight()}.contains(p);
}

// ---------------------------------------------------------------- Group

Group::~Group() {
    // Children go first, top to bottom, while the parent is still whole.
    freeChildren();
}

void Group::freeChildren() {
    while (!children_.empty()) {
        children_.back()->parent_ = nullptr;
        children_.pop_back();
    }
}

DisplayObject* Group::insert(std::unique_ptr<DisplayObject> obj, int index) {
    if (!obj) return nullptr;
    DisplayObject* raw = obj.get();
    raw->parent_ = this;
    if (index < 0 || index >= numChildren()) {
        children_.push_back(std::move(obj));
    } else {
        children_.insert(children_.begin() + index, std::move(obj));
    }
    return raw;
}

void Group::adopt(DisplayObject* obj, int index) {
    if (!obj || !obj->parent_) return;
    auto owned = obj->parent_->detach(obj);
    insert(std::move(owned), index);
}

int Group::indexOf(const DisplayObject* obj) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

void Group::sortChildren(SortKey key) {
    const size_t n = children_.size();
    // Scratch kept between calls: a sort allocates nothing once the buffers have grown.
    thread_local std::vector<double> keys;
    keys.resize(n);
    size_t i = 0;
    for (; i < n; ++i) {
        keys[i] = key(children_[i].get());
        if (i > 0 && keys[i] < keys[i - 1]) break;
    }
    if (i >= n) return;
    for (size_t j = i + 1; j < n; ++j)
        keys[j] = key(children_[j].get());
    if (n - i <= kInsertMax) {
        // A short tail out of place: each one goes after the equal keys before it.
        for (size_t j = i; j < n; ++j) {
            const double k = keys[j];
            const size_t at = static_cast<size_t>(
                std::upper_bound(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(j), k) -
                keys.begin());
            if (at == j) continue;
            auto c = std::move(children_[j]);
            std::move_backward(children_.begin() + static_cast<std::ptrdiff_t>(at),
                               children_.begin() + static_cast<std::ptrdiff_t>(j),
                               children_.begin() + static_cast<std::ptrdiff_t>(j + 1));
            std::move_backward(keys.begin() + static_cast<std::ptrdiff_t>(at),
                               keys.begin() + static_cast<std::ptrdiff_t>(j),
                               keys.begin() + static_cast<std::ptrdiff_t>(j + 1));
            children_[at] = std::move(c);
            keys[at] = k;
        }
        return;
    }
    // Many out of place (a restart creates a whole screen at once): one sort.
    thread_local std::vector<std::pair<double, std::unique_ptr<DisplayObject>>> keyed;
    keyed.clear();
    keyed.reserve(n);
    for (size_t j = 0; j < n; ++j)
        keyed.emplace_back(keys[j], std::move(children_[j]));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t j = 0; j < n; ++j)
        children_[j] = std::move(keyed[j].second);
    keyed.clear();
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject* obj) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == obj) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Group::removeChildren() {
    while (!children_.empty())
        children_.back()->removeSelf();
}

bool Group::containsLocal(Point p) const {
    if (clip_ && !clip_->contains(p)) return false;
    for (const auto& c : children_) {
        if (!c->isVisible || c->alpha <= 0) continue;
        if (c->containsLocal(c->localTransform().inverse().apply(p))) return true;
    }
    return false;
}

void Group::draw(DrawContext& ctx, const Affine& world, double a) const {
    RectF saved = ctx.clip;
    if (clip_) {
        const Affine q = world * Affine::translate(clip_->x, clip_->y) * Affine::scale(clip_->w, clip_->h);
        const double xs[4] = {q.tx, q.tx + q.a, q.tx + q.c, q.tx + q.a + q.c};
        const double ys[4] = {q.ty, q.ty + q.b, q.ty + q.d, q.ty + q.b + q.d};
        const double x0 = std::max(saved.x, *std::min_element(xs, xs + 4));
        const double y0 = std::max(saved.y, *std::min_element(ys, ys + 4));
        const double x1 = std::min(saved.x + saved.w, *std::max_element(xs, xs + 4));
        const double y1 = std::min(saved.y + saved.h, *std::max_element(ys, ys + 4));
        if (x1 <= x0 || y1 <= y0) return; // nothing of the group can show
        ctx.clip = RectF{x0, y0, x1 - x0, y1 - y0};
        SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1) - std::floor(x0)),
                   static_cast<int>(std::ceil(y1) - std::floor(y0))};
        SDL_RenderSetClipRect(ctx.renderer, &r);
    }
    for (const auto& c : children_) {
        if (!c->isVisible || c->alpha <= 0) continue;
        c->draw(ctx, world * c->localTransform(), a * c->alpha);
    }
    if (clip_) {
        ctx.clip = saved;
        const bool whole = saved.x <= ctx.viewport.x && saved.y <= ctx.viewport.y &&
                           saved.w >= ctx.viewport.w && saved.h >= ctx.viewport.h;
        if (whole) {
            SDL_RenderSetClipRect(ctx.renderer, nullptr);
        } else {
            SDL_Rect r{static_cast<int>(std::floor(saved.x)), static_cast<int>(std::floor(saved.y)),
                       static_cast<int>(std::ceil(saved.x + saved.w) - std::floor(saved.x)),
                       static_cast<int>(std::ceil(saved.y + saved.h) - std::floor(saved.y))};
            SDL_RenderSetClipRect(ctx.renderer, &r);
        }
    }
}

// ---------------------------------------------------------------- quads

void drawQuad(DrawContext& ctx, Texture& tex, const RectF& src, const Affine& world, const RectF& local,
              double alpha, Color tint) {
    if (local.w <= 0 || local.h <= 0 || src.w <= 0 || src.h <= 0) return;
    const Affine q = world * Affine::translate(local.x, local.y) * Affine::scale(local.w, local.h);
    if (!visibleBox(ctx, q)) {
        ++ctx.stats.culled;
        return;
    }
    SDL_Texture* t = tex.forRenderer(ctx.slot, ctx.renderer);
    if (!t) return;
    const uint8_t a8 = static_cast<uint8_t>(to8(alpha) * tint.a / 255);
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // An opaque picture at full strength covers what is under it: copied, not blended.
    const bool plain = tex.opaque() && a8 == 255 && untinted;
    auto modes = [&](SDL_Texture* on, bool copy) {
        SDL_SetTextureBlendMode(on, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(on, a8);
        SDL_SetTextureColorMod(on, tint.r, tint.g, tint.b);
    };
    const SDL_Rect s0{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w),
                      static_cast<int>(src.h)};
    const double scale = std::fabs(q.a) + std::fabs(q.b) + std::fabs(q.c) + std::fabs(q.d);

    if (nearZero(q.b, scale) && nearZero(q.c, scale)) {
        SDL_FRect d = snapped(q);
        SDL_Rect s = s0;
        int flip = SDL_FLIP_NONE;
        if (q.a < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (q.d < 0) flip |= SDL_FLIP_VERTICAL;
        if (static_cast<int>(d.w) != s.w || static_cast<int>(d.h) != s.h) {
            // Scaled, it is handed over cut to what shows (a background under the camera's
            // zoom, a help card zooming away): the software renderer would scale all of it
            // into a scratch picture of its full size. What it scales is kept for the next
            // frames while it stays at that size.
            const bool inside = d.x >= std::floor(ctx.clip.x) && d.y >= std::floor(ctx.clip.y) &&
                                d.x + d.w <= std::ceil(ctx.clip.x + ctx.clip.w) &&
                                d.y + d.h <= std::ceil(ctx.clip.y + ctx.clip.h);
            if (!inside && !clipToView(ctx, q, d, s)) {
                ++ctx.stats.culled;
                return;
            }
            // Blown up so far that a single source pixel outgrows the screen (a thing the
            // camera flies into): any copy of it would be huge. Each source pixel that shows
            // is drawn over just the part of the screen it covers.
            if (static_cast<double>(d.w) * d.h > 4 * ctx.clip.w * ctx.clip.h && s.w * s.h <= 64) {
                modes(t, plain);
                auto span = [](double p0, double len, double c0, double c1, int& lo, int& hi) {
                    lo = static_cast<int>(std::round(std::max(std::min(p0, p0 + len), c0)));
                    hi = static_cast<int>(std::round(std::min(std::max(p0, p0 + len), c1)));
                    return hi > lo;
                };
                const double cw = q.a / src.w, ch = q.d / src.h; // screen pixels per source pixel
                for (int r = s.y; r < s.y + s.h; ++r)
                    for (int c = s.x; c < s.x + s.w; ++c) {
                        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
                        if (!span(q.tx + (c - src.x) * cw, cw, ctx.clip.x, ctx.clip.x + ctx.clip.w, x0, x1) ||
                            !span(q.ty + (r - src.y) * ch, ch, ctx.clip.y, ctx.clip.y + ctx.clip.h, y0, y1))
                            continue;
                        const SDL_Rect texel{c, r, 1, 1};
                        const SDL_FRect cell{static_cast<float>(x0), static_cast<float>(y0),
                                             static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
                        SDL_RenderCopyF(ctx.renderer, t, &texel, &cell);
                    }
                ++ctx.stats.copies;
                return;
            }
            const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
            bool direct = false;
            SDL_Texture* c =
                tex.scaledFor(ctx.slot, ctx.renderer, s, w, h, flip,
                              ctx.target && flip == SDL_FLIP_NONE && untinted ? &direct : nullptr);
            if (direct) {
                if (drawByHand(ctx, t, s, d, a8, plain)) {
                    ++ctx.stats.copies;
                    return;
                }
                c = tex.scaledFor(ctx.slot, ctx.renderer, s, w, h, flip);
            }
            if (c) {
                t = c;
                s = SDL_Rect{0, 0, static_cast<int>(d.w), static_cast<int>(d.h)};
                flip = SDL_FLIP_NONE; // mirrored already
            }
        }
        // Unscaled here (or a kept copy of it): a small picture still scaled is the renderer's.
        if (flip == SDL_FLIP_NONE && !plain && untinted && static_cast<int>(d.w) == s.w &&
            static_cast<int>(d.h) == s.h && drawByHand(ctx, t, s, d, a8, false)) {
            ++ctx.stats.copies;
            return;
        }
        modes(t, plain);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(ctx.renderer, t, &s, &d);
            ++ctx.stats.copies;
            return;
        }
        SDL_RenderCopyExF(ctx.renderer, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++ctx.stats.copies;
        return;
    }
    if (nearZero(q.a * q.c + q.b * q.d, scale * scale)) {
        // Edges stay perpendicular: a rotated (maybe mirrored) rectangle.
        const double ex = std::hypot(q.a, q.b), ey = std::hypot(q.c, q.d);
        const double angle = std::atan2(q.b, q.a) * 180.0 / M_PI;
        const double cx = q.tx + 0.5 * (q.a + q.c), cy = q.ty + 0.5 * (q.b + q.d);
        const SDL_FRect d{static_cast<float>(cx - ex / 2), static_cast<float>(cy - ey / 2),
                          static_cast<float>(ex), static_cast<float>(ey)};
        const SDL_RendererFlip flip = q.det() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        modes(t, false);
        SDL_RenderCopyExF(ctx.renderer, t, &s0, &d, angle, nullptr, flip);
        ++ctx.stats.rotated;
        return;
    }
    // Skewed: only geometry is exact.
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const float u0 = static_cast<float>(src.x) / tw, v0 = static_cast<float>(src.y) / th;
    const float u1 = static_cast<float>(src.x + src.w) / tw, v1 = static_cast<float>(src.y + src.h) / th;
    const SDL_Color col{tint.r, tint.g, tint.b, a8};
    SDL_Vertex v[4] = {
        {{static_cast<float>(q.tx), static_cast<float>(q.ty)}, col, {u0, v0}},
        {{static_cast<float>(q.tx + q.a), static_cast<float>(q.ty + q.b)}, col, {u1, v0}},
        {{static_cast<float>(q.tx + q.a + q.c), static_cast<float>(q.ty + q.b + q.d)}, col, {u1, v1}},
        {{static_cast<float>(q.tx + q.c), static_cast<float>(q.ty + q.d)}, col, {u0, v1}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_RenderGeometry(ctx.renderer, t, v, 4, idx, 6);
    ++ctx.stats.geometry;
}

void fillQuad(DrawContext& ctx, const Affine& world, const RectF& local, Color c, double alpha) {
    if (local.w <= 0 || local.h <= 0) return;
    const Affine q = world * Affine::translate(local.x, local.y) * Affine::scale(local.w, local.h);
    if (!visibleBox(ctx, q)) {
        ++ctx.stats.culled;
        return;
    }
    const uint8_t a8 = static_cast<uint8_t>(to8(alpha) * c.a / 255);
    if (a8 == 0) return;
    const double scale = std::fabs(q.a) + std::fabs(q.b) + std::fabs(q.c) + std::fabs(q.d);
    SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    if (nearZero(q.b, scale) && nearZero(q.c, scale)) {
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, a8);
        const SDL_FRect d = snapped(q);
        SDL_RenderFillRectF(ctx.renderer, &d);
        ++ctx.stats.rects;
        return;
    }
    const SDL_Color col{c.r, c.g, c.b, a8};
    SDL_Vertex v[4] = {
        {{static_cast<float>(q.tx), static_cast<float>(q.ty)}, col, {0, 0}},
        {{static_cast<float>(q.tx + q.a), static_cast<float>(q.ty + q.b)}, col, {0, 0}},
        {{static_cast<float>(q.tx + q.a + q.c), static_cast<float>(q.ty + q.b + q.d)}, col, {0, 0}},
        {{static_cast<float>(q.tx + q.c), static_cast<float>(q.ty + q.d)}, col, {0, 0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx.renderer, nullptr, v, 4, idx, 6);
    ++ctx.stats.geometry;
}

DrawStats drawTree(SDL_Renderer* r, int slot, const Group& root, double sx, double sy, SDL_Surface* target) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const bool software = isSoftwareRenderer(r);
    if (software && !target)
        if (SDL_Window* win = SDL_RenderGetWindow(r)) target = SDL_GetWindowSurface(win);
    // By hand only where the renderer maps its coordinates straight onto the pixels.
    float scaleX = 1, scaleY = 1;
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
    const bool blendable = target && !SDL_MUSTLOCK(target) && scaleX == 1 && scaleY == 1 && logicalW == 0 &&
                           (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                            target->format->format == SDL_PIXELFORMAT_RGB888);
    beginScaledFrame(slot);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    DrawContext ctx;
    ctx.renderer = r;
    ctx.target = software && blendable ? target : nullptr;
    ctx.slot = slot;
    ctx.viewport = RectF{0, 0, static_cast<double>(w), static_cast<double>(h)};
    ctx.clip = ctx.viewport;
    if (root.isVisible && root.alpha > 0)
        root.draw(ctx, Affine::scale(sx, sy) * root.localTransform(), root.alpha);
    return ctx.stats;
}

// ---------------------------------------------------------------- Image

Image::Image(const std::string& path) : tex_(loadTexture(path)) {
    w_ = tex_->width();
    h_ = tex_->height();
}

Image::Image(const std::string& path, double w, double h)
    : tex_(loadTexture(path, static_cast<int>(w), static_cast<int>(h))), w_(w), h_(h) {}

Image::Image(std::shared_ptr<Texture> tex) : tex_(std::move(tex)) {
    w_ = tex_ ? tex_->width() : 0;
    h_ = tex_ ? tex_->height() : 0;
}

void Image::draw(DrawContext& ctx, const Affine& world, double a) const {
    if (!tex_) return;
    drawQuad(ctx, *tex_, RectF{0, 0, static_cast<double>(tex_->width()), static_cast<double>(tex_->height())},
             world, RectF{contentLeft(), contentTop(), w_, h_}, a, tint);
}

// ---------------------------------------------------------------- Rect

Rect::Rect(double w, double h, Color f) : fill(f), w_(w), h_(h) {}

void Rect::draw(DrawContext& ctx, const Affine& world, double a) const {
    const double l = contentLeft(), t = contentTop();
    fillQuad(ctx, world, RectF{l, t, w_, h_}, fill, a);
    if (strokeWidth > 0 && stroke.a > 0) {
        const double s = strokeWidth;
        fillQuad(ctx, world, RectF{l - s / 2, t - s / 2, w_ + s, s}, stroke, a);
        fillQuad(ctx, world, RectF{l - s / 2, t + h_ - s / 2, w_ + s, s}, stroke, a);
        fillQuad(ctx, world, RectF{l - s / 2, t + s / 2, s, h_ - s}, stroke, a);
        fillQuad(ctx, world, RectF{l + w_ - s / 2, t + s / 2, s, h_ - s}, stroke, a);
    }
}

// ---------------------------------------------------------------- Text

Text::Text(std::string text, std::string font, double size)
    : text_(std::move(text)), font_(std::move(font)), size_(size) {}

void Text::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    measured_ = false;
    texPx_ = 0;
    tex_.reset();
}

void Text::setFont(const std::string& font, double size) {
    if (font == font_ && size == size_) return;
    font_ = font;
    size_ = size;
    measured_ = false;
    texPx_ = 0;
    tex_.reset();
}

void Text::setColor(Color c) {
    color_ = c;
} // a tint of the white letters: nothing to render again

void Text::setOutline(double units) {
    if (units == outline_) return;
    outline_ = std::max(0.0, units);
    texPx_ = 0;
    tex_.reset();
}

void Text::measure() const {
    if (measured_) return;
    measureText(font_, std::max(1, static_cast<int>(std::lround(size_))), text_, mw_, mh_);
    measured_ = true;
}

double Text::contentWidth() const {
    measure();
    return mw_;
}
double Text::contentHeight() const {
    measure();
    return mh_;
}

namespace {
// Rendered texts shared by every Text showing the same words at the same size.
std::shared_ptr<Texture> textTexture(const std::string& font, int px, const std::string& text, int edge) {
    auto& cache = engineState().texts;
    auto key = std::make_tuple(fontFile(font), px, text, edge);
    auto it = cache.find(key);
    if (it != cache.end())
        if (auto t = it->second.lock()) {
            PictureSet::keepLoaded(t);
            return t;
        }
    SDL_Surface* s = renderOutlined(font, px, text, edge);
    if (!s) return nullptr;
    auto t = std::make_shared<Texture>("text", s);
    t->setRemake([font, px, text, edge] { return renderOutlined(font, px, text, edge); });
    cache[key] = t;
    PictureSet::keepLoaded(t);
    return t;
}

// Counters are small; a big swelling number renders alone rather than a whole strip at each
// size it passes through.
constexpr int kStripMaxPx = 96;

int edgePixels(double size, int px, double outline) {
    return outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * px / size))) : 0;
}
} // namespace

void setWindowScale(double pixelsPerUnit) {
    engineState().windowScale = pixelsPerUnit;
}

void prepareText(const std::string& font, double size, const std::string& text, double outline,
                 double minScale, double maxScale) {
    SDL_Renderer* r = windowRenderer();
    if (!r || text.empty()) return;
    double screen = engineState().windowScale;
    if (screen <= 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        screen = std::sqrt(w / 960.0 * h / 640.0); // the stage is 960 × 640 units
    }
    int last = 0;
    // Small steps through the range, and its very end.
    for (double s = minScale, prev = 0; prev < maxScale; s = std::min(s * 1.02, maxScale)) {
        prev = s;
        const int px = Text::renderSize(size, s * screen);
        if (px == last) continue;
        last = px;
        const int edge = edgePixels(size, px, outline);
        if (px <= kStripMaxPx && fitsStrip(text)) {
            if (const GlyphStrip* g = glyphStrip(font, px, edge)) g->texture->forRenderer(0, r);
        } else if (auto t = textTexture(font, px, text, edge)) {
            t->forRenderer(0, r);
        }
    }
}

int Text::renderSize(double size, double scale) {
    const double px = std::clamp(size * scale, 1.0, 1024.0);
    // Steps of 2^(1/4): a swelling text renders a few times, not every frame, and is
    // always drawn from a picture at least as large as it shows.
    const double step = std::ceil(std::log2(px) * 4 - 1e-9) / 4;
    return std::max(1, static_cast<int>(std::lround(std::exp2(step))));
}

void Text::draw(DrawContext& ctx, const Affine& world, double a) const {
    if (text_.empty()) return;
    measure();
    double scale = std::sqrt(std::fabs(world.det()));
    if (scale <= 0) return;
    if (limit_ > 0) {
        const double own = std::sqrt(std::fabs(xScale * yScale));
        if (own > limit_) scale *= limit_ / own;
    }
    const int px = renderSize(size_, scale);
    const double unit = size_ / px; // logical units per rendered pixel
    const int edge = edgePixels(size_, px, outline_);
    const double o = edge * unit;
    if (px <= kStripMaxPx && fitsStrip(text_)) {
        if (const GlyphStrip* g = glyphStrip(font_, px, edge)) {
            // Glyph by glyph, spread to the measured width so alignment matches the whole text.
            double total = 0;
            for (char c : text_)
                total += std::max(0, g->w[static_cast<size_t>(c)] - 2 * edge);
            const double fx = total > 0 ? mw_ / total : unit;
            double pen = contentLeft();
            for (char c : text_) {
                const int w = g->w[static_cast<size_t>(c)];
                if (w <= 0) continue;
                const double inner = (w - 2 * edge) * fx;
                drawQuad(ctx, *g->texture,
                         RectF{static_cast<double>(g->x[static_cast<size_t>(c)]), 0, static_cast<double>(w),
                               static_cast<double>(g->height)},
                         world, RectF{pen - edge * fx, contentTop() - o, inner + 2 * edge * fx, mh_ + 2 * o},
                         a, color_);
                pen += inner;
            }
            return;
        }
    }
    if (!tex_ || texPx_ != px) {
        tex_ = textTexture(font_, px, text_, edge);
        texPx_ = px;
        // Uploaded with the frame that renders it, even off screen: a line that scrolls in
        // later (the credits) then shows without an upload.
        if (tex_) tex_->forRenderer(ctx.slot, ctx.renderer);
    }
    if (!tex_) return;
    drawQuad(ctx, *tex_, RectF{0, 0, static_cast<double>(tex_->width()), static_cast<double>(tex_->height())},
             world,
             RectF{contentLeft() - o, contentTop() - o, static_cast<double>(mw_) + 2 * o,
                   static_cast<double>(mh_) + 2 * o},
             a, color_);
}

// ---------------------------------------------------------------- Sprite

Sprite::Sprite(std::shared_ptr<SpriteSheet> sheet, int count) : sheet_(std::move(sheet)) {
    const int n = sheet_ ? sheet_->frameCount() : 1;
    count_ = count <= 0 ? n : std::min(count, n);
    if (sheet_ && count > n)
        logOnce(LogLevel::Warn, "sprite-count:" + sheet_->name(),
                "sheet " + sheet_->name() + " has " + std::to_string(n) + " frames, " +
                    std::to_string(count) + " wanted");
    count_ = std::max(1, count_);
}

void Sprite::setFrame(int k) {
    frame_ = std::clamp(k, 1, count_);
}

double Sprite::contentWidth() const {
    return sheet_ ? sheet_->frame(frame_).sourceW : 0;
}
double Sprite::contentHeight() const {
    return sheet_ ? sheet_->frame(frame_).sourceH : 0;
}

void Sprite::draw(DrawContext& ctx, const Affine& world, double a) const {
    if (!sheet_ || !sheet_->texture()) return;
    const SheetFrame& f = sheet_->frame(frame_);
    const double l = -anchorX * f.sourceW + f.offX, t = -anchorY * f.sourceH + f.offY;
    drawQuad(ctx, *sheet_->texture(), RectF{double(f.x), double(f.y), double(f.w), double(f.h)}, world,
             RectF{l, t, double(f.w), double(f.h)}, a, tint);
}

} // namespace bolimo::engine
