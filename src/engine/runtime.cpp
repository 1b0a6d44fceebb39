#include "engine/runtime.hpp"

#include "engine/font.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bolimo::engine {

namespace {
Runtime* gCurrent = nullptr;
constexpr int64_t kTicksPerMs = 30;
constexpr int64_t kTicksPerFrame = 1000; // 1000/30 ms × 30 ticks/ms

int64_t msToTicks(double ms) { return std::max<int64_t>(0, std::llround(ms * kTicksPerMs)); }

std::string keyName(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_VOLUMEUP: return "volumeUp";
    case SDLK_VOLUMEDOWN: return "volumeDown";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_SPACE: return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_TAB: return "tab";
    case SDLK_LSHIFT: return "leftShift";
    case SDLK_RSHIFT: return "rightShift";
    case SDLK_BACKSPACE: return "deleteBack";
    case SDLK_F1: return "f1";
    default: break;
    }
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return std::string(1, static_cast<char>(k));
    const char* n = SDL_GetKeyName(k);
    return n ? std::string(n) : std::string();
}
} // namespace

const char* appEventName(AppEvent e) {
    switch (e) {
    case AppEvent::Start: return "applicationStart";
    case AppEvent::Suspend: return "applicationSuspend";
    case AppEvent::Resume: return "applicationResume";
    case AppEvent::Exit: return "applicationExit";
    }
    return "?";
}

struct Runtime::Listener {
    uint64_t id = 0;
    bool alive = true;
    std::function<void()> frame;
    std::function<bool(const KeyEvent&)> key;
    std::function<bool(const TouchEvent&)> touch;
    std::function<void(AppEvent)> app;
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

Runtime::Runtime(RuntimeOptions opts) : opts_(std::move(opts)), stage_(std::make_unique<Group>()), random_(opts_.seed) {
    gCurrent = this;
    stage_->tag = "stage";
    setRemovalHook([this](DisplayObject& o) { onObjectRemoved(o); });
}

Runtime::~Runtime() {
    stage_.reset();
    freeRemoved();
    setRemovalHook(nullptr);
    timers_.clear();
    tweens_.clear();
    audio_.shutdown();
    controllers_.closeAll();
    dropRendererEverywhere(0);
    dropRendererEverywhere(1);
    if (offRenderer_) SDL_DestroyRenderer(offRenderer_);
    if (offSurface_) SDL_FreeSurface(offSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    closeAllFonts();
    if (TTF_WasInit()) TTF_Quit();
    if (sdlUp_) {
        IMG_Quit();
        SDL_Quit();
    }
    if (gCurrent == this) gCurrent = nullptr;
}

Runtime& Runtime::get() {
    if (!gCurrent) {
        logError("no runtime");
        std::abort();
    }
    return *gCurrent;
}
bool Runtime::exists() { return gCurrent != nullptr; }

double Runtime::nowMs() const { return static_cast<double>(ticks_) / kTicksPerMs; }

bool Runtime::init(std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (opts_.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
    if (!opts_.headless) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0) {
        error = std::string("SDL init failed: ") + SDL_GetError();
        return false;
    }
    sdlUp_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    if (!opts_.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE;
        if (opts_.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.windowW,
                                   opts_.windowH, wflags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            // No GL: the software renderer straight to the window surface.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) logInfo(std::string("renderer: ") + info.name);
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (!opts_.silent) audio_.init();
    controllers_.init();
    if (!opts_.tracePath.empty()) {
        trace_.open(opts_.tracePath, std::ios::binary | std::ios::trunc);
        if (!trace_) {
            error = "cannot write trace file " + opts_.tracePath;
            return false;
        }
    }
    if (!loadScript(error)) return false;
    injectApp(AppEvent::Start);
    return true;
}

bool Runtime::loadScript(std::string& error) {
    if (opts_.scriptPath.empty()) return true;
    std::ifstream in(opts_.scriptPath);
    if (!in) {
        error = "cannot read script " + opts_.scriptPath;
        return false;
    }
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ss(line);
        ScriptLine sl;
        sl.lineNo = no;
        std::string frameText;
        if (!(ss >> frameText)) continue;
        char* end = nullptr;
        sl.frame = std::strtoll(frameText.c_str(), &end, 10);
        if (!end || *end != '\0' || sl.frame < 0) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": bad frame number '" + frameText + "'";
            return false;
        }
        if (!(ss >> sl.event)) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": missing event";
            return false;
        }
        for (std::string a; ss >> a;) sl.args.push_back(a);
        auto bad = [&](const std::string& why) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": " + why;
            return false;
        };
        const auto& ev = sl.event;
        const auto& a = sl.args;
        if (ev == "pad") {
            if (a.size() != 1 || a[0].size() != 13 || a[0].find_first_not_of("01") != std::string::npos)
                return bad("pad needs 13 characters of 0 and 1");
        } else if (ev == "key") {
            if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return bad("key needs down|up NAME");
        } else if (ev == "touch") {
            if (a.size() != 4 || (a[0] != "began" && a[0] != "moved" && a[0] != "ended" && a[0] != "cancelled"))
                return bad("touch needs began|moved|ended ID X Y");
            for (size_t i = 1; i < 4; ++i) {
                char* e2 = nullptr;
                std::strtod(a[i].c_str(), &e2);
                if (!e2 || *e2 != '\0') return bad("touch needs numbers for ID X Y");
            }
        } else if (ev == "dialog") {
            if (a.size() != 1 || std::atoi(a[0].c_str()) < 1) return bad("dialog needs a button number from 1");
        } else if (ev == "app") {
            if (a.size() != 1 || (a[0] != "suspend" && a[0] != "resume" && a[0] != "exit"))
                return bad("app needs suspend|resume|exit");
        } else if (ev != "quit") {
            return bad("unknown event '" + ev + "'");
        }
        script_.push_back(std::move(sl));
    }
    std::stable_sort(script_.begin(), script_.end(),
                     [](const ScriptLine& x, const ScriptLine& y) { return x.frame < y.frame; });
    return true;
}

