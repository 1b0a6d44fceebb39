/*
 * Keeps a map of open SDL controllers and turns them into PadState snapshots on request. init
 * loads button mappings and opens what is already plugged in; after that handleEvent, fed with
 * SDL's events, adds and drops pads. states() polls each pad through raw, applies the mask taken
 * by maskHeld and appends the scripted pad last. Polled values are as fresh as SDL's last event
 * pump, so pump events before reading.
 */
#include "engine/controllers.hpp"

#include "engine/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace bolimo::engine {
namespace {
// Roughly half of full travel (16000 / 32767 = 0.49). It gates only the up/down/left/right flags;
// lx and ly keep small drift.
constexpr int16_t kStickDead = 16000;
constexpr int16_t kTriggerOn = 12000;
} // namespace

Controllers::~Controllers() {
    closeAll();
}

void Controllers::init(const std::string& playerMappings) {
    // At "0" SDL reports face buttons by position instead of printed letter, which raw relies on
    // when it reads BUTTON_A as south.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarn(std::string("game controllers unavailable: ") + SDL_GetError());
        return;
    }
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE")) candidates.emplace_back(env);
    candidates.emplace_back("/usr/share/sdl2/gamecontrollerdb.txt");
    candidates.emplace_back("/usr/share/games/sdl2/gamecontrollerdb.txt");
    // The first candidate that is a regular file ends the search, so the environment variable
    // outranks the system paths.
    for (const auto& c : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(c, ec)) continue;
        const int n = SDL_GameControllerAddMappingsFromFile(c.c_str());
        if (n >= 0) logInfo("controller mappings: " + std::to_string(n) + " from " + c);
        break;
    }
    // The player's own file comes last, so its lines replace the system's for the same pad. A bad
    // line is skipped by SDL; a file SDL cannot read at all is reported and left alone.
    std::error_code ec;
    if (!playerMappings.empty() && std::filesystem::is_regular_file(playerMappings, ec)) {
        const int n = SDL_GameControllerAddMappingsFromFile(playerMappings.c_str());
        if (n >= 0)
            logInfo("controller mappings: " + std::to_string(n) + " from " + playerMappings);
        else
            logWarn("controller mappings: cannot read " + playerMappings + ": " + SDL_GetError());
    }
    // Mappings have to be loaded by now, because open skips a joystick SDL has no mapping for.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        open(i);
}

void Controllers::rumble(double strength, int ms) {
    // Clamped before the cast so it fits 16 bits: 0.5 gives 32767, and 2.0 gives 65535 like 1.0.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0, 1.0) * 0xFFFF);
    for (auto& [id, gc] : pads_)
        if (gc && SDL_GameControllerHasRumble(gc))
            SDL_GameControllerRumble(gc, level, level, static_cast<Uint32>(ms));
}

void Controllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also queues an added event for pads present at startup, which init has already opened;
    // this keeps each one opened once.
    if (pads_.count(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        logWarn(std::string("cannot open controller: ") + SDL_GetError());
        return;
    }
    pads_[id] = gc;
    const char* name = SDL_GameControllerName(gc);
    logInfo(std::string("controller connected: ") + (name ? name : "?"));
}

bool Controllers::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index; in the removed event below it is the
        // instance id, the key of pads_.
        open(e.cdevice.which);
        return true;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = pads_.find(e.cdevice.which);
        if (it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            logInfo("controller disconnected");
        }
        return true;
    }
    return false;
}

namespace {
// Must stay in the same order as buttonNames(), since field() uses one index for both; states()
// also walks it to apply masks.
constexpr bool PadState::*kBotonesPad[] = {
    &PadState::south, &PadState::east, &PadState::west,  &PadState::north, &PadState::up,
    &PadState::down,  &PadState::left, &PadState::right, &PadState::l1,    &PadState::r1,
    &PadState::l2,    &PadState::r2,   &PadState::start, &PadState::back};
} // namespace

PadState Controllers::raw(SDL_GameController* gc) const {
    auto btn = [gc](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gc, b) != 0; };
    auto axis = [gc](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(gc, a); };
    PadState s;
    s.south = btn(SDL_CONTROLLER_BUTTON_A);
    s.east = btn(SDL_CONTROLLER_BUTTON_B);
    s.west = btn(SDL_CONTROLLER_BUTTON_X);
    s.north = btn(SDL_CONTROLLER_BUTTON_Y);
    s.l1 = btn(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    s.r1 = btn(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    s.start = btn(SDL_CONTROLLER_BUTTON_START);
    s.back = btn(SDL_CONTROLLER_BUTTON_BACK);
    const int16_t lx = axis(SDL_CONTROLLER_AXIS_LEFTX), ly = axis(SDL_CONTROLLER_AXIS_LEFTY);
    s.lx = lx / 32767.0;
    s.ly = ly / 32767.0;
    // SDL's vertical axis grows downwards, so a negative ly is up.
    s.up = btn(SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -kStickDead;
    s.down = btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > kStickDead;
    s.left = btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -kStickDead;
    s.right = btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > kStickDead;
    s.l2 = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerOn;
    s.r2 = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerOn;
    return s;
}

std::vector<PadState> Controllers::states() const {
    std::vector<PadState> out;
    out.reserve(pads_.size());
    for (const auto& [id, gc] : pads_) {
        PadState s = raw(gc);
        auto m = masked_.find(id);
        if (m != masked_.end()) {
            bool alguno = false;
            // A masked button is unmasked once it is seen released, and reads as up until then.
            // With south held at maskHeld, calls give false while it stays down; one call that
            // sees it released clears the mask, and the next press reads true. A release and press
            // between two calls goes unnoticed. lx and ly are not masked.
            for (auto b : kBotonesPad) {
                if (!(s.*b)) m->second.*b = false;
                if (m->second.*b) s.*b = false;
                alguno = alguno || m->second.*b;
            }
            if (!alguno) masked_.erase(m);
        }
        out.push_back(s);
    }
    if (scripted_) out.push_back(*scripted_);
    return out;
}

const std::vector<std::string>& Controllers::buttonNames() {
    static const std::vector<std::string> n = {"south", "east", "west", "north", "up", "down",  "left",
                                               "right", "l1",   "r1",   "l2",    "r2", "start", "back"};
    return n;
}

bool PadState::*Controllers::field(const std::string& button) {
    const auto& n = buttonNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == button) return kBotonesPad[i];
    return nullptr;
}

bool Controllers::setScripted(const std::string& button, bool down) {
    auto f = field(button);
    // Checked first, so an unknown name does not bring the scripted pad into being.
    if (!f) return false;
    if (!scripted_) scripted_.emplace();
    (*scripted_).*f = down;
    return true;
}

void Controllers::maskHeld() {
    // Taken from raw, not states(), so a button still masked from before stays masked.
    for (const auto& [id, gc] : pads_)
        masked_[id] = raw(gc);
}

std::vector<std::string> Controllers::names() const {
    std::vector<std::string> out;
    for (const auto& [id, gc] : pads_) {
        const char* n = SDL_GameControllerName(gc);
        out.emplace_back(n ? n : "?");
    }
    return out;
}

void Controllers::closeAll() {
    for (auto& [id, gc] : pads_)
        SDL_GameControllerClose(gc);
    // Emptied so that the destructor does not close the same handles again after an explicit call.
    pads_.clear();
}

} // namespace bolimo::engine
