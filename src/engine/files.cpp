/*
 * Reads, replaces, deletes and renames files in one folder through POSIX calls, so links, odd file
 * types and errors are handled explicitly. A checked name joined to dir_ gives the path; reads go
 * through readFileBounded, while a write passes through a temporary that is renamed over the
 * target. lock() should come before the first save, because it sweeps leftover temporaries once
 * the folder is owned. A process-wide read-only flag is combined with each object's own, and the
 * writing methods test both before anything else.
 */
#include "engine/files.hpp"

#include "engine/log.hpp"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bolimo::engine {
namespace {

// The tests' hooks are the process's: only tests set them, with no game running on another
// thread.
std::function<void()>& beforeRenameHook() {
    // Built at the first call, so a hook can be set during static initialisation of another source
    // file. An empty function means no hook, which writeWhole tests before calling.
    static std::function<void()> hook;
    return hook;
}

std::function<bool(const std::string&)>& writeFailure() {
    static std::function<bool(const std::string&)> fails;
    return fails;
}

// Takes the error number as an argument because logging or closing in between can overwrite errno.
// The text is copied since strerror may reuse its buffer.
std::string errnoText(int err) {
    return std::string(std::strerror(err));
}

// Writes all of `data`, retrying short writes and interrupted calls.
bool writeAllFd(int fd, std::string_view data) {
    // A short write moves p on and shrinks left: of 10000 bytes, a write that takes 4096 leaves
    // 5904 for the next turn. On false, errno still holds the reason, which the caller reports.
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable: without this a power cut can bring the old name back.
bool syncDir(const std::filesystem::path& dir) {
    // Opening read-only is enough for fsync on a folder, and O_DIRECTORY makes the open fail if
    // something else stands there.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc == 0;
}

// A name no other writer (another process, or an earlier call of this one) uses.
std::string uniqueSuffix() {
    // The count separates calls and threads of this process, the process id separates running
    // processes, and the salt covers an id that is reused after a restart.
    static std::atomic<uint64_t> count{0};
    static const uint64_t salt = [] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }();
    const uint64_t n = ++count;
    char buf[64];
    // The longest result is 20 + 1 + 20 + 1 + 8 characters plus the terminator, 51 bytes, so buf
    // cannot truncate it.
    std::snprintf(buf, sizeof buf, "%ld.%llu.%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(n),
                  static_cast<unsigned long long>((salt ^ (n * 0x9e3779b97f4a7c15ull)) & 0xffffffffull));
    return buf;
}

} // namespace

// Status starts as Error, so the paths that fail in fstat or read set only the message. The type
// is checked on the open descriptor rather than the path, so the file that was checked is the file
// that is read.
ReadResult readFileBounded(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult r;
    // Non-blocking open: a FIFO in the file's place must not hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, since later calls may change errno. ENOTDIR counts as missing too: a
        // parent in the path is not a folder, so no file can be there.
        const int err = errno;
        r.status = err == ENOENT || err == ENOTDIR ? ReadResult::Status::Missing : ReadResult::Status::Error;
        if (err == ENXIO) r.status = ReadResult::Status::NotRegular; // a FIFO with no writer, a socket
        r.error = r.status == ReadResult::Status::NotRegular ? "is not a regular file" : errnoText(err);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = errnoText(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadResult::Status::NotRegular;
        r.error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return r;
    }
    // Shared by the check before reading and the one during it. It closes fd, so its callers must
    // return straight away.
    auto tooLarge = [&] {
        ::close(fd);
        r.status = ReadResult::Status::TooLarge;
        r.data.clear();
        r.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    };
    // A file of exactly maxBytes is accepted. This early check also keeps the reserve below within
    // the limit.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    r.data.reserve(static_cast<size_t>(st.st_size));
    char buf[8192];
    // Reads to the end rather than trusting st_size. With a limit of 10000, a file seen at 9000
    // bytes that grows to 10500 passes the first check, then is refused once 10500 bytes are
    // gathered. The excess held is at most one buffer.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = errnoText(errno);
            r.data.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.data.append(buf, static_cast<size_t>(n));
        if (r.data.size() > maxBytes) return tooLarge(); // it grew while being read
    }
    ::close(fd);
    r.status = ReadResult::Status::Ok;
    return r;
}