void Runtime::applyScript() {
    while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame_) {
        const ScriptLine& sl = script_[scriptPos_++];
        const auto& a = sl.args;
        if (sl.event == "pad") {
            scriptPad_ = a[0];
        } else if (sl.event == "key") {
            injectKey(KeyEvent{a[0] == "down" ? KeyEvent::Phase::Down : KeyEvent::Phase::Up, a[1]});
        } else if (sl.event == "touch") {
            TouchEvent::Phase ph = a[0] == "began"   ? TouchEvent::Phase::Began
                                   : a[0] == "moved" ? TouchEvent::Phase::Moved
                                   : a[0] == "ended" ? TouchEvent::Phase::Ended
                                                     : TouchEvent::Phase::Cancelled;
            injectTouch(ph, std::atoi(a[1].c_str()), std::strtod(a[2].c_str(), nullptr), std::strtod(a[3].c_str(), nullptr));
        } else if (sl.event == "dialog") {
            if (dialog_) {
                answerDialog(std::atoi(a[0].c_str()));
            } else {
                logWarn("script line " + std::to_string(sl.lineNo) + ": no dialog is open");
            }
        } else if (sl.event == "app") {
            injectApp(a[0] == "suspend" ? AppEvent::Suspend : a[0] == "resume" ? AppEvent::Resume : AppEvent::Exit);
        } else if (sl.event == "quit") {
            quit(0);
        }
    }
}

int Runtime::run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / kFps;
    Uint64 next = SDL_GetPerformanceCounter();
    while (!quit_ && (opts_.frames < 0 || frame_ < opts_.frames)) {
        step();
        if (opts_.headless) continue;
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            const Uint64 waitMs = (next - now) * 1000 / freq;
            if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
            while (SDL_GetPerformanceCounter() < next) {
            }
        } else if (now - next > period) {
            // A stall: start afresh rather than rushing through missed frames.
            next = now;
        }
    }
    if (!quit_) injectApp(AppEvent::Exit);
    return exitCode_;
}

void Runtime::quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

