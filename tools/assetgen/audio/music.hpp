// The game's music: pentatonic pieces composed here, written as MIDI, rendered through
// fluidsynth with a General MIDI soundfont and folded into seamless loops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace bolimo::audiogen {

inline constexpr std::uint32_t kPpq = 480;
inline constexpr std::uint32_t kSixteenth = kPpq / 4;

struct Note {
    std::uint32_t tick, dur;
    int key, vel;
};

struct Bend {
    std::uint32_t tick;
    int value;
};

struct Part {
    std::string name;
    int channel = 0, program = 0, volume = 100, pan = 64;
    int releaseCents = 0; // SoundFont release-time offset (NRPN), shortens ringing tails
    std::vector<Note> notes;
    std::vector<Bend> bends;
};

struct Song {
    std::string file; // e.g. "music_nivel1.mp3"
    double bpm = 120;
    int bars = 16; // 4/4; the whole piece is one loop
    std::vector<Part> parts;
    double reverbWet = 0.3; // reverb level relative to the dry mix (RMS)

    std::uint32_t usPerQuarter() const;
    std::uint32_t loopTicks() const { return static_cast<std::uint32_t>(bars) * 4 * kPpq; }
    std::size_t loopSamples() const;
};

std::vector<std::string> songFiles();
Song compose(const std::string& file); // throws for an unknown name
std::vector<std::uint8_t> songToSmf(const Song& song);

struct Stereo {
    Buf l, r;
};

// Renders the song's MIDI with fluidsynth, folds the tail into the start, adds a reverb that
// wraps around the loop and normalises; the result is exactly one loop long.
Stereo renderLoop(const Song& song, const std::vector<std::uint8_t>& smf, const std::string& soundfont);

} // namespace bolimo::audiogen
