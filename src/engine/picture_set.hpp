#pragma once
// A set of pictures and sheets held alive together, for as long as whatever needs them lasts
// (a level from its creation to its removal). Pictures wanted ahead are decoded on worker
// threads; collecting and uploading them happen on the main thread, a little per frame.
//
// While a set is active, every picture and sheet its game loads anywhere is kept in it as
// well, so a picture is decoded at most once while the set lives, whoever asks for it.
#include "engine/sheet.hpp"
#include "engine/texture.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bolimo::engine {

class PictureSet {
  public:
    PictureSet() = default;
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // Pictures by asset name ("img/x.png"); one with a frame table beside it ("img/x.json")
    // is loaded as a sheet. Decoding starts at once on worker threads.
    void want(const std::vector<std::string>& names);
    // Loads what has finished decoding and keeps it, first waiting until what is still being
    // decoded has shrunk by `share`, for `maxWaitMs` at most (0: no waiting; 1: everything,
    // waiting as long as it takes). A loading screen with n frames left takes 1/n a frame, so
    // no frame waits long and the last finds nearly everything done.
    // True once every wanted picture is loaded.
    bool collect(double share, double maxWaitMs = 1e9);
    // Every wanted picture is loaded.
    bool collected() const { return pending_.empty(); }
    // Uploads kept pictures to the window's renderer until `budgetMs` is spent. True once
    // every kept picture is uploaded (always true without a window); the first time, the
    // memory the decoding freed is handed back to the system.
    bool upload(double budgetMs);

    void keep(std::shared_ptr<Texture> t);
    void keep(std::shared_ptr<SpriteSheet> s);
    size_t size() const { return textures_.size(); }
    bool holds(const std::string& name) const { return names_.count(name) > 0; }

    // Makes this the set that keeps every load of this game (one at a time; nullptr: none).
    static void setActive(PictureSet* s);
    static PictureSet* active();
    // Called by the loaders.
    static void keepLoaded(const std::shared_ptr<Texture>& t);
    static void keepLoaded(const std::shared_ptr<SpriteSheet>& s);

  private:
    std::vector<std::string> pending_; // wanted, not loaded yet
    bool wantedAny_ = false;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<SpriteSheet>> sheets_;
    std::set<std::string> names_, sheetNames_;
    std::set<const Texture*> held_;
    size_t uploaded_ = 0;
    bool trimmed_ = false;
};

// Keeps the heap compact for a long-running game: every thread allocates from one arena, so
// what a decoding thread frees is reused by the next picture (each runtime calls it; it is
// one setting of the process).
void tuneHeap();
// Returns freed heap pages to the system (after a burst of decoding and uploading).
void trimHeap();

} // namespace bolimo::engine
