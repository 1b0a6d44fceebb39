#pragma once
// Game controllers through SDL's GameController API, opened as they are plugged in and
// keyed by joystick instance id.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace bolimo::engine {

struct PadState {
    bool south = false, east = false, west = false, north = false;
    bool up = false, down = false, left = false, right = false;
    bool l1 = false, r1 = false, l2 = false, r2 = false;
    bool start = false, back = false;
    double lx = 0, ly = 0; // left stick, -1..1
};

class Controllers {
  public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Loads SDL_GameControllerDB mappings when a file is found, then opens what is plugged in.
    void init(const std::string& playerMappings = {}); // playerMappings: a file the player keeps, read last
    // Handles device added/removed; returns true if the event was a controller event.
    bool handleEvent(const SDL_Event& e);
    std::vector<PadState> states() const;
    // A controller of the automation script ("button down|up NAME"): from its first button on
    // it is one more pad in states(). Names: south, east, west, north, up, down, left, right,
    // l1, r1, l2, r2, start, back. False for an unknown name.
    bool setScripted(const std::string& button, bool down);
    // The field of a button name above, nullptr when unknown.
    static bool PadState::*field(const std::string& button);
    // Button names in the order above.
    static const std::vector<std::string>& buttonNames();
    // A short rumble on every connected controller that has motors; the others are left alone.
    void rumble(double strength, int ms);
    // Buttons held now read as up until they are let go (a press that closed a dialog).
    void maskHeld();
    size_t count() const { return pads_.size(); }
    std::vector<std::string> names() const;
    void closeAll();

  private:
    void open(int deviceIndex);
    PadState raw(SDL_GameController* gc) const;
    std::map<int32_t, SDL_GameController*> pads_;
    mutable std::map<int32_t, PadState> masked_;
    std::optional<PadState> scripted_;
};

} // namespace bolimo::engine
