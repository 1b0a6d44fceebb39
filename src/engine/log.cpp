#include "engine/log.hpp"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_set>

namespace bolimo::engine {
namespace {
// The level, the sink and the file are the process's: games on several threads write to
// one stderr and one log file, a line at a time.
std::atomic<LogLevel> gLevel{LogLevel::Info};
std::mutex gSinkLock, gFileLock;
std::function<void(LogLevel, std::string_view)> gSink;
std::atomic<bool> gSinkSet{false};
std::FILE* gFile = nullptr;
// What a game has said once: a game runs on one thread, and says things before its runtime
// is made and after it ends (the start-up reads levels, a verifier resets between replays).
thread_local std::unordered_set<std::string> tOnce;

void toFile(LogLevel level, std::string_view text);

const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void logLine(LogLevel level, std::string_view text) {
    toFile(level, text);
    if (gSinkSet.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(gSinkLock);
        if (gSink) {
            gSink(level, text);
            return;
        }
    }
    if (level < gLevel.load(std::memory_order_relaxed)) return;
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void setLogLevel(LogLevel level) {
    gLevel.store(level, std::memory_order_relaxed);
}
void setLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard<std::mutex> lock(gSinkLock);
    gSink = std::move(sink);
    gSinkSet.store(static_cast<bool>(gSink), std::memory_order_release);
}

void logOnce(LogLevel level, const std::string& key, std::string_view text) {
    if (tOnce.insert(key).second) logLine(level, text);
}
void resetLogOnce() {
    tOnce.clear();
}

namespace {
void toFile(LogLevel level, std::string_view text) {
    if (level < LogLevel::Info) return;
    std::lock_guard<std::mutex> lock(gFileLock);
    if (!gFile) return;
    std::fprintf(gFile, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    // A crash must not lose the lines that lead to it.
    std::fflush(gFile);
}
} // namespace

bool openLogFile(const std::string& file, int keep) {
    namespace fs = std::filesystem;
    closeLogFile();
    std::lock_guard<std::mutex> lock(gFileLock);
    std::error_code ec;
    auto numbered = [&](int i) { return i == 0 ? fs::path(file) : fs::path(file + "." + std::to_string(i)); };
    fs::remove(numbered(keep - 1), ec);
    for (int i = keep - 2; i >= 0; --i)
        if (fs::is_regular_file(numbered(i), ec)) fs::rename(numbered(i), numbered(i + 1), ec);
    gFile = std::fopen(file.c_str(), "w");
    if (!gFile) return false;
    const std::time_t now = std::time(nullptr);
    char when[32] = "";
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    std::fprintf(gFile, "[info] log opened %s\n", when);
    return true;
}

void closeLogFile() {
    std::lock_guard<std::mutex> lock(gFileLock);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

} // namespace bolimo::engine
