/*
 * Takes pictures from decoding to the renderer in steps that share one state: want queues new
 * names in pending_ and starts their decoding, collect moves them into textures_ through keep, and
 * upload walks textures_ from uploaded_ on. Collect and upload are called again until they return
 * true. Loads made elsewhere arrive through keepLoaded, which passes them to the active set, if
 * there is one.
 */
#include "engine/picture_set.hpp"

#include "engine/engine_state.hpp"

#include <algorithm>
#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bolimo::engine {
namespace {
std::string tableOf(const std::string& picture) {
    const auto dot = picture.find_last_of('.');
    return (dot == std::string::npos ? picture : picture.substr(0, dot)) + ".json";
}
} // namespace

PictureSet::~PictureSet() {
    // Another set may have become active since; only this one's own pointer is cleared, so none is
    // left dangling.
    if (engineState().activeSet == this) engineState().activeSet = nullptr;
}

void PictureSet::setActive(PictureSet* s) {
    engineState().activeSet = s;
}
PictureSet* PictureSet::active() {
    return engineState().activeSet;
}

void PictureSet::keepLoaded(const std::shared_ptr<Texture>& t) {
    if (PictureSet* a = engineState().activeSet; a && t) a->keep(t);
}
void PictureSet::keepLoaded(const std::shared_ptr<SpriteSheet>& s) {
    if (PictureSet* a = engineState().activeSet; a && s) a->keep(s);
}

void PictureSet::keep(std::shared_ptr<Texture> t) {
    // By identity: pictures made in memory (texts) share a name.
    if (!t || !held_.insert(t.get()).second) return;
    names_.insert(t->name());
    textures_.push_back(std::move(t));
}

void PictureSet::keep(std::shared_ptr<SpriteSheet> s) {
    if (!s) return;
    keep(s->texture());
    // Sheets, unlike textures, are told apart by name: a second one of the same name is not held
    // here, though its texture is.
    if (sheetNames_.insert(s->name()).second) sheets_.push_back(std::move(s));
}

void PictureSet::want(const std::vector<std::string>& names) {
    std::vector<std::string> fresh;
    for (const auto& n : names) {
        // Names loaded or queued are skipped; a name given twice in one call is caught by the
        // pending_ check below.
        if (names_.count(n) || sheetNames_.count(n)) continue;
        if (std::find(pending_.begin(), pending_.end(), n) != pending_.end()) continue;
        pending_.push_back(n);
        fresh.push_back(n);
    }
    wantedAny_ = wantedAny_ || !fresh.empty();
    decodeAhead(fresh);
}

bool PictureSet::collect(double share, double maxWaitMs) {
    if (pending_.empty()) return true;
    if (share > 0) decodeShare(pending_, share, maxWaitMs);
    // In the order wanted, whichever have finished (all of them after a share of 1).
    std::vector<std::string> left;
    for (auto& n : pending_) {
        if (share < 1 && !decodeDone(n)) {
            left.push_back(std::move(n));
            continue;
        }
        // The table decides: "img/x.png" loads as a sheet if "img/x.json" exists.
        if (assetExists(tableOf(n)))
            keep(loadSheet(n));
        else
            keep(loadTexture(n));
    }
    pending_ = std::move(left);
    return pending_.empty();
}

bool PictureSet::upload(double budgetMs) {
    SDL_Renderer* r = windowRenderer();
    if (!r) {
        uploaded_ = textures_.size();
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
    while (uploaded_ < textures_.size()) {
        textures_[uploaded_]->forRenderer(0, r);
        ++uploaded_;
        // Checked after the upload, so even a budget of 0 uploads one picture a call.
        if (Clock::now() >= until) break;
    }
    const bool all = uploaded_ == textures_.size();
    // Waits for pending_ to empty, since decoding still to come would use the heap again.
    if (all && !trimmed_ && wantedAny_ && pending_.empty()) {
        trimmed_ = true;
        trimHeap();
    }
    return all;
}

// The sanitizers bring their own allocator; these tune glibc's.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void tuneHeap() {
    mallopt(M_ARENA_MAX, 1);
}
void trimHeap() {
    malloc_trim(0);
}
#else
void tuneHeap() {}
void trimHeap() {}
#endif

} // namespace bolimo::engine
