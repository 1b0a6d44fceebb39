/*
 * Writes one line of timings per frame to a text file. openFrameStats creates stats_, and without
 * a path it stays null, so the other functions do nothing. Within a frame the order is
 * frameStatsBegin, a frameStatsMark after each step, then writeFrameStats.
 */
#include "engine/runtime_impl.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace bolimo::engine {
namespace {
// CPU time of the calling thread: what the main thread itself spent, not its waits.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}
double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
} // namespace

bool Runtime::openFrameStats(std::string& error) {
    if (opts_.frameStatsPath.empty()) return true;
    auto s = std::make_unique<FrameStats>();
    // The "e" opens the file close-on-exec, so a program started from here doesn't inherit it.
    s->file = std::fopen(opts_.frameStatsPath.c_str(), "we");
    if (!s->file) {
        error = "cannot write frame statistics " + opts_.frameStatsPath + ": " + std::strerror(errno);
        return false;
    }
    std::fputs(
        "# frame start_ms wall_ms main_cpu_ms input_ms timers_ms listeners_ms draw_ms decodes uploads tag\n",
        s->file);
    s->opened = FrameStats::Clock::now();
    stats_ = std::move(s);
    return true;
}

void Runtime::frameStatsBegin() {
    if (!stats_) return;
    // last starts equal to frameStart, so the first mark measures from the start of the frame.
    stats_->frameStart = stats_->last = FrameStats::Clock::now();
    stats_->cpuStart = threadCpuMs();
}

void Runtime::frameStatsMark(int step) {
    if (!stats_) return;
    const auto now = FrameStats::Clock::now();
    // Each mark stores the time since the previous one: marks at 2 ms and 5 ms give 2 and 3. step
    // must be 0 to 3, as the array isn't range-checked.
    stats_->stepMs[static_cast<size_t>(step)] = msBetween(stats_->last, now);
    stats_->last = now;
}

void Runtime::writeFrameStats() {
    if (!stats_ || !stats_->file) return;
    const auto now = FrameStats::Clock::now();
    const TextureCounts c = textureCounts();
    const std::string tag = statsTag_ ? statsTag_() : std::string("-");
    std::fprintf(stats_->file, "%lld %.3f %.3f %.3f %.3f %.3f %.3f %.3f %ld %ld %s\n",
                 static_cast<long long>(frame_), msBetween(stats_->opened, stats_->frameStart),
                 msBetween(stats_->frameStart, now), threadCpuMs() - stats_->cpuStart, stats_->stepMs[0],
                 stats_->stepMs[1], stats_->stepMs[2], stats_->stepMs[3], c.decodes, c.uploads,
                 tag.empty() ? "-" : tag.c_str());
    if (std::ferror(stats_->file)) closeFrameStats();
}

void Runtime::closeFrameStats() {
    if (!stats_ || !stats_->file) return;
    // The error flag must be read before fclose ends the stream. fclose can fail too, when it
    // writes out the last buffered data.
    const bool bad = std::ferror(stats_->file) != 0;
    const int closed = std::fclose(stats_->file);
    // Cleared so that later writes and closes return early and the destructor doesn't close the
    // file twice.
    stats_->file = nullptr;
    if (bad || closed != 0) failOutput("cannot write frame statistics " + opts_.frameStatsPath);
}

} // namespace bolimo::engine
