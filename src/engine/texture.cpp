#include "engine/texture.hpp"

#include "engine/font.hpp"
#include "engine/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bolimo::engine {
namespace {
std::string gAssetRoot = "assets";
std::unordered_map<std::string, std::weak_ptr<Texture>> gCache;
std::unordered_set<Texture*> gLive;
bool gRetain = false;
std::vector<std::shared_ptr<Texture>> gHeld;

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}
} // namespace

Texture::Texture(std::string name, SDL_Surface* surface) : name_(std::move(name)), surface_(toArgb(surface)) {
    if (surface_) {
        w_ = surface_->w;
        h_ = surface_->h;
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    }
    gLive.insert(this);
}

Texture::~Texture() {
    gLive.erase(this);
    for (int i = 0; i < 2; ++i) dropRenderer(i);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::forRenderer(int slot, SDL_Renderer* r) {
    auto i = static_cast<size_t>(slot);
    if (uploaded_[i] && owners_[i] == r) return uploaded_[i];
    dropRenderer(slot);
    if (!surface_ || !r) return nullptr;
    uploaded_[i] = SDL_CreateTextureFromSurface(r, surface_);
    owners_[i] = r;
    if (uploaded_[i]) SDL_SetTextureBlendMode(uploaded_[i], SDL_BLENDMODE_BLEND);
    return uploaded_[i];
}

void Texture::dropRenderer(int slot) {
    auto i = static_cast<size_t>(slot);
    if (uploaded_[i]) SDL_DestroyTexture(uploaded_[i]);
    uploaded_[i] = nullptr;
    owners_[i] = nullptr;
}

size_t textureMemory() {
    size_t total = 0;
    for (const Texture* t : gLive) total += static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
    return total;
}

void dropRendererEverywhere(int slot) {
    for (Texture* t : gLive) t->dropRenderer(slot);
}

std::shared_ptr<Texture> Texture::placeholder(const std::string& name, int w, int h) {
    if (w <= 0) w = 64;
    if (h <= 0) h = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 200));
        SDL_Rect inner{2, 2, w - 4, h - 4};
        if (w > 4 && h > 4) SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 160, 0, 160, 160));
        std::string label = std::filesystem::path(name).filename().string();
        if (SDL_Surface* txt = renderLabel(label, std::max(8, std::min(16, h / 3)))) {
            SDL_Rect dst{(w - txt->w) / 2, (h - txt->h) / 2, txt->w, txt->h};
            SDL_BlitSurface(txt, nullptr, s, &dst);
            SDL_FreeSurface(txt);
        }
    }
    auto t = std::make_shared<Texture>(name, s);
    t->placeholder_ = true;
    return t;
}

void setAssetRoot(const std::string& dir) { gAssetRoot = dir; }
const std::string& assetRoot() { return gAssetRoot; }
std::string assetPath(const std::string& name) { return gAssetRoot + "/" + name; }
bool assetExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetPath(name), ec);
}

std::shared_ptr<Texture> loadTexture(const std::string& name, int fallbackW, int fallbackH) {
    auto it = gCache.find(name);
    if (it != gCache.end()) {
        if (auto t = it->second.lock()) return t;
    }
    std::shared_ptr<Texture> t;
    SDL_Surface* s = assetExists(name) ? IMG_Load(assetPath(name).c_str()) : nullptr;
    if (s) {
        t = std::make_shared<Texture>(name, s);
    } else {
        logOnce(LogLevel::Warn, "tex:" + name,
                "missing picture " + name + (assetExists(name) ? std::string(" (") + IMG_GetError() + ")" : ""));
        t = Texture::placeholder(name, fallbackW, fallbackH);
    }
    gCache[name] = t;
    if (gRetain) gHeld.push_back(t);
    return t;
}

void retainTextures(bool on) {
    gRetain = on;
    if (!on) gHeld.clear();
}

} // namespace bolimo::engine