// The error_code form keeps a failed creation from throwing out of the constructor; a folder that
// already exists is no error.
Files::Files(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) logError("files: cannot create folder " + dir_.string() + ": " + ec.message());
}

namespace {
std::atomic<bool> gReadOnlyEverywhere{false};
}

void Files::setReadOnlyEverywhere(bool ro) {
    // Relaxed order is enough because the flag publishes no other data; it is only a yes or no.
    gReadOnlyEverywhere.store(ro, std::memory_order_relaxed);
}

bool Files::readOnlyEverywhere() {
    return gReadOnlyEverywhere.load(std::memory_order_relaxed);
}

Files::~Files() {
    // Closing the descriptor is what releases the folder's lock.
    if (lockFd_ >= 0) ::close(lockFd_);
}

Files::Lock Files::lock() {
    // A repeated call keeps the first descriptor and does not sweep again.
    if (lockFd_ >= 0) return Lock::Held;
    // The folder itself is locked, so taking the lock creates no file.
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        logError("files: cannot open folder " + dir_.string() + " to lock it: " + errnoText(errno));
        return Lock::Failed;
    }
    // LOCK_NB returns at once instead of waiting for the other holder. The lock belongs to this
    // open descriptor, so a second Files object on the same folder gets InUse even within one
    // process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Lock::InUse;
        logError("files: cannot lock folder " + dir_.string() + ": " + errnoText(err));
        return Lock::Failed;
    }
    // Kept open for the life of the object. From here locked() is true.
    lockFd_ = fd;
    // No other game writes here now: a temporary still present was left by a save that was
    // killed before its rename.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string n = e.path().filename().string();
        // Matches the names writeWhole makes, such as ".save.txt.1234.1.89abcdef.tmp". A size
        // above 5 asks for at least one character between the leading dot and ".tmp". A regular
        // file saved under a name of this shape would be swept as well.
        if (n.size() > 5 && n[0] == '.' && n.compare(n.size() - 4, 4, ".tmp") == 0 &&
            n.find_first_of("/") == std::string::npos && e.is_regular_file(ec) && !e.is_symlink(ec))
            ::unlink(e.path().c_str());
    }
    return Lock::Held;
}

