/*
 * Reads a text script of timed input and plays it into the game. parseScript checks every line and
 * stops at the first bad one, so applyScript can convert arguments without testing them again.
 * loadScript fills script_, sorted by frame, and applyScript walks it with scriptPos_, sending due
 * lines through the same inject functions that real input uses.
 */
#include "engine/runtime_impl.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/script.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bolimo::engine {

namespace {

// A whole number in [lo, hi], digits only (no sign, blanks or fraction).
bool wholeIn(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    // from_chars would accept a minus sign and stop quietly at a stray letter, so anything but
    // digits is refused first.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A number too large for 64 bits sets ec, so it fails here instead of wrapping round.
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

bool finiteNumber(const std::string& s) {
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The whole string must be used up, so "1.5x" fails. strtod also accepts "inf" and "nan",
    // which isfinite turns away.
    return !s.empty() && end && *end == '\0' && std::isfinite(d);
}

} // namespace

// On failure error reads "name:line: reason", and out keeps the lines accepted before the bad one.
// Callers should use out only when this returns true.
bool parseScript(std::string_view text, const std::string& name, std::vector<ScriptLine>& out,
                 std::string& error) {
    out.clear();
    std::istringstream in{std::string(text)};
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        // A # starts a comment anywhere in a line, so a text event can't type one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ss(line);
        ScriptLine sl;
        sl.lineNo = no;
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(no) + ": " + why;
            return false;
        };
        std::string frameText;
        // Blank and comment-only lines are skipped but still counted, so error messages give the
        // true line number.
        if (!(ss >> frameText)) continue;
        if (!wholeIn(frameText, 0, INT64_MAX, sl.frame))
            return bad("bad frame number '" + frameText + "' (a whole number from 0 to " +
                       std::to_string(INT64_MAX) + ")");
        if (!(ss >> sl.event)) return bad("missing event");
        for (std::string a; ss >> a;)
            sl.args.push_back(a);
        const auto& ev = sl.event;
        const auto& a = sl.args;
        int64_t n = 0;
        if (ev == "pad") {
            if (a.size() != 1 || a[0].size() != 13 || a[0].find_first_not_of("01") != std::string::npos)
                return bad("pad needs 13 characters of 0 and 1");
        } else if (ev == "key") {
            if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return bad("key needs down|up NAME");
        } else if (ev == "touch") {
            if (a.size() != 4 ||
                (a[0] != "began" && a[0] != "moved" && a[0] != "ended" && a[0] != "cancelled"))
                return bad("touch needs began|moved|ended ID X Y");
            // n is needed only for the range check. The limit also keeps the later atoi within
            // int.
            if (!wholeIn(a[1], 0, 1000000, n)) return bad("touch needs a finger ID from 0 to 1000000");
            if (!finiteNumber(a[2]) || !finiteNumber(a[3])) return bad("touch needs numbers for X Y");
        } else if (ev == "text") {
            if (a.empty()) return bad("text needs the text to type");
        } else if (ev == "button") {
            if (a.size() != 2 || (a[0] != "down" && a[0] != "up") || !Controllers::field(a[1]))
                return bad("button needs down|up and a controller button (south, east, west, north, up, "
                           "down, left, right, l1, r1, l2, r2, start, back)");
        } else if (ev == "dialog") {
            // The upper bound is INT_MAX because applyScript reads this number with atoi.
            if (a.size() != 1 || !wholeIn(a[0], 1, INT_MAX, n))
                return bad("dialog needs a button number from 1 to " + std::to_string(INT_MAX));
        } else if (ev == "app") {
            if (a.size() != 1 || (a[0] != "suspend" && a[0] != "resume" && a[0] != "exit"))
                return bad("app needs suspend|resume|exit");
        } else if (ev != "quit") {
            return bad("unknown event '" + ev + "'");
        }
        out.push_back(std::move(sl));
    }
    // Lines may be written in any order. The stable sort keeps lines of the same frame in file
    // order, so a key's down stays ahead of its up.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptLine& x, const ScriptLine& y) { return x.frame < y.frame; });
    return true;
}

bool Runtime::loadScript(std::string& error) {
    // Having no script is not an error: script_ stays as it is and nothing is played.
    if (opts_.scriptPath.empty()) return true;
    ReadResult in = readFileBounded(opts_.scriptPath, kMaxScriptBytes);
    if (!in) {
        error = "cannot read script " + opts_.scriptPath + ": " + in.error;
        return false;
    }
    return parseScript(in.data, opts_.scriptPath, script_, error);
}

void Runtime::applyScript() {
    // Using <= rather than == means a line whose frame has already passed still runs, instead of
    // blocking those after it.
    while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame_) {
        // The position moves on before the line is carried out, so a nested call from a listener
        // can't play the same line twice.
        const ScriptLine& sl = script_[scriptPos_++];
        const auto& a = sl.args;
        if (sl.event == "pad") {
            // The pad state is stored, not sent as an event, and stays until the next pad line
            // replaces it.
            scriptPad_ = a[0];
        } else if (sl.event == "key") {
            injectKey(KeyEvent{a[0] == "down" ? KeyEvent::Phase::Down : KeyEvent::Phase::Up, a[1]});
        } else if (sl.event == "touch") {
            TouchEvent::Phase ph = a[0] == "began"   ? TouchEvent::Phase::Began
                                   : a[0] == "moved" ? TouchEvent::Phase::Moved
                                   : a[0] == "ended" ? TouchEvent::Phase::Ended
                                                     : TouchEvent::Phase::Cancelled;
            injectTouch(ph, std::atoi(a[1].c_str()), std::strtod(a[2].c_str(), nullptr),
                        std::strtod(a[3].c_str(), nullptr));
        } else if (sl.event == "text") {
            std::string t;
            // The words were split at blanks, so they are joined again with single spaces; wider
            // gaps in the script are lost.
            for (const auto& w : a)
                t += (t.empty() ? "" : " ") + w;
            injectText(t);
        } else if (sl.event == "button") {
            controllers_.setScripted(a[1], a[0] == "down");
        } else if (sl.event == "dialog") {
            // With no dialog open the line is used up with a warning, not held back for a later
            // dialog.
            if (dialog_) {
                answerDialog(std::atoi(a[0].c_str()));
            } else {
                logWarn("script line " + std::to_string(sl.lineNo) + ": no dialog is open");
            }
        } else if (sl.event == "app") {
            injectApp(a[0] == "suspend"  ? AppEvent::Suspend
                      : a[0] == "resume" ? AppEvent::Resume
                                         : AppEvent::Exit);
        } else if (sl.event == "quit") {
            quit(0);
        }
    }
}
} // namespace bolimo::engine
