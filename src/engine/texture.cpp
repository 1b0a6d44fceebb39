#include "engine/texture.hpp"

#include "engine/blend.hpp"
#include "engine/engine_state.hpp"
#include "engine/font.hpp"
#include "engine/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/picture_set.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace bolimo::engine {

// Pixels decoded from a file (ARGB), never written once made: every game of the process that
// shows the file reads them, each texture through a surface header of its own (SDL writes
// its blit bookkeeping into a surface, so a surface itself is never shared).
struct Picture {
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
    ~Picture() {
        if (pixels) SDL_FreeSurface(pixels);
    }
};

namespace {
// Process-wide: set once before the games start, read by all of them.
std::mutex gRootMutex;
std::string gAssetRoot = "assets";
// Enough for the parallax layers of a level under the camera's zoom and the strips of the
// scoreboard, well inside the memory a level may take.
constexpr size_t kScaledBudget = size_t{16} << 20;
// Copies this large are made the first time they show.
constexpr size_t kScaledAtOnce = size_t{256} << 10;

// The format an opaque picture is kept in for this renderer, so that copying it is a plain
// copy: the window's own format on a software renderer; 0 to keep it as it is.
Uint32 opaqueFormat(int slot, SDL_Renderer* r) {
    if (slot != 0 || !isSoftwareRenderer(r)) return 0;
    SDL_Window* w = SDL_RenderGetWindow(r);
    const Uint32 f = w ? SDL_GetWindowPixelFormat(w) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_INDEXED(f) ? f : 0;
}

bool allOpaque(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}
// The decoded pictures of the process by file, while some game holds them (or always, while
// retaining). Locked: games on several threads look here.
class Shelf {
  public:
    std::shared_ptr<const Picture> find(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_);
        auto it = byPath_.find(path);
        if (it == byPath_.end()) return nullptr;
        auto p = it->second.lock();
        if (p && retain_) held_.emplace(path, p);
        return p;
    }
    // Shelves the pixels (taking the surface); a picture another thread shelved meanwhile wins.
    std::shared_ptr<const Picture> put(const std::string& path, SDL_Surface* s) {
        auto fresh = std::make_shared<Picture>();
        fresh->pixels = s;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        fresh->opaque = allOpaque(s);
        std::lock_guard<std::mutex> lock(m_);
        std::weak_ptr<const Picture>& slot = byPath_[path];
        std::shared_ptr<const Picture> p = slot.lock();
        if (!p) {
            p = std::move(fresh);
            slot = p;
        }
        if (retain_) held_.emplace(path, p);
        return p;
    }
    void retain(bool on) {
        std::unordered_map<std::string, std::shared_ptr<const Picture>> freed;
        std::lock_guard<std::mutex> lock(m_);
        retain_ = on;
        if (!on) freed.swap(held_);
    }
    void holdTable(const std::string& path, std::shared_ptr<const void> table) {
        std::lock_guard<std::mutex> lock(m_);
        if (retain_) tables_[path] = std::move(table);
    }
    std::shared_ptr<const void> table(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_);
        if (!retain_) tables_.clear();
        auto it = tables_.find(path);
        return it == tables_.end() ? nullptr : it->second;
    }

  private:
    std::mutex m_;
    bool retain_ = false;
    std::unordered_map<std::string, std::weak_ptr<const Picture>> byPath_;
    std::unordered_map<std::string, std::shared_ptr<const Picture>> held_;
    std::unordered_map<std::string, std::shared_ptr<const void>> tables_;
};

Shelf& shelf() {
    static Shelf s;
    return s;
}

// About how long a picture takes to decode, in units of about 15 ns: its pixels (a PNG says
// how many in its header) plus the bytes of its file.
uintmax_t decodeWeight(const std::string& path) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return 1;
    uintmax_t pixels = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char h[24];
        if (std::fread(h, 1, sizeof h, f) == sizeof h && std::memcmp(h, "\x89PNG", 4) == 0) {
            auto be = [&](int at) {
                return (uintmax_t{h[at]} << 24) | (uintmax_t{h[at + 1]} << 16) | (uintmax_t{h[at + 2]} << 8) |
                       uintmax_t{h[at + 3]};
            };
            pixels = be(16) * be(20);
        }
        std::fclose(f);
    }
    return std::max<uintmax_t>(1, bytes + pixels);
}

