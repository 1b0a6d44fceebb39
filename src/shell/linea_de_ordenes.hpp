#pragma once
// Command line: build settings, paths and the automation switches.
#include "engine/runtime.hpp"

#include <optional>
#include <string>
#include <vector>

namespace bolimo {

struct GameOptions {
    engine::RuntimeOptions runtime;
    std::string build = "console"; // console | console-std | phone | tablet
    bool testBuild = false, immune = false, debugInfo = false, allOpen = false;
    std::string lang, deviceModel, dataDir;
    std::string level;        // start this level after start-up
    std::optional<int> relic; // relic state for --level (a page's own when not given)
    std::vector<std::string> levelDirs;
    std::string assetDir;       // overrides where generated assets are found
    std::string replay;         // play this replay file back (its level, build and character)
    std::string scoresUrl;      // the leaderboard server for this run (else the online settings' one)
    bool geometryGiven = false; // --geometry given: it wins over the remembered window size
    bool windowedGiven = false; // --windowed or --fullscreen given: it wins over the remembered mode
};

// "Bolimo Ninja VERSION (REVISION)".
std::string versionText();
// "WxH" in pixels within the sizes a window can take; false leaves w and h alone.
bool parseGeometry(const std::string& s, int& w, int& h);

// Parses argv. Returns nullopt and fills `exitCode` when the program should stop
// (help printed, or an error reported on stderr).
std::optional<GameOptions> parseOptions(int argc, char** argv, int& exitCode);

} // namespace bolimo
