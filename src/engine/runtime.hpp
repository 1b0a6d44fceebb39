#pragma once
// The frame loop: 30 frames per second, one thread, one clock.
// Each frame: input and app events → due timers → frame listeners (registration order)
// → tweens → draw → free removed objects → trace line.
// A runtime is one game's: made, run and destroyed on one thread, it is current there, and
// games on other threads have runtimes of their own (SDL's process-wide parts are shared,
// counted and locked). The device (its events, controllers and sound) serves one runtime of
// the process at a time: the first to start; the others run as if headless and silent.
#include "engine/audio.hpp"
#include "engine/controllers.hpp"
#include "engine/display.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/script.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace bolimo::engine {

struct EngineState;

struct ListenerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Properties a tween can move; unset ones are left alone.
struct TweenTo {
    std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{};
};
struct TweenOptions {
    double time = 500; // ms
    double delay = 0;  // ms
    std::function<void()> onComplete{};
};

struct RuntimeOptions {
    bool headless = false;
    bool fullscreen = false;
    bool silent = false; // no audio device: sounds are named and traced, never decoded
    int64_t frames = -1; // stop after this many frames (-1: run until quit)
    std::string scriptPath;
    std::string tracePath;
    // One line per frame of how long it took (wall and main-thread CPU, by step), pictures
    // decoded and uploaded so far and the game's tag for the frame, for benchmarks.
    std::string frameStatsPath;
    std::map<int64_t, std::string> shots; // frame → PNG file
    uint64_t seed = 1;
    std::string title = "Bolimo Ninja";
    int windowW = 960, windowH = 640;
    // "" chooses by measurement (see chooseRenderer); "software", "opengl" or another SDL
    // render driver forces that one.
    std::string renderer;
    std::string iconPath;                       // window icon (PNG); none when empty
    std::string controllerMappingFile;          // the player's controller mappings, read after the system's
    bool keepAspect = false;                    // bars around the picture instead of stretching it
    bool smooth = false;                        // smooth scaling of pictures (else hard pixels)
    bool hidpi = false;                         // a window at the screen's own pixel density
    std::map<int64_t, std::string> windowShots; // frame -> PNG of the window as shown, bars and all
    // Reads the machine's game controllers; off where a replay brings all the input.
    bool controllers = true;
};

// The render driver a window gets when none is forced: SDL_RENDER_DRIVER from the
// environment if set, else "software" when the only OpenGL is a software rasteriser
// (llvmpipe, softpipe, swrast: SDL's software renderer costs about half of it on the CPU),
// else "opengl". `glRenderer` is what the GL driver calls itself ("" when there is none).
std::string chooseRenderer(const char* envDriver, const std::string& glRenderer);
// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareGl(const std::string& glRenderer);

// Where the 960x640 picture lands in an output of w x h pixels.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PictureRect pictureRect(int w, int h, bool keepAspect);

inline constexpr int kFps = 30;
inline constexpr double kFrameMs = 1000.0 / kFps;
inline constexpr double kLogicalW = 960, kLogicalH = 640;

class Runtime {
  public:
    explicit Runtime(RuntimeOptions opts);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this thread: the one made last on it that is still there. get() aborts
    // on a thread with none.
    static Runtime& get();
    static bool exists();

    // Opens SDL (window or offscreen), audio, controllers and the script. False + message on failure.
    bool init(std::string& error);
    // Runs frames until quit() or the frame limit; returns the process exit code.
    int run();
    // One whole frame (tests and tools drive the clock with this).
    void step();
    void quit(int code = 0);
    bool quitting() const { return quit_; }

    Group& stage() { return *stage_; }
    bool headless() const { return opts_.headless; }
    int64_t frame() const { return frame_; }
    // Clock in ms; exactly frame × 1000/30.
    double nowMs() const;

    // ---- frame listeners, timers, tweens (safe to add/remove from inside any callback)
    // owner: the listener dies with that display object (removed or freed), like a bound
    // timer or tween; an owner already removed gets no listener (empty handle).
    ListenerHandle onFrame(std::function<void()> fn, DisplayObject* owner = nullptr);
    void remove(ListenerHandle h);