// Decodes files to ARGB surfaces on worker threads. Only file reading and pixel work happen
// there; textures, the cache and uploads stay on the main thread.
class Decoder {
  public:
    ~Decoder() {
        {
            std::lock_guard<std::mutex> lock(m_);
            queue_.clear();
        }
        for (auto& t : threads_)
            t.join();
        for (auto& [name, job] : jobs_)
            if (job->surface) SDL_FreeSurface(job->surface);
    }

    void add(const std::vector<std::string>& names) {
        std::vector<std::string> fresh;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (const auto& n : names) {
                if (jobs_.count(n)) continue;
                auto job = std::make_shared<Job>();
                job->name = n;
                job->path = assetPath(n);
                job->weight = decodeWeight(job->path);
                jobs_.emplace(n, job);
                // Largest first: the workers start on the long decodes, and what is left for
                // the end (or for the main thread to help with) is small.
                auto at = std::find_if(queue_.begin(), queue_.end(),
                                       [&](const auto& q) { return q->weight < job->weight; });
                queue_.insert(at, job);
                fresh.push_back(n);
            }
        }
        if (fresh.empty()) return;
        {
            std::lock_guard<std::mutex> sdl(sdlLock());
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); // before any worker reads a file
        }
        joinIdle();
        const size_t want = std::min<size_t>({fresh.size(), usableCores() - 1, 4});
        std::lock_guard<std::mutex> lock(m_);
        while (running_ < want) {
            ++running_;
            threads_.emplace_back([this] { work(); });
        }
    }

    // Waits until what is left of the decodes of `names` (queued or running, weighed) has
    // shrunk by `share`, or until `deadline` (with a share of 1: until all have finished,
    // however long). Meanwhile this thread decodes queued ones itself, the smallest first.
    void catchUp(const std::vector<std::string>& names, double share,
                 std::chrono::steady_clock::time_point deadline) {
        if (share <= 0) return;
        const std::unordered_set<std::string> these(names.begin(), names.end());
        std::unique_lock<std::mutex> lock(m_);
        auto left = [&] {
            uintmax_t w = 0;
            for (const auto& n : these) {
                auto it = jobs_.find(n);
                if (it != jobs_.end() && !it->second->done) w += it->second->weight;
            }
            return w;
        };
        const bool all = share >= 1;
        const auto limit =
            all ? uintmax_t{0} : static_cast<uintmax_t>(static_cast<double>(left()) * (1 - share));
        while (left() > limit) {
            if (!all && std::chrono::steady_clock::now() >= deadline) return;
            std::shared_ptr<Job> mine;
            for (auto it = queue_.rbegin(); it != queue_.rend() && !mine; ++it)
                if (these.count((*it)->name)) mine = *it;
            if (!mine) {
                if (all)
                    done_.wait(lock);
                else
                    done_.wait_until(lock, deadline);
                continue;
            }
            queue_.erase(std::find(queue_.begin(), queue_.end(), mine));
            mine->started = true;
            lock.unlock();
            decode(*mine);
            lock.lock();
            mine->done = true;
            done_.notify_all();
        }
    }

    // The decoded surface of a started job (ownership passes to the caller; nullptr when the
    // file could not be read), or false when no job was started for the name or another
    // game took it first.
    bool take(const std::string& name, SDL_Surface*& out) {
        std::unique_lock<std::mutex> lock(m_);
        auto it = jobs_.find(name);
        if (it == jobs_.end()) return false;
        std::shared_ptr<Job> job = it->second;
        if (!job->started) {
            // Not picked up yet: this thread does it now rather than wait in line.
            queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
            job->started = true;
            lock.unlock();
            decode(*job);
            lock.lock();
            job->done = true;
            done_.notify_all();
        }
        done_.wait(lock, [&] { return job->done; });
        if (job->taken) return false;
        job->taken = true;
        out = job->surface;
        job->surface = nullptr;
        if (auto at = jobs_.find(name); at != jobs_.end() && at->second == job) jobs_.erase(at);
        return true;
    }

    bool done(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_);
        auto it = jobs_.find(name);
        return it == jobs_.end() || it->second->done;
    }

  private:
    struct Job {
        std::string name, path;
        uintmax_t weight = 1; // file size: about how long the decode takes
        SDL_Surface* surface = nullptr;
        bool started = false, done = false, taken = false;
    };

    // The cores this process may run on (a process pinned to two of them has two).
    static size_t usableCores() {
#if defined(__linux__)
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(2, CPU_COUNT(&set));
#endif
        return std::max(2u, std::thread::hardware_concurrency());
    }

    static void decode(Job& job) {
        std::error_code ec;
        SDL_Surface* s =
            std::filesystem::is_regular_file(job.path, ec) ? IMG_Load(job.path.c_str()) : nullptr;
        job.surface = toArgb(s);
    }

    void work() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::lock_guard<std::mutex> lock(m_);
                if (queue_.empty()) {
                    --running_;
                    return;
                }
                job = queue_.front();
                queue_.pop_front();
                job->started = true;
            }
            decode(*job);
            {
                std::lock_guard<std::mutex> lock(m_);
                job->done = true;
            }
            done_.notify_all();
        }
    }

    // Threads that ran out of work are joined before new ones start.
    void joinIdle() {
        std::lock_guard<std::mutex> lock(m_);
        if (running_ != 0) return;
        for (auto& t : threads_)
            t.join();
        threads_.clear();
    }

    std::mutex m_;
    std::condition_variable done_;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> threads_;
    size_t running_ = 0;
};

