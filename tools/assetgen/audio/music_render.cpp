#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "music.hpp"

namespace bolimo::audiogen {

namespace {

struct SettingsDel {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDel {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerDel {
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

void quietLog(int, const char*, void*) {}

// Enough for the koto's ring, the strings' release and the taiko's boom to die out.
constexpr double kTailSeconds = 3.5;
// The reverb and filters forget their past within this long; warming them up on the loop's
// last seconds leaves them in the state they would have after a whole previous pass.
constexpr double kWarmSeconds = 4.0;

double rms(const Buf& l, const Buf& r) {
    double s = 0;
    for (std::size_t i = 0; i < l.size(); ++i)
        s += static_cast<double>(l[i]) * l[i] + static_cast<double>(r[i]) * r[i];
    return std::sqrt(s / static_cast<double>(std::max<std::size_t>(1, 2 * l.size())));
}

} // namespace

Stereo renderLoop(const Song& song, const std::vector<std::uint8_t>& smf, const std::string& soundfont) {
    fluid_set_log_function(FLUID_WARN, quietLog, nullptr);
    fluid_set_log_function(FLUID_INFO, quietLog, nullptr);
    fluid_set_log_function(FLUID_DBG, quietLog, nullptr);

    std::unique_ptr<fluid_settings_t, SettingsDel> settings(new_fluid_settings());
    if (!settings) throw std::runtime_error("fluidsynth: cannot create settings");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    // Our own reverb wraps around the loop; fluidsynth's effects would not.
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    // Load only the samples of the instruments a piece uses.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);

    std::unique_ptr<fluid_synth_t, SynthDel> synth(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("fluidsynth: cannot create synth");
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error(soundfont + ": fluidsynth cannot load this soundfont");
    std::unique_ptr<fluid_player_t, PlayerDel> player(new_fluid_player(synth.get()));
    if (!player) throw std::runtime_error("fluidsynth: cannot create player");
    if (fluid_player_add_mem(player.get(), smf.data(), smf.size()) != FLUID_OK)
        throw std::runtime_error(song.file + ": fluidsynth rejected the MIDI data");
    if (fluid_player_play(player.get()) != FLUID_OK)
        throw std::runtime_error(song.file + ": cannot start the MIDI player");

    const std::size_t loop = song.loopSamples();
    const std::size_t total = loop + samplesFor(kTailSeconds);
    Buf l(total, 0.0f), r(total, 0.0f);
    constexpr std::size_t kChunk = 1024;
    for (std::size_t pos = 0; pos < total; pos += kChunk) {
        int n = static_cast<int>(std::min(kChunk, total - pos));
        if (fluid_synth_write_float(synth.get(), n, l.data() + pos, 0, 1, r.data() + pos, 0, 1) != FLUID_OK)
            throw std::runtime_error(song.file + ": fluidsynth render failed");
    }
    fluid_player_stop(player.get());

    // Fold whatever rings past the loop end back onto its start: the loop then sounds as if it
    // had always been playing.
    Stereo out{Buf(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(loop)),
               Buf(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(loop))};
    for (std::size_t i = loop; i < total; ++i) {
        out.l[i % loop] += l[i];
        out.r[i % loop] += r[i];
    }

    // Reverb warmed up on the loop's end, so its tail carries across the seam and the wet
    // signal is periodic too.
    const std::size_t warm = std::min(loop, samplesFor(kWarmSeconds));
    Reverb rv(0.78, 0.45, 23);
    Buf wl(loop), wr(loop);
    for (std::size_t i = loop - warm; i < loop; ++i)
        rv.process(out.l[i], out.r[i], wl[i], wr[i]);
    for (std::size_t i = 0; i < loop; ++i)
        rv.process(out.l[i], out.r[i], wl[i], wr[i]);
    double dry = rms(out.l, out.r), wet = rms(wl, wr);
    double g = wet > 0 ? song.reverbWet * dry / wet : 0.0;
    // A gentle low cut keeps the taiko from swamping small speakers; run it twice around too.
    Biquad hl = Biquad::highpass(35, 0.7), hr = Biquad::highpass(35, 0.7);
    for (std::size_t i = loop - warm; i < loop; ++i) {
        hl.tick(out.l[i] + g * wl[i]);
        hr.tick(out.r[i] + g * wr[i]);
    }
    for (std::size_t i = 0; i < loop; ++i) {
        out.l[i] = static_cast<float>(hl.tick(out.l[i] + g * wl[i]));
        out.r[i] = static_cast<float>(hr.tick(out.r[i] + g * wr[i]));
    }

    double peak = 0;
    for (std::size_t i = 0; i < loop; ++i)
        peak = std::max(
            {peak, static_cast<double>(std::abs(out.l[i])), static_cast<double>(std::abs(out.r[i]))});
    if (peak <= 0)
        throw std::runtime_error(song.file + ": rendered silence (is the soundfont a General MIDI set?)");
    double norm = std::pow(10.0, -1.0 / 20.0) / peak;
    for (std::size_t i = 0; i < loop; ++i) {
        out.l[i] = static_cast<float>(out.l[i] * norm);
        out.r[i] = static_cast<float>(out.r[i] * norm);
    }
    return out;
}

} // namespace bolimo::audiogen
