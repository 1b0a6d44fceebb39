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

enum class AppEvent { Start, Suspend, Resume, Exit };

const char* appEventName(AppEvent e);

} // namespace bolimo::engine
