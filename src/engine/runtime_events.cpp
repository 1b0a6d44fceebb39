/*
 * Turns SDL events into the engine's key, text, touch and app events, and runs modal dialogs. Each
 * frame pollEvents first delivers a stored dialog answer, then feeds the SDL queue through
 * handleSdlEvent into the inject methods, which keep the held keys and touch starts current and
 * call the listeners. Touches go to a focused object, or else through a hit test of the stage, and
 * then to the plain listeners. While a drawn dialog is up, stepInGameDialog reads the queue
 * instead. Both kinds of dialog store their choice in dialogAnswer_, so the game's callback runs
 * from pollEvents and not from inside the dialog's own handling.
 */
#include "engine/runtime_impl.hpp"

#include "engine/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace bolimo::engine {

namespace {
// Keys with the same role share a name, such as Return and keypad Enter, so one binding covers
// both.
std::string keyName(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return "back";
    case SDLK_VOLUMEUP:
        return "volumeUp";
    case SDLK_VOLUMEDOWN:
        return "volumeDown";
    case SDLK_UP:
        return "up";
    case SDLK_DOWN:
        return "down";
    case SDLK_LEFT:
        return "left";
    case SDLK_RIGHT:
        return "right";
    case SDLK_SPACE:
        return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "enter";
    case SDLK_TAB:
        return "tab";
    case SDLK_LSHIFT:
        return "leftShift";
    case SDLK_RSHIFT:
        return "rightShift";
    case SDLK_BACKSPACE:
        return "deleteBack";
    case SDLK_F1:
        return "f1";
    default:
        break;
    }
    // SDL's keycodes for letters and digits are their ASCII values, so the cast gives the
    // character itself.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9))
        return std::string(1, static_cast<char>(k));
    // Copied into a string at once: SDL may reuse the buffer on its next call.
    const char* n = SDL_GetKeyName(k);
    return n ? std::string(n) : std::string();
}
// Letters and digits are named by where the key sits (a US layout's name for that place), so
// WASD is the same four keys on an AZERTY keyboard; other keys by what they are.
std::string keyName(const SDL_Keysym& ks) {
    const SDL_Scancode sc = ks.scancode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return std::string(1, static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
    // SDL orders the digit scancodes 1 to 9 and then 0, so 0 can't be part of this range and has
    // its own test.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return std::string(1, static_cast<char>('1' + (sc - SDL_SCANCODE_1)));
    if (sc == SDL_SCANCODE_0) return "0";
    return keyName(ks.sym);
}
} // namespace

// The way back from a place name to what is printed on the key: on an AZERTY keyboard "q" gives
// "A". Names that aren't a single letter or digit, such as "space", come back unchanged.
std::string keyLabel(const std::string& name) {
    SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (name[0] - 'a'));
    else if (name.size() == 1 && name[0] >= '1' && name[0] <= '9')
        sc = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (name[0] - '1'));
    else if (name == "0")
        sc = SDL_SCANCODE_0;
    else
        return name;
    const char* n = SDL_GetKeyName(SDL_GetKeyFromScancode(sc));
    std::string s = n ? n : "";
    // Without a keyboard layout (no video), the place's own name.
    if (s.empty()) s = name;
    // Only ASCII letters are raised; the bytes of a UTF-8 label are left as they are.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The switch has no default, so a compiler can warn when an AppEvent is added without a name.
const char* appEventName(AppEvent e) {
    switch (e) {
    case AppEvent::Start:
        return "applicationStart";
    case AppEvent::Suspend:
        return "applicationSuspend";
    case AppEvent::Resume:
        return "applicationResume";
    case AppEvent::Exit:
        return "applicationExit";
    }
    return "?";
}
// ------------------------------------------------------------------ input

void Runtime::injectKey(const KeyEvent& e) {
    // Updated before the listeners run, so isKeyDown called from one of them already counts this
    // event.
    if (e.phase == KeyEvent::Phase::Down)
        keysDown_.insert(e.name);
    else
        keysDown_.erase(e.name);
    // The count is taken before any callback: a listener added by one waits for the next event.
    // The loop uses indexes because adding may move the vector's storage, and checks alive because
    // a removed listener can still be in the list.
    const size_t n = keyListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = keyListeners_[i].get();
        if (l->alive && l->key && l->key(e)) break;
    }
}