// The pixels of a streaming texture of a software renderer, read and written in place.
class Locked {
  public:
    explicit Locked(SDL_Texture* t) : t_(t) {
        Uint32 format = 0;
        int w = 0, h = 0;
        if (SDL_QueryTexture(t, &format, nullptr, &w, &h) != 0) return;
        void* p = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return;
        s_ = SDL_CreateRGBSurfaceWithFormatFrom(p, w, h, SDL_BITSPERPIXEL(format), pitch, format);
        if (!s_) SDL_UnlockTexture(t);
    }
    ~Locked() {
        if (!s_) return;
        SDL_FreeSurface(s_);
        SDL_UnlockTexture(t_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    SDL_Surface* surface() const { return s_; }

  private:
    SDL_Texture* t_;
    SDL_Surface* s_ = nullptr;
};

// The part `src` of a picture scaled to w × h at the top left of `copy`, unblended and
// sampled as the software renderer samples it (then mirrored, as it mirrors), so that
// drawing the copy unscaled gives the pixels drawing the picture scaled gives. What it
// covers is covered whole, so the copy needs no clearing.
bool scaleInto(SDL_Texture* pic, const SDL_Rect& src, SDL_Texture* copy, int w, int h, int flip) {
    Locked from(pic), to(copy);
    if (!from.surface() || !to.surface()) return false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(pic, &mode);
    SDL_SetSurfaceBlendMode(from.surface(), SDL_BLENDMODE_NONE);
    SDL_Rect s = src, into{0, 0, w, h};
    SDL_Surface* p = from.surface();
    SDL_Surface* c = to.surface();
    bool ok = false;
    if (mode == SDL_ScaleModeNearest) {
        ok = SDL_BlitScaled(p, &s, c, &into) == 0;
    } else {
        const auto* start = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) +
                                                              static_cast<std::ptrdiff_t>(s.y) * p->pitch) +
                            s.x;
        ok = (s.x >= 0 && s.y >= 0 && s.x + s.w <= p->w && s.y + s.h <= p->h &&
              stretchLinear(start, p->pitch, s.w, s.h, static_cast<uint32_t*>(c->pixels), c->pitch, w, h)) ||
             SDL_SoftStretchLinear(p, &s, c, &into) == 0;
    }
    if (!ok) return false;
    auto row = [c](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(c->pixels) + y * c->pitch);
    };
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < h; ++y)
            std::reverse(row(y), row(y) + w);
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(row(y), row(y) + w, row(h - 1 - y));
    return true;
}

Decoder& decoder() {
    static Decoder d;
    return d;
}
} // namespace

