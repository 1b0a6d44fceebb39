#pragma once
// The input script of --script: lines "FRAME EVENT ARGS", applied at the start of that
// frame; "#" starts a comment.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo::engine {

struct ScriptLine {
    int64_t frame = 0;
    std::string event;
    std::vector<std::string> args; // checked: numbers are in range, words are known
    int lineNo = 0;
};

// Parses and checks a whole script; `name` names it in the message. On the first bad line
// returns false with one line of error ("NAME:LINE: why"). The result is in frame order
// (lines of one frame keep their order).
bool parseScript(std::string_view text, const std::string& name, std::vector<ScriptLine>& out,
                 std::string& error);

} // namespace bolimo::engine
