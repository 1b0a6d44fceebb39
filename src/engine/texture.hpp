#pragma once
// Pictures held as CPU surfaces, uploaded lazily to each renderer that draws them.
// Loaded pictures are cached by name in each game and shared there; the last holder frees
// them. The decoded pixels of a file are shared by every game of the process that shows it
// (read only, each texture through a surface of its own).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Rect;

namespace bolimo::engine {

struct TextureBook;
struct Picture;

class Texture {
  public:
    // Takes ownership of the surface.
    Texture(std::string name, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool isPlaceholder() const { return placeholder_; }
    // Every pixel fully opaque: drawn at full strength it can be copied instead of blended.
    bool opaque() const { return opaque_; }
    SDL_Surface* surface() const { return surface_; }

    // The uploaded copy for a renderer slot (0 window, 1 offscreen), created on first use.
    // A picture that can be made again (read from a file, or a text rendered from its font)
    // lets go of its own pixels once the window has them (the renderer keeps a copy); another
    // renderer that wants it later makes them again. On a software renderer it is a
    // streaming texture, so that its pixels can be read where it is blended or scaled by hand.
    SDL_Texture* forRenderer(int slot, SDL_Renderer* r);
    void dropRenderer(int slot);

    // On a software renderer, the part `src` of the picture scaled to w × h and mirrored as
    // `flip` (SDL_RendererFlip) says, at the top left of the texture returned, to draw
    // unscaled instead; nullptr to draw it scaled. The
    // renderer would scale it through a scratch copy on every draw, so a picture held at one
    // size (the camera's zoom at rest, a stretched strip) keeps the copy. Copies not drawn on
    // a frame are let go on the next. With `direct`, a size that serves one frame only (a
    // zoom on its way) sets it instead, for the caller to stretch the picture itself.
    SDL_Texture* scaledFor(int slot, SDL_Renderer* r, const SDL_Rect& src, int w, int h, int flip,
                           bool* direct = nullptr);

    // A magenta box with the missing name written in it, so a gap in the art is visible.
    static std::shared_ptr<Texture> placeholder(const std::string& name, int w, int h);

    // How to make the pixels again once they are let go (a text renders from its font).
    void setRemake(std::function<SDL_Surface*()> remake) { remake_ = std::move(remake); }

  private:
    Texture(std::string name, std::shared_ptr<const Picture> picture);
    // The game this texture belongs to: its counts, live set and scaled copies.
    std::shared_ptr<TextureBook> book_;
    // Pixels decoded from a file, shared; surface_ is this texture's own view of them.
    std::shared_ptr<const Picture> picture_;
    void view(std::shared_ptr<const Picture> p);
    // A texture kept from an earlier game of this thread (or made before its runtime) joins
    // the game that uploads it, which then lets go of the upload as it ends.
    void joinCurrentGame();
    std::string name_;
    SDL_Surface* surface_ = nullptr;
    int w_ = 0, h_ = 0;
    bool placeholder_ = false;
    bool fromFile_ = false; // its pixels can be read again from the asset of its name
    std::function<SDL_Surface*()> remake_;
    friend std::shared_ptr<Texture> loadTexture(const std::string&, int, int);
    std::array<SDL_Texture*, 2> uploaded_{};
    std::array<SDL_Renderer*, 2> owners_{};
    bool opaque_ = false;
    struct Scaled {
        int slot;
        std::array<int, 7> key; // source rectangle, scaled size, mirroring
        SDL_Texture* copy;      // nullptr while only seen once; the scaled picture at its top left
        int w, h;               // the copy's size, at least the scaled size
        size_t bytes;
        uint64_t used; // the slot's frame it was last drawn on
    };
    std::vector<Scaled> scaled_;
    void dropScaled(int slot);
    void dropScaledIf(const std::function<bool(const Scaled&)>& gone);
    friend void beginScaledFrame(int slot);
};

// Called as a renderer slot starts drawing a frame: scaled copies left undrawn on the last
// frame are let go.
void beginScaledFrame(int slot);
// Bytes held by scaled copies (the memory readout and tests).
size_t scaledMemory();

// Root folder for "img/…", "sound/…", "music/…", "fonts/…" names: one for the process, set
// before its games start (they all read the same assets).
void setAssetRoot(const std::string& dir);
std::string assetRoot();
std::string assetPath(const std::string& name);

// Loads (or shares) a picture by asset name ("img/x.png"). A missing or unreadable file is
// logged once and replaced by a placeholder of the given size (64×64 when unknown).
std::shared_ptr<Texture> loadTexture(const std::string& name, int fallbackW = 0, int fallbackH = 0);
bool assetExists(const std::string& name);

// While on, the decoded pixels of every picture loaded (and every sprite sheet's frame table)
// stay in memory after their last holder lets go, shared by every game of the process, so a
// process that runs one game after another, or several at once (replay verifiers), decodes
// each file once. Off frees them.
void retainTextures(bool on);

// Bytes held by every live picture of this game (width × height × 4), for the debug readout.
size_t textureMemory();

// All live textures of this game forget their uploads to a renderer that is going away.
void dropRendererEverywhere(int slot);

// Starts decoding these pictures ("img/x.png") on worker threads (one fewer than the cores
// the process may run on, at most four, shared by its games; the largest first), to memory
// only; a later
// loadTexture of one of them takes the decoded picture (waiting for it if need be) instead
// of reading the file. Pictures already loaded or already on their way are skipped.
void decodeAhead(const std::vector<std::string>& names);
// Whether a decode started by decodeAhead has finished (true also when none was started).
bool decodeDone(const std::string& name);
// Waits until what is left of these pictures' decodes (queued or running, weighed by pixels
// and file size) has shrunk by `share`, or for `maxWaitMs` at most; with a share of 1 until
// all have finished, however long. Meanwhile this thread decodes queued ones itself, the
// smallest first. A loading screen spreads its wait over its frames this way.
void decodeShare(const std::vector<std::string>& names, double share, double maxWaitMs);

// Whether r is SDL's software renderer (its pictures are streaming textures).
bool isSoftwareRenderer(SDL_Renderer* r);

// The renderer of the window (slot 0) once it has drawn, or nullptr (headless).
SDL_Renderer* windowRenderer();

// Running totals of this game (since its runtime was made): pictures decoded from files and
// textures uploaded to a renderer (benchmarks and tests read them around a stretch of play).
struct TextureCounts {
    long decodes = 0, uploads = 0;
};
TextureCounts textureCounts();

} // namespace bolimo::engine