bool isSoftwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

Texture::Texture(std::string name, SDL_Surface* surface)
    : book_(engineState().textures), name_(std::move(name)), surface_(toArgb(surface)) {
    if (surface_) {
        w_ = surface_->w;
        h_ = surface_->h;
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
        opaque_ = allOpaque(surface_);
    }
    book_->live.insert(this);
}

Texture::Texture(std::string name, std::shared_ptr<const Picture> picture)
    : book_(engineState().textures), name_(std::move(name)) {
    view(std::move(picture));
    if (surface_) {
        w_ = surface_->w;
        h_ = surface_->h;
        opaque_ = picture_->opaque;
    }
    fromFile_ = true;
    book_->live.insert(this);
}

void Texture::view(std::shared_ptr<const Picture> p) {
    const SDL_Surface* s = p ? p->pixels : nullptr;
    surface_ =
        s ? SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888)
          : nullptr;
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    picture_ = surface_ ? std::move(p) : nullptr;
}

Texture::~Texture() {
    book_->live.erase(this);
    for (int i = 0; i < 2; ++i)
        dropRenderer(i);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::forRenderer(int slot, SDL_Renderer* r) {
    auto i = static_cast<size_t>(slot);
    if (uploaded_[i] && owners_[i] == r) return uploaded_[i];
    dropRenderer(slot);
    if (!r) return nullptr;
    joinCurrentGame();
    if (!surface_ && fromFile_) {
        const std::string path = assetPath(name_);
        auto p = shelf().find(path);
        if (!p)
            if (SDL_Surface* s = toArgb(IMG_Load(path.c_str()))) {
                ++book_->counts.decodes;
                p = shelf().put(path, s);
            }
        view(std::move(p));
    } else if (!surface_ && remake_) {
        surface_ = toArgb(remake_());
        if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    }
    if (!surface_) return nullptr;
    if (slot == 0) book_->windowRenderer = r;
    SDL_Surface* plain = nullptr;
    if (const Uint32 f = opaque_ ? opaqueFormat(slot, r) : 0)
        plain = SDL_ConvertSurfaceFormat(surface_, f, 0);
    SDL_Surface* from = plain ? plain : surface_;
    if (isSoftwareRenderer(r)) {
        // Streaming, so that its pixels can be read where it is blended or scaled by hand.
        uploaded_[i] =
            SDL_CreateTexture(r, from->format->format, SDL_TEXTUREACCESS_STREAMING, from->w, from->h);
        if (uploaded_[i] && SDL_UpdateTexture(uploaded_[i], nullptr, from->pixels, from->pitch) != 0) {
            SDL_DestroyTexture(uploaded_[i]);
            uploaded_[i] = nullptr;
        }
    }
    // Elsewhere, or in a format the renderer does not stream, as the renderer likes it.
    if (!uploaded_[i]) uploaded_[i] = SDL_CreateTextureFromSurface(r, from);
    if (plain) SDL_FreeSurface(plain);
    ++book_->counts.uploads;
    owners_[i] = r;
    if (uploaded_[i]) SDL_SetTextureBlendMode(uploaded_[i], SDL_BLENDMODE_BLEND);
    if (uploaded_[i] && slot == 0 && (fromFile_ || remake_) && !uploaded_[1]) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        picture_.reset();
    }
    return uploaded_[i];
}

void Texture::joinCurrentGame() {
    const std::shared_ptr<TextureBook>& now = engineState().textures;
    if (now == book_) return;
    // What the other game uploaded and scaled was made by its renderers: it goes with them, so
    // that game's end does not miss it.
    dropRenderer(0);
    dropRenderer(1);
    book_->live.erase(this);
    book_ = now;
    book_->live.insert(this);
}

void Texture::dropRenderer(int slot) {
    auto i = static_cast<size_t>(slot);
    dropScaled(slot);
    if (uploaded_[i]) SDL_DestroyTexture(uploaded_[i]);
    uploaded_[i] = nullptr;
    owners_[i] = nullptr;
}

void Texture::dropScaled(int slot) {
    dropScaledIf([slot](const Scaled& e) { return e.slot == slot; });
}

