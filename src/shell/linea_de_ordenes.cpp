/*
 * Turns argv into a GameOptions, or into nullopt plus an exit code when the program should stop.
 * CLI11 writes most values straight into the result while it parses. The seed, the frame limit,
 * the window size and the screenshot requests are first taken as plain text, then checked by the
 * stricter helpers here once parsing has succeeded. exitCode is written only when nullopt is
 * returned, so a caller must look at the result first.
 */
#include "shell/linea_de_ordenes.hpp"

#include "bolimo_revision.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace bolimo {
namespace {

// A whole number of at most `max`, digits only: "-1", "0x10", "1e3" and anything beyond
// `max` are refused rather than wrapped, clamped or half read.
template <class T> bool wholeNumber(const std::string& s, T max, T& out) {
    // The digit test comes first because from_chars accepts a minus sign for signed types. A
    // number too big for T, such as 18446744073709551616 for uint64_t, comes back as an error
    // code; the last comparison matters when `max` is below the limit of T. `out` may already be
    // written when that comparison fails.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out <= max;
}

// Both limits are inclusive and hold for width and height alike; the --geometry error message
// prints them too.
constexpr int kMinWindow = 160, kMaxWindow = 16384;

// What a player reaches for comes first in --help; the rest drives the game from tools and tests.
void agrupa(CLI::App& app) {
    // Written with their dashes for reading; check_lname compares the bare long name, hence the n
    // + 2 below ("--lang" is looked up as "lang"). A new option lands under Development unless it
    // is added here.
    static const char* const jugador[] = {"--help",     "--version",    "--lang",    "--data-dir",
                                          "--windowed", "--fullscreen", "--geometry"};
    for (CLI::Option* op : app.get_options()) {
        bool deJugador = false;
        for (const char* n : jugador)
            deJugador = deJugador || op->check_lname(n + 2);
        op->group(deJugador ? "Player" : "Development");
    }
}

} // namespace

std::string versionText() {
    return std::string("Bolimo Ninja ") + BOLIMO_VERSION + " (" + BOLIMO_REVISION + ")";
}

// Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
// which the digit test refuses.
bool parseGeometry(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto number = [](const std::string& d, int& out) {
        // Five digits at most keep the value within 99999, so stoi cannot throw. The limit counts
        // characters, leading zeros included: "00720" passes as 720, "001280" does not.
        if (d.empty() || d.size() > 5 || d.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(d);
        return out >= kMinWindow && out <= kMaxWindow;
    };
    // Both sides are read into locals first, so a good width with a bad height changes neither
    // output.
    int ww = 0, hh = 0;
    if (!number(s.substr(0, x), ww) || !number(s.substr(x + 1), hh)) return false;
    w = ww;
    h = hh;
    return true;
}

// Options bind to fields of `o` and to locals of this function, so those must outlive app.parse.
// The checks after it run in a fixed order and stop at the first bad value.
std::optional<GameOptions> parseOptions(int argc, char** argv, int& exitCode) {
    GameOptions o;
    CLI::App app{"Bolimo Ninja"};
    app.set_version_flag("--version", versionText(), "print the version and the source revision");
    app.add_option("--build", o.build, "console | console-std | phone | tablet")
        ->check(CLI::IsMember({"console", "console-std", "phone", "tablet"}));
    app.add_flag("--test-build", o.testBuild, "test build: no logos, English, every page open");
    app.add_flag("--immune", o.immune, "the ninja cannot die");
    app.add_flag("--debug-info", o.debugInfo, "show the debug readout");
    app.add_flag("--all-open", o.allOpen, "every book page unlocked");
    app.add_option("--lang", o.lang, "language code (en, es, fr, ko, ja, zh-Hans, zh-Hant)");
    app.add_option("--device-model", o.deviceModel, "device model name (\"iPad\" selects the tablet layout)");
    app.add_option("--data-dir", o.dataDir, "documents folder for saves and settings");
    // Kept as text so that wholeNumber, not CLI11's own number conversion, decides what counts as
    // a number.
    std::string seed, frames;
    auto* seedOpt =
        app.add_option("--seed", seed, "seed of the random generator (0 to 18446744073709551615)");
    bool windowed = false, fullscreen = false;
    auto* w = app.add_flag("--windowed", windowed, "play in a window");
    // Giving both flags is a parse error, so at most one of the two booleans is true afterwards.
    app.add_flag("--fullscreen", fullscreen, "play full screen")->excludes(w);
    app.add_option("--level", o.level, "start this level right after start-up (e.g. NIVEL_01_01)");
    // A std::optional target stays empty when the option is absent, which keeps "not given" apart
    // from an explicit 0.
    app.add_option("--relic", o.relic, "relic state for --level (0 none, -k hidden, k found)")
        ->check(CLI::Range(-6, 6));
    app.add_option("--replay", o.replay, "play a replay file back (a watched run saves nothing)");
    app.add_option("--scores-url", o.scoresUrl,
                   "leaderboard server, http://host:port (overrides online.json)");
    app.add_option("--level-dir", o.levelDirs, "look for level records here before data/levels");
    app.add_option("--asset-dir", o.assetDir, "folder of generated pictures, sounds and fonts");
    app.add_option("--renderer", o.runtime.renderer,
                   "software, opengl or another SDL render driver (default: chosen by what the machine has)");
    app.add_flag("--headless", o.runtime.headless, "no window; virtual clock; as fast as possible");
    auto* framesOpt = app.add_option("--frames", frames, "stop after N frames (0 to 9223372036854775807)");
    app.add_option("--script", o.runtime.scriptPath, "input script (FRAME EVENT ARGS per line)")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", o.runtime.tracePath, "write one JSON line per frame");
    app.add_option("--frame-stats", o.runtime.frameStatsPath,
                   "write each frame's wall and main-thread CPU time, decodes and uploads (benchmarks)");
    std::string geometry;
    auto* geometryOpt = app.add_option("--geometry", geometry, "window size WxH in pixels (e.g. 1280x720)");
    std::vector<std::string> windowShots;
    app.add_option("--window-shot", windowShots,
                   "FRAME:FILE.png of the window as shown, bars included (repeatable)");
    std::vector<std::string> shots;
    app.add_option("--shot", shots, "FRAME:FILE.png screenshot (repeatable)");
    // Must follow the last add_option, since it groups only the options that exist by now, and
    // precede the parse, since --help prints the groups.
    agrupa(app);
    try {
        // CLI11 throws for --help and --version as well as for real errors; app.exit prints the
        // matching text and gives the code.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version stop with 0; every usage error with 2.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    // Reports one line and returns nullopt, so each check can fail with a single return statement.
    auto usage = [&](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        exitCode = 2;
        return std::nullopt;
    };
    // The count is tested first because an option that was not given leaves an empty string, which
    // wholeNumber would refuse.
    if (seedOpt->count() > 0 && !wholeNumber(seed, std::numeric_limits<uint64_t>::max(), o.runtime.seed))
        return usage("--seed: expected a whole number from 0 to 18446744073709551615, got '" + seed + "'");
    if (framesOpt->count() > 0 && !wholeNumber(frames, std::numeric_limits<int64_t>::max(), o.runtime.frames))
        return usage("--frames: expected a whole number from 0 to 9223372036854775807, got '" + frames + "'");
    // Only the first colon separates, so the file name may hold others: "120:C:/a.png" is frame
    // 120 and "C:/a.png". An empty frame is refused by wholeNumber, and an empty file name by the
    // size test.
    for (const auto& s : shots) {
        const auto colon = s.find(':');
        int64_t f = 0;
        if (colon == std::string::npos || colon + 1 >= s.size() ||
            !wholeNumber(s.substr(0, colon), std::numeric_limits<int64_t>::max(), f))
            return usage("--shot: expected FRAME:FILE.png, got '" + s + "'");
        o.runtime.shots[f] = s.substr(colon + 1);
    }
    if (geometryOpt->count() > 0 && !parseGeometry(geometry, o.runtime.windowW, o.runtime.windowH)) {
        std::fprintf(stderr, "--geometry: expected WxH from %dx%d to %dx%d, got '%s'\n", kMinWindow,
                     kMinWindow, kMaxWindow, kMaxWindow, geometry.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    // Set after the check above, so true means that windowW and windowH hold an accepted size.
    o.geometryGiven = geometryOpt->count() > 0;
    for (const auto& s : windowShots) {
        const auto colon = s.find(':');
        // A missing colon becomes an empty string and is refused by the first test below, before
        // colon + 1 is used.
        const std::string cifras = colon == std::string::npos ? std::string() : s.substr(0, colon);
        // Eighteen digits always fit in a long long, so the stoll below cannot throw.
        if (cifras.empty() || cifras.size() > 18 ||
            cifras.find_first_not_of("0123456789") != std::string::npos || colon + 1 >= s.size()) {
            std::fprintf(stderr, "--window-shot: expected FRAME:FILE.png, got '%s'\n", s.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        o.runtime.windowShots[std::stoll(cifras)] = s.substr(colon + 1);
    }
    // With `fullscreen` false, this is what tells an explicit --windowed from no choice at all.
    o.windowedGiven = windowed || fullscreen;
    // A desktop window unless asked otherwise; the console build ships full screen.
    o.runtime.fullscreen = fullscreen;
    (void)windowed;
    return o;
}

} // namespace bolimo