void Runtime::step() {
    inFrame_ = true;
    ticks_ = frame_ * kTicksPerFrame;
    pollEvents();
    applyScript();
    if (inputFeed_) inputFeed_();
    fireTimers();
    callListeners();
    advanceTweens();
    draw();
    freeRemoved();
    writeTrace();
    // Drop finished entries now that no dispatch holds pointers to them.
    auto dead = [](const auto& p) { return !p->alive; };
    for (auto* v : {&frameListeners_, &keyListeners_, &touchListeners_, &appListeners_})
        v->erase(std::remove_if(v->begin(), v->end(), dead), v->end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
    inFrame_ = false;
    ++frame_;
    // Between frames the clock already reads the coming frame, so work scheduled from
    // outside a frame is timed the same way before frame 0 and after any other.
    ticks_ = frame_ * kTicksPerFrame;
}

// ------------------------------------------------------------------ listeners

namespace {
template <class L, class Fn> ListenerHandle addListener(std::vector<std::unique_ptr<L>>& list, uint64_t& next,
                                                        Fn L::*slot, Fn fn) {
    auto l = std::make_unique<L>();
    l->id = next++;
    (*l).*slot = std::move(fn);
    const uint64_t id = l->id;
    list.push_back(std::move(l));
    return ListenerHandle{id};
}
} // namespace

ListenerHandle Runtime::onFrame(std::function<void()> fn) {
    return addListener(frameListeners_, nextHandle_, &Listener::frame, std::move(fn));
}
ListenerHandle Runtime::onKey(std::function<bool(const KeyEvent&)> fn) {
    return addListener(keyListeners_, nextHandle_, &Listener::key, std::move(fn));
}
ListenerHandle Runtime::onTouch(std::function<bool(const TouchEvent&)> fn) {
    return addListener(touchListeners_, nextHandle_, &Listener::touch, std::move(fn));
}
ListenerHandle Runtime::onApp(std::function<void(AppEvent)> fn) {
    return addListener(appListeners_, nextHandle_, &Listener::app, std::move(fn));
}

void Runtime::remove(ListenerHandle h) {
    if (!h) return;
    for (auto* v : {&frameListeners_, &keyListeners_, &touchListeners_, &appListeners_})
        for (auto& l : *v)
            if (l->id == h.id) {
                l->alive = false;
                // Free the callback's captures early; the entry itself goes at frame end.
                if (!inFrame_) {
                    l->frame = nullptr;
                    l->key = nullptr;
                    l->touch = nullptr;
                    l->app = nullptr;
                }
                return;
            }
}

void Runtime::callListeners() {
    const size_t n = frameListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = frameListeners_[i].get();
        if (l->alive && l->frame) l->frame();
    }
}

// ------------------------------------------------------------------ timers

TimerHandle Runtime::timer(double ms, std::function<void()> fn, int iterations, DisplayObject* bound) {
    auto t = std::make_unique<Timer>();
    t->id = nextHandle_++;
    t->interval = msToTicks(ms);
    t->due = ticks_ + t->interval;
    t->remaining = std::max(0, iterations);
    t->fn = std::move(fn);
    if (bound) {
        t->bound = bound->id();
        bound->markBound();
    }
    const uint64_t id = t->id;
    timers_.push_back(std::move(t));
    return TimerHandle{id};
}

void Runtime::cancel(TimerHandle h) {
    for (auto& t : timers_)
        if (t->id == h.id) t->alive = false;
}

void Runtime::pause(TimerHandle h) {
    for (auto& t : timers_)
        if (t->id == h.id && t->alive && !t->paused) {
            t->paused = true;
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

void Runtime::fireTimers() {
    std::vector<Timer*> due;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->alive && !t->paused && t->due <= ticks_) due.push_back(t);
    }
    std::stable_sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) { return a->due < b->due; });
    for (Timer* t : due) {
        if (!t->alive || t->paused) continue;
        if (t->remaining == 1) t->alive = false; // a one-shot is spent before it runs
        if (t->fn) t->fn();
        if (!t->alive) continue;
        if (t->remaining > 1) --t->remaining;
        t->due += std::max<int64_t>(1, t->interval);
        // Short repeating timers fire at most once per frame.
        if (t->due <= ticks_) t->due = ticks_ + std::max<int64_t>(1, t->interval);
    }
}

// ------------------------------------------------------------------ tweens

