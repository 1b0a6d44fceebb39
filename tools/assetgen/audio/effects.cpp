/*
 * Synthesises the game's sound effects from oscillators, filtered noise, resonators and a voice
 * model, with no recorded samples. Small generators render one mono buffer each, and layer()
 * scales it to a chosen peak and adds it to a mix that starts out empty. Some mixes then get an
 * echo, a reverb or a filter, and done() comes last, so the levels inside a recipe matter only
 * relative to one another. Noise sources take fixed seeds, so a changed seed gives a different
 * take of the same sound. soundRecipes() pairs each output name with the function that builds it.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>

#include "voice.hpp"

namespace bolimo::audiogen {

namespace {

// Calls f once per sample, in time order from t = 0. The generators rely on this: their lambdas
// hold oscillator phases, filter memory and random state that must move on exactly one step per
// call.
template <class F> Buf render(double dur, F&& f) {
    Buf b(samplesFor(dur));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return b;
}

// Picks which Osc method sweepTone calls for its samples.
enum class Wave { Sine, Tri, Saw, Square };

// A tone whose pitch and level follow envelopes.
Buf sweepTone(double dur, const Env& hz, const Env& amp, Wave w = Wave::Sine) {
    // One oscillator lives through the whole render, so a moving pitch changes only the speed of
    // its phase and makes no jump in the waveform.
    Osc o;
    return render(dur, [&](double t) {
        double f = hz.at(t);
        double v = 0;
        switch (w) {
        case Wave::Sine:
            v = o.sine(f);
            break;
        case Wave::Tri:
            v = o.tri(f);
            break;
        case Wave::Saw:
            v = o.saw(f);
            break;
        case Wave::Square:
            v = o.square(f);
            break;
        }
        return v * amp.at(t);
    });
}

// Picks which of the three outputs of one Svf tick is kept. They come from the same step, so the
// choice does not affect the filter's state.
enum class Pass { Low, Band, High };

// Noise through a state-variable filter whose cutoff follows an envelope.
Buf shapedNoise(double dur, std::uint64_t seed, const Env& amp, const Env& hz, double q, Pass p,
                bool pink = false) {
    // Noise and filter are created per call, so a layer depends only on its own arguments and can
    // be moved or removed without changing the others.
    Noise n(seed);
    Svf f;
    return render(dur, [&](double t) {
        // Pink noise is raised by 2.5 before the filter, while white noise goes in as it is.
        double x = pink ? n.pink() * 2.5 : n.white();
        Svf::Out o = f.tick(x, hz.at(t), q);
        double v = p == Pass::Low ? o.low : p == Pass::Band ? o.band : o.high;
        return v * amp.at(t);
    });
}

// A kick-like body thump: a sine falling in pitch with an exponential decay.
Buf thump(double dur, double hzStart, double hzEnd, double pitchTime, double decay) {
    Osc o;
    return render(dur, [&](double t) {
        // The pitch closes in on hzEnd without quite reaching it: after pitchTime about 37% of the
        // distance is left. With 120, 62 and 0.05, the sine starts at 120 Hz and is near 83 Hz at
        // 50 ms.
        double f = hzEnd + (hzStart - hzEnd) * std::exp(-t / pitchTime);
        // The 1.5 ms ramp, about 66 samples, keeps the attack from clicking. The exponential is
        // still above zero when the buffer ends, and the fade in layer() closes that gap.
        double a = std::exp(-t / decay) * std::min(1.0, t / 0.0015);
        return o.sine(f) * a;
    });
}

// One ringing frequency of a struck object: its pitch, its ring time in seconds and its strength
// within the bank. The order matters, because recipes fill it by position.
struct Mode {
    double hz, t60, gain;
};

// Struck object: a bank of resonators excited by a short noise burst.
Buf struck(double dur, const std::vector<Mode>& modes, double exciteMs, std::uint64_t seed,
           double exciteLowpass = 8000) {
    // The resonators share one excitation, so the modes start together and then die at their own
    // t60. The sum is not scaled here, as layer() sets the final peak.
    std::vector<Resonator> bank;
    for (const Mode& m : modes)
        bank.emplace_back(m.hz, m.t60, m.gain);
    Noise n(seed);
    Svf lp;
    double ex = exciteMs / 1000.0;
    return render(dur, [&](double t) {
        // The burst falls linearly to zero over exciteMs, so it stops without a second click. At
        // zero milliseconds the test is never true, which gives silence and no division by zero.
        double x = t < ex ? n.white() * (1.0 - t / ex) : 0.0;
        // The filter keeps running on zeros after the burst so that its own tail still feeds the
        // bank. A lower exciteLowpass gives the high modes less energy, as from a softer blow.
        x = lp.low(x, exciteLowpass);
        double y = 0;
        for (auto& r : bank)
            y += r.tick(x);
        return y;
    });
}

// Plucked string (koto-like) by additive partials, higher ones dying sooner.
Buf pluck(double hz, double dur, double bright, double decay) {
    // Takes as many harmonics as fit below 9 kHz, from 1 to 24. Note 86, about 1175 Hz, gives 7.
    // The limit leaves room for the stretching below: even 24 partials on 375 Hz top out near 12.1
    // kHz, under half the sample rate.
    int partials = std::max(1, std::min(24, static_cast<int>(9000.0 / hz)));
    std::vector<Osc> osc(static_cast<std::size_t>(partials));
    return render(dur, [&](double t) {
        double v = 0;
        for (int k = 1; k <= partials; ++k) {
            // Upper partials are stretched sharp, as on a stiff string: the fifth lies 1.5% above
            // five times the base pitch.
            double f = hz * k * (1.0 + 0.0006 * k * k);
            // The level falls as k to the power (bright - 2), so bright 1 gives 1/k and 0.6 gives
            // a steeper k^-1.4. Decay speeds up with k: the fifth partial dies 2.4 times as fast
            // as the first.
            double a = std::pow(static_cast<double>(k), -1.0 - (1.0 - bright)) *
                       std::exp(-t * (1.0 / decay) * (1.0 + 0.35 * (k - 1)));
            // Plucked near the end: a slight comb in the partials.
            a *= 0.6 + 0.4 * std::abs(std::sin(kPi * k * 0.18));
            // Partial k owns oscillator k - 1, since each needs a phase of its own.
            v += osc[static_cast<std::size_t>(k - 1)].sine(f) * a;
        }
        return v * std::min(1.0, t / 0.002);
    });
}

// FM bell: carrier with an inharmonic modulator whose index dies away.
Buf bell(double hz, double dur, double ratio, double index, double decay) {
    Osc car, mod;
    return render(dur, [&](double t) {
        // The index fades 2.5 times as fast as the loudness, so the bright clang goes first and
        // leaves a nearly pure tone.
        double idx = index * std::exp(-t / (decay * 0.4));
        // The index is multiplied by the modulator's frequency to get a deviation in Hz. At 880
        // Hz, ratio 3.5 and index 1.2, the modulator runs at 3080 Hz and swings the carrier by up
        // to 3696 Hz, so its momentary frequency also goes below zero.
        double m = mod.sine(hz * ratio) * idx * hz * ratio;
        return car.sine(hz + m) * std::exp(-t / decay) * std::min(1.0, t / 0.002);
    });
}

// Sparse clicks (grit, crackle, debris) whose rate follows an envelope.
Buf crackle(double dur, std::uint64_t seed, const Env& ratePerSec, double hz, double q, double grainMs) {
    Rng r(seed);
    Svf f;
    double env = 0;
    // Per-sample factor that brings a grain down to 1/e after grainMs: 2.5 ms is about 110
    // samples.
    double decay = std::exp(-1.0 / (grainMs / 1000.0 * kRate));
    return render(dur, [&](double t) {
        // The rate becomes a chance per sample: 900 clicks a second is about 2%. A new click adds
        // to what is left of the previous one, so dense crackle builds up. A hit draws one extra
        // random number, so editing the rate also changes the noise that follows.
        if (r.uni() < ratePerSec.at(t) / kRate) env += r.range(0.4, 1.0);
        env *= decay;
        return f.band(r.bi() * env, hz, q);
    });
}

void gain(Buf& b, double g) {
    for (float& s : b)
        s = static_cast<float>(s * g);
}

// Largest absolute sample, or 0 for an empty or silent buffer, which layer() checks before it
// divides.
double peakOf(const Buf& b) {
    double p = 0;
    for (float s : b)
        p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

// Layers are mixed at relative peak levels, so each recipe reads as a balance.
void layer(Buf& mix, Buf part, double level, double at = 0.0) {
    // Every part dies out smoothly, whatever its own envelope did at the cut.
    std::size_t fo = std::min(part.size(), samplesFor(0.005));
    // Runs backwards from the end with a squared ramp, so the last sample becomes exactly zero. A
    // part shorter than 5 ms is faded over its whole length.
    for (std::size_t i = 0; i < fo; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(fo);
        part[part.size() - 1 - i] *= static_cast<float>(g * g);
    }
    // Measured after the fade, so a peak inside the last 5 ms counts at its reduced height. A
    // silent part is left unscaled, which avoids dividing by zero.
    double p = peakOf(part);
    if (p > 0) gain(part, level / p);
    addAt(mix, part, at);
}

// Works on its own copy and must come last, because anything added later would miss the trim, the
// fades and the normalising. It asks for a 3 ms fade-in, twice the default of finish().
Buf done(Buf b, double fadeOutMs = 8.0) {
    finish(b, -1.0, 3.0, fadeOutMs);
    return b;
}

// ---- interface ----

Buf button() {
    Buf m;
    layer(m, struck(0.12, {{1850, 0.05, 1.0}, {3100, 0.03, 0.6}, {4700, 0.02, 0.3}}, 1.0, 11), 0.7);
    // The tone reaches zero at 60 ms, half-way through its buffer. The click above it lends the
    // attack, while this falling 950 to 700 Hz blip carries the level.
    layer(m, sweepTone(0.12, {{0, 950}, {0.05, 700, 3}}, {{0, 0}, {0.002, 1}, {0.06, 0, 4}}), 1.0);
    return done(m, 5);
}

Buf book() {
    Buf m;
    // The noise peaks at 0.24 s, close to the brightest filter setting at 0.20 s and the densest
    // crackle at 0.22 s. Keep these times together, or the page turn falls apart into separate
    // sounds.
    Env swell{{0, 0}, {0.10, 0.35, -2}, {0.24, 1.0}, {0.46, 0.0, 3}};
    layer(m, shapedNoise(0.5, 21, swell, {{0, 1400}, {0.2, 4200}, {0.46, 2400}}, 0.9, Pass::Band, true), 1.0);
    layer(m, crackle(0.5, 22, {{0, 20}, {0.22, 260}, {0.40, 30}, {0.44, 0}}, 4200, 2.5, 2.5), 0.45);
    // The page landing flat.
    layer(m,
          shapedNoise(0.1, 23, {{0, 0}, {0.004, 1}, {0.06, 0, 4}}, {{0, 700}, {0.06, 300}}, 0.7, Pass::Low),
          0.55, 0.38);
    layer(m, thump(0.12, 180, 110, 0.03, 0.03), 0.3, 0.38);
    // Thins the low end of the whole mix, including much of the thump, which falls below the 160
    // Hz cutoff. It runs before done(), so the level it removes is made up by the normalising.
    Biquad hp = Biquad::highpass(160, 0.7);
    for (float& s : m)
        s = static_cast<float>(hp.tick(s));
    return done(m, 20);
}

Buf event() {
    Buf m;
    layer(m, struck(0.1, {{1600, 0.04, 1}, {2900, 0.03, 0.5}}, 1.0, 31), 0.4);
    // Two bells seven semitones apart, a rising fifth, with the second 80 ms later and slightly
    // louder.
    layer(m, bell(midiHz(81), 0.9, 3.5, 1.2, 0.35), 0.7, 0.0);
    layer(m, bell(midiHz(88), 0.9, 3.5, 1.2, 0.4), 0.8, 0.08);
    applyReverb(m, 0.55, 0.5, 0.25, 0.4);
    return done(m, 40);
}

Buf finNivel() {
    Buf m;
    // Taiko hit opening the phrase.
    layer(m, thump(0.8, 120, 62, 0.05, 0.22), 1.0);
    layer(m,
          shapedNoise(0.2, 41, {{0, 0}, {0.003, 1}, {0.12, 0, 4}}, {{0, 1200}, {0.1, 400}}, 0.8, Pass::Low),
          0.35);
    // D yo-scale run up, then a ringing fifth.
    const int run[] = {74, 76, 79, 81, 83, 86};
    // The notes start every 70 ms from 0.12 to 0.47 s. The closing chord waits until 0.58 s, a
    // longer gap that sets it apart. Its four layers share that time and have to be moved
    // together.
    for (int i = 0; i < 6; ++i)
        layer(m, pluck(midiHz(run[i]), 0.6, 0.6, 0.35), 0.5, 0.12 + 0.07 * i);
    layer(m, pluck(midiHz(86), 2.4, 0.7, 0.45), 0.6, 0.58);
    layer(m, pluck(midiHz(93), 2.4, 0.7, 0.45), 0.45, 0.58);
    layer(m, bell(midiHz(98), 1.4, 3.5, 0.8, 0.5), 0.35, 0.58);
    layer(m, thump(0.6, 110, 58, 0.05, 0.2), 0.8, 0.58);
    applyReverb(m, 0.7, 0.45, 0.3, 0.8);
    return done(m, 60);
}

// ---- impacts ----

Buf impactoMadera() {
    // A hollow "tok": a few bright, quickly damped plank modes over a short body thump.
    Buf m;
    layer(
        m,
        struck(
            0.3,
            {{520, 0.10, 0.8}, {1180, 0.07, 1.0}, {1960, 0.05, 0.8}, {2870, 0.035, 0.5}, {4100, 0.025, 0.3}},
            1.5, 51, 6000),
        1.0);
    layer(m, thump(0.12, 190, 120, 0.015, 0.03), 0.35);
    // An envelope with a single point serves as a constant, here a fixed 3.5 kHz cutoff. The noise
    // starts at full level for a sharp contact.
    layer(m, shapedNoise(0.03, 52, {{0, 1}, {0.01, 0, 3}}, {{0, 3500}}, 0.8, Pass::High), 0.2);
    return done(m, 15);
}

Buf impactoRoca() {
    Buf m;
    layer(m, thump(0.35, 115, 52, 0.03, 0.09), 1.0);
    layer(m,
          shapedNoise(0.15, 61, {{0, 0}, {0.002, 1}, {0.09, 0, 4}}, {{0, 1100}, {0.08, 350}}, 0.7, Pass::Low,
                      true),
          0.8);
    // A 3 ms burst cut at 3 kHz excites these modes more softly than the wooden hit does, which
    // keeps the stone dull.
    layer(m, struck(0.25, {{240, 0.07, 1.0}, {610, 0.05, 0.6}, {1330, 0.03, 0.3}}, 3.0, 62, 3000), 0.45);
    // Debris: the click rate falls from 900 a second to none, starting 10 ms after the blow so
    // that it does not blur the attack.
    layer(m, crackle(0.32, 63, {{0, 900}, {0.05, 300}, {0.3, 0, 3}}, 2600, 1.5, 1.5), 0.3, 0.01);
    return done(m, 20);
}

Buf impactoGeneral() {
    Buf m;
    // Lower and longer than the thump of the rock hit, so this impact gets its weight from the
    // body and not from debris.
    layer(m, thump(0.4, 95, 44, 0.04, 0.11), 1.0);
    layer(m,
          shapedNoise(0.12, 71, {{0, 0}, {0.002, 1}, {0.07, 0, 4}}, {{0, 1400}, {0.06, 500}}, 0.7, Pass::Low,
                      true),
          0.75);
    layer(m, shapedNoise(0.12, 72, {{0, 0}, {0.003, 1}, {0.1, 0, 4}}, {{0, 420}}, 1.4, Pass::Band), 0.4);
    layer(m, struck(0.3, {{180, 0.1, 1.0}, {420, 0.07, 0.5}, {910, 0.04, 0.25}}, 3.0, 73, 2000), 0.35);
    return done(m, 20);
}

Buf impactoCuerpo() {
    Buf m;
    layer(m,
          shapedNoise(0.08, 81, {{0, 0}, {0.001, 1}, {0.045, 0, 4}}, {{0, 1500}, {0.04, 800}}, 0.7,
                      Pass::Band, true),
          1.0);
    // Almost as loud as the noise smack, and falling from 150 to 68 Hz, so the hit sounds soft and
    // heavy. No resonators are used, since a ring would suggest a hard object.
    layer(m, thump(0.2, 150, 68, 0.02, 0.06), 0.85);
    layer(m, shapedNoise(0.01, 82, {{0, 1}, {0.006, 0}}, {{0, 5000}}, 0.7, Pass::High), 0.3);
    return done(m, 15);
}

Buf impactoSuriken() {
    Buf m;
    // The modes at 2350 and 2353 Hz beat three times a second, which makes the metal shimmer.
    // Their gains differ, so the beat dips without cancelling fully. The short burst and 12 kHz
    // cutoff are needed to reach the 8.8 kHz mode.
    layer(m,
          struck(0.7,
                 {{2350, 0.5, 1.0},
                  {2353, 0.5, 0.6},
                  {3920, 0.35, 0.8},
                  {5480, 0.25, 0.6},
                  {7130, 0.2, 0.4},
                  {8800, 0.15, 0.3}},
                 0.6, 91, 12000),
          1.0);
    layer(m, shapedNoise(0.015, 92, {{0, 1}, {0.008, 0}}, {{0, 6000}}, 0.7, Pass::High), 0.5);
    return done(m, 30);
}

Buf impactoTrampa() {
    Buf m;
    // The latch clicks first; the jaws and the thump follow together 25 ms later.
    layer(m, shapedNoise(0.01, 101, {{0, 1}, {0.004, 0}}, {{0, 4000}}, 0.7, Pass::High), 0.6);
    layer(
        m,
        struck(0.6,
               {{520, 0.3, 1.0}, {1370, 0.25, 0.8}, {2260, 0.18, 0.6}, {3410, 0.12, 0.4}, {4870, 0.08, 0.25}},
               1.5, 102, 8000),
        1.0, 0.025);
    layer(m, thump(0.2, 130, 80, 0.02, 0.05), 0.6, 0.025);
    // The spring rattling as it settles.
    for (int i = 0; i < 3; ++i)
        layer(m,
              struck(0.06, {{2900.0 + 300 * i, 0.03, 1.0}}, 0.5, 103 + static_cast<std::uint64_t>(i), 9000),
              0.25 - 0.05 * i, 0.09 + 0.035 * i);
    // The rattles above land at 0.09, 0.125 and 0.16 s, rising in pitch from 2900 to 3500 Hz and
    // falling in level from 0.25 to 0.15. The double 2900.0 is needed there, as a plain int
    // expression inside the braces would be a narrowing error.
    return done(m, 30);
}

Buf impactoCaida() {
    Buf m;
    layer(m, thump(0.3, 85, 40, 0.04, 0.08), 1.0);
    layer(m,
          shapedNoise(0.1, 111, {{0, 0}, {0.002, 1}, {0.05, 0, 4}}, {{0, 600}, {0.05, 250}}, 0.7, Pass::Low,
                      true),
          0.7);
    // Quiet, low-pitched grit under the landing, gone after 0.12 s.
    layer(m, crackle(0.15, 112, {{0, 700}, {0.12, 0, 3}}, 2000, 1.2, 1.2), 0.18, 0.01);
    return done(m, 20);
}

Buf impact() {
    Buf m;
    layer(m, thump(0.5, 75, 35, 0.05, 0.14), 1.0);
    // A high-passed crack at full level from the first sample marks the blow, because the 75 Hz
    // thump alone would start too softly to be noticed.
    layer(m, shapedNoise(0.02, 121, {{0, 1}, {0.015, 0, 3}}, {{0, 2200}}, 0.7, Pass::High), 0.55);
    layer(m, shapedNoise(0.2, 122, {{0, 0}, {0.002, 1}, {0.14, 0, 4}}, {{0, 600}}, 1.0, Pass::Band, true),
          0.6);
    applyReverb(m, 0.4, 0.6, 0.15, 0.3);
    return done(m, 30);
}

Buf impact2() {
    // The blade through a body: a bright slash, a meaty smack under it, a faint ring.
    Buf m;
    layer(m,
          shapedNoise(0.07, 131, {{0, 0}, {0.002, 1}, {0.05, 0, 3}}, {{0, 7000}, {0.05, 2500}}, 1.0,
                      Pass::Band),
          1.0);
    // Smack and thump start 10 ms after the slash, so the blade is heard before the body.
    layer(m, shapedNoise(0.08, 132, {{0, 0}, {0.002, 1}, {0.05, 0, 4}}, {{0, 900}}, 0.9, Pass::Band, true),
          0.75, 0.01);
    layer(m, thump(0.2, 125, 60, 0.02, 0.05), 0.5, 0.01);
    layer(m, struck(0.3, {{3200, 0.2, 1.0}, {4650, 0.15, 0.6}}, 0.4, 133, 12000), 0.15);
    return done(m, 20);
}

// ---- pickups ----

Buf coinTone(double hz, double dur, double decay) {
    // Five oscillators because each partial needs its own phase. Those at 2.76 and 4.53 times the
    // pitch are not harmonics and fade twice as fast, giving a metallic strike that settles into a
    // clear note.
    Osc a, b, c, d, e;
    return render(dur, [&](double t) {
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.001);
        double metal = std::exp(-t / (decay * 0.5));
        return env * (a.sine(hz) + 0.45 * b.sine(hz * 2) + 0.2 * c.sine(hz * 3)) +
               metal * (0.35 * d.sine(hz * 2.76) + 0.18 * e.sine(hz * 4.53));
    });
}

Buf moneda() {
    Buf m;
    layer(m, coinTone(midiHz(83), 0.085, 0.05), 0.7);
    // The second note is five semitones higher and starts at 70 ms, while the 85 ms first note is
    // still ending, so there is no gap between them.
    layer(m, coinTone(midiHz(88), 0.7, 0.16), 1.0, 0.07);
    echo(m, 0.09, 0.25, 0.2, 0.15);
    return done(m, 30);
}

Buf sushi() {
    Buf m;
    layer(m, shapedNoise(0.04, 141, {{0, 0}, {0.002, 1}, {0.03, 0, 3}}, {{0, 1500}}, 0.7, Pass::Low), 0.4);
    // The quick rise from 260 to 720 Hz makes the gulp. Two triangle notes a fifth apart follow,
    // and a bell one octave above the second starts together with it.
    layer(m, sweepTone(0.12, {{0, 260}, {0.04, 720, 2}}, {{0, 0}, {0.004, 1}, {0.11, 0, 3}}), 0.8, 0.01);
    layer(m, sweepTone(0.14, {{0, midiHz(79)}}, {{0, 0}, {0.003, 1}, {0.13, 0, 3}}, Wave::Tri), 0.55, 0.09);
    layer(m, sweepTone(0.3, {{0, midiHz(86)}}, {{0, 0}, {0.003, 1}, {0.28, 0, 3}}, Wave::Tri), 0.6, 0.16);
    layer(m, bell(midiHz(98), 0.3, 3.5, 0.6, 0.12), 0.25, 0.16);
    return done(m, 25);
}

Buf tesoro() {
    Buf m;
    const int run[] = {86, 88, 91, 93, 95, 98};
    for (int i = 0; i < 6; ++i)
        layer(m, bell(midiHz(run[i]), 0.9, 3.5, 1.0, 0.35), 0.55, 0.055 * i);
    // Warm shimmering pad under the run.
    Osc p1, p2, p3;
    // The three pad notes are multiplied by the same vibrato, 0.4% either way five times a second,
    // so the chord sways as one and stays in tune.
    Buf pad = render(1.5, [&](double t) {
        double env = Env{{0, 0}, {0.25, 1, -2}, {0.7, 0.8}, {1.5, 0, 2}}.at(t);
        double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.0 * t);
        return env * (p1.sine(midiHz(74) * vib) + 0.6 * p2.sine(midiHz(81) * vib) +
                      0.35 * p3.sine(midiHz(86) * vib));
    });
    layer(m, pad, 0.35);
    // Sparkles.
    Rng r(151);
    // Fourteen sparkles, about 80 ms apart with up to 30 ms of scatter, run on well past the
    // bells, whose last note starts at 0.275 s. The ratio of 2.01 keeps the modulator under half
    // the sample rate: 7800 Hz gives 15678 Hz, where 3.5 would give 27300.
    for (int i = 0; i < 14; ++i)
        layer(m, bell(r.range(3800, 7800), 0.25, 2.01, 0.3, 0.06), r.range(0.08, 0.2),
              0.05 + 0.08 * i + r.range(0, 0.03));
    applyReverb(m, 0.8, 0.35, 0.35, 0.9);
    return done(m, 80);
}

Buf puntos() {
    Buf m;
    // The lowpass starts at 7500 Hz and closes towards 3500 within a few hundredths of a second,
    // so each blip opens bright. Decay scales with dur: 21 ms for the short note, 105 ms for the
    // long one. Capturing locals by reference works because render() finishes before they go out
    // of scope.
    auto blip = [](double hz, double dur) {
        Osc a;
        Svf f;
        return render(dur, [&](double t) {
            double env = std::min(1.0, t / 0.002) * std::exp(-t / (dur * 0.35));
            return f.low(a.square(hz, 0.3), 3500 + 4000 * std::exp(-t / 0.03)) * env;
        });
    };
    layer(m, blip(midiHz(84), 0.06), 0.6);
    layer(m, blip(midiHz(91), 0.3), 0.8, 0.045);
    layer(m, bell(midiHz(96), 0.3, 2.0, 0.5, 0.1), 0.35, 0.045);
    echo(m, 0.07, 0.2, 0.15, 0.15);
    return done(m, 25);
}

// ---- movement ----

Buf salto() {
    Buf m;
    layer(m,
          shapedNoise(0.2, 161, {{0, 0}, {0.05, 1, -2}, {0.18, 0, 3}}, {{0, 700}, {0.15, 2600}}, 1.2,
                      Pass::Band, true),
          0.8);
    // The tone rises along with the noise band, and that shared upward sweep is what suggests a
    // jump.
    layer(m, sweepTone(0.2, {{0, 260}, {0.12, 560, 2}}, {{0, 0}, {0.01, 1}, {0.18, 0, 2}}, Wave::Tri), 0.45);
    return done(m, 20);
}

Buf saltoDoble() {
    Buf m;
    layer(m,
          shapedNoise(0.15, 171, {{0, 0}, {0.04, 1, -2}, {0.13, 0, 3}}, {{0, 1100}, {0.12, 3400}}, 1.5,
                      Pass::Band, true),
          0.7);
    // A second, higher whoosh begins 90 ms after the first and overlaps its end, so two pushes can
    // be heard.
    layer(m,
          shapedNoise(0.17, 172, {{0, 0}, {0.04, 1, -2}, {0.16, 0, 3}}, {{0, 1500}, {0.14, 4200}}, 1.5,
                      Pass::Band, true),
          0.8, 0.09);
    layer(m, sweepTone(0.25, {{0, 400}, {0.15, 980, 2}}, {{0, 0}, {0.01, 1}, {0.23, 0, 2}}, Wave::Tri), 0.4);
    return done(m, 20);
}

Buf embestir() {
    Buf m;
    // Both envelopes are shared by the three layers, so the charge grows and fades as one
    // movement. Changing a point here shifts them all.
    Env swell{{0, 0}, {0.2, 1, -2.5}, {0.58, 0, 2}};
    Env centre{{0, 350}, {0.22, 2800, 1}, {0.58, 800}};
    layer(m, shapedNoise(0.6, 181, swell, centre, 1.4, Pass::Band, true), 1.0);
    layer(m, shapedNoise(0.6, 182, swell, centre, 0.5, Pass::Low), 0.4);
    Osc s;
    Svf lp;
    layer(m,
          render(0.6,
                 [&](double t) {
                     // The saw climbs from 70 to 120 Hz with the swell. Its cutoff is 0.3 of the
                     // noise centre, from 105 Hz up to 840 Hz, so it stays a growl beneath the
                     // rush.
                     return lp.low(s.saw(70 + 50 * swell.at(t)), centre.at(t) * 0.3) * swell.at(t);
                 }),
          0.3);
    return done(m, 25);
}

Buf resbalaHielo() {
    Buf m;
    Noise n(191);
    // Two filters, as each keeps its own memory and they run one after the other on the same
    // sample.
    Svf hp, bp;
    Rng grain(192);
    double g = 0.5;
    Env amp{{0, 0}, {0.06, 1, -2}, {0.5, 0.7}, {0.78, 0, 2}};
    Env centre{{0, 6500}, {0.78, 3000}};
    layer(m,
          render(0.8,
                 [&](double t) {
                     // Smoothed random level with a time constant of 50 samples, about 1 ms. It
                     // starts at its average of 0.5 and stays between 0 and 1, so the gain below
                     // varies from 0.4 to 1.4 and roughens the hiss.
                     g += (grain.uni() - g) * 0.02; // scrape grain
                     double x = hp.high(n.white(), 2500);
                     return bp.band(x, centre.at(t), 1.3) * amp.at(t) * (0.4 + g);
                 }),
          0.8);
    Osc sq;
    layer(m,
          render(0.6,
                 [&](double t) {
                     // The squeal slides from 2200 to 1500 Hz while wavering by 60 Hz 17 times a
                     // second.
                     double f = 2200 - 700 * t / 0.6 + 60 * std::sin(2 * kPi * 17 * t);
                     return sq.sine(f) * Env{{0, 0}, {0.08, 1, -2}, {0.6, 0, 1}}.at(t);
                 }),
          0.35, 0.05);
    layer(m, crackle(0.8, 193, {{0, 60}, {0.7, 10}}, 5200, 3.0, 1.0), 0.3);
    return done(m, 30);
}

// One footstep made of a heel and a softer toe that lands toeAt seconds later. pitch scales the
// noise cutoff and the thump but not the grit, so 0.9 gives a heavier step on the same ground.
Buf paso(std::uint64_t seed, double pitch, double toeAt) {
    Buf m;
    auto part = [&](std::uint64_t s, double level) {
        Buf p;
        layer(p,
              shapedNoise(0.07, s, {{0, 0}, {0.002, 1}, {0.045, 0, 4}},
                          {{0, 900 * pitch}, {0.04, 300 * pitch}}, 0.8, Pass::Low, true),
              1.0);
        layer(p, thump(0.07, 115 * pitch, 72 * pitch, 0.01, 0.022), 0.7);
        layer(p, crackle(0.07, s + 100, {{0, 900}, {0.06, 0}}, 3200, 1.5, 0.8), 0.25);
        // The parts are scaled here and added with addAt(), since layer() would set each to a
        // fixed peak again. Their layers have already been faded out at the end.
        gain(p, level);
        return p;
    };
    addAt(m, part(seed, 1.0), 0.0);
    addAt(m, part(seed + 1, 0.55), toeAt);
    return done(m, 15);
}

Buf paso1() {
    return paso(201, 1.0, 0.028);
}
Buf paso2() {
    return paso(211, 0.9, 0.034);
}

Buf espada(std::uint64_t seed, double lo, double hi, double end, double dur, bool ring) {
    Buf m;
    Env amp{{0, 0}, {dur * 0.38, 1, -2}, {dur, 0, 2.5}};
    Env centre{{0, lo}, {dur * 0.4, hi, 1}, {dur, end}};
    layer(m, shapedNoise(dur, seed, amp, centre, 2.5, Pass::Band), 1.0);
    Osc w;
    // A faint whistle at half the band's centre, up to 2600 Hz for the first sword, follows the
    // same envelopes so that it melts into the noise.
    layer(m, render(dur, [&](double t) { return w.sine(centre.at(t) * 0.5) * amp.at(t); }), 0.12);
    if (ring)
        layer(m, struck(0.4, {{3100, 0.25, 1.0}, {4650, 0.18, 0.7}, {6200, 0.12, 0.5}}, 0.5, seed + 1, 12000),
              0.2, 0.02);
    return done(m, 20);
}

Buf espada1() {
    return espada(221, 1200, 5200, 2000, 0.26, false);
}
Buf espada2() {
    return espada(231, 800, 3800, 1400, 0.32, true);
}

// ---- animals ----

void cluck(double at, double f0, double dur, std::uint64_t seed, Buf& m, double level) {
    // Adds one cluck to m. Most times scale with dur, but the 6 ms attack and 12 ms release are
    // fixed, so dur must stay above 30 ms to keep the level points in order. The pitch falls from
    // 1.15 to 0.85 times f0.
    VoiceSpec v;
    v.duration = dur;
    v.f0 = Env{{0, f0 * 1.15}, {dur * 0.3, f0}, {dur, f0 * 0.85}};
    v.amp = Env{{0, 0}, {0.006, 1}, {dur * 0.6, 0.7}, {dur - 0.012, 0.5}, {dur, 0}};
    v.vowels = {{0, vowel('u')}, {dur * 0.35, vowel('U')}, {dur, vowel('a')}};
    v.formantScale = 1.7;
    v.bandwidthScale = 1.6;
    v.tilt = 0.8;
    v.rough = Env{{0, 0.35}};
    v.breath = Env{{0, 0.12}};
    v.seed = seed;
    layer(m, renderVoice(v), level, at);
}

Buf gallina() {
    Buf m;
    // Pitch, length, level and seed differ a little between the three clucks, and so do the gaps,
    // which avoids a mechanical repeat.
    cluck(0.0, 430, 0.085, 241, m, 0.9);
    cluck(0.15, 410, 0.075, 242, m, 0.75);
    cluck(0.28, 450, 0.09, 243, m, 1.0);
    return done(m, 20);
}

Buf gallina2() {
    Buf m;
    cluck(0.0, 470, 0.07, 251, m, 0.7);
    VoiceSpec v;
    v.duration = 0.45;
    v.f0 = Env{{0, 520}, {0.12, 820, 1}, {0.36, 760}, {0.45, 600}};
    v.amp = Env{{0, 0}, {0.01, 1}, {0.3, 0.9}, {0.43, 0.6}, {0.45, 0}};
    v.vowels = {{0, vowel('u')}, {0.05, vowel('E')}, {0.3, vowel('A')}, {0.45, vowel('o')}};
    v.formantScale = 1.7;
    v.bandwidthScale = 1.5;
    v.tilt = 0.7;
    v.rough = Env{{0, 0.3}, {0.2, 0.6}, {0.45, 0.5}};
    v.breath = Env{{0, 0.15}};
    v.vibratoHz = 9;
    v.vibratoDepth = 0.02;
    v.seed = 252;
    // The long call starts at 0.11 s, after the 70 ms cluck has ended, and lasts until 0.56 s. The
    // click below is placed at 0.555 s to meet its end, so it must move if the call does.
    layer(m, renderVoice(v), 1.0, 0.11);
    // The beak closing: a short click.
    layer(m, shapedNoise(0.02, 253, {{0, 0}, {0.002, 1}, {0.018, 0, 3}}, {{0, 2800}}, 3.0, Pass::Band), 0.15,
          0.555);
    return done(m, 20);
}

void caw(Buf& m, double at, std::uint64_t seed, double f0) {
    // A short beak click opens the caw, and the voice follows 8 ms later.
    layer(m, shapedNoise(0.02, seed + 50, {{0, 0}, {0.003, 1}, {0.02, 0, 3}}, {{0, 2200}}, 3.0, Pass::Band),
          0.15, at);
    VoiceSpec v;
    v.duration = 0.32;
    v.f0 = Env{{0, f0 * 0.9}, {0.05, f0}, {0.22, f0 * 0.95}, {0.32, f0 * 0.78}};
    v.amp = Env{{0, 0}, {0.015, 1}, {0.22, 0.85}, {0.32, 0, 2}};
    v.vowels = {{0, vowel('E')}, {0.08, vowel('A')}, {0.32, vowel('o')}};
    v.formantScale = 1.45;
    v.bandwidthScale = 2.0;
    v.tilt = 0.6;
    // Strong roughness, jitter and breath with no vibrato keep the voice harsh and unsteady
    // instead of sung.
    v.rough = Env{{0, 0.85}};
    v.breath = Env{{0, 0.35}};
    v.jitter = 0.03;
    v.shimmer = 0.15;
    v.vibratoDepth = 0.0;
    v.seed = seed;
    layer(m, renderVoice(v), 1.0, at + 0.008);
}

Buf gritoPajaro() {
    Buf m;
    caw(m, 0.0, 261, 560);
    // The first caw is over by about 0.33 s, which leaves a tenth of a second for the reverb to be
    // heard before this slightly lower one.
    caw(m, 0.43, 262, 530);
    applyReverb(m, 0.6, 0.4, 0.18, 0.5);
    return done(m, 40);
}

// ---- human cries ----

struct Cry {
    // Settings for one human cry. duration has no default and must be set, as must the pitch,
    // level and vowels. Envelope and vowel times are in seconds, not fractions, so a new duration
    // also means moving their end points. The other fields default to a fairly clean, lightly
    // shaken male voice.
    double duration;
    Env f0, amp;
    std::vector<std::pair<double, Vowel>> vowels;
    bool female = false;
    double tilt = 0.9;
    Env rough{{0, 0.15}};
    Env breath{{0, 0.06}};
    double vibratoHz = 5.5, vibratoDepth = 0.012, jitter = 0.008;
    std::uint64_t seed = 1;
    double reverb = 0.12;
};

// Turns a Cry into a finished sound: it copies the settings to a VoiceSpec, renders the voice,
// puts a breath in front and adds the reverb. A female voice raises the formant scale to 1.17 and
// the centre of the breath noise to 1900 Hz; its pitch still has to come from f0.
Buf cry(const Cry& c) {
    VoiceSpec v;
    v.duration = c.duration;
    v.f0 = c.f0;
    v.amp = c.amp;
    v.vowels = c.vowels;
    v.formantScale = c.female ? 1.17 : 1.0;
    v.tilt = c.tilt;
    v.rough = c.rough;
    v.breath = c.breath;
    v.vibratoHz = c.vibratoHz;
    v.vibratoDepth = c.vibratoDepth;
    v.jitter = c.jitter;
    v.seed = c.seed;
    Buf m = renderVoice(v);
    // A breath of air before the voice starts.
    Buf h = shapedNoise(0.09, c.seed + 9, {{0, 0}, {0.04, 1, -2}, {0.09, 0, 2}},
                        {{0, c.female ? 1900.0 : 1500.0}}, 3.0, Pass::Band);
    Buf mix;
    layer(mix, h, 0.06);
    // The voice enters at 35 ms, just before the breath peaks at 40 ms, so one runs into the
    // other.
    layer(mix, m, 1.0, 0.035);
    // A reverb of zero skips this step, and with it the added tail.
    if (c.reverb > 0) applyReverb(mix, 0.45, 0.5, c.reverb, 0.45);
    return done(mix, 40);
}

Buf wilhelm() {
    // The rare cry: a piercing falsetto shriek that breaks and falls away.
    Cry c;
    c.duration = 1.15;
    // The break lies between 0.55 and 0.62 s, where the pitch drops from 660 to 470 Hz, almost six
    // semitones. The level dips at 0.58 s and roughness peaks at 0.6 s to match, so these times
    // belong together.
    c.f0 =
        Env{{0, 330}, {0.09, 640, 2}, {0.45, 600}, {0.55, 660}, {0.62, 470, 2}, {0.9, 430}, {1.15, 300, -1}};
    c.amp = Env{{0, 0}, {0.04, 1, -2}, {0.5, 0.95}, {0.58, 0.55}, {0.64, 0.8}, {0.95, 0.55}, {1.15, 0, 1}};
    c.vowels = {
        {0, vowel('E')}, {0.1, vowel('A')}, {0.55, vowel('a')}, {0.7, vowel('A')}, {1.15, vowel('o')}};
    c.tilt = 0.75;
    c.rough = Env{{0, 0.1}, {0.5, 0.2}, {0.6, 0.45}, {1.15, 0.2}};
    c.vibratoHz = 6.5;
    c.vibratoDepth = 0.02;
    c.seed = 301;
    c.reverb = 0.2;
    return cry(c);
}

Buf gritoHombre1() { // "Ugh!" a short grunt
    Cry c;
    c.duration = 0.3;
    c.f0 = Env{{0, 150}, {0.06, 160}, {0.3, 100}};
    c.amp = Env{{0, 0}, {0.015, 1, -2}, {0.18, 0.7}, {0.3, 0, 1}};
    c.vowels = {{0, vowel('U')}, {0.3, vowel('u')}};
    c.tilt = 1.1;
    c.rough = Env{{0, 0.4}};
    c.breath = Env{{0, 0.1}, {0.3, 0.25}};
    // Vibrato is off: at the default 5.5 Hz a 0.3 s grunt would hold fewer than two cycles and
    // sound like a wobble.
    c.vibratoDepth = 0.0;
    c.seed = 311;
    return cry(c);
}

Buf gritoHombre2() { // "Aaah!" a yell
    Cry c;
    c.duration = 0.65;
    // A quick jump to 265 Hz in the first 80 ms gives the yell its attack; tilt, breath and
    // vibrato stay at their defaults.
    c.f0 = Env{{0, 190}, {0.08, 265, 2}, {0.4, 245}, {0.65, 175}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.45, 0.85}, {0.65, 0, 1}};
    c.vowels = {{0, vowel('E')}, {0.08, vowel('A')}, {0.65, vowel('a')}};
    c.rough = Env{{0, 0.2}, {0.65, 0.3}};
    c.seed = 321;
    return cry(c);
}

Buf gritoHombre3() { // "Aargh!" hoarse and harsh
    Cry c;
    c.duration = 0.7;
    c.f0 = Env{{0, 165}, {0.1, 215, 2}, {0.45, 200}, {0.7, 145}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.5, 0.8}, {0.7, 0, 1}};
    c.vowels = {{0, vowel('a')}, {0.4, vowel('A')}, {0.7, vowel('U')}};
    c.tilt = 0.8;
    // Roughness starts high and still grows, and jitter is two and a half times the default, which
    // makes the voice hoarse without making it louder.
    c.rough = Env{{0, 0.55}, {0.7, 0.7}};
    c.breath = Env{{0, 0.18}};
    c.jitter = 0.02;
    c.seed = 331;
    return cry(c);
}

Buf gritoHombre5() { // "Whoa!" surprised, rising
    Cry c;
    c.duration = 0.55;
    // Pitch and level both peak at 0.3 s, much later than in the other male cries, and the vowel
    // reaches 'A' at that moment. That late peak is what sounds like surprise.
    c.f0 = Env{{0, 150}, {0.3, 285, -1}, {0.45, 275}, {0.55, 220}};
    c.amp = Env{{0, 0}, {0.05, 0.8, -2}, {0.3, 1}, {0.55, 0, 1}};
    c.vowels = {{0, vowel('u')}, {0.12, vowel('o')}, {0.3, vowel('A')}, {0.55, vowel('a')}};
    c.seed = 341;
    return cry(c);
}

Buf gritoHombre6() { // "Aaaah..." thrown away and falling
    Cry c;
    c.duration = 0.95;
    // After the onset the pitch falls a full octave, from 270 to 135 Hz, up to the very end, as if
    // the voice were moving away. The wetter reverb adds distance.
    c.f0 = Env{{0, 230}, {0.08, 270, 2}, {0.95, 135, -1}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.4, 0.85}, {0.95, 0, 1}};
    c.vowels = {{0, vowel('A')}, {0.5, vowel('a')}, {0.95, vowel('o')}};
    c.rough = Env{{0, 0.15}, {0.95, 0.35}};
    c.seed = 351;
    c.reverb = 0.2;
    return cry(c);
}

Buf gritoHombre4() { // the hero's death cry: a strangled roar dying into a groan
    Cry c;
    c.duration = 1.25;
    c.f0 = Env{{0, 180}, {0.12, 250, 2}, {0.35, 235}, {0.9, 150}, {1.25, 110}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.4, 0.9}, {0.9, 0.5}, {1.25, 0, 1}};
    c.vowels = {
        {0, vowel('a')}, {0.12, vowel('A')}, {0.5, vowel('a')}, {0.9, vowel('o')}, {1.25, vowel('U')}};
    c.rough = Env{{0, 0.3}, {0.5, 0.35}, {1.25, 0.6}};
    // Breath grows fivefold and roughness doubles while pitch and level sink, so the roar turns
    // into a groan instead of simply getting quieter.
    c.breath = Env{{0, 0.07}, {0.8, 0.12}, {1.25, 0.35}};
    c.seed = 361;
    c.reverb = 0.18;
    return cry(c);
}

Buf gritoMujer1() { // a woman's short scream
    Cry c;
    c.female = true;
    c.duration = 0.7;
    // The pitch stays above 500 Hz through the middle, about twice that of the male yell, while
    // low roughness keeps the scream clear.
    c.f0 = Env{{0, 380}, {0.07, 540, 2}, {0.45, 510}, {0.7, 420}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.5, 0.85}, {0.7, 0, 1}};
    c.vowels = {{0, vowel('E')}, {0.07, vowel('A')}, {0.7, vowel('a')}};
    c.tilt = 0.8;
    c.rough = Env{{0, 0.08}};
    c.breath = Env{{0, 0.08}};
    c.vibratoDepth = 0.015;
    c.seed = 371;
    return cry(c);
}

Buf gritoMujer2() { // the heroine's death cry: a scream fading into a breathy sigh
    Cry c;
    c.female = true;
    c.duration = 1.15;
    c.f0 = Env{{0, 430}, {0.1, 575, 2}, {0.35, 545}, {0.85, 380}, {1.15, 290}};
    c.amp = Env{{0, 0}, {0.03, 1, -2}, {0.4, 0.9}, {0.85, 0.5}, {1.15, 0, 1}};
    c.vowels = {{0, vowel('E')}, {0.1, vowel('A')}, {0.6, vowel('a')}, {1.15, vowel('o')}};
    c.tilt = 0.85;
    c.rough = Env{{0, 0.08}, {0.85, 0.2}};
    // Breath rises to 0.45 as the level goes from 0.5 to zero, so air takes over from the voice in
    // the last third.
    c.breath = Env{{0, 0.08}, {0.7, 0.15}, {1.15, 0.45}};
    c.vibratoHz = 6;
    c.vibratoDepth = 0.018;
    c.seed = 381;
    c.reverb = 0.18;
    return cry(c);
}

} // namespace

// Returns the table of output names and recipe functions. It is built on the first call and lives
// until the program ends, so the reference stays valid. Listing a function does not run it. The
// recipes have internal linkage, so a new sound must be added here to be reachable from other
// code.
const std::vector<SoundRecipe>& soundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"snd_button.mp3", button},
        {"snd_book.mp3", book},
        {"snd_event.mp3", event},
        {"snd_finNivel.mp3", finNivel},
        {"snd_impactoMadera.mp3", impactoMadera},
        {"snd_impactoRoca.mp3", impactoRoca},
        {"snd_impactoGeneral.mp3", impactoGeneral},
        {"snd_impactoCuerpo.mp3", impactoCuerpo},
        {"snd_impactoSuriken.mp3", impactoSuriken},
        {"snd_impactoTrampa.mp3", impactoTrampa},
        {"snd_moneda.mp3", moneda},
        {"snd_sushi.mp3", sushi},
        {"snd_tesoro.mp3", tesoro},
        {"snd_resbalaHielo.mp3", resbalaHielo},
        {"snd_puntos.mp3", puntos},
        {"snd_salto.mp3", salto},
        {"snd_saltoDoble.mp3", saltoDoble},
        {"snd_embestir.mp3", embestir},
        {"snd_impactoCaida.mp3", impactoCaida},
        {"snd_impact.mp3", impact},
        {"snd_impact2.mp3", impact2},
        {"snd_gallina.mp3", gallina},
        {"snd_gallina2.mp3", gallina2},
        {"snd_paso1.mp3", paso1},
        {"snd_paso2.mp3", paso2},
        {"snd_espada1.mp3", espada1},
        {"snd_espada2.mp3", espada2},
        {"snd_WilhelmScream.mp3", wilhelm},
        {"snd_gritoHombre1.mp3", gritoHombre1},
        {"snd_gritoHombre2.mp3", gritoHombre2},
        {"snd_gritoHombre3.mp3", gritoHombre3},
        {"snd_gritoHombre5.mp3", gritoHombre5},
        {"snd_gritoMujer1.mp3", gritoMujer1},
        {"snd_gritoHombre6.mp3", gritoHombre6},
        {"snd_gritoPajaro.mp3", gritoPajaro},
        {"snd_gritoHombre4.mp3", gritoHombre4},
        {"snd_gritoMujer2.mp3", gritoMujer2},
    };
    return recipes;
}

} // namespace bolimo::audiogen
