#pragma once
// What every fuzz target shares: a quiet log and a scratch folder for targets whose parser
// reads a file by name.
#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bolimo::fuzz {

// The game the parsers under test read their settings from, on the fuzzer's thread.
inline Juego juegoDelFuzz;

inline void silencia() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
}

// One folder per process, removed at exit.
inline const std::filesystem::path& carpeta() {
    struct Carpeta {
        std::filesystem::path ruta;
        Carpeta() {
            // Memory-backed where there is one: every save is synced to disk.
            std::error_code ec;
            const auto base = std::filesystem::is_directory("/dev/shm", ec)
                                  ? std::filesystem::path("/dev/shm")
                                  : std::filesystem::temp_directory_path();
            std::string p = (base / "bolimo-fuzz-XXXXXX").string();
            if (!::mkdtemp(p.data())) std::abort();
            ruta = p;
        }
        ~Carpeta() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    };
    static const Carpeta c;
    return c.ruta;
}

inline void escribe(const std::filesystem::path& p, std::string_view datos) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(datos.data(), static_cast<std::streamsize>(datos.size()));
}

inline std::string_view texto(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace bolimo::fuzz
