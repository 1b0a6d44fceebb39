// Checks on the generated sounds, music and fonts, decoded the way the game loads them
// (SDL_mixer for MP3, SDL_ttf for fonts).
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = BOLIMO_AUDIO_ASSET_DIR;
// Shared by the mixer set-up, the length in seconds and the filter maths; SetUpTestSuite fails if
// the device opens at another rate.
constexpr int kRate = 44100;

// One decoded file, left and right of equal length with one entry per frame, so 22050 entries last
// half a second.
struct Decoded {
    std::vector<double> l, r; // -1..1
    double seconds() const { return static_cast<double>(l.size()) / kRate; }
};

// Keeps one mixer device open for the whole suite, because Mix_LoadWAV converts each file to the
// format of the open device.
class AudioChecks : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int freq = 0, ch = 0;
        Uint16 fmt = 0;
        // decode reads the bytes as interleaved 16-bit stereo at kRate, so a device opened with
        // another format must fail the set-up here.
        Mix_QuerySpec(&freq, &fmt, &ch);
        ASSERT_EQ(freq, kRate);
        ASSERT_EQ(fmt, AUDIO_S16SYS);
        ASSERT_EQ(ch, 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // True only when at least one frame was decoded, so callers may then use front(), back() and
    // divide by the size. A file that does not load is recorded as a failure here.
    static bool decode(const fs::path& p, Decoded& out) {
        Mix_Chunk* c = Mix_LoadWAV(p.string().c_str());
        if (!c) {
            ADD_FAILURE() << p << ": " << Mix_GetError();
            return false;
        }
        const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
        // alen counts bytes, and a frame is two 16-bit samples: 176400 bytes are 44100 frames, one
        // second.
        std::size_t frames = c->alen / 4;
        out.l.resize(frames);
        out.r.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            // Dividing by 32768 maps -32768 to exactly -1, while the highest sample, 32767,
            // becomes 0.99997 and so still trips the 0.9999 clipping limit of the tests.
            out.l[i] = s[2 * i] / 32768.0;
            out.r[i] = s[2 * i + 1] / 32768.0;
        }
        Mix_FreeChunk(c);
        return frames > 0;
    }
};

double peakOf(const std::vector<double>& x) {
    double p = 0;
    for (double v : x)
        p = std::max(p, std::abs(v));
    return p;
}

// Covers [from, to); an empty range gives 0 instead of dividing by zero.
double rmsOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double s = 0;
    for (std::size_t i = from; i < to; ++i)
        s += x[i] * x[i];
    return std::sqrt(s / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

// Share of the energy above `hz` (second-order high-pass).
double highShare(const std::vector<double>& x, double hz) {
    // High-pass coefficients divided by a0; the third input coefficient equals b0, so b0 serves
    // twice below.
    double w = 2 * M_PI * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * 0.707), a0 = 1 + alpha;
    double b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, hi = 0, all = 0;
    for (double v : x) {
        double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        hi += y * y;
        all += v * v;
    }
    return all > 0 ? hi / all : 0;
}

// Every sound effect, group entry and cry the game loads, with a length limit and, where the
// sound's nature demands it, a minimum share of energy above a frequency (or a maximum).
struct Effect {
    const char* file;
    double maxSeconds;
    double hz = 0;       // 0: no spectral check
    double minShare = 0; // share of energy above hz at least ...
    double maxShare = 1; // ... and at most
};