void Runtime::injectText(const std::string& text) {
    const size_t n = textListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = textListeners_[i].get();
        if (l->alive && l->text && l->text(text)) break;
    }
}

// Unlike keys and text, an app event can't be taken: each live listener hears it.
void Runtime::injectApp(AppEvent e) {
    const size_t n = appListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        Listener* l = appListeners_[i].get();
        if (l->alive && l->app) l->app(e);
    }
}

// The pointer isn't owned. It stays until it is released here or the finger's Ended or Cancelled
// event has been delivered.
void Runtime::setFocus(DisplayObject* obj, int touchId) {
    if (obj)
        focus_[touchId] = obj;
    else
        focus_.erase(touchId);
}

void Runtime::injectTouch(TouchEvent::Phase phase, int id, double x, double y) {
    // Asked before any state changes, so a dropped touch leaves no start point and doesn't release
    // the finger's focus.
    if (touchTap_ && !touchTap_(phase, id, x, y)) return;
    TouchEvent e;
    e.phase = phase;
    e.id = id;
    e.x = x;
    e.y = y;
    if (phase == TouchEvent::Phase::Began) touchStart_[id] = {x, y};
    // A move or an end with no recorded start uses its own position as the start, so its distance
    // travelled is 0.
    auto st = touchStart_.find(id);
    if (st != touchStart_.end()) {
        e.xStart = st->second.first;
        e.yStart = st->second.second;
    } else {
        e.xStart = x;
        e.yStart = y;
    }
    deliverTouch(e);
    // Forgotten only after delivery: the focused object must still get the final event, with its
    // start point.
    if (phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled) {
        touchStart_.erase(id);
        focus_.erase(id);
    }
}

namespace {
// Listening objects under the point, topmost first.
void collectHits(DisplayObject* obj, const Affine& parentWorld, Point p, std::vector<DisplayObject*>& out) {
    // Hides the whole subtree: children of an invisible or fully transparent group can't be hit
    // either.
    if (!obj->isVisible || obj->alpha <= 0) return;
    const Affine world = parentWorld * obj->localTransform();
    const Point local = world.inverse().apply(p);
    if (auto* g = dynamic_cast<Group*>(obj)) {
        // The clip is tested in the group's own coordinates and cuts off its children as well.
        if (g->clip() && !g->clip()->contains(local)) return;
        const size_t before = out.size();
        // Last child first, since later children lie on top.
        for (int i = g->numChildren() - 1; i >= 0; --i)
            collectHits(g->child(i), world, p, out);
        // A group comes after its children, so they get the touch first. It also counts as hit
        // when a listening descendant was, even if the point is outside its own bounds.
        if (g->hasTouchListener() && (out.size() > before || g->containsLocal(local))) out.push_back(g);
        return;
    }
    if (obj->hasTouchListener() && obj->containsLocal(local)) out.push_back(obj);
}
} // namespace

