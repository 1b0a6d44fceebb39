#pragma once
#include <string>

namespace bolimo::engine {

struct KeyEvent {
    enum class Phase { Down, Up };
    Phase phase = Phase::Down;
    // "back" (Escape, Android back), "volumeUp", "volumeDown", "a".."z", "0".."9",
    // "up", "down", "left", "right", "space", "enter", "tab", "leftShift"...
    std::string name;
};

// Letters and digits are named by their place on the keyboard (a US layout's name for that
// place); this is what the key at that place is called on the player's own layout ("Q" for
// "a" on AZERTY). Other names come back as they are.
std::string keyLabel(const std::string& name);

enum class AppEvent { Start, Suspend, Resume, Exit };

const char* appEventName(AppEvent e);

} // namespace bolimo::engine
