// The input script of --script.
#include "fuzz_comun.hpp"

#include "engine/script.hpp"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<bolimo::engine::ScriptLine> lines;
    std::string error;
    if (bolimo::engine::parseScript(bolimo::fuzz::texto(data, size), "fuzz.txt", lines, error)) {
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i - 1].frame > lines[i].frame) std::abort(); // frame order
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        std::abort(); // a refusal is one line
    }
    return 0;
}
