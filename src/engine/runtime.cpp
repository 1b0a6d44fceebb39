#include "engine/runtime_impl.hpp"

#include "engine/display.hpp"
#include "engine/engine_state.hpp"
#include "engine/font.hpp"
#include "engine/log.hpp"
#include "engine/picture_set.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace bolimo::engine {

namespace {
thread_local Runtime* tCurrent = nullptr;
// SDL's process-wide parts: how many runtimes have SDL up, and which one has the device.
std::mutex gSdl;
int gSdlUsers = 0;
std::atomic<const Runtime*> gDevice{nullptr};

// SDL keeps data of its own (the error message) for each thread it did not make, freed only
// when that thread asks: a thread that ran a runtime asks as it ends.
void freeSdlWithThread() {
    struct End {
        ~End() { SDL_TLSCleanup(); }
    };
    thread_local End end;
    (void)end;
}

// Hints are the process's and read by SDL on every thread: written only when they change.
void hint(const char* name, const char* value) {
    const char* now = SDL_GetHint(name);
    if (!now || std::strcmp(now, value) != 0) SDL_SetHint(name, value);
}
} // namespace

std::mutex& sdlLock() {
    return gSdl;
}

Runtime::Runtime(RuntimeOptions opts)
    : opts_(std::move(opts)), state_(std::make_unique<EngineState>()), below_(tCurrent),
      stage_(std::make_unique<Group>()), random_(opts_.seed) {
    tCurrent = this;
    bindEngineState(state_.get());
    freeSdlWithThread();
    tuneHeap();
    stage_->tag = "stage";
    setRemovalHook([this](DisplayObject& o) { onObjectRemoved(o); });
}

Runtime::~Runtime() {
    // What follows frees this game's things, even when a runtime made later on this thread
    // is the current one.
    bindEngineState(state_.get());
    flushTrace();
    stats_.reset();
    if (traceFd_ >= 0) ::close(traceFd_);
    inGame_.reset();
    stage_.reset();
    freeRemoved();
    setRemovalHook(nullptr);
    timers_.clear();
    tweens_.clear();
    std::unique_lock<std::mutex> sdl(gSdl);
    audio_.shutdown();
    controllers_.closeAll();
    if (ownsDevice_) gDevice.store(nullptr);
    dropRendererEverywhere(0);
    dropRendererEverywhere(1);
    if (offRenderer_) SDL_DestroyRenderer(offRenderer_);
    if (offSurface_) SDL_FreeSurface(offSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    closeAllFonts();
    if (sdlUp_) {
        // The last runtime ends SDL, as each one alone did; the others let go of their part.
        if (--gSdlUsers == 0) {
            IMG_Quit();
            SDL_Quit();
        } else {
            SDL_QuitSubSystem(sdlFlags_);
        }
    }
    sdl.unlock();
    // Out of this thread's line of runtimes, wherever it stands in it.
    if (tCurrent == this) {
        tCurrent = below_;
    } else {
        for (Runtime* r = tCurrent; r; r = r->below_)
            if (r->below_ == this) {
                r->below_ = below_;
                break;
            }
    }
    bindEngineState(tCurrent ? tCurrent->state_.get() : nullptr);
    state_.reset();
}

Runtime& Runtime::get() {
    if (!tCurrent) {
        logError("no runtime");
        std::abort();
    }
    return *tCurrent;
}
bool Runtime::exists() {
    return tCurrent != nullptr;
}

// Time is kept in whole ticks, so no rounding error builds up over a long run: at 30 ticks per ms
// a frame is 1000 ticks, and frame 3 reads exactly 100 ms.
double Runtime::nowMs() const {
    return static_cast<double>(ticks_) / kTicksPerMs;
}

bool isSoftwareGl(const std::string& glRenderer) {
    std::string r = glRenderer;
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

std::string chooseRenderer(const char* envDriver, const std::string& glRenderer) {
    // A variable that is set but empty counts as unset.
    if (envDriver && *envDriver) return envDriver;
    if (glRenderer.empty() || isSoftwareGl(glRenderer)) return "software";
    return "opengl";
}

namespace {
// What the OpenGL driver calls itself, from a throwaway hidden window ("" without GL).
std::string probeGl() {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Creating the context also made it current, which the call needs. The returned text
        // belongs to the driver, so it is copied into name before the context is deleted.
        if (auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* n = fn(kGlRenderer)) name = reinterpret_cast<const char*>(n);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}
// The same, asked in a child process before SDL opens the display here: loading a GL driver
// maps tens of megabytes (LLVM for llvmpipe) that this process should not carry when it ends
// up drawing in software.
std::string probeGlApart() {
    int fds[2];
    // Without a pipe or a child the question is asked in this process instead, at the memory cost
    // described above.
    if (pipe(fds) != 0) return probeGl();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return probeGl();
    }
    if (pid == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) name = probeGl();
        const ssize_t n = write(fds[1], name.data(), name.size());
        (void)n;
        // _exit skips the exit handlers and stream flushing inherited from the parent, which must
        // run only there.
        _exit(0);
    }
    // The parent has to close its own write end, or the read below would never see end of file.
    close(fds[1]);
    std::string name;
    char buf[256];
    // The loop ends when the child exits and its end of the pipe closes. A driver that crashes the
    // child before it writes therefore just gives an empty name, which counts as no OpenGL.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        name.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    return name;
}
} // namespace