void Texture::dropScaledIf(const std::function<bool(const Scaled&)>& gone) {
    for (const Scaled& e : scaled_)
        if (e.copy && gone(e)) {
            SDL_DestroyTexture(e.copy);
            book_->scaledBytes -= e.bytes;
        }
    scaled_.erase(std::remove_if(scaled_.begin(), scaled_.end(), gone), scaled_.end());
    if (scaled_.empty()) book_->scaledOwners.erase(this);
}

SDL_Texture* Texture::scaledFor(int slot, SDL_Renderer* r, const SDL_Rect& src, int w, int h, int flip,
                                bool* direct) {
    auto i = static_cast<size_t>(slot);
    if (direct) *direct = false;
    if (!r || !uploaded_[i] || owners_[i] != r || w <= 0 || h <= 0 || !isSoftwareRenderer(r)) return nullptr;
    TextureBook& book = *book_;
    const uint64_t now = book.scaledFrame[i];
    const std::array<int, 7> key{src.x, src.y, src.w, src.h, w, h, flip};
    auto it = std::find_if(scaled_.begin(), scaled_.end(),
                           [&](const Scaled& e) { return e.slot == slot && e.key == key; });
    if (it != scaled_.end() && it->copy) {
        it->used = now;
        return it->copy;
    }
    // A large picture at a size that is new this frame while the last frame drew it at
    // another (a zoom on its way), or one already drawn that way this frame: a copy would
    // serve one frame only, so the caller that can stretches it straight onto the screen.
    // Held at one size over two frames, it gets its copy. A small one is left to the renderer.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    const bool moving =
        bytes >= kScaledAtOnce &&
        (it != scaled_.end() ? it->used == now
                             : std::any_of(scaled_.begin(), scaled_.end(), [&](const Scaled& e) {
                                   return e.slot == slot && e.used + 1 == now;
                               }));
    if (direct && moving) {
        if (it == scaled_.end()) {
            scaled_.push_back(Scaled{slot, key, nullptr, 0, 0, 0, now});
            book.scaledOwners.insert(this);
        }
        *direct = true;
        return nullptr;
    }
    // A small picture is made only once it shows at the same size twice; a large one at once,
    // as scaling it into the copy costs what scaling it into the renderer's scratch does.
    if (it == scaled_.end() && bytes < kScaledAtOnce) {
        scaled_.push_back(Scaled{slot, key, nullptr, 0, 0, 0, now});
        book.scaledOwners.insert(this);
        return nullptr;
    }
    // A zoom moves on: a copy of this picture not drawn this frame is scaled over at the
    // new size when it is large enough (no memory to take and clear again), else let go.
    auto idle = [&](const Scaled& e) { return e.slot == slot && e.used < now && e.key != key; };
    auto reuse = std::find_if(scaled_.begin(), scaled_.end(),
                              [&](const Scaled& e) { return idle(e) && e.copy && e.w >= w && e.h >= h; });
    const std::array<int, 7> reuseKey = reuse != scaled_.end() ? reuse->key : key;
    // An entry of this size seen before without a copy makes way too.
    dropScaledIf([&](const Scaled& e) {
        return e.slot == slot && ((e.key == key && !e.copy) || (idle(e) && e.key != reuseKey));
    });
    it = std::find_if(scaled_.begin(), scaled_.end(),
                      [&](const Scaled& e) { return e.slot == slot && e.key == reuseKey; });
    SDL_Texture* copy = it != scaled_.end() ? it->copy : nullptr;
    if (!copy) {
        if (book.scaledBytes + bytes > kScaledBudget) return nullptr;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(uploaded_[i], &format, nullptr, nullptr, nullptr);
        copy = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!copy) return nullptr;
        if (it == scaled_.end()) {
            scaled_.push_back(Scaled{slot, key, nullptr, 0, 0, 0, now});
            book.scaledOwners.insert(this);
            it = scaled_.end() - 1;
        }
        it->copy = copy;
        it->w = w;
        it->h = h;
        it->bytes = bytes;
        book.scaledBytes += bytes;
    }
    it->key = key;
    it->used = now;
    if (!scaleInto(uploaded_[i], src, copy, w, h, flip)) {
        // Drawn scaled by the renderer instead; a copy left unfilled must not be found later.
        dropScaledIf([&](const Scaled& e) { return e.slot == slot && e.key == key; });
        return nullptr;
    }
    return copy;
}

