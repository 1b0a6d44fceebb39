#pragma once
// The documents folder: small text files the game keeps between runs (settings, progress).
// Every write replaces the whole file atomically and durably, so a crash or a full disk
// leaves either the old file or the new one, never half of either.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo::engine {

// Reading a file that comes from outside the game (the player's folder, the data folders,
// the command line): only a regular file, and at most `maxBytes` of it. A FIFO, a device
// (a link to /dev/zero) or a folder in its place is refused without blocking or reading.
struct ReadResult {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Error };
    Status status = Status::Error;
    std::string data;  // the whole file when Ok
    std::string error; // why not, for a message ("is not a regular file", ...)
    explicit operator bool() const { return status == Status::Ok; }
};
ReadResult readFileBounded(const std::filesystem::path& path, size_t maxBytes);

// Limits of the files the engine reads itself.
inline constexpr size_t kMaxSheetBytes = 4u << 20;     // a sprite sheet's frame table
inline constexpr size_t kMaxScriptBytes = 64u << 20;   // an input script (--script)
inline constexpr size_t kMaxSmallFileBytes = 1u << 20; // documents-folder files by default

class Files {
  public:
    // Creates `dir` (and its parents) if it is missing; a failure is logged and later
    // operations then fail one by one with their own message.
    explicit Files(std::filesystem::path dir);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // Names are plain file names inside dir(): empty names, path separators and ".." are
    // refused (logged; the operation returns false or nullopt).
    bool exists(const std::string& name) const;
    // What stands at the name (links followed): nothing, a regular file, or something else
    // (a folder, a FIFO, a device), which the game must neither read nor replace.
    enum class Kind { Missing, Regular, Other };
    Kind kind(const std::string& name) const;

    // The file's lines without their line ends ("\n" or "\r\n"). A last line without a line
    // end counts; a final line end does not start an extra empty line. nullopt when the
    // file is missing (not logged) or cannot be read (logged).
    // Only a regular file of at most `maxBytes` is read; anything else is logged and gives
    // nullopt.
    std::optional<std::vector<std::string>> readLines(const std::string& name,
                                                      size_t maxBytes = kMaxSmallFileBytes) const;
    // The file's bytes exactly as stored. nullopt as for readLines.
    std::optional<std::string> readAll(const std::string& name, size_t maxBytes = kMaxSmallFileBytes) const;

    // Replaces the file with `content`: a temporary file in the same folder is written,
    // flushed and fsynced, renamed over the target, then the folder is fsynced. On any
    // failure the old file stays as it was, the temporary is removed and false is returned.
    // The temporary has a name of its own (process, count, random) and is created new,
    // never through a link, so nothing planted at a temporary name is ever written to.
    bool writeWhole(const std::string& name, std::string_view content);

    // One game at a time owns the folder. Held: this object holds the folder's lock until it
    // is destroyed (and the temporaries a killed save left behind are cleared away); InUse:
    // another process holds it; Failed: the folder cannot be opened (logged).
    enum class Lock { Held, InUse, Failed };
    Lock lock();
    bool locked() const { return lockFd_ >= 0; }
    // A read-only folder: writeWhole and remove write nothing and return false, unlogged
    // (the reason was logged once when the folder was found taken).
    void setReadOnly(bool ro) { readOnly_ = ro; }
    bool readOnly() const { return readOnly_ || readOnlyEverywhere(); }
    // The same for every Files object of this process, present and future (a second game
    // on a folder another one holds writes nothing at all).
    static void setReadOnlyEverywhere(bool ro);
    static bool readOnlyEverywhere();

    // Deletes the file. True when a file was deleted; false when there was none (not
    // logged) or it could not be deleted (logged).
    bool remove(const std::string& name);

    // Renames `from` to `to` inside dir(), never replacing an existing `to`. False (logged)
    // when `from` is missing, `to` exists or the rename fails; false, unlogged, when
    // read-only.
    bool renameNew(const std::string& from, const std::string& to);

    // Tests only (one for the process, set while no other thread writes): called by
    // writeWhole after the temporary file is complete and synced and before it is renamed
    // over the target (to simulate a crash at the worst moment).
    static void setBeforeRenameHookForTests(std::function<void()> hook);
    // Tests only (as above): writes of the names for which `fails` says true fail as a full disk would
    // (the temporary is written, then removed; the old file stays). Empty: none fail.
    static void setWriteFailureForTests(std::function<bool(const std::string& name)> fails);

  private:
    bool validName(const std::string& name, const char* op) const;
    std::filesystem::path dir_;
    int lockFd_ = -1;
    bool readOnly_ = false;
};

} // namespace bolimo::engine
