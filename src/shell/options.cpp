/*
 * Fills a GameOptions from argv, with CLI11 converting and checking the values as it parses. The
 * --shot requests are the exception: they are collected as text and split into frame and file name
 * afterwards. Each way of stopping early sets exitCode and returns nullopt; on success exitCode is
 * left as the caller had it.
 */
#include "shell/options.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace bolimo {

// The options write into `o` and into the locals below during app.parse, so a field whose option
// is absent keeps the default from GameOptions.
std::optional<GameOptions> parseOptions(int argc, char** argv, int& exitCode) {
    GameOptions o;
    CLI::App app{"Bolimo Ninja"};
    app.set_version_flag("--version", "Bolimo Ninja 1.0");
    app.add_option("--build", o.build, "console | console-std | phone | tablet")
        ->check(CLI::IsMember({"console", "console-std", "phone", "tablet"}));
    app.add_flag("--test-build", o.testBuild, "test build: no logos, English, every page open");
    app.add_flag("--immune", o.immune, "the ninja cannot die");
    app.add_flag("--debug-info", o.debugInfo, "show the debug readout");
    app.add_flag("--all-open", o.allOpen, "every book page unlocked");
    app.add_option("--lang", o.lang, "language code (en, es, fr, ko, ja, zh-Hans, zh-Hant)");
    app.add_option("--device-model", o.deviceModel, "device model name (\"iPad\" selects the tablet layout)");
    app.add_option("--data-dir", o.dataDir, "documents folder for saves and settings");
    app.add_option("--seed", o.runtime.seed, "seed of the random generator");
    bool windowed = false, fullscreen = false;
    // The pointer is kept only so that --fullscreen can name this flag in excludes; giving both
    // then fails the parse.
    auto* w = app.add_flag("--windowed", windowed, "play in a window");
    app.add_flag("--fullscreen", fullscreen, "play full screen")->excludes(w);
    app.add_option("--level", o.level, "start this level right after start-up (e.g. NIVEL_01_01)");
    // Both ends of the range are allowed. Without the option the std::optional stays empty, which
    // differs from an explicit 0.
    app.add_option("--relic", o.relic, "relic state for --level (0 none, -k hidden, k found)")
        ->check(CLI::Range(-6, 6));
    app.add_option("--replay", o.replay, "play a replay file back (a watched run saves nothing)");
    app.add_option("--scores-url", o.scoresUrl, "leaderboard server, http://host:port (overrides online.json)");
    app.add_option("--level-dir", o.levelDirs, "look for level records here before data/levels");
    app.add_option("--asset-dir", o.assetDir, "folder of generated pictures, sounds and fonts");
    app.add_option("--renderer", o.runtime.renderer,
                   "software, opengl or another SDL render driver (default: chosen by what the machine has)");
    app.add_flag("--headless", o.runtime.headless, "no window; virtual clock; as fast as possible");
    // The check makes a negative count a parse error, so it never reaches the runtime options.
    app.add_option("--frames", o.runtime.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.runtime.scriptPath, "input script (FRAME EVENT ARGS per line)")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", o.runtime.tracePath, "write one JSON line per frame");
    std::vector<std::string> shots;
    app.add_option("--shot", shots, "FRAME:FILE.png screenshot (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the error and returns CLI11's own code: 0 for
        // the first two, nonzero for an error. The --shot check below uses 2 instead.
        exitCode = app.exit(e);
        return std::nullopt;
    }
    // Splits at the first colon, so "120:out/a.png" gives frame 120 and "out/a.png", and later
    // colons stay in the file name.
    for (const auto& s : shots) {
        const auto colon = s.find(':');
        // The frame's digits live as long as `end` points into them.
        const std::string cifras = colon == std::string::npos ? std::string() : s.substr(0, colon);
        char* end = nullptr;
        // Without a colon strtoll is not called: `f` is -1 and `end` stays null, and the test
        // below refuses the entry before reading through `end`.
        const long long f = colon == std::string::npos ? -1 : std::strtoll(cifras.c_str(), &end, 10);
        // *end must be the terminator, so text after the number is refused: in "12a:x.png" `end`
        // stops at the 'a'. Negative frames and empty file names are refused here too.
        if (colon == std::string::npos || f < 0 || !end || *end != '\0' || colon + 1 >= s.size()) {
            std::fprintf(stderr, "--shot: expected FRAME:FILE.png, got '%s'\n", s.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        o.runtime.shots[f] = s.substr(colon + 1);
    }
    // A desktop window unless asked otherwise; the console build ships full screen.
    o.runtime.fullscreen = fullscreen;
    (void)windowed;
    return o;
}

} // namespace bolimo