    // iterations: 1 one-shot, 0 forever, n repeats. bound: dies with that display object.
    TimerHandle timer(double ms, std::function<void()> fn, int iterations = 1,
                      DisplayObject* bound = nullptr);
    void cancel(TimerHandle h);
    void pause(TimerHandle h);
    void resume(TimerHandle h);
    bool isActive(TimerHandle h) const;
    // Frames from this one to the one in which the timer next fires: 0 when it fires in this
    // frame (or already has in it), -1 when it is not active. A paused timer counts what it
    // has left.
    int64_t framesUntil(TimerHandle h) const;

    TweenHandle tween(DisplayObject* obj, const TweenTo& to, TweenOptions opt);
    // A plain number from `from` to `to` (count-ups); onUpdate gets each value, the last is `to`.
    TweenHandle tweenValue(double from, double to, TweenOptions opt, std::function<void(double)> onUpdate,
                           DisplayObject* bound = nullptr);
    void cancel(TweenHandle h);
    void cancelTweensOf(DisplayObject* obj);
    bool isActive(TweenHandle h) const;

    // ---- input
    ListenerHandle onKey(std::function<bool(const KeyEvent&)> fn);
    ListenerHandle onTouch(std::function<bool(const TouchEvent&)> fn); // after objects
    ListenerHandle onApp(std::function<void(AppEvent)> fn);
    // Typed text (UTF-8), as the system's input method composes it; the first listener that
    // returns true takes it.
    ListenerHandle onText(std::function<bool(const std::string&)> fn);
    // The system's text input (and its input method) on or off; off from the start.
    void setTextInput(bool on);
    // Later events of this finger go straight to obj (nullptr releases).
    void setFocus(DisplayObject* obj, int touchId);
    bool isKeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
    // The controller string the script set with "pad", if any.
    const std::optional<std::string>& scriptedPad() const { return scriptPad_; }
    Controllers& controllers() { return controllers_; }

    // Sees every touch before it is delivered (from the device, the script or injectTouch);
    // returning false drops it. One tap at a time; nullptr removes it.
    using TouchTap = std::function<bool(TouchEvent::Phase, int id, double x, double y)>;
    void setTouchTap(TouchTap tap) { touchTap_ = std::move(tap); }
    // Called once a frame after the device's and the script's events, before the timers:
    // where recorded input is fed back in. nullptr removes it.
    void setInputFeed(std::function<void()> feed) { inputFeed_ = std::move(feed); }

    // Injects events as if they came from the device (scripts, tests).
    void injectKey(const KeyEvent& e);
    void injectTouch(TouchEvent::Phase phase, int id, double x, double y);
    void injectApp(AppEvent e);
    void injectText(const std::string& text);
    // The controller string from now on, as the script's "pad" line sets it.
    void injectPad(std::string botones) { scriptPad_ = std::move(botones); }

    // ---- services
    // Native alert; answer is 1-based. Headless: the script's "dialog N" answers.
    void showDialog(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, std::function<void(int)> onAnswer);
    bool dialogOpen() const { return dialog_.has_value(); }
    void answerDialog(int button);
    // Where the system cannot show its alert, the same dialog is drawn in the game: until it
    // is answered the game does not step, and only the dialog reads input.
    bool inGameDialogOpen() const { return inGame_ != nullptr; }
    // The keys of that dialog, by key name: move left / right, choose, pick the last button.
    struct DialogKeys {
        std::vector<std::string> left{"left"}, right{"right"}, choose{"enter"}, last{"back"};
    };
    void setDialogKeys(DialogKeys k) { dialogKeys_ = std::move(k); }
    // Tests only: every dialog is drawn in the game, headless runs too (for the process).
    static void setInGameDialogsForTests(bool on);
    Random& random() { return random_; }
    Audio& audio() { return audio_; }

    // ---- automation
    // The game's word for what a frame is doing, last on each line of the frame statistics.
    void setFrameStatsTag(std::function<std::string()> fn) { statsTag_ = std::move(fn); }
    // Adds a field to every trace line, in registration order.
    void addTraceField(const std::string& name, std::function<nlohmann::ordered_json()> fn);
    void removeTraceField(const std::string& name);
    // Draws the stage offscreen now and writes a PNG. False + log on failure.
    bool screenshot(const std::string& file);
    // Draws the stage into a fresh 960×640 ARGB surface (caller frees).
    SDL_Surface* renderOffscreen();
    const DrawStats& lastDrawStats() const { return lastStats_; }