// Omitted fields leave the spectral check off or one-sided: snd_book needs at least 40% of its
// energy above 1500 Hz, snd_impactoRoca may have at most half above 1000 Hz, and snd_button has no
// spectral check.
const Effect kEffects[] = {
    {"snd_button.mp3", 0.3},
    {"snd_book.mp3", 1.0, 1500, 0.4},
    {"snd_event.mp3", 1.6},
    {"snd_finNivel.mp3", 3.5},
    {"snd_impactoMadera.mp3", 0.6},
    {"snd_impactoRoca.mp3", 0.7, 1000, 0, 0.5},
    {"snd_impactoGeneral.mp3", 0.7, 1000, 0, 0.4},
    {"snd_impactoCuerpo.mp3", 0.5},
    {"snd_impactoSuriken.mp3", 1.0, 2000, 0.6},
    {"snd_impactoTrampa.mp3", 1.0},
    {"snd_moneda.mp3", 1.0, 2000, 0.3},
    {"snd_sushi.mp3", 0.8},
    {"snd_tesoro.mp3", 3.0, 1000, 0.4},
    {"snd_resbalaHielo.mp3", 1.2, 2000, 0.5},
    {"snd_puntos.mp3", 0.8},
    {"snd_salto.mp3", 0.5},
    {"snd_saltoDoble.mp3", 0.6},
    {"snd_embestir.mp3", 1.0},
    {"snd_impactoCaida.mp3", 0.6, 1000, 0, 0.4},
    {"snd_impact.mp3", 1.0},
    {"snd_impact2.mp3", 0.6},
    {"snd_gallina.mp3", 1.0},
    {"snd_gallina2.mp3", 1.2},
    {"snd_paso1.mp3", 0.25, 1500, 0, 0.5},
    {"snd_paso2.mp3", 0.25, 1500, 0, 0.5},
    {"snd_espada1.mp3", 0.6, 1000, 0.5},
    {"snd_espada2.mp3", 0.7, 1000, 0.5},
    {"snd_WilhelmScream.mp3", 2.0},
    {"snd_gritoHombre1.mp3", 1.0},
    {"snd_gritoHombre2.mp3", 1.5},
    {"snd_gritoHombre3.mp3", 1.5},
    {"snd_gritoHombre5.mp3", 1.5},
    {"snd_gritoMujer1.mp3", 1.5},
    {"snd_gritoHombre6.mp3", 2.0},
    {"snd_gritoPajaro.mp3", 1.6},
    {"snd_gritoHombre4.mp3", 2.0},
    {"snd_gritoMujer2.mp3", 2.0},
};

const char* const kMusic[] = {"music_menu.mp3", "music_nivel1.mp3", "music_nivel2.mp3", "music_nivel3.mp3",
                              "music_puntos.mp3"};

TEST_F(AudioChecks, EffectsDecodeCleanAndShort) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.file);
        fs::path p = kAssets / "sound" / e.file;
        // A missing file ends the whole test, while one that does not decode is skipped so the
        // others are still checked.
        ASSERT_TRUE(fs::exists(p)) << p << " is missing";
        Decoded d;
        if (!decode(p, d)) continue;
        double peak = std::max(peakOf(d.l), peakOf(d.r));
        EXPECT_GT(peak, 0.5) << "too quiet";
        EXPECT_LT(peak, 0.9999) << "clipped";
        // A constant shift wastes headroom and clicks when the sound starts or stops.
        double mean = 0;
        for (double v : d.l)
            mean += v;
        mean /= static_cast<double>(d.l.size());
        EXPECT_LT(std::abs(mean), 0.005) << "DC offset";
        EXPECT_LT(d.seconds(), e.maxSeconds);
        EXPECT_GT(d.seconds(), 0.04);
        // Starts and ends quietly: no click from a cut waveform.
        EXPECT_LT(std::abs(d.l.front()), 0.02);
        EXPECT_LT(std::abs(d.l.back()), 0.02);
        std::printf("%-24s %.3f s  peak %.3f  edges %.4f %.4f  above 1k %.2f  above 2k %.2f\n", e.file,
                    d.seconds(), peak, std::abs(d.l.front()), std::abs(d.l.back()), highShare(d.l, 1000),
                    highShare(d.l, 2000));
        if (e.hz > 0) {
            double share = highShare(d.l, e.hz);
            EXPECT_GE(share, e.minShare) << "energy above " << e.hz << " Hz";
            EXPECT_LE(share, e.maxShare) << "energy above " << e.hz << " Hz";
        }
    }
}

