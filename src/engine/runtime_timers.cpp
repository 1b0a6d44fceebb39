/*
 * Runs timers and tweens on the engine's tick clock. Both are found by the id in their handle.
 * Ending one only clears alive and sets ended_; the entry stays in its list, so a callback can end
 * anything while fireTimers or advanceTweens is looping. Items bound to a display object end with
 * it, through onObjectRemoved.
 */
#include "engine/runtime_impl.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::engine {

// ------------------------------------------------------------------ timers

TimerHandle Runtime::timer(double ms, std::function<void()> fn, int iterations, DisplayObject* bound) {
    auto t = std::make_unique<Timer>();
    t->id = nextHandle_++;
    // At 30 ticks per ms, 50 ms is 1500 ticks, or one and a half frames.
    t->interval = msToTicks(ms);
    t->due = ticks_ + t->interval;
    // 0 or less means the timer repeats forever.
    t->remaining = std::max(0, iterations);
    t->fn = std::move(fn);
    if (bound) {
        // The owner is kept by id, not by pointer. markBound lets onObjectRemoved skip its search
        // for objects that nothing is bound to.
        t->bound = bound->id();
        bound->markBound();
    }
    const uint64_t id = t->id;
    timers_.push_back(std::move(t));
    return TimerHandle{id};
}

void Runtime::cancel(TimerHandle h) {
    for (auto& t : timers_)
        if (t->id == h.id) {
            t->alive = false;
            ended_ = true;
        }
}

void Runtime::pause(TimerHandle h) {
    for (auto& t : timers_)
        if (t->id == h.id && t->alive && !t->paused) {
            t->paused = true;
            // Keeps the time still to wait. Due at 5000 and paused at 3000 leaves 2000; resumed at
            // 9000, it is due at 11000.
            t->left = std::max<int64_t>(0, t->due - ticks_);
        }
}

void Runtime::resume(TimerHandle h) {
    for (auto& t : timers_)
        if (t->id == h.id && t->alive && t->paused) {
            t->paused = false;
            t->due = ticks_ + t->left;
        }
}

bool Runtime::isActive(TimerHandle h) const {
    for (const auto& t : timers_)
        if (t->id == h.id) return t->alive;
    return false;
}

int64_t Runtime::framesUntil(TimerHandle h) const {
    for (const auto& t : timers_) {
        if (t->id != h.id) continue;
        if (!t->alive) return -1;
        // A timer fires in the first frame whose start has reached it.
        const int64_t left = t->paused ? t->left : t->due - frame_ * kTicksPerFrame;
        // Rounds up to whole frames: 1500 ticks left gives 2, and 1000 gives 1. A paused timer
        // answers as if it were resumed now.
        return left <= 0 ? 0 : (left + kTicksPerFrame - 1) / kTicksPerFrame;
    }
    return -1;
}

void Runtime::fireTimers() {
    // Swapped out while the timers run, so one that runs a frame by hand finds it empty.
    std::vector<Timer*> due = std::move(due_);
    due.clear();
    // Due timers are gathered before any runs, so one made by a callback waits for a later call,
    // even with a delay of 0.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->alive && !t->paused && t->due <= ticks_) due.push_back(t);
    }
    // In order of due time, equal times in the order they were made: a stable insertion
    // sort, as only a few are due in a frame.
    for (size_t i = 1; i < due.size(); ++i) {
        Timer* t = due[i];
        size_t j = i;
        for (; j > 0 && t->due < due[j - 1]->due; --j)
            due[j] = due[j - 1];
        due[j] = t;
    }
    for (Timer* t : due) {
        // An earlier callback in this pass may have cancelled or paused this one.
        if (!t->alive || t->paused) continue;
        if (t->remaining == 1) { // a one-shot is spent before it runs
            t->alive = false;
            ended_ = true;
        }
        if (t->fn) t->fn();
        // A spent one-shot leaves here, as does a timer that cancelled itself in its callback.
        if (!t->alive) continue;
        // Counts down to 1, where the next firing is treated as a one-shot. A value of 0 is left
        // alone and so never runs out.
        if (t->remaining > 1) --t->remaining;
        // Counted from the due time, not from now, so rounding to frames doesn't add up. A 50 ms
        // timer due at 1500, 3000 and 4500 fires at 2000, 3000 and 5000.
        t->due += std::max<int64_t>(1, t->interval);
        // Short repeating timers fire at most once per frame.
        if (t->due <= ticks_) t->due = ticks_ + std::max<int64_t>(1, t->interval);
    }
    // Hands the buffer back so the next call can reuse its memory.
    due_ = std::move(due);
}

// ------------------------------------------------------------------ tweens

TweenHandle Runtime::tween(DisplayObject* obj, const TweenTo& to, TweenOptions opt) {
    // A null or removed object gives an empty handle, and onComplete is not called.
    if (!obj || obj->isRemoved()) return {};
    auto t = std::make_unique<Tween>();
    t->id = nextHandle_++;
    t->createdFrame = frame_;
    t->start = ticks_;
    t->delay = msToTicks(opt.delay);
    t->duration = msToTicks(opt.time);
    t->obj = obj;
    t->bound = obj->id();
    obj->markBound();
    t->to = to;
    t->onComplete = std::move(opt.onComplete);
    const uint64_t id = t->id;
    tweens_.push_back(std::move(t));
    return TweenHandle{id};
}