void Runtime::deliverTouch(TouchEvent e) {
    auto f = focus_.find(e.id);
    // Focus bypasses the hit test, and the result is ignored: a focused touch never falls through
    // to other objects or to the plain listeners.
    if (f != focus_.end()) {
        e.target = f->second;
        f->second->dispatchTouch(e);
        return;
    }
    // The list is fixed before any handler runs. A handler may remove objects further down it,
    // hence the isRemoved check below.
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
    // Comes before the device check, so runtimes that don't read SDL's queue get their answers
    // too. The value is cleared before the call because the callback may open another dialog and
    // store a new answer.
    if (dialogAnswer_) {
        const int a = *dialogAnswer_;
        dialogAnswer_.reset();
        answerDialog(a);
    }
    // SDL's event queue is the process's: only the runtime with the device reads it.
    if (!ownsDevice_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleSdlEvent(e);
}

void Runtime::handleSdlEvent(const SDL_Event& e) {
    if (controllers_.handleEvent(e)) return;
    // Window pixels to logical units, through the bars when the picture keeps its shape.
    const PictureRect pic = windowPicture();
    // With a picture 1920 wide at x = 0 the scale is 0.5, so a click at 960 lands at 480. The max
    // keeps an empty picture from dividing by zero.
    const double sx = kLogicalW / std::max(1, pic.w), sy = kLogicalH / std::max(1, pic.h);
    const double ox = pic.x, oy = pic.y;
    switch (e.type) {
    case SDL_QUIT:
        // Listeners hear of the exit before the quit is recorded.
        injectApp(AppEvent::Exit);
        quit(0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key gives a single Down; the system's repeats are dropped.
        if (e.key.repeat) break;
        // F11 and Alt+Enter switch between a window and full screen, wherever the game is.
        if (e.key.keysym.sym == SDLK_F11 ||
            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
             (e.key.keysym.mod & KMOD_ALT))) {
            // Only the press toggles; a release that matches the shortcut just ends here.
            if (e.type == SDL_KEYDOWN) setFullscreen(!opts_.fullscreen);
            break;
        }
        // The press that answered the in-game dialog goes no further.
        if (e.type == SDL_KEYUP && swallowUp_.erase(keyName(e.key.keysym))) break;
        injectKey(KeyEvent{e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up,
                           keyName(e.key.keysym)});
        break;
    case SDL_TEXTINPUT:
        injectText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The left button acts as finger 0; other buttons give no touches.
        if (e.button.button == SDL_BUTTON_LEFT)
            injectTouch(TouchEvent::Phase::Began, 0, (e.button.x - ox) * sx, (e.button.y - oy) * sy);
        break;
    case SDL_MOUSEMOTION:
        // Movement counts as a touch only while the left button is held.
        if (e.motion.state & SDL_BUTTON_LMASK)
            injectTouch(TouchEvent::Phase::Moved, 0, (e.motion.x - ox) * sx, (e.motion.y - oy) * sy);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            injectTouch(TouchEvent::Phase::Ended, 0, (e.button.x - ox) * sx, (e.button.y - oy) * sy);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers count from 1; 0 is the mouse.
        const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        // The id above folds SDL's large finger ids into 1 to 1000: 1003 becomes 4.
        const TouchEvent::Phase ph = e.type == SDL_FINGERDOWN ? TouchEvent::Phase::Began
                                     : e.type == SDL_FINGERUP ? TouchEvent::Phase::Ended
                                                              : TouchEvent::Phase::Moved;
        injectTouch(ph, id, e.tfinger.x * kLogicalW, e.tfinger.y * kLogicalH);
        break;
    }
    // Shares suspended_ with the window events below, so whichever comes first is reported and the
    // rest of that change stays quiet.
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
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (suspended_) injectApp(AppEvent::Resume);
            suspended_ = false;
        }
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ dialogs

namespace {
// Atomic because it is shared by the process, and runtimes on other threads read it.
std::atomic<bool> forceInGameDialogs{false};

bool contains(const std::vector<std::string>& v, const std::string& k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// The box is centred on 320, so it spans 180 to 460 down the screen, and the buttons, 370 to 430,
// lie inside it. Three buttons take 620 of its 640 width.
constexpr double kDialogW = 640, kDialogH = 280, kButtonW = 180, kButtonH = 60, kButtonGap = 40;
constexpr double kButtonY = 400;

// The centre of button i, with the row centred on the screen. For two buttons the row is 400 wide,
// and the centres are 480 - 200 + 90 = 370 and 370 + 220 = 590. Drawing and hit testing both use
// it, so they can't drift apart.
double buttonX(int i, int n) {
    const double total = n * kButtonW + (n - 1) * kButtonGap;
    return kLogicalW / 2 - total / 2 + kButtonW / 2 + i * (kButtonW + kButtonGap);
}
} // namespace

void Runtime::setInGameDialogsForTests(bool on) {
    forceInGameDialogs = on;
}

void Runtime::showDialog(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) {
    // A drawn dialog still open is replaced; -1 closes it without storing an answer.
    if (inGame_) closeInGameDialog(-1);
    dialog_ = PendingDialog{std::move(onAnswer)};
    logInfo("dialog: " + title + " — " + message);
    if (forceInGameDialogs) {
        openInGameDialog(title, message, buttons);
        return;
    }
    if (opts_.headless || !window_) return; // the script answers
    // The entries point into the caller's strings, which outlive the blocking call below.
    std::vector<SDL_MessageBoxButtonData> bd;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        // Return picks the first button and Escape the last; a lone button gets both.
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // Ids count from 1, so the chosen id is already the answer passed to the game.
        bd.push_back(SDL_MessageBoxButtonData{flags, static_cast<int>(i + 1), buttons[i].c_str()});
    }
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,  window_,   title.c_str(), message.c_str(),
                            static_cast<int>(bd.size()), bd.data(), nullptr};
    // Stays below 1 if the box is closed without a choice, which then counts as the last button: 2
    // of 2.
    int answer = -1;
    if (SDL_ShowMessageBox(&data, &answer) != 0) {
        logWarn(std::string("no system dialog (") + SDL_GetError() + "); drawing it in the game");
        openInGameDialog(title, message, buttons);
        return;
    }
    // Delivered at the start of the next frame, like any other event.
    dialogAnswer_ = answer > 0 ? answer : static_cast<int>(buttons.size());
}

