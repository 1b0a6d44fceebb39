#include "engine/runtime_impl.hpp"

#include "engine/log.hpp"

#include <SDL.h>

#include <algorithm>

namespace bolimo::engine {

namespace {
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
} // namespace bolimo::engine