// Animates a number through onUpdate instead of an object's properties. bound only sets how long
// the tween lives; obj stays null.
TweenHandle Runtime::tweenValue(double from, double to, TweenOptions opt,
                                std::function<void(double)> onUpdate, DisplayObject* bound) {
    auto t = std::make_unique<Tween>();
    t->id = nextHandle_++;
    t->createdFrame = frame_;
    t->start = ticks_;
    t->delay = msToTicks(opt.delay);
    t->duration = msToTicks(opt.time);
    t->isValue = true;
    t->from = from;
    t->target = to;
    t->onUpdate = std::move(onUpdate);
    t->onComplete = std::move(opt.onComplete);
    if (bound) {
        t->bound = bound->id();
        bound->markBound();
    }
    const uint64_t id = t->id;
    tweens_.push_back(std::move(t));
    return TweenHandle{id};
}

// The object stays where the tween had brought it, and onComplete is not called.
void Runtime::cancel(TweenHandle h) {
    for (auto& t : tweens_)
        if (t->id == h.id) {
            t->alive = false;
            ended_ = true;
        }
}

// Matches on obj, so a value tween merely bound to this object keeps running.
void Runtime::cancelTweensOf(DisplayObject* obj) {
    if (!obj) return;
    for (auto& t : tweens_)
        if (t->obj == obj) {
            t->alive = false;
            ended_ = true;
        }
}

bool Runtime::isActive(TweenHandle h) const {
    for (const auto& t : tweens_)
        if (t->id == h.id) return t->alive;
    return false;
}

void Runtime::advanceTweens() {
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        // A tween doesn't move in the frame that created it.
        if (!t->alive || t->createdFrame == frame_) continue;
        const int64_t elapsed = ticks_ - t->start;
        if (elapsed < t->delay) continue;
        // Starting values are read once the delay is over, not at creation, so changes made to the
        // object during the delay are kept.
        if (!t->started) {
            t->started = true;
            if (t->obj) {
                t->fx = t->obj->x, t->fy = t->obj->y, t->fxs = t->obj->xScale, t->fys = t->obj->yScale;
                t->frot = t->obj->rotation, t->falpha = t->obj->alpha;
            }
        }
        // Progress from 0 to 1 after the delay: with a delay of 3000 and a duration of 6000, 6000
        // elapsed ticks give 0.5. A zero duration finishes at once and avoids dividing by zero.
        const double p =
            t->duration <= 0
                ? 1.0
                : std::min(1.0, static_cast<double>(elapsed - t->delay) / static_cast<double>(t->duration));
        // At the end the target itself is returned, so rounding can't leave the value slightly
        // off.
        auto lerp = [p](double a, double b) { return p >= 1.0 ? b : a + (b - a) * p; };
        if (t->isValue) {
            if (t->onUpdate) t->onUpdate(lerp(t->from, t->target));
        } else if (t->obj) {
            DisplayObject* o = t->obj;
            if (t->to.x) o->x = lerp(t->fx, *t->to.x);
            if (t->to.y) o->y = lerp(t->fy, *t->to.y);
            if (t->to.xScale) o->xScale = lerp(t->fxs, *t->to.xScale);
            if (t->to.yScale) o->yScale = lerp(t->fys, *t->to.yScale);
            if (t->to.rotation) o->rotation = lerp(t->frot, *t->to.rotation);
            if (t->to.alpha) o->alpha = lerp(t->falpha, *t->to.alpha);
        }
        // alive is tested again because onUpdate may have cancelled the tween. It is cleared
        // before onComplete, so the callback sees the tween as finished.
        if (p >= 1.0 && t->alive) {
            t->alive = false;
            ended_ = true;
            if (t->onComplete) t->onComplete();
        }
    }
}

void Runtime::onObjectRemoved(DisplayObject& obj) {
    // Focus is dropped for every finger, or deliverTouch would go on sending touches to a removed
    // object.
    for (auto it = focus_.begin(); it != focus_.end();) {
        if (it->second == &obj)
            it = focus_.erase(it);
        else
            ++it;
    }
    if (!obj.hasBound()) return;
    const uint64_t id = obj.id();
    // During a frame the function may be the one running now, so it is only marked as ended and
    // its captures are kept.
    for (auto& l : frameListeners_)
        if (l->bound == id && l->alive) {
            l->alive = false;
            ended_ = true;
            // No frame listener runs outside a frame: its captures can go now.
            if (!inFrame_) l->frame = nullptr;
        }
    for (auto& t : timers_)
        if (t->bound == id) {
            t->alive = false;
            ended_ = true;
        }
    for (auto& t : tweens_)
        if (t->bound == id) {
            t->alive = false;
            ended_ = true;
            // Tweens hold a plain pointer to their object, unlike timers, so it is cleared along
            // with the tween.
            t->obj = nullptr;
        }
}
} // namespace bolimo::engine
