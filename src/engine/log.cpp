/*
 * Sends a log line to the open log file, if there is one, and then to either the sink or stderr.
 * The filters are separate: the file takes Info and above whatever setLogLevel says, the sink gets
 * every line, and the set level applies to stderr alone. All state is global to the process and
 * has no lock.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unordered_set>

namespace bolimo::engine {
namespace {
LogLevel gLevel = LogLevel::Info;
std::function<void(LogLevel, std::string_view)> gSink;
std::unordered_set<std::string> gOnce;
std::FILE* gFile = nullptr;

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
    if (gSink) {
        gSink(level, text);
        return;
    }
    if (level < gLevel) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void setLogLevel(LogLevel level) {
    gLevel = level;
}
void setLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    gSink = std::move(sink);
}

// The key counts as seen even when the level filter drops the line.
void logOnce(LogLevel level, const std::string& key, std::string_view text) {
    if (gOnce.insert(key).second) logLine(level, text);
}
void resetLogOnce() {
    gOnce.clear();
}

namespace {
void toFile(LogLevel level, std::string_view text) {
    if (!gFile || level < LogLevel::Info) return;
    std::fprintf(gFile, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    // A crash must not lose the lines that lead to it.
    std::fflush(gFile);
}
} // namespace

bool openLogFile(const std::string& file, int keep) {
    namespace fs = std::filesystem;
    closeLogFile();
    std::error_code ec;
    auto numbered = [&](int i) { return i == 0 ? fs::path(file) : fs::path(file + "." + std::to_string(i)); };
    // Moves from oldest to newest so that each target name is free: with keep 3, FILE.2 is
    // deleted, FILE.1 becomes FILE.2 and FILE becomes FILE.1. With keep 1 the old file is just
    // deleted. Errors here do not stop the new log.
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
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

} // namespace bolimo::engine