void beginScaledFrame(int slot) {
    auto i = static_cast<size_t>(slot);
    TextureBook& book = *engineState().textures;
    const uint64_t last = book.scaledFrame[i]++;
    // Whatever was not drawn on the frame just ended goes.
    std::vector<Texture*> owners(book.scaledOwners.begin(), book.scaledOwners.end());
    for (Texture* t : owners)
        t->dropScaledIf([&](const Texture::Scaled& e) { return e.slot == slot && e.used < last; });
}

size_t scaledMemory() {
    return engineState().textures->scaledBytes;
}

TextureCounts textureCounts() {
    return engineState().textures->counts;
}

size_t textureMemory() {
    size_t total = 0;
    for (const Texture* t : engineState().textures->live)
        total += static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
    return total;
}

void dropRendererEverywhere(int slot) {
    TextureBook& book = *engineState().textures;
    for (Texture* t : book.live)
        t->dropRenderer(slot);
    if (slot == 0) book.windowRenderer = nullptr;
}

SDL_Renderer* windowRenderer() {
    return engineState().textures->windowRenderer;
}

void decodeAhead(const std::vector<std::string>& names) {
    std::vector<std::string> todo;
    const TextureBook& book = *engineState().textures;
    for (const auto& n : names) {
        auto it = book.cache.find(n);
        if (it != book.cache.end() && !it->second.expired()) continue;
        if (shelf().find(assetPath(n))) continue;
        todo.push_back(n);
    }
    decoder().add(todo);
}

bool decodeDone(const std::string& name) {
    return decoder().done(name);
}

void decodeShare(const std::vector<std::string>& names, double share, double maxWaitMs) {
    const auto now = std::chrono::steady_clock::now();
    const auto most = std::chrono::duration<double, std::milli>(std::min(maxWaitMs, 1e9));
    decoder().catchUp(names, share,
                      now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(most));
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

void setAssetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(gRootMutex);
    gAssetRoot = dir;
}
std::string assetRoot() {
    std::lock_guard<std::mutex> lock(gRootMutex);
    return gAssetRoot;
}
std::string assetPath(const std::string& name) {
    std::lock_guard<std::mutex> lock(gRootMutex);
    return gAssetRoot + "/" + name;
}
bool assetExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetPath(name), ec);
}

std::shared_ptr<Texture> loadTexture(const std::string& name, int fallbackW, int fallbackH) {
    TextureBook& book = *engineState().textures;
    auto it = book.cache.find(name);
    if (it != book.cache.end()) {
        if (auto t = it->second.lock()) {
            PictureSet::keepLoaded(t);
            return t;
        }
    }
    std::shared_ptr<Texture> t;
    const std::string path = assetPath(name);
    std::shared_ptr<const Picture> p = shelf().find(path);
    if (!p) {
        SDL_Surface* s = nullptr;
        // Another game may have taken the decode, and shelved it, meanwhile.
        if (!decoder().take(name, s) && !(p = shelf().find(path)))
            s = assetExists(name) ? IMG_Load(path.c_str()) : nullptr;
        if (s) {
            ++book.counts.decodes;
            if ((s = toArgb(s))) p = shelf().put(path, s);
        }
    }
    if (p) {
        t = std::shared_ptr<Texture>(new Texture(name, std::move(p)));
    } else {
        logOnce(LogLevel::Warn, "tex:" + name,
                "missing picture " + name +
                    (assetExists(name) ? std::string(" (") + IMG_GetError() + ")" : ""));
        t = Texture::placeholder(name, fallbackW, fallbackH);
    }
    book.cache[name] = t;
    PictureSet::keepLoaded(t);
    return t;
}

void retainTextures(bool on) {
    shelf().retain(on);
}

void retainTable(const std::string& path, std::shared_ptr<const void> table) {
    shelf().holdTable(path, std::move(table));
}
std::shared_ptr<const void> retainedTable(const std::string& path) {
    return shelf().table(path);
}

} // namespace bolimo::engine