void Files::setBeforeRenameHookForTests(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

void Files::setWriteFailureForTests(std::function<bool(const std::string& name)> fails) {
    writeFailure() = std::move(fails);
}

bool Files::validName(const std::string& name, const char* op) const {
    // The ".." test looks anywhere in the name, so "a..b" is refused too. A NUL is refused because
    // the system calls would stop at it and act on a shorter name.
    bool bad = name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
               name.find("..") != std::string::npos || name.find('\0') != std::string::npos || name == ".";
    if (bad)
        logError(std::string("files: ") + op + ": refused file name \"" + name + "\" (plain names only)");
    return !bad;
}

bool Files::exists(const std::string& name) const {
    if (!validName(name, "exists")) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(dir_ / name, ec);
}

Files::Kind Files::kind(const std::string& name) const {
    if (!validName(name, "kind")) return Kind::Missing;
    struct stat st {};
    if (::stat((dir_ / name).c_str(), &st) != 0) {
        // A dangling link is something in the way too: saving would write through it.
        struct stat lst {};
        return ::lstat((dir_ / name).c_str(), &lst) == 0 ? Kind::Other : Kind::Missing;
    }
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

std::optional<std::string> Files::readAll(const std::string& name, size_t maxBytes) const {
    if (!validName(name, "read")) return std::nullopt;
    const std::filesystem::path path = dir_ / name;
    // The status decides the logging: a missing file is an ordinary answer, the other failures are
    // reported.
    ReadResult r = readFileBounded(path, maxBytes);
    if (r) return std::move(r.data);
    if (r.status != ReadResult::Status::Missing)
        logError("files: cannot read " + path.string() + ": " + r.error);
    return std::nullopt;
}

std::optional<std::vector<std::string>> Files::readLines(const std::string& name, size_t maxBytes) const {
    auto all = readAll(name, maxBytes);
    if (!all) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    const std::string& s = *all;
    // "a\r\nb" gives "a" and "b": the first end is 2, the '\r' at 1 is dropped, and start becomes
    // 3. "a\n\n" gives "a" and an empty line. After a last line without an end, start passes the
    // size and the loop stops.
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        size_t len = end - start;
        if (len > 0 && s[start + len - 1] == '\r') --len;
        lines.emplace_back(s, start, len);
        start = end + 1;
    }
    return lines;
}

bool Files::writeWhole(const std::string& name, std::string_view content) {
    // Tested before the name, so a read-only folder stays silent even for a bad name.
    if (readOnly()) return false;
    if (!validName(name, "write")) return false;
    const std::filesystem::path target = dir_ / name;
    // Hidden and in the same folder, so the rename stays on one file system; created new
    // (O_EXCL, which also refuses a link at the name), so nothing planted there is followed.
    std::filesystem::path temp;
    int fd = -1;
    // Only a name already taken is worth another suffix; other errors would repeat, so they end
    // the loop at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = dir_ / ("." + name + "." + uniqueSuffix() + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        logError("files: cannot create " + temp.string() + ": " + errnoText(errno));
        return false;
    }
    // Callers pass errno as an argument, so it is read before logging or closing can change it. fd
    // is captured by reference, so the lambda sees whether it is still open.
    auto fail = [&](const std::string& what, int err) {
        logError("files: cannot save " + target.string() + " (" + what + "): " + errnoText(err) +
                 "; the old file is kept");
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAllFd(fd, content)) return fail("write", errno);
    if (auto& fails = writeFailure(); fails && fails(name)) return fail("write", ENOSPC);
    // Must come before the rename: otherwise a power cut could leave the target's name on a file
    // whose bytes never reached the disk.
    if (::fsync(fd) != 0) return fail("fsync", errno);
    int rc = ::close(fd);
    // Cleared even when close failed, so that fail() does not close the same number again after it
    // may have been reused.
    fd = -1;
    if (rc != 0) return fail("close", errno);

    if (auto& hook = beforeRenameHook()) hook();

    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", errno);
    // Only a warning: the new content already stands at the target, so the save counts as done.
    if (!syncDir(dir_)) logWarn("files: cannot sync folder " + dir_.string() + " after saving " + name);
    return true;
}

bool Files::remove(const std::string& name) {
    if (readOnly()) return false;
    if (!validName(name, "remove")) return false;
    const std::filesystem::path path = dir_ / name;
    // unlink removes the name itself, so a link is deleted and its target stays.
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT) logError("files: cannot delete " + path.string() + ": " + errnoText(errno));
        return false;
    }
    syncDir(dir_);
    return true;
}

bool Files::renameNew(const std::string& from, const std::string& to) {
    if (readOnly()) return false;
    if (!validName(from, "rename") || !validName(to, "rename")) return false;
    const std::filesystem::path a = dir_ / from, b = dir_ / to;
    // A hard link fails when the new name is taken, so nothing is ever replaced.
    if (::link(a.c_str(), b.c_str()) != 0) {
        const int err = errno;
        // Folders without hard links: a plain rename once the name is seen to be free.
        const bool sinEnlaces = err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS;
        std::error_code ec;
        // Reached with other errors too, such as a taken name or a missing source, but then the
        // first test stops it and the link's error is logged.
        if (sinEnlaces && !std::filesystem::exists(b, ec) && ::rename(a.c_str(), b.c_str()) == 0) {
            syncDir(dir_);
            return true;
        }
        logError("files: cannot rename " + a.string() + " to " + b.string() + ": " + errnoText(err));
        return false;
    }
    // For a moment both names lead to the same file. If the old one cannot be removed, the new one
    // is taken away again, leaving the folder as it was.
    if (::unlink(a.c_str()) != 0) {
        logError("files: cannot remove " + a.string() + " after linking it as " + to + ": " +
                 errnoText(errno));
        ::unlink(b.c_str());
        return false;
    }
    syncDir(dir_);
    return true;
}

} // namespace bolimo::engine
