// bolimo_audiogen: writes the game's sound effects, cries and music as MP3.
//   bolimo_audiogen sounds OUTDIR [--wav]
//   bolimo_audiogen music FILE OUTDIR --soundfont SF2 [--midi-dir DIR] [--wav]
//   bolimo_audiogen list
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects.hpp"
#include "mp3.hpp"
#include "music.hpp"

namespace fs = std::filesystem;
using namespace bolimo::audiogen;

namespace {

// 16-bit WAV beside the MP3, for looking at a sound with other tools.
void writeWav(const std::string& path, const Buf& l, const Buf* r) {
    std::ofstream f(path, std::ios::binary);
    // Both lambdas copy the integer's own bytes, and RIFF fields are little-endian, so the header
    // relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint16_t ch = r ? 2 : 1;
    auto bytes = static_cast<std::uint32_t>(l.size() * ch * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out the first eight bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(kRate);
    u32(static_cast<std::uint32_t>(kRate) * ch * 2);
    u16(static_cast<std::uint16_t>(ch * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (std::size_t i = 0; i < l.size(); ++i) {
        // Stereo is interleaved left then right, so r has to be at least as long as l.
        for (int c = 0; c < ch; ++c) {
            float v = c == 0 ? l[i] : (*r)[i];
            // Clipping comes first, because a value such as 1.2 would scale to 39320 and not fit
            // in 16 bits.
            v = std::max(-1.0f, std::min(1.0f, v));
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
        }
    }
    // A stream that could not be opened stays failed, so this one test reports that case too.
    if (!f) throw std::runtime_error(path + ": write failed");
}

int usage() {
    std::fprintf(stderr, "usage: bolimo_audiogen sounds OUTDIR [--wav]\n"
                         "       bolimo_audiogen music FILE OUTDIR --soundfont SF2 [--midi-dir DIR] [--wav]\n"
                         "       bolimo_audiogen list\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    // Returns the word after the first match. The loop stops one short of the end, so an option
    // given last without a value yields an empty string, the same as an absent one.
    auto option = [&](const char* name) -> std::string {
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name) return args[i + 1];
        return {};
    };
    bool wav = false;
    for (const auto& a : args)
        wav = wav || a == "--wav";
    try {
        if (args[0] == "list") {
            for (const auto& r : soundRecipes())
                std::printf("sound/%s\n", r.file.c_str());
            for (const auto& m : songFiles())
                std::printf("music/%s\n", m.c_str());
            return 0;
        }
        if (args[0] == "sounds" && args.size() >= 2) {
            fs::create_directories(args[1]);
            // The third member keeps its default, so effects are encoded without wrapping at the
            // edges.
            Mp3Options opt{128, 2};
            for (const auto& r : soundRecipes()) {
                Buf b = r.render();
                std::string path = (fs::path(args[1]) / r.file).string();
                writeMp3(path, b, nullptr, opt);
                if (wav) writeWav(fs::path(path).replace_extension(".wav").string(), b, nullptr);
            }
            return 0;
        }
        if (args[0] == "music" && args.size() >= 3) {
            std::string sf = option("--soundfont");
            if (sf.empty()) return usage();
            if (!fs::exists(sf))
                throw std::runtime_error(sf + ": soundfont not found (install fluid-soundfont-gm)");
            // An unknown song name throws here, before a directory or file has been made.
            Song song = compose(args[1]);
            auto smf = songToSmf(song);
            std::string midiDir = option("--midi-dir");
            if (!midiDir.empty()) {
                fs::create_directories(midiDir);
                std::ofstream(fs::path(midiDir) / fs::path(song.file).replace_extension(".mid"),
                              std::ios::binary)
                    .write(reinterpret_cast<const char*>(smf.data()),
                           static_cast<std::streamsize>(smf.size()));
            }
            Stereo s = renderLoop(song, smf, sf);
            fs::create_directories(args[2]);
            std::string path = (fs::path(args[2]) / song.file).string();
            // The final true marks a loop, which makes writeMp3 encode across the seam.
            writeMp3(path, s.l, &s.r, Mp3Options{160, 7, true});
            if (wav) writeWav(fs::path(path).replace_extension(".wav").string(), s.l, &s.r);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bolimo_audiogen: %s\n", e.what());
        return 1;
    }
    // Unknown commands and commands with too few arguments fall through to here and exit with 2,
    // while exceptions exit with 1.
    return usage();
}
