// A tiny Standard MIDI File (format 1) writer for the generated music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bolimo::audiogen {

class SmfTrack {
  public:
    explicit SmfTrack(std::string name = {}) : name_(std::move(name)) {}
    void tempo(std::uint32_t tick, std::uint32_t usPerQuarter);
    void timeSignature(std::uint32_t tick, int num, int denPow2);
    void program(std::uint32_t tick, int ch, int prog);
    void control(std::uint32_t tick, int ch, int cc, int value);
    void pitchBend(std::uint32_t tick, int ch, int value); // -8192..8191
    void note(std::uint32_t tick, std::uint32_t dur, int ch, int key, int vel);
    // Track chunk bytes; the end-of-track lands at `endTick` or after the last event.
    std::vector<std::uint8_t> encode(std::uint32_t endTick) const;

  private:
    struct Ev {
        std::uint32_t tick;
        int order; // at one tick: meta and controls, then note-offs, then note-ons
        std::uint32_t seq;
        std::vector<std::uint8_t> bytes;
    };
    void add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);
    std::string name_;
    std::vector<Ev> events_;
};

std::vector<std::uint8_t> writeSmf(std::uint16_t ppq, const std::vector<SmfTrack>& tracks,
                                   std::uint32_t endTick);

} // namespace bolimo::audiogen
