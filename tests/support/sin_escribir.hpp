#pragma once
// While it lives, every save of one file fails as on a full disk. Header only: this folder
// builds no test executable.
#include "engine/files.hpp"

#include <string>

namespace bolimo::test {

struct SinEscribir {
    explicit SinEscribir(std::string nombre) {
        engine::Files::setWriteFailureForTests([nombre](const std::string& n) { return n == nombre; });
    }
    ~SinEscribir() { engine::Files::setWriteFailureForTests({}); }
    SinEscribir(const SinEscribir&) = delete;
    SinEscribir& operator=(const SinEscribir&) = delete;
};

} // namespace bolimo::test