TweenHandle Runtime::tween(DisplayObject* obj, const TweenTo& to, TweenOptions opt) {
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

TweenHandle Runtime::tweenValue(double from, double to, TweenOptions opt, std::function<void(double)> onUpdate,
                                DisplayObject* bound) {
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

void Runtime::cancel(TweenHandle h) {
    for (auto& t : tweens_)
        if (t->id == h.id) t->alive = false;
}

void Runtime::cancelTweensOf(DisplayObject* obj) {
    if (!obj) return;
    for (auto& t : tweens_)
        if (t->obj == obj) t->alive = false;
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
        if (!t->alive || t->createdFrame == frame_) continue;
        const int64_t elapsed = ticks_ - t->start;
        if (elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            if (t->obj) {
                t->fx = t->obj->x, t->fy = t->obj->y, t->fxs = t->obj->xScale, t->fys = t->obj->yScale;
                t->frot = t->obj->rotation, t->falpha = t->obj->alpha;
            }
        }
        const double p = t->duration <= 0 ? 1.0
                                          : std::min(1.0, static_cast<double>(elapsed - t->delay) /
                                                              static_cast<double>(t->duration));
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
        if (p >= 1.0 && t->alive) {
            t->alive = false;
            if (t->onComplete) t->onComplete();
        }
    }
}

void Runtime::onObjectRemoved(DisplayObject& obj) {
    for (auto it = focus_.begin(); it != focus_.end();) {
        if (it->second == &obj) it = focus_.erase(it);
        else ++it;
    }
    if (!obj.hasBound()) return;
    const uint64_t id = obj.id();
    for (auto& t : timers_)
        if (t->bound == id) t->alive = false;
    for (auto& t : tweens_)
        if (t->bound == id) {
            t->alive = false;
            t->obj = nullptr;
        }
}

// ------------------------------------------------------------------ input

void Runtime::injectKey(const KeyEvent& e) {
    if (e.phase == KeyEvent::Phase::Down) keysDown_.insert(e.name);
    else keysDown_.erase(e.name);
    const size_t n = keyListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = keyListeners_[i].get();
        if (l->alive && l->key && l->key(e)) break;
    }
}

void Runtime::injectApp(AppEvent e) {
    const size_t n = appListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = appListeners_[i].get();
        if (l->alive && l->app) l->app(e);
    }
}

void Runtime::setFocus(DisplayObject* obj, int touchId) {
    if (obj) focus_[touchId] = obj;
    else focus_.erase(touchId);
}

void Runtime::injectTouch(TouchEvent::Phase phase, int id, double x, double y) {
    if (touchTap_ && !touchTap_(phase, id, x, y)) return;
    TouchEvent e;
    e.phase = phase;
    e.id = id;
    e.x = x;
    e.y = y;
    if (phase == TouchEvent::Phase::Began) touchStart_[id] = {x, y};
    auto st = touchStart_.find(id);
    if (st != touchStart_.end()) {
        e.xStart = st->second.first;
        e.yStart = st->second.second;
    } else {
        e.xStart = x;
        e.yStart = y;
    }
    deliverTouch(e);
    if (phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled) {
        touchStart_.erase(id);
        focus_.erase(id);
    }
}

namespace {
// Listening objects under the point, topmost first.
void collectHits(DisplayObject* obj, const Affine& parentWorld, Point p, std::vector<DisplayObject*>& out) {
    if (!obj->isVisible || obj->alpha <= 0) return;
    const Affine world = parentWorld * obj->localTransform();
    const Point local = world.inverse().apply(p);
    if (auto* g = dynamic_cast<Group*>(obj)) {
        if (g->clip() && !g->clip()->contains(local)) return;
        const size_t before = out.size();
        for (int i = g->numChildren() - 1; i >= 0; --i) collectHits(g->child(i), world, p, out);
        if (g->hasTouchListener() && (out.size() > before || g->containsLocal(local))) out.push_back(g);
        return;
    }
    if (obj->hasTouchListener() && obj->containsLocal(local)) out.push_back(obj);
}
} // namespace

void Runtime::deliverTouch(TouchEvent e) {
    auto f = focus_.find(e.id);
    if (f != focus_.end()) {
        e.target = f->second;
        f->second->dispatchTouch(e);
        return;
    }
    std::vector<DisplayObject*> hits;
    collectHits(stage_.get(), Affine{}, Point{e.x, e.y}, hits);
    for (DisplayObject* o : hits) {
        if (o->isRemoved()) continue;
        e.target = o;
        if (o->dispatchTouch(e)) return;
    }
    e.target = nullptr;
    const size_t n = touchListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = touchListeners_[i].get();
        if (l->alive && l->touch && l->touch(e)) return;
    }
}

