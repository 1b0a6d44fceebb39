#pragma once
// Game controllers through SDL's GameController API, opened as they are plugged in and
// keyed by joystick instance id.
#include <cstdint>
#include <map>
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
};

} // namespace bolimo::engine
