#include "engine/log.hpp"

#include <cstdio>
#include <unordered_set>

namespace bolimo::engine {
namespace {
LogLevel gLevel = LogLevel::Info;
std::function<void(LogLevel, std::string_view)> gSink;
std::unordered_set<std::string> gOnce;

const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void logLine(LogLevel level, std::string_view text) {
    if (gSink) {
        gSink(level, text);
        return;
    }
    if (level < gLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void setLogLevel(LogLevel level) { gLevel = level; }
void setLogSink(std::function<void(LogLevel, std::string_view)> sink) { gSink = std::move(sink); }

void logOnce(LogLevel level, const std::string& key, std::string_view text) {
    if (gOnce.insert(key).second) logLine(level, text);
}
void resetLogOnce() { gOnce.clear(); }

} // namespace bolimo::engine
