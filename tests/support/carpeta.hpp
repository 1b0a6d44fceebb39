#pragma once
// Fresh scratch folders for tests. Header only: this folder builds no test executable.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bolimo::test {

// A new empty folder "bolimo-PARA-XXXXXX" under the test temp dir (unique even when several
// builds run the tests at once). The caller removes it.
inline std::filesystem::path carpetaTemporal(const std::string& para) {
    std::string plantilla =
        (std::filesystem::path(::testing::TempDir()) / ("bolimo-" + para + "-XXXXXX")).string();
    if (!::mkdtemp(plantilla.data()))
        throw std::runtime_error("cannot make a temporary folder " + plantilla + ": " + std::strerror(errno));
    return plantilla;
}

} // namespace bolimo::test
