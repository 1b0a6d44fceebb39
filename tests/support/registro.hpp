#pragma once
// Every log line while the object lives, to look for messages.
#include "engine/log.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace bolimo::test {

struct Registro {
    std::vector<std::string> lineas;
    Registro() {
        engine::setLogSink([this](engine::LogLevel, std::string_view t) { lineas.emplace_back(t); });
    }
    ~Registro() { engine::setLogSink({}); }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    // Lines that contain `trozo`.
    int cuenta(std::string_view trozo) const {
        int c = 0;
        for (const auto& l : lineas)
            if (l.find(trozo) != std::string::npos) ++c;
        return c;
    }
    // Whether one line contains both `a` and `b`.
    bool contiene(std::string_view a, std::string_view b = {}) const {
        for (const auto& l : lineas)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
};

} // namespace bolimo::test
