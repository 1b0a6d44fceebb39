#pragma once
// A replay: everything a run depends on, so that playing it again gives the same run.
// Play is deterministic: a run is a pure function of its seed, its build settings, its
// character, its level record and its inputs frame by frame (the 13-character controller
// string each time it changes, and every touch). The header names the level and carries a
// fingerprint of its record, so a replay of another record is told apart before it plays.
//
// The stored form is compact binary, versioned, with a checksum; reading is bounded (sizes,
// counts, frame order, values) and a bad file gives a message, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo {

// The game's version: a replay made by another version may not play the same.
inline constexpr const char* VERSION_JUEGO = "1.0.0";

struct EventoRepeticion {
    enum class Tipo : uint8_t { Pad = 0, Toque = 1 };
    // Touch phases, as the engine numbers them (began, moved, ended, cancelled).
    int32_t frame = 0; // from the run's start (frame 0)
    Tipo tipo = Tipo::Pad;
    std::string pad;  // Pad: the 13 characters of 0 and 1
    uint8_t fase = 0; // Toque
    int32_t id = 0;
    double x = 0, y = 0;

    bool operator==(const EventoRepeticion&) const = default;
};

// Where the run's ninja was on one frame, and the picture it showed: what a ghost replays.
// Not input: playing the replay again gives it, so a verifier makes its own.
struct PasoFantasma {
    double x = 0, y = 0; // in the level's layer 3, to 1/8 unit
    int cuadro = 1;      // frame of the character's sheet
    bool operator==(const PasoFantasma&) const = default;
};

struct Repeticion {
    // The binary layout's version; a newer one is refused by an older reader.
    static constexpr uint16_t FORMATO = 1;
    // Bounds of what a reader accepts.
    static constexpr size_t MAX_BYTES = 1 << 20;
    static constexpr int32_t MAX_FRAMES = 30 * 60 * 30; // half an hour of play
    static constexpr size_t MAX_EVENTOS = 200000;
    static constexpr size_t MAX_TEXTO = 64;

    std::string version = VERSION_JUEGO;
    uint64_t semilla = 0;          // the generator's seed at the run's start
    std::string build = "console"; // console | console-std | phone | tablet
    bool inmune = false;           // --immune: such a run proves nothing
    std::string personaje = "chica";
    std::string nivel;                     // level data module, "NIVEL_01_01"
    int32_t trofeo = 0;                    // relic state the level was started with
    std::string huella;                    // fingerprint of the level record (huellaDe)
    double ang = 180;                      // the frame angle at the run's start
    int32_t frames = 0;                    // frames from the start to the finish
    int32_t puntos = 0;                    // the score the run ended with
    std::vector<EventoRepeticion> eventos; // in frame order
    std::vector<PasoFantasma> fantasma;    // one per frame of the run from its start, or none

    bool operator==(const Repeticion&) const = default;
};

// The stored form.
std::string codifica(const Repeticion& r);
// Reads the stored form; nullopt and a one-line reason when it is not a sound replay.
std::optional<Repeticion> decodifica(std::string_view bytes, std::string& error);

// Fingerprint of a level record's bytes: 16 hex digits (64-bit FNV-1a).
std::string huellaDe(std::string_view bytes);

// The stored form travels in JSON as base64 (RFC 4648, with padding).
std::string aBase64(std::string_view bytes);
// nullopt when `texto` is not base64.
std::optional<std::string> deBase64(std::string_view texto);

// The documents folder keeps runs in a folder of their own, made when the first is kept.
inline constexpr const char* CARPETA_REPETICIONES = "repeticiones";
// The name a level's best run is kept under in that folder.
std::string ficheroMejorRun(const std::string& nivel);

} // namespace bolimo
