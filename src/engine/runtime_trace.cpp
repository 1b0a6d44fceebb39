/*
 * Draws the picture into a memory surface for screenshots and appends one JSON line per writeTrace
 * call to a trace. Lines gather in traceBuf_ and reach the descriptor through flushTrace, which
 * writeTrace calls once the buffer is large; a shorter tail waits for another flushTrace call. A
 * failed write closes the descriptor and ends in failOutput, which calls quit.
 */
#include "engine/runtime_impl.hpp"

#include "engine/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace bolimo::engine {

SDL_Surface* Runtime::renderOffscreen() {
    if (!offSurface_) {
        offSurface_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(kLogicalW), static_cast<int>(kLogicalH), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offSurface_) return nullptr;
        offRenderer_ = SDL_CreateSoftwareRenderer(offSurface_);
        if (!offRenderer_) {
            logError(std::string("offscreen renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    drawTo(offRenderer_, 1, 1.0, 1.0, offSurface_);
    // SDL may batch draw commands, so they must be carried out before the surface's pixels are
    // copied.
    SDL_RenderFlush(offRenderer_);
    // A copy, because offSurface_ is drawn over by the next call; the caller owns it and must free
    // it.
    return SDL_DuplicateSurface(offSurface_);
}

bool Runtime::screenshot(const std::string& file) {
    SDL_Surface* s = renderOffscreen();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok)
        logError("cannot write screenshot " + file + ": " + IMG_GetError());
    else
        logInfo("screenshot " + file + " at frame " + std::to_string(frame_));
    SDL_FreeSurface(s);
    return ok;
}
// ------------------------------------------------------------------ trace

void Runtime::addTraceField(const std::string& name, std::function<nlohmann::ordered_json()> fn) {
    // Replacing in place keeps the field's position in the output, and names stay unique.
    for (auto& f : traceFields_)
        if (f.first == name) {
            f.second = std::move(fn);
            return;
        }
    traceFields_.emplace_back(name, std::move(fn));
}

void Runtime::removeTraceField(const std::string& name) {
    traceFields_.erase(std::remove_if(traceFields_.begin(), traceFields_.end(),
                                      [&](const auto& f) { return f.first == name; }),
                       traceFields_.end());
}

void Runtime::writeTrace() {
    // Taken before the descriptor check, so this call is made on frames without a trace too.
    auto started = audio_.takeStarted();
    if (traceFd_ < 0) return;
    nlohmann::ordered_json j;
    j["f"] = frame_;
    // Rounded to three decimals: 16.66667 becomes 16.667.
    j["t"] = std::round(nowMs() * 1000.0) / 1000.0;
    j["snd"] = started;
    const std::string& m = audio_.currentMusic();
    j["music"] = m.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(m);
    j["musicPaused"] = audio_.musicPaused();
    for (const auto& [name, fn] : traceFields_)
        j[name] = fn();
    traceBuf_ += j.dump();
    traceBuf_ += '\n';
    if (traceBuf_.size() >= 64 * 1024) flushTrace();
}

bool Runtime::flushTrace() {
    if (traceFd_ < 0 || traceBuf_.empty()) return traceFd_ < 0 || !failed_;
    const char* p = traceBuf_.data();
    size_t left = traceBuf_.size();
    // write may accept only part of the buffer, so the rest is offered again. An interrupted call
    // consumed nothing and is repeated; a result of 0 counts as failure, or the loop might never
    // end.
    while (left > 0) {
        const ssize_t n = ::write(traceFd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before close, which can change errno.
            const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
            traceBuf_.clear();
            ::close(traceFd_);
            traceFd_ = -1;
            failOutput("cannot write trace file " + opts_.tracePath + ": " + why);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    traceBuf_.clear();
    return true;
}

void Runtime::failOutput(const std::string& message) {
    // Only the first failure is logged, but quit is called each time.
    if (!failed_) logError(message + "; stopping");
    failed_ = true;
    quit(1);
}
} // namespace bolimo::engine
