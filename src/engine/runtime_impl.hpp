#pragma once
// Runtime's private pieces shared by the files that implement it, one per job:
// runtime.cpp (the loop and listeners), runtime_script.cpp (the input script),
// runtime_events.cpp (SDL events, input delivery, dialogs), runtime_timers.cpp (timers
// and tweens), runtime_trace.cpp (trace lines and screenshots), runtime_stats.cpp (frame
// statistics).
#include "engine/runtime.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace bolimo::engine {

inline constexpr int64_t kTicksPerMs = 30;
inline constexpr int64_t kTicksPerFrame = 1000; // 1000/30 ms × 30 ticks/ms

inline int64_t msToTicks(double ms) {
    return std::max<int64_t>(0, std::llround(ms * kTicksPerMs));
}

// The dialog drawn in the game where the system has none (see showDialog).
struct Runtime::InGameDialog {
    Group* layer = nullptr;
    std::vector<Rect*> boxes;
    std::vector<Text*> labels;
    int selected = 0;
    int pressed = -1; // the button the mouse went down on
    PadState prev;    // every controller together, as last seen
};

struct Runtime::Listener {
    uint64_t id = 0;
    bool alive = true;
    uint64_t bound = 0; // frame listeners: the owner's id
    std::function<void()> frame;
    std::function<bool(const KeyEvent&)> key;
    std::function<bool(const TouchEvent&)> touch;
    std::function<void(AppEvent)> app;
    std::function<bool(const std::string&)> text;
};

struct Runtime::Timer {
    uint64_t id = 0;
    bool alive = true;
    bool paused = false;
    int64_t due = 0, interval = 0, left = 0;
    int remaining = 1; // 0: forever
    uint64_t bound = 0;
    std::function<void()> fn;
};

struct Runtime::Tween {
    uint64_t id = 0;
    bool alive = true;
    bool started = false;
    int64_t createdFrame = 0;
    int64_t start = 0, delay = 0, duration = 0;
    DisplayObject* obj = nullptr;
    uint64_t bound = 0;
    TweenTo to;
    double fx = 0, fy = 0, fxs = 0, fys = 0, frot = 0, falpha = 0;
    bool isValue = false;
    double from = 0, target = 0;
    std::function<void(double)> onUpdate;
    std::function<void()> onComplete;
};

struct Runtime::FrameStats {
    using Clock = std::chrono::steady_clock;
    std::FILE* file = nullptr;
    Clock::time_point opened, frameStart, last;
    double cpuStart = 0;
    std::array<double, 4> stepMs{};
    ~FrameStats() {
        if (file) std::fclose(file);
    }
};

} // namespace bolimo::engine