// ------------------------------------------------------------------ the in-game dialog

void Runtime::openInGameDialog(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons) {
    auto d = std::make_unique<InGameDialog>();
    // At least one button is guaranteed, so n - 1 is a valid index wherever the selection is
    // clamped.
    const std::vector<std::string> names = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    d->layer = stage_->add<Group>();
    d->layer->tag = "dialog";
    // Reaches 200 units past each edge of the logical picture: from -200 to 1160 across and -200
    // to 840 down.
    auto* dim = d->layer->add<Rect>(kLogicalW + 400, kLogicalH + 400, Color{0, 0, 0, 150});
    dim->setReferencePoint(RefPoint::TopLeft);
    dim->x = -200;
    dim->y = -200;
    auto* box = d->layer->add<Rect>(kDialogW, kDialogH, Color{250, 244, 230, 255});
    box->stroke = Color{90, 60, 30, 255};
    box->strokeWidth = 4;
    box->x = kLogicalW / 2;
    box->y = kLogicalH / 2;
    auto* t = d->layer->add<Text>(title, "", 34);
    t->setColor({40, 30, 20, 255});
    t->x = kLogicalW / 2;
    t->y = 225;
    auto* m = d->layer->add<Text>(message, "", 28);
    m->setColor({60, 45, 30, 255});
    m->x = kLogicalW / 2;
    m->y = 300;
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        // Given no fill here: stepInGameDialog colours the buttons each time, according to the
        // selection.
        auto* b = d->layer->add<Rect>(kButtonW, kButtonH);
        b->stroke = Color{90, 60, 30, 255};
        b->strokeWidth = 2;
        b->x = buttonX(i, n);
        b->y = kButtonY;
        auto* l = d->layer->add<Text>(names[static_cast<size_t>(i)], "", 28);
        l->x = b->x;
        l->y = kButtonY;
        d->boxes.push_back(b);
        d->labels.push_back(l);
    }
    // Starts from the buttons already held on any controller, so a press that began before the
    // dialog opened can't answer it.
    for (const PadState& p : controllers_.states())
        for (auto b : {&PadState::left, &PadState::right, &PadState::south, &PadState::east})
            d->prev.*b = d->prev.*b || p.*b;
    inGame_ = std::move(d);
}

// Answers count from 1; zero or less closes the dialog without one. The layer belongs to the
// stage, so it is taken off there before the pointers to it are dropped.
void Runtime::closeInGameDialog(int answer) {
    if (!inGame_) return;
    inGame_->layer->removeSelf();
    inGame_.reset();
    // Delivered at the start of the next frame, as the system dialog's answer is.
    if (answer > 0) dialogAnswer_ = answer;
}

