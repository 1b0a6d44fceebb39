#include "engine/files.hpp"

#include "engine/log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bolimo::engine {
namespace {

std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

std::string errnoText(int err) {
    return std::string(std::strerror(err));
}

// Writes all of `data`, retrying short writes and interrupted calls.
bool writeAllFd(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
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
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc == 0;
}

} // namespace

Files::Files(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) logError("files: cannot create folder " + dir_.string() + ": " + ec.message());
}

void Files::setBeforeRenameHookForTests(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

bool Files::validName(const std::string& name, const char* op) const {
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

std::optional<std::string> Files::readAll(const std::string& name) const {
    if (!validName(name, "read")) return std::nullopt;
    const std::filesystem::path path = dir_ / name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) logError("files: cannot open " + path.string() + ": " + errnoText(errno));
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            logError("files: cannot read " + path.string() + ": " + errnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::vector<std::string>> Files::readLines(const std::string& name) const {
    auto all = readAll(name);
    if (!all) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    const std::string& s = *all;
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
    if (!validName(name, "write")) return false;
    const std::filesystem::path target = dir_ / name;
    // Hidden and in the same folder, so the rename stays on one file system.
    const std::filesystem::path temp = dir_ / ("." + name + ".tmp");

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("files: cannot create " + temp.string() + ": " + errnoText(errno));
        return false;
    }
    auto fail = [&](const std::string& what, int err) {
        logError("files: cannot save " + target.string() + " (" + what + "): " + errnoText(err) +
                 "; the old file is kept");
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAllFd(fd, content)) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("fsync", errno);
    int rc = ::close(fd);
    fd = -1;
    if (rc != 0) return fail("close", errno);

    if (auto& hook = beforeRenameHook()) hook();

    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", errno);
    if (!syncDir(dir_)) logWarn("files: cannot sync folder " + dir_.string() + " after saving " + name);
    return true;
}

bool Files::remove(const std::string& name) {
    if (!validName(name, "remove")) return false;
    const std::filesystem::path path = dir_ / name;
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT) logError("files: cannot delete " + path.string() + ": " + errnoText(errno));
        return false;
    }
    syncDir(dir_);
    return true;
}

bool Files::renameNew(const std::string& from, const std::string& to) {
    if (!validName(from, "rename") || !validName(to, "rename")) return false;
    const std::filesystem::path a = dir_ / from, b = dir_ / to;
    // A hard link fails when the new name is taken, so nothing is ever replaced.
    if (::link(a.c_str(), b.c_str()) != 0) {
        const int err = errno;
        // Folders without hard links: a plain rename once the name is seen to be free.
        const bool sinEnlaces = err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS;
        std::error_code ec;
        if (sinEnlaces && !std::filesystem::exists(b, ec) && ::rename(a.c_str(), b.c_str()) == 0) {
            syncDir(dir_);
            return true;
        }
        logError("files: cannot rename " + a.string() + " to " + b.string() + ": " + errnoText(err));
        return false;
    }
    if (::unlink(a.c_str()) != 0) {
        logError("files: cannot remove " + a.string() + " after linking it as " + to + ": " + errnoText(errno));
        ::unlink(b.c_str());
        return false;
    }
    syncDir(dir_);
    return true;
}

} // namespace bolimo::engine
