#pragma once
// The desktop's own settings, "settings.json" beside config.txt in the documents folder:
// volumes, window and picture, bindings, flashing and language. config.txt keeps its seven
// lines for other versions of the game; everything a desktop adds lives here.
#include "engine/files.hpp"

#include <map>
#include <string>
#include <vector>

namespace bolimo {

struct DesktopSettings {
    static constexpr const char* FILE_NAME = "settings.json";
    // Larger than any file the game writes by far; anything bigger is not ours.
    static constexpr size_t MAX_BYTES = 64 * 1024;

    int musicVolume = 100;   // percent
    int effectsVolume = 100; // percent
    bool fullscreen = false;
    int windowW = 960, windowH = 640;
    bool keepAspect = true;        // bars around the picture; false stretches it to the window
    bool smooth = true;            // smooth scaling; false keeps hard pixels
    bool hidpi = true;             // draw at the screen's own pixel density
    std::string flashing = "full"; // "full", "pulse" (a soft border pulse) or "none"
    std::string language;          // empty: the system's language
    // Action name ("O", "U", "Y", "A", "UP", ...) to the keys (scancode names, by position) or
    // controller buttons (SDL names) that press it. Empty: the game's defaults.
    std::map<std::string, std::vector<std::string>> keys, pad;

    bool operator==(const DesktopSettings&) const = default;
};

class DesktopSettingsFile {
  public:
    explicit DesktopSettingsFile(engine::Files& files) : files_(files) {}

    // Reads the file. A missing file gives the defaults. A file that is not ours to read (not a
    // regular file, over MAX_BYTES, not JSON, or of the wrong shape) is renamed aside as
    // settings.json.bad-N, logged, and the defaults are used: the player loses nothing, and
    // the next save() writes a good file. Fields that are missing or out of range take their
    // defaults one by one.
    DesktopSettings load();
    // Writes the whole file atomically. False (logged) when it cannot be written.
    bool save(const DesktopSettings& s);

    static std::string toJson(const DesktopSettings& s);

  private:
    void keepAside(const std::string& why);
    engine::Files& files_;
};

} // namespace bolimo

namespace bolimo {} // namespace bolimo