void Runtime::pollEvents() {
    if (dialogAnswer_) {
        const int a = *dialogAnswer_;
        dialogAnswer_.reset();
        answerDialog(a);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleSdlEvent(e);
}

void Runtime::handleSdlEvent(const SDL_Event& e) {
    if (controllers_.handleEvent(e)) return;
    int ww = opts_.windowW, wh = opts_.windowH;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const double sx = kLogicalW / std::max(1, ww), sy = kLogicalH / std::max(1, wh);
    switch (e.type) {
    case SDL_QUIT:
        injectApp(AppEvent::Exit);
        quit(0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        injectKey(KeyEvent{e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up, keyName(e.key.keysym.sym)});
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) injectTouch(TouchEvent::Phase::Began, 0, e.button.x * sx, e.button.y * sy);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK) injectTouch(TouchEvent::Phase::Moved, 0, e.motion.x * sx, e.motion.y * sy);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) injectTouch(TouchEvent::Phase::Ended, 0, e.button.x * sx, e.button.y * sy);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers count from 1; 0 is the mouse.
        const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        const TouchEvent::Phase ph = e.type == SDL_FINGERDOWN   ? TouchEvent::Phase::Began
                                     : e.type == SDL_FINGERUP ? TouchEvent::Phase::Ended
                                                              : TouchEvent::Phase::Moved;
        injectTouch(ph, id, e.tfinger.x * kLogicalW, e.tfinger.y * kLogicalH);
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        if (!suspended_) injectApp(AppEvent::Suspend);
        suspended_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (suspended_) injectApp(AppEvent::Resume);
        suspended_ = false;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (!suspended_) injectApp(AppEvent::Suspend);
            suspended_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (suspended_) injectApp(AppEvent::Resume);
            suspended_ = false;
        }
        break;
    default: break;
    }
}

// ------------------------------------------------------------------ dialogs

void Runtime::showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                         std::function<void(int)> onAnswer) {
    dialog_ = PendingDialog{std::move(onAnswer)};
    logInfo("dialog: " + title + " — " + message);
    if (opts_.headless || !window_) return; // the script answers
    std::vector<SDL_MessageBoxButtonData> bd;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        bd.push_back(SDL_MessageBoxButtonData{flags, static_cast<int>(i + 1), buttons[i].c_str()});
    }
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), message.c_str(),
                            static_cast<int>(bd.size()), bd.data(), nullptr};
    int answer = -1;
    if (SDL_ShowMessageBox(&data, &answer) != 0) {
        logWarn(std::string("cannot show dialog: ") + SDL_GetError());
        return;
    }
    // Delivered at the start of the next frame, like any other event.
    dialogAnswer_ = answer > 0 ? answer : static_cast<int>(buttons.size());
}

void Runtime::answerDialog(int button) {
    if (!dialog_) return;
    auto fn = std::move(dialog_->onAnswer);
    dialog_.reset();
    if (fn) fn(button);
}

// ------------------------------------------------------------------ drawing

void Runtime::drawTo(SDL_Renderer* r, int slot, double sx, double sy) {
    lastStats_ = drawTree(r, slot, *stage_, sx, sy);
}

void Runtime::draw() {
    if (renderer_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        drawTo(renderer_, 0, w / kLogicalW, h / kLogicalH);
        SDL_RenderPresent(renderer_);
    }
    auto shot = opts_.shots.find(frame_);
    if (shot != opts_.shots.end()) screenshot(shot->second);
}

SDL_Surface* Runtime::renderOffscreen() {
    if (!offSurface_) {
        offSurface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kLogicalW), static_cast<int>(kLogicalH), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
        if (!offSurface_) return nullptr;
        offRenderer_ = SDL_CreateSoftwareRenderer(offSurface_);
        if (!offRenderer_) {
            logError(std::string("offscreen renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    drawTo(offRenderer_, 1, 1.0, 1.0);
    SDL_RenderFlush(offRenderer_);
    return SDL_DuplicateSurface(offSurface_);
}

bool Runtime::screenshot(const std::string& file) {
    SDL_Surface* s = renderOffscreen();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) logError("cannot write screenshot " + file + ": " + IMG_GetError());
    else logInfo("screenshot " + file + " at frame " + std::to_string(frame_));
    SDL_FreeSurface(s);
    return ok;
}

// ------------------------------------------------------------------ trace

void Runtime::addTraceField(const std::string& name, std::function<nlohmann::ordered_json()> fn) {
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
    auto started = audio_.takeStarted();
    if (!trace_.is_open()) return;
    nlohmann::ordered_json j;
    j["f"] = frame_;
    j["t"] = std::round(nowMs() * 1000.0) / 1000.0;
    j["snd"] = started;
    const std::string& m = audio_.currentMusic();
    j["music"] = m.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(m);
    for (const auto& [name, fn] : traceFields_) j[name] = fn();
    trace_ << j.dump() << '\n';
}

} // namespace bolimo::engine
