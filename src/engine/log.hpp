#pragma once
// Console log with levels. One line per call, prefixed with the level.
#include <functional>
#include <string>
#include <string_view>

namespace bolimo::engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void logLine(LogLevel level, std::string_view text);
inline void logDebug(std::string_view t) {
    logLine(LogLevel::Debug, t);
}
inline void logInfo(std::string_view t) {
    logLine(LogLevel::Info, t);
}
inline void logWarn(std::string_view t) {
    logLine(LogLevel::Warn, t);
}
inline void logError(std::string_view t) {
    logLine(LogLevel::Error, t);
}

// Lines below this level are dropped (default Info).
void setLogLevel(LogLevel level);
// Tests capture lines here (every thread's, one at a time); an empty function restores
// stderr output.
void setLogSink(std::function<void(LogLevel, std::string_view)> sink);

// Logs `text` only the first time `key` is seen in this run (missing assets, unknown kinds).
// A run is its thread's: games on other threads keep their own.
void logOnce(LogLevel level, const std::string& key, std::string_view text);
// Forgets what this thread's game has said once.
void resetLogOnce();

// Copies every line of Info and above into `file` from now on, for bug reports. The previous
// runs' logs move to FILE.1 .. FILE.<keep-1> first (oldest dropped), so the folder keeps a few
// runs and never grows. False (and nothing copied) when the file cannot be written.
bool openLogFile(const std::string& file, int keep = 3);
void closeLogFile();

} // namespace bolimo::engine