void Runtime::inGameDialogEvent(const SDL_Event& e) {
    if (controllers_.handleEvent(e)) return;
    // closeInGameDialog destroys what this refers to, so each branch below must leave d alone
    // after calling it.
    InGameDialog& d = *inGame_;
    const int n = static_cast<int>(d.boxes.size());
    const PictureRect pic = windowPicture();
    // Gives the index of the button under a window position, or -1. The first of two buttons spans
    // 280 to 460 across and 370 to 430 down, edges included.
    auto hit = [&](int px, int py) {
        const double x = (px - pic.x) * kLogicalW / std::max(1, pic.w),
                     y = (py - pic.y) * kLogicalH / std::max(1, pic.h);
        for (int i = 0; i < n; ++i)
            if (std::abs(x - buttonX(i, n)) <= kButtonW / 2 && std::abs(y - kButtonY) <= kButtonH / 2)
                return i;
        return -1;
    };
    switch (e.type) {
    case SDL_QUIT:
        injectApp(AppEvent::Exit);
        quit(0);
        break;
    case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const std::string k = keyName(e.key.keysym);
        // Remembered because the release may arrive after the dialog has closed, when
        // handleSdlEvent must keep it from the game.
        swallowUp_.insert(k);
        // The selection stops at either end and doesn't wrap.
        if (contains(dialogKeys_.left, k))
            d.selected = std::max(0, d.selected - 1);
        else if (contains(dialogKeys_.right, k))
            d.selected = std::min(n - 1, d.selected + 1);
        else if (contains(dialogKeys_.choose, k))
            closeInGameDialog(d.selected + 1);
        else if (contains(dialogKeys_.last, k))
            closeInGameDialog(n);
        break;
    }
    case SDL_KEYUP: {
        const std::string k = keyName(e.key.keysym);
        // A key held since before the dialog is let go; the game just no longer sees it held.
        if (!swallowUp_.erase(k)) keysDown_.erase(k);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        d.pressed = hit(e.button.x, e.button.y);
        if (d.pressed >= 0) d.selected = d.pressed;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // A click needs press and release on the same button; sliding off before letting go
        // cancels it but leaves that button selected.
        if (d.pressed >= 0 && hit(e.button.x, e.button.y) == d.pressed)
            closeInGameDialog(d.pressed + 1);
        else
            d.pressed = -1;
        break;
    default:
        break;
    }
}

void Runtime::stepInGameDialog() {
    inFrame_ = true;
    SDL_Event e;
    // inGame_ is tested first, so once an event closes the dialog the remaining ones stay queued
    // for the game.
    while (inGame_ && SDL_PollEvent(&e))
        inGameDialogEvent(e);
    if (inGame_) {
        InGameDialog& d = *inGame_;
        const int n = static_cast<int>(d.boxes.size());
        // All controllers are merged into one state, so any of them can work the dialog.
        PadState now;
        for (const PadState& p : controllers_.states())
            for (auto b : {&PadState::left, &PadState::right, &PadState::south, &PadState::east})
                now.*b = now.*b || p.*b;
        const PadState was = d.prev;
        d.prev = now;
        // Only a change from up to down counts; a held button moves the selection one place, not
        // one per frame.
        if (now.left && !was.left) d.selected = std::max(0, d.selected - 1);
        if (now.right && !was.right) d.selected = std::min(n - 1, d.selected + 1);
        // 0 means no answer, as buttons count from 1. South chooses the selected button and wins
        // if east is pressed in the same frame; east picks the last.
        int answer = 0;
        if (now.south && !was.south)
            answer = d.selected + 1;
        else if (now.east && !was.east)
            answer = n;
        if (answer) {
            controllers_.maskHeld();
            closeInGameDialog(answer);
        }
    }
    // Tested again because a controller press may have closed the dialog just above.
    if (inGame_) {
        InGameDialog& d = *inGame_;
        for (size_t i = 0; i < d.boxes.size(); ++i) {
            const bool sel = static_cast<int>(i) == d.selected;
            d.boxes[i]->fill = sel ? Color{200, 100, 0, 255} : Color{230, 220, 200, 255};
            d.labels[i]->setColor(sel ? Color{255, 255, 255, 255} : Color{60, 40, 20, 255});
        }
    }
    // Drawn after the colours are set, so a new selection shows in the same frame.
    if (renderer_) presentWindow(nullptr);
    freeRemoved();
    inFrame_ = false;
}

void Runtime::answerDialog(int button) {
    // Closed with -1, since the answer is delivered right here and must not be stored for the next
    // frame as well.
    closeInGameDialog(-1);
    if (!dialog_) return;
    // Moved out and cleared before the call: the callback may open another dialog, and clearing
    // afterwards would discard that one's callback.
    auto fn = std::move(dialog_->onAnswer);
    dialog_.reset();
    if (fn) fn(button);
}
} // namespace bolimo::engine
