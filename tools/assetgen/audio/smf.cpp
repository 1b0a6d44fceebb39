/*
 * Collects timed MIDI messages per track and turns them into the bytes of a Standard MIDI File.
 * The event methods build complete messages and queue them through add, so calls may come in any
 * tick order. encode sorts a copy, turns absolute ticks into deltas and wraps the result as a
 * track chunk, and writeSmf puts the header in front of those chunks.
 */
#include "smf.hpp"

#include <algorithm>
#include <stdexcept>

namespace bolimo::audiogen {

namespace {
std::uint8_t u8(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Seven bits a byte, high group first, with the top bit set on all but the last byte. The groups
// are gathered from the low end and written in reverse: 480 gives 0x60, then 0x83, and goes out as
// 83 60.
void varLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
    while ((v >>= 7) != 0)
        buf[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
    while (n > 0)
        out.push_back(buf[--n]);
}

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>((v >> s) & 0xFF));
}

int clamp7(int v) {
    return std::clamp(v, 0, 127);
}
} // namespace

void SmfTrack::add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    events_.push_back({tick, order, static_cast<std::uint32_t>(events_.size()), std::move(bytes)});
}

void SmfTrack::tempo(std::uint32_t tick, std::uint32_t us) {
    add(tick, 0,
        {0xFF, 0x51, 0x03, u8(static_cast<int>(us >> 16)), u8(static_cast<int>(us >> 8)),
         u8(static_cast<int>(us))});
}

void SmfTrack::timeSignature(std::uint32_t tick, int num, int denPow2) {
    add(tick, 0, {0xFF, 0x58, 0x04, u8(num), u8(denPow2), 24, 8});
}

void SmfTrack::program(std::uint32_t tick, int ch, int prog) {
    add(tick, 0, {u8(0xC0 | (ch & 15)), u8(clamp7(prog))});
}

void SmfTrack::control(std::uint32_t tick, int ch, int cc, int value) {
    add(tick, 0, {u8(0xB0 | (ch & 15)), u8(clamp7(cc)), u8(clamp7(value))});
}

void SmfTrack::pitchBend(std::uint32_t tick, int ch, int value) {
    // Shifts the signed range to 0..16383, sent as two 7-bit halves, low first: no bend becomes
    // 8192 and goes out as 00 40.
    int v = std::clamp(value, -8192, 8191) + 8192;
    add(tick, 0, {u8(0xE0 | (ch & 15)), u8(v & 0x7F), u8((v >> 7) & 0x7F)});
}

void SmfTrack::note(std::uint32_t tick, std::uint32_t dur, int ch, int key, int vel) {
    // Note-offs sort before note-ons at one tick, so a zero-length note would be released before
    // it starts and then hang.
    if (dur == 0) dur = 1;
    // A note-on with velocity 0 means note-off, hence the floor of 1.
    add(tick, 2, {u8(0x90 | (ch & 15)), u8(clamp7(key)), u8(std::clamp(vel, 1, 127))});
    add(tick + dur, 1, {u8(0x80 | (ch & 15)), u8(clamp7(key)), 0});
}

std::vector<std::uint8_t> SmfTrack::encode(std::uint32_t endTick) const {
    std::vector<Ev> evs = events_;
    std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::vector<std::uint8_t> body;
    if (!name_.empty()) {
        varLen(body, 0);
        body.insert(body.end(), {0xFF, 0x03});
        varLen(body, static_cast<std::uint32_t>(name_.size()));
        body.insert(body.end(), name_.begin(), name_.end());
    }
    std::uint32_t now = 0;
    for (const Ev& e : evs) {
        varLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // An endTick before the last event gives a delta of 0 instead of an unsigned wrap-around.
    varLen(body, std::max(endTick, now) - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    be32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> writeSmf(std::uint16_t ppq, const std::vector<SmfTrack>& tracks,
                                   std::uint32_t endTick) {
    if (tracks.empty() || tracks.size() > 0xFFFF) throw std::runtime_error("SMF needs 1..65535 tracks");
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<std::uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(tracks.size() & 0xFF));
    // The division must stay below 0x8000: a set top bit would select SMPTE timing.
    out.push_back(static_cast<std::uint8_t>(ppq >> 8));
    out.push_back(static_cast<std::uint8_t>(ppq & 0xFF));
    for (const SmfTrack& t : tracks) {
        auto chunk = t.encode(endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace bolimo::audiogen
