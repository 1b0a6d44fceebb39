#include "engine/runtime_impl.hpp"

#include "engine/log.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bolimo::engine {

bool Runtime::loadScript(std::string& error) {
    if (opts_.scriptPath.empty()) return true;
    std::ifstream in(opts_.scriptPath);
    if (!in) {
        error = "cannot read script " + opts_.scriptPath;
        return false;
    }
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ss(line);
        ScriptLine sl;
        sl.lineNo = no;
        std::string frameText;
        if (!(ss >> frameText)) continue;
        char* end = nullptr;
        sl.frame = std::strtoll(frameText.c_str(), &end, 10);
        if (!end || *end != '\0' || sl.frame < 0) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": bad frame number '" + frameText + "'";
            return false;
        }
        if (!(ss >> sl.event)) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": missing event";
            return false;
        }
        for (std::string a; ss >> a;) sl.args.push_back(a);
        auto bad = [&](const std::string& why) {
            error = opts_.scriptPath + ":" + std::to_string(no) + ": " + why;
            return false;
        };
        const auto& ev = sl.event;
        const auto& a = sl.args;
        if (ev == "pad") {
            if (a.size() != 1 || a[0].size() != 13 || a[0].find_first_not_of("01") != std::string::npos)
                return bad("pad needs 13 characters of 0 and 1");
        } else if (ev == "key") {
            if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return bad("key needs down|up NAME");
        } else if (ev == "touch") {
            if (a.size() != 4 || (a[0] != "began" && a[0] != "moved" && a[0] != "ended" && a[0] != "cancelled"))
                return bad("touch needs began|moved|ended ID X Y");
            for (size_t i = 1; i < 4; ++i) {
                char* e2 = nullptr;
                std::strtod(a[i].c_str(), &e2);
                if (!e2 || *e2 != '\0') return bad("touch needs numbers for ID X Y");
            }
        } else if (ev == "dialog") {
            if (a.size() != 1 || std::atoi(a[0].c_str()) < 1) return bad("dialog needs a button number from 1");
        } else if (ev == "app") {
            if (a.size() != 1 || (a[0] != "suspend" && a[0] != "resume" && a[0] != "exit"))
                return bad("app needs suspend|resume|exit");
        } else if (ev != "quit") {
            return bad("unknown event '" + ev + "'");
        }
        script_.push_back(std::move(sl));
    }
    std::stable_sort(script_.begin(), script_.end(),
                     [](const ScriptLine& x, const ScriptLine& y) { return x.frame < y.frame; });
    return true;
}

void Runtime::applyScript() {
    while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame_) {
        const ScriptLine& sl = script_[scriptPos_++];
        const auto& a = sl.args;
        if (sl.event == "pad") {
            scriptPad_ = a[0];
        } else if (sl.event == "key") {
            injectKey(KeyEvent{a[0] == "down" ? KeyEvent::Phase::Down : KeyEvent::Phase::Up, a[1]});
        } else if (sl.event == "touch") {
            TouchEvent::Phase ph = a[0] == "began"   ? TouchEvent::Phase::Began
                                   : a[0] == "moved" ? TouchEvent::Phase::Moved
                                   : a[0] == "ended" ? TouchEvent::Phase::Ended
                                                     : TouchEvent::Phase::Cancelled;
            injectTouch(ph, std::atoi(a[1].c_str()), std::strtod(a[2].c_str(), nullptr), std::strtod(a[3].c_str(), nullptr));
        } else if (sl.event == "dialog") {
            if (dialog_) {
                answerDialog(std::atoi(a[0].c_str()));
            } else {
                logWarn("script line " + std::to_string(sl.lineNo) + ": no dialog is open");
            }
        } else if (sl.event == "app") {
            injectApp(a[0] == "suspend" ? AppEvent::Suspend : a[0] == "resume" ? AppEvent::Resume : AppEvent::Exit);
        } else if (sl.event == "quit") {
            quit(0);
        }
    }
}
} // namespace bolimo::engine