    // Window and picture, as the desktop's settings change them.
    void setFullscreen(bool on);
    bool fullscreen() const { return opts_.fullscreen; }
    // The window's size when it is not full screen.
    void windowedSize(int& w, int& h) const;
    void setKeepAspect(bool on) { opts_.keepAspect = on; }
    bool keepAspect() const { return opts_.keepAspect; }
    // Smooth or hard-pixel scaling, for every picture from now on.
    void setSmooth(bool on);

  private:
    struct Listener;
    struct Timer;
    struct Tween;
    struct FrameStats;
    using ScriptLine = engine::ScriptLine;

    bool loadScript(std::string& error);
    void applyScript();
    void pollEvents();
    void handleSdlEvent(const SDL_Event& e);
    void deliverTouch(TouchEvent e);
    void fireTimers();
    void callListeners();
    void advanceTweens();
    void draw();
    // The stage in the window, letterboxed, then shown; `shot` also keeps the window's picture.
    void presentWindow(const std::string* shot);
    void writeTrace();
    bool flushTrace();
    // An output of the run (trace, screenshot) failed: logged, and the run ends with exit code 1.
    void failOutput(const std::string& message);
    void onObjectRemoved(DisplayObject& obj);
    void drawTo(SDL_Renderer* r, int slot, double sx, double sy, SDL_Surface* target = nullptr);
    void setWindowIcon();
    bool windowShot(const std::string& file);
    PictureRect windowPicture() const; // in window coordinates

    // `gl`: what the GL driver called itself when probed ("" when not probed or none).
    static SDL_Renderer* createRenderer(SDL_Window* window, const std::string& forced, const std::string& gl,
                                        bool& vsync);

    RuntimeOptions opts_;
    // The engine's part of this game (pictures, texts, fonts, removed objects).
    std::unique_ptr<EngineState> state_;
    Runtime* below_ = nullptr; // current on this thread before this one
    bool ownsDevice_ = false;
    uint32_t sdlFlags_ = 0;
    std::unique_ptr<Group> stage_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    SDL_Surface* offSurface_ = nullptr;
    SDL_Renderer* offRenderer_ = nullptr;
    bool sdlUp_ = false;

    int64_t frame_ = 0;
    int64_t ticks_ = 0; // 30 ticks per ms: frames and common timer lengths stay exact
    bool quit_ = false;
    int exitCode_ = 0;
    uint64_t nextHandle_ = 1;
    bool inFrame_ = false;
    bool suspended_ = false; // minimised and focus-lost both suspend; report it once

    std::vector<std::unique_ptr<Listener>> frameListeners_, keyListeners_, touchListeners_, appListeners_,
        textListeners_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    // Some listener, timer or tween ended since the lists were last swept: the end of the
    // frame drops the dead entries only then, instead of walking every list every frame.
    bool ended_ = false;
    std::vector<Timer*> due_; // fireTimers' scratch, kept so a frame allocates nothing
    std::map<int, DisplayObject*> focus_;
    std::map<int, std::pair<double, double>> touchStart_;
    std::set<std::string> keysDown_;
    std::optional<std::string> scriptPad_;
    TouchTap touchTap_;
    std::function<void()> inputFeed_;
    std::vector<ScriptLine> script_;
    size_t scriptPos_ = 0;

    struct PendingDialog {
        std::function<void(int)> onAnswer;
    };
    std::optional<PendingDialog> dialog_;
    struct InGameDialog;
    void openInGameDialog(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons);
    void stepInGameDialog();
    void inGameDialogEvent(const SDL_Event& e);
    void closeInGameDialog(int answer);
    std::unique_ptr<InGameDialog> inGame_;
    DialogKeys dialogKeys_;
    std::set<std::string> swallowUp_; // keys pressed while the dialog was up
    std::optional<int> dialogAnswer_;

    Random random_;
    Audio audio_;
    Controllers controllers_;
    std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> traceFields_;
    int traceFd_ = -1;
    std::string traceBuf_;
    bool failed_ = false; // an output the run was asked for could not be written
    DrawStats lastStats_;
    std::unique_ptr<FrameStats> stats_;
    std::function<std::string()> statsTag_;
    bool openFrameStats(std::string& error);
    void frameStatsBegin();
    // The end of one step of the frame (0 input, 1 timers, 2 listeners, 3 tweens and drawing).
    void frameStatsMark(int step);
    void writeFrameStats();
    void closeFrameStats();
};

inline Runtime& rt() {
    return Runtime::get();
}

} // namespace bolimo::engine
