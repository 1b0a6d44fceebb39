#pragma once
// The documents folder: small text files the game keeps between runs (settings, progress).
// Every write replaces the whole file atomically and durably, so a crash or a full disk
// leaves either the old file or the new one, never half of either.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo::engine {

class Files {
public:
    // Creates `dir` (and its parents) if it is missing; a failure is logged and later
    // operations then fail one by one with their own message.
    explicit Files(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }

    // Names are plain file names inside dir(): empty names, path separators and ".." are
    // refused (logged; the operation returns false or nullopt).
    bool exists(const std::string& name) const;

    // The file's lines without their line ends ("\n" or "\r\n"). A last line without a line
    // end counts; a final line end does not start an extra empty line. nullopt when the
    // file is missing (not logged) or cannot be read (logged).
    std::optional<std::vector<std::string>> readLines(const std::string& name) const;
    // The file's bytes exactly as stored. nullopt as for readLines.
    std::optional<std::string> readAll(const std::string& name) const;

    // Replaces the file with `content`: a temporary file in the same folder is written,
    // flushed and fsynced, renamed over the target, then the folder is fsynced. On any
    // failure the old file stays as it was, the temporary is removed and false is returned.
    bool writeWhole(const std::string& name, std::string_view content);

    // Deletes the file. True when a file was deleted; false when there was none (not
    // logged) or it could not be deleted (logged).
    bool remove(const std::string& name);

    // Renames `from` to `to` inside dir(), never replacing an existing `to`. False (logged)
    // when `from` is missing, `to` exists or the rename fails.
    bool renameNew(const std::string& from, const std::string& to);

    // Tests only: called by writeWhole after the temporary file is complete and synced and
    // before it is renamed over the target (to simulate a crash at the worst moment).
    static void setBeforeRenameHookForTests(std::function<void()> hook);

private:
    bool validName(const std::string& name, const char* op) const;
    std::filesystem::path dir_;
};

} // namespace bolimo::engine