TEST_F(AudioChecks, MusicLoadsAndLoopsWithoutSeam) {
    for (const char* m : kMusic) {
        SCOPED_TRACE(m);
        fs::path p = kAssets / "music" / m;
        ASSERT_TRUE(fs::exists(p)) << p << " is missing";
        // Loaded once as streamed music, only to see that it opens, and then decoded whole through
        // Mix_LoadWAV, which gives access to the samples.
        Mix_Music* mus = Mix_LoadMUS(p.string().c_str());
        EXPECT_NE(mus, nullptr) << Mix_GetError();
        if (mus) Mix_FreeMusic(mus);
        Decoded d;
        if (!decode(p, d)) continue;
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 60.0);
        std::size_t n = d.l.size();
        for (const auto* ch : {&d.l, &d.r}) {
            const auto& x = *ch;
            // Typical sample-to-sample step and change of slope across the whole track.
            double s1 = 0, s2 = 0;
            // Starts at 2 because the change of slope needs two earlier samples: for 0, 0.1, 0.3
            // the step is 0.2 and the change of slope 0.1.
            for (std::size_t i = 2; i < n; ++i) {
                double a = x[i] - x[i - 1], b = x[i] - 2 * x[i - 1] + x[i - 2];
                s1 += a * a;
                s2 += b * b;
            }
            s1 = std::sqrt(s1 / static_cast<double>(n));
            s2 = std::sqrt(s2 / static_cast<double>(n));
            // When the track repeats, x[0] follows x[n - 1], so this is the step heard at the
            // seam.
            double jump = std::abs(x[0] - x[n - 1]);
            // Compares the slope just after the seam with the one just before it; a kink can be
            // heard even where the levels meet.
            double bend = std::abs((x[1] - x[0]) - (x[n - 1] - x[n - 2]));
            // The limits follow the track's own movement: with a typical step of 0.01 the seam
            // must step by less than 0.04. The extra 1e-4 in the slope limit leaves room for very
            // smooth tracks, whose s2 is close to zero.
            EXPECT_LT(jump, 4 * s1) << "level jump at the loop point";
            EXPECT_LT(bend, 4 * s2 + 1e-4) << "slope jump at the loop point";
            std::printf("%-18s %zu frames, seam step %.5f (typical %.5f), slope change %.5f (typical %.5f)\n",
                        m, n, jump, s1, bend, s2);
            // No gap: the start is not padded with silence (MP3 priming dropped by the decoder).
            double track = rmsOf(x, 0, n);
            // 441 frames are 10 ms; each end must exceed 5% of the track's overall level.
            EXPECT_GT(rmsOf(x, 0, 441), track * 0.05) << "silent start";
            EXPECT_GT(rmsOf(x, n - 441, n), track * 0.05) << "silent end";
        }
        EXPECT_LT(std::max(peakOf(d.l), peakOf(d.r)), 0.9999) << "clipped";
    }
}

// A plain TEST, since fonts need no audio device; SDL_ttf is started and stopped here.
TEST(Fonts, MappingOpensAndCoversTheTexts) {
    fs::path dir = kAssets / "fonts";
    std::ifstream in(dir / "fonts.json");
    ASSERT_TRUE(in) << dir / "fonts.json"
                    << " is missing";
    nlohmann::json j = nlohmann::json::parse(in);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // UTF-32 text gives one char32_t per character, so each can be looked up as a code point.
    struct Need {
        const char* role;
        std::u32string text;
    };
    const Need needs[] = {
        {"TheRifleman", U"AZaz09¡!¿?áéíóúÁÉÍÓÚñÑüÜçÇàâèêëîïôùûœ«»:%"},
        {"default", U"AZaz09¡¿áéíóúñüçàèêœ"},
        {"cjk", U"한국어게임日本語のゲームひらがなカタカナ中文游戏简体繁體"},
    };
    for (const Need& n : needs) {
        SCOPED_TRACE(n.role);
        ASSERT_TRUE(j.contains(n.role));
        fs::path p = dir / j[n.role].get<std::string>();
        ASSERT_TRUE(fs::exists(p)) << p;
        TTF_Font* f = TTF_OpenFont(p.string().c_str(), 24);
        ASSERT_NE(f, nullptr) << p << ": " << TTF_GetError();
        for (char32_t c : n.text)
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)))
                << "U+" << std::hex << static_cast<unsigned>(c);
        // Fonts must be closed before TTF_Quit.
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

} // namespace