// A forced driver wins over the environment and the probe. vsync reports what the renderer was
// really created with, so it stays false for software, including the fallback after another driver
// fails. Returns null when even software cannot be created.
SDL_Renderer* Runtime::createRenderer(SDL_Window* window, const std::string& forced,
                                      const std::string& probed, bool& vsync) {
    const char* env = SDL_getenv("SDL_RENDER_DRIVER");
    std::string driver = forced;
    std::string gl = probed;
    if (driver.empty()) {
        driver = chooseRenderer(env, gl);
        logInfo("renderer chosen: " + driver + (gl.empty() ? std::string() : " (OpenGL is " + gl + ")"));
    }
    SDL_Renderer* r = nullptr;
    vsync = false;
    if (driver == "software") {
        // Straight to the window's own surface: with framebuffer acceleration SDL would
        // present the software picture through GL again.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        // Override priority is needed because a hint set at a lower one gives way to the
        // environment variable of the same name.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        // Vsync only where a real GPU presents.
        if (gl.empty()) gl = probeGl();
        const bool wantVsync = !gl.empty() && !isSoftwareGl(gl);
        r = SDL_CreateRenderer(window, -1,
                               SDL_RENDERER_ACCELERATED | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        vsync = r && wantVsync;
        if (!r) {
            logWarn("renderer " + driver + " failed (" + SDL_GetError() + "); using software");
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    return r;
}

bool Runtime::init(std::string& error) {
    std::unique_lock<std::mutex> sdl(gSdl);
    hint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    hint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    hint(SDL_HINT_RENDER_SCALE_QUALITY, opts_.smooth ? "1" : "0");
    hint(SDL_HINT_RENDER_BATCHING, "1");
    hint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (const char* d = std::getenv("SDL_AUDIODRIVER");
        opts_.headless && !(d && std::strcmp(d, "dummy") == 0))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Which GL the machine has decides the renderer; asked before SDL opens the display.
    std::string glProbed;
    const char* envDriver = SDL_getenv("SDL_RENDER_DRIVER");
    if (!opts_.headless && (opts_.renderer.empty() || opts_.renderer == "opengl") &&
        !(envDriver && *envDriver))
        glProbed = probeGlApart();
    Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
    if (!opts_.headless) flags |= SDL_INIT_VIDEO;
    if ((gSdlUsers == 0 ? SDL_Init(flags) : SDL_InitSubSystem(flags)) != 0) {
        error = std::string("SDL init failed: ") + SDL_GetError();
        return false;
    }
    ++gSdlUsers;
    sdlUp_ = true;
    sdlFlags_ = flags;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const Runtime* none = nullptr;
    ownsDevice_ = gDevice.compare_exchange_strong(none, this);

    if (!opts_.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE;
        if (opts_.hidpi) wflags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (opts_.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   opts_.windowW, opts_.windowH, wflags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        setWindowIcon();
        renderer_ = createRenderer(window_, opts_.renderer, glProbed, vsync_);
        if (!renderer_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) logInfo(std::string("renderer: ") + info.name);
        SDL_ShowCursor(SDL_ENABLE);
        // Typed text only while a panel asks for it: no input method pops up over play.
        SDL_StopTextInput();
    }
    if (!opts_.silent && ownsDevice_) audio_.init();
    if (opts_.controllers && ownsDevice_) controllers_.init(opts_.controllerMappingFile);
    sdl.unlock();
    if (!opts_.tracePath.empty()) {
        traceFd_ = ::open(opts_.tracePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
        if (traceFd_ < 0) {
            error = "cannot write trace file " + opts_.tracePath + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!openFrameStats(error)) return false;
    if (!loadScript(error)) return false;
    injectApp(AppEvent::Start);
    return true;
}
void Runtime::setWindowIcon() {
    if (opts_.iconPath.empty() || !window_) return;
    SDL_Surface* icon = IMG_Load(opts_.iconPath.c_str());
    if (!icon) {
        logWarn("window icon: cannot read " + opts_.iconPath + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

int Runtime::run() {
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(kFrameMs));
    auto next = Clock::now();
    // A negative limit runs until quit, and 0 runs no frame at all. Steps spent in the in-game
    // dialog do not count, since they leave frame_ alone.
    while (!quit_ && (opts_.frames < 0 || frame_ < opts_.frames)) {
        step();
        // Headless runs go as fast as they can; game time follows the frame number, so it comes
        // out the same.
        if (opts_.headless) continue;
        // The due time advances from the last due time, not from now, so a small delay is made up:
        // a frame ending 5 ms late shortens the next wait by 5 ms. Being 20 ms late keeps the
        // schedule, while 40 ms is more than one period and resets it.
        next += period;
        auto now = Clock::now();
        if (now < next) {
            // Sleep until a little before the frame is due (the kernel may wake us late),
            // then wait out the rest in short naps rather than spinning.
            constexpr auto kEarly = std::chrono::microseconds(1500);
            if (next - now > kEarly) std::this_thread::sleep_for(next - now - kEarly);
            while ((now = Clock::now()) < next)
                std::this_thread::sleep_for(
                    std::min<Clock::duration>(next - now, std::chrono::microseconds(200)));
        } else if (now - next > period) {
            // A stall: start afresh rather than rushing through missed frames.
            next = now;
        }
    }
    // Sent here only when the frame limit ended the run, not after quit().
    if (!quit_) injectApp(AppEvent::Exit);
    flushTrace();
    closeFrameStats();
    // A failed output overrides the code given to quit().
    return failed_ ? 1 : exitCode_;
}

void Runtime::quit(int code) {
    // Only sets a flag: a step in progress still runs to its end, and the loop in run stops before
    // the next one.
    quit_ = true;
    exitCode_ = code;
}

void Runtime::step() {
    // As a system alert would, the dialog holds the game: no frame passes until it is answered.
    if (inGame_) {
        stepInGameDialog();
        return;
    }
    inFrame_ = true;
    ticks_ = frame_ * kTicksPerFrame;
    frameStatsBegin();
    pollEvents();
    applyScript();
    if (inputFeed_) inputFeed_();
    frameStatsMark(0);
    fireTimers();
    frameStatsMark(1);
    callListeners();
    frameStatsMark(2);
    advanceTweens();
    draw();
    frameStatsMark(3);
    // Freed only now, after the callbacks and the drawing, so pointers to an object removed
    // earlier in this frame stay valid until here.
    freeRemoved();
    writeTrace();
    writeFrameStats();
    // Drop finished entries now that no dispatch holds pointers to them.
    if (ended_) {
        ended_ = false;
        auto dead = [](const auto& p) { return !p->alive; };
        for (auto* v : {&frameListeners_, &keyListeners_, &touchListeners_, &appListeners_, &textListeners_})
            v->erase(std::remove_if(v->begin(), v->end(), dead), v->end());
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
    }
    inFrame_ = false;
    ++frame_;
    // Between frames the clock already reads the coming frame, so work scheduled from
    // outside a frame is timed the same way before frame 0 and after any other.
    ticks_ = frame_ * kTicksPerFrame;
}

// ------------------------------------------------------------------ listeners

namespace {
// The slot argument is a pointer to the member that holds the callback, so one function serves
// every listener kind. Ids come from one shared counter that starts at 1, leaving 0 for the empty
// handle.
template <class L, class Fn>
ListenerHandle addListener(std::vector<std::unique_ptr<L>>& list, uint64_t& next, Fn L::*slot, Fn fn) {
    auto l = std::make_unique<L>();
    l->id = next++;
    (*l).*slot = std::move(fn);
    // Read before the move below, which leaves l null.
    const uint64_t id = l->id;
    list.push_back(std::move(l));
    return ListenerHandle{id};
}
} // namespace

ListenerHandle Runtime::onFrame(std::function<void()> fn, DisplayObject* owner) {
    if (owner && owner->isRemoved()) return {};
    const ListenerHandle h = addListener(frameListeners_, nextHandle_, &Listener::frame, std::move(fn));
    if (owner) {
        // back() is the entry just added. The owner is kept by id, so no pointer to it can dangle.
        frameListeners_.back()->bound = owner->id();
        owner->markBound();
    }
    return h;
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
void Runtime::setTextInput(bool on) {
    // Without a window, as in headless runs, there is no text input to switch.
    if (!window_) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
ListenerHandle Runtime::onText(std::function<bool(const std::string&)> fn) {
    return addListener(textListeners_, nextHandle_, &Listener::text, std::move(fn));
}

// Ids are unique across the five lists, so the search stops at the first match. An empty or
// already swept handle does nothing.
void Runtime::remove(ListenerHandle h) {
    if (!h) return;
    for (auto* v : {&frameListeners_, &keyListeners_, &touchListeners_, &appListeners_, &textListeners_})
        for (auto& l : *v)
            if (l->id == h.id) {
                // Within a frame the callback is left in place, because it may be the one running
                // now: clearing it would destroy captures it is still using.
                l->alive = false;
                ended_ = true;
                // Free the callback's captures early; the entry itself goes at frame end.
                if (!inFrame_) {
                    l->frame = nullptr;
                    l->key = nullptr;
                    l->touch = nullptr;
                    l->app = nullptr;
                    l->text = nullptr;
                }
                return;
            }
}

void Runtime::callListeners() {
    // The count is taken first, so a listener added during the pass waits for the next frame.
    // Entries live on the heap, so l stays valid even if an addition makes the vector grow.
    const size_t n = frameListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = frameListeners_[i].get();
        if (l->alive && l->frame) l->frame();
    }
}

// ------------------------------------------------------------------ drawing

void Runtime::drawTo(SDL_Renderer* r, int slot, double sx, double sy, SDL_Surface* target) {
    lastStats_ = drawTree(r, slot, *stage_, sx, sy, target);
}

PictureRect pictureRect(int w, int h, bool keepAspect) {
    if (!keepAspect || w <= 0 || h <= 0) return {0, 0, w, h};
    // The tighter side sets the scale. For 1920x1080, k is min(2, 1.6875) = 1.6875, so the picture
    // is 1620x1080 with bars of 150 pixels left and right.
    const double k = std::min(w / kLogicalW, h / kLogicalH);
    const int pw = static_cast<int>(std::lround(kLogicalW * k)),
              ph = static_cast<int>(std::lround(kLogicalH * k));
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// Uses the window's own coordinates, which can differ from the renderer's output pixels on a
// high-density screen; presentWindow works in the latter.
PictureRect Runtime::windowPicture() const {
    int ww = opts_.windowW, wh = opts_.windowH;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return pictureRect(ww, wh, opts_.keepAspect);
}

void Runtime::presentWindow(const std::string* shot) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The picture keeps its shape inside black bars, or fills the window when stretched.
    const PictureRect p = pictureRect(w, h, opts_.keepAspect);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect vp{p.x, p.y, p.w, p.h};
    SDL_RenderSetViewport(renderer_, &vp);
    // One number has to stand for both directions, so it is their geometric mean: a 1920x640
    // picture scales by 2 and 1, giving about 1.41.
    setWindowScale(std::sqrt(p.w / kLogicalW * (p.h / kLogicalH)));
    drawTo(renderer_, 0, p.w / kLogicalW, p.h / kLogicalH);
    // Must come before the present, after which the back buffer's contents are no longer defined.
    if (shot) windowShot(*shot);
    SDL_RenderPresent(renderer_);
}

void Runtime::draw() {
    if (renderer_) {
        auto ws = opts_.windowShots.find(frame_);
        presentWindow(ws != opts_.windowShots.end() ? &ws->second : nullptr);
    }
    // Taken through screenshot() rather than from the window, so it works headless too. Failure
    // here fails the run, whereas a failed window shot is only logged.
    auto shot = opts_.shots.find(frame_);
    if (shot != opts_.shots.end() && !screenshot(shot->second))
        failOutput("cannot write screenshot " + shot->second + " of frame " + std::to_string(frame_));
}

bool Runtime::windowShot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Reading with no rectangle covers the current viewport, so it is reset to take in the bars as
    // well.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each part runs only if the one before succeeded, so a null surface is never touched.
    bool ok = s &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) logError("cannot write window screenshot " + file + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

void Runtime::setFullscreen(bool on) {
    if (on == opts_.fullscreen) return;
    if (window_) {
        // Remembers the size before going full screen, so that leaving it can restore the window
        // and windowedSize can still report it.
        if (!opts_.fullscreen) SDL_GetWindowSize(window_, &opts_.windowW, &opts_.windowH);
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            logWarn(std::string("cannot change to ") + (on ? "full screen" : "a window") + ": " +
                    SDL_GetError());
            return;
        }
        if (!on) SDL_SetWindowSize(window_, opts_.windowW, opts_.windowH);
    }
    // Reached only after the change worked; a refused switch returns earlier and keeps the old
    // setting.
    opts_.fullscreen = on;
}

void Runtime::setSmooth(bool on) {
    if (on == opts_.smooth) return;
    opts_.smooth = on;
    {
        std::lock_guard<std::mutex> sdl(gSdl);
        hint(SDL_HINT_RENDER_SCALE_QUALITY, on ? "1" : "0");
    }
    // The window's copies are made again, with the new filter, as they are next drawn.
    dropRendererEverywhere(0);
}

void Runtime::windowedSize(int& w, int& h) const {
    w = opts_.windowW;
    h = opts_.windowH;
    // In full screen the live size would be the screen's, so the remembered one stands.
    if (window_ && !opts_.fullscreen) SDL_GetWindowSize(window_, &w, &h);
}

} // namespace bolimo::engine
