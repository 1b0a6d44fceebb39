/*
 * Encodes float samples with LAME in memory and writes the finished MP3 in one go. writeMp3 feeds
 * the encoder in chunks, flushes it, and only then fetches the info frame, which it copies over
 * the space reserved at the front. For a loop, wrapped first lengthens the input on both sides and
 * widenDelayAndPadding adds the same amount to the frame's delay and padding, so both steps must
 * use one guard length. Errors are thrown with the path in front.
 */
#include "mp3.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bolimo::audiogen {

namespace {
// Lets unique_ptr close the encoder on every path out of writeMp3, including the throws.
struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};

// Audio from across the seam given to the encoder on each side of a loop; well over the
// codec's window overlap, and within the 12 bits the info frame has for delay and padding.
constexpr std::size_t kLoopGuard = 2304;

// CRC-16 as the LAME info frame uses it (reflected 0x8005, initial 0).
std::uint16_t crc16(const unsigned char* p, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ p[i]);
        // Bits leave from the low end; a lone byte 0x01 gives 0xC0C1.
        for (int b = 0; b < 8; ++b)
            crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Adds `extra` samples to both the encoder delay and the padding recorded in the info frame.
void widenDelayAndPadding(std::vector<unsigned char>& tag, std::size_t extra, const std::string& path) {
    // A missing marker gives tag.size(), so the smaller of the two searches below is the one
    // present, and if neither is there the length test fails.
    auto find = [&](const char* id) -> std::size_t {
        for (std::size_t i = 0; i + 4 <= tag.size(); ++i)
            if (std::equal(id, id + 4, tag.begin() + static_cast<std::ptrdiff_t>(i))) return i;
        return tag.size();
    };
    std::size_t x = std::min(find("Info"), find("Xing"));
    if (x + 8 > tag.size()) throw std::runtime_error(path + ": no info frame to record the loop in");
    unsigned flags = (unsigned{tag[x + 4]} << 24) | (unsigned{tag[x + 5]} << 16) |
                     (unsigned{tag[x + 6]} << 8) | tag[x + 7];
    // The four low flag bits say which optional fields come before the extension: with all set it
    // starts 8 + 4 + 4 + 100 + 4 = 120 bytes after the marker.
    std::size_t ext = x + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                      ((flags & 8) ? 4 : 0);
    if (ext + 36 > tag.size() || !std::equal(tag.begin() + static_cast<std::ptrdiff_t>(ext),
                                             tag.begin() + static_cast<std::ptrdiff_t>(ext) + 4, "LAME"))
        throw std::runtime_error(path + ": info frame has no LAME extension");
    std::size_t crcAt = ext + 34;
    std::uint16_t stored = static_cast<std::uint16_t>((tag[crcAt] << 8) | tag[crcAt + 1]);
    // The stored checksum has to match before a byte is changed, which confirms the offsets worked
    // out above.
    if (crc16(tag.data(), crcAt) != stored) throw std::runtime_error(path + ": unexpected info frame layout");
    std::size_t d = ext + 21;
    // Two 12-bit numbers share three bytes: 0x24 0x03 0xE8 is delay 576 and padding 1000, and
    // after adding 2304 they become 2880 and 3304, stored as 0xB4 0x0C 0xE8.
    std::size_t delay = (std::size_t{tag[d]} << 4) | (tag[d + 1] >> 4);
    std::size_t pad = ((std::size_t{tag[d + 1]} & 0x0F) << 8) | tag[d + 2];
    delay += extra;
    pad += extra;
    if (delay > 0xFFF || pad > 0xFFF)
        throw std::runtime_error(path + ": loop guard does not fit the info frame");
    tag[d] = static_cast<unsigned char>(delay >> 4);
    tag[d + 1] = static_cast<unsigned char>(((delay & 0x0F) << 4) | (pad >> 8));
    tag[d + 2] = static_cast<unsigned char>(pad & 0xFF);
    // The checksum covers the bytes just changed, so it is computed again last.
    std::uint16_t crc = crc16(tag.data(), crcAt);
    tag[crcAt] = static_cast<unsigned char>(crc >> 8);
    tag[crcAt + 1] = static_cast<unsigned char>(crc & 0xFF);
}

Buf wrapped(const Buf& x, std::size_t guard) {
    Buf out;
    out.reserve(x.size() + 2 * guard);
    // The modulo lets the guard be longer than the loop: with 5 samples and a guard of 7 the
    // lead-in is 3 4 0 1 2 3 4, ending just before sample 0. An empty buffer would divide by zero,
    // so writeMp3 rejects it first.
    for (std::size_t i = 0; i < guard; ++i)
        out.push_back(x[(x.size() - guard % x.size() + i) % x.size()]);
    out.insert(out.end(), x.begin(), x.end());
    for (std::size_t i = 0; i < guard; ++i)
        out.push_back(x[i % x.size()]);
    return out;
}
} // namespace

void writeMp3(const std::string& path, const Buf& leftIn, const Buf* rightIn, const Mp3Options& opt) {
    if (rightIn && rightIn->size() != leftIn.size())
        throw std::runtime_error(path + ": channel lengths differ");
    if (leftIn.empty()) throw std::runtime_error(path + ": no audio");
    const std::size_t guard = opt.loop ? kLoopGuard : 0;
    Buf wl, wr;
    if (opt.loop) {
        wl = wrapped(leftIn, guard);
        if (rightIn) wr = wrapped(*rightIn, guard);
    }
    const Buf& left = opt.loop ? wl : leftIn;
    const Buf* right = rightIn ? (opt.loop ? &wr : rightIn) : nullptr;
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) throw std::runtime_error(path + ": lame_init failed");
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_num_channels(gf.get(), right ? 2 : 1);
    lame_set_mode(gf.get(), right ? JOINT_STEREO : MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), opt.kbps);
    lame_set_quality(gf.get(), opt.quality);
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error(path + ": lame rejected the settings");

    std::vector<unsigned char> out;
    const std::size_t chunk = 8192;
    // Room for LAME's worst case of 1.25 bytes per sample plus 7200.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    for (std::size_t pos = 0; pos < left.size(); pos += chunk) {
        int n = static_cast<int>(std::min(chunk, left.size() - pos));
        const float* r = right ? right->data() + pos : left.data() + pos;
        int got = lame_encode_buffer_ieee_float(gf.get(), left.data() + pos, r, n, buf.data(),
                                                static_cast<int>(buf.size()));
        if (got < 0) throw std::runtime_error(path + ": lame encoding failed (" + std::to_string(got) + ")");
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf.get(), buf.data(), static_cast<int>(buf.size()));
    if (got < 0) throw std::runtime_error(path + ": lame flush failed");
    out.insert(out.end(), buf.begin(), buf.begin() + got);

    // The first frame was reserved for the info tag that carries delay and padding.
    std::vector<unsigned char> tag(4096);
    std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    // A size above the buffer's means the frame did not fit, and one above the output's would
    // overrun the copy below.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size())
        throw std::runtime_error(path + ": bad LAME tag frame");
    tag.resize(tagSize);
    if (guard > 0) widenDelayAndPadding(tag, guard, path);
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());

    // Writing beside the target and renaming at the end keeps a half-written file from carrying
    // the final name.
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error(path + ": cannot write");
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw std::runtime_error(path + ": write failed");
    std::filesystem::rename(tmp, path);
}

} // namespace bolimo::audiogen
