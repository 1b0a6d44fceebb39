/*
 * Synthesises a voice sample by sample as a sum of harmonics plus filtered noise. Harmonic levels
 * come from the formant curve at the edges of 32-sample blocks and are interpolated in between,
 * which keeps the costly resonance maths out of the inner loop. The phase, the noise filters and
 * the random wanders carry their state from one sample to the next, so the samples have to be
 * computed in order.
 */
#include "voice.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::audiogen {

// The name is case-sensitive, and an unknown one falls back to the 'a' targets without an error.
Vowel vowel(char name) {
    switch (name) {
    case 'a':
        return {730, 1090, 2440};
    case 'A':
        return {950, 1400, 2600};
    case 'o':
        return {570, 840, 2410};
    case 'u':
        return {320, 870, 2240};
    case 'e':
        return {530, 1840, 2480};
    case 'i':
        return {290, 2250, 3000};
    case 'U':
        return {640, 1190, 2390};
    case 'E':
        return {660, 1720, 2410};
    default:
        return {730, 1090, 2440};
    }
}

namespace {

// Keys must be in ascending time order, since the first one at or after t ends the search. Before
// the first key and after the last the nearest target is held. Halfway between two keys u stays
// 0.5, but a quarter of the way in it eases to 0.156.
Vowel vowelAt(const std::vector<std::pair<double, Vowel>>& keys, double t) {
    if (keys.empty()) return vowel('a');
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [ta, va] = keys[i - 1];
            const auto& [tb, vb] = keys[i];
            double u = tb > ta ? (t - ta) / (tb - ta) : 1.0;
            u = u * u * (3.0 - 2.0 * u); // smooth articulation
            return {va.f1 + (vb.f1 - va.f1) * u, va.f2 + (vb.f2 - va.f2) * u, va.f3 + (vb.f3 - va.f3) * u};
        }
    }
    return keys.back().second;
}

// Magnitude of one two-pole resonance at f, unity at DC.
double resonance(double f, double fc, double bw) {
    // h is half the bandwidth, so the peak gain is roughly fc / bw: about 8.1 for a formant at 730
    // Hz that is 90 Hz wide.
    double h = bw * 0.5;
    double num = fc * fc + h * h;
    double den = std::sqrt(((f - fc) * (f - fc) + h * h) * ((f + fc) * (f + fc) + h * h));
    return num / den;
}

// Low-passed random wander, for jitter and shimmer.
class Wander {
  public:
    Wander(std::uint64_t seed, double hz) : rng_(seed), coef_(std::exp(-2.0 * kPi * hz / kRate)) {}
    double tick() {
        // A one-pole low-pass over Gaussian noise: a lower hz puts coef nearer 1 and slows the
        // drift. Smoothing also shrinks the noise, which the factor of 6 counters.
        v_ = v_ * coef_ + rng_.gauss() * (1.0 - coef_) * 6.0;
        return v_;
    }

  private:
    Rng rng_;
    double coef_;
    double v_ = 0;
};

} // namespace

Buf renderVoice(const VoiceSpec& s) {
    const std::size_t n = samplesFor(s.duration);
    Buf out(n, 0.0f);
    constexpr std::size_t kBlock = 32;
    constexpr int kMaxHarm = 200;
    std::vector<double> ampPrev(kMaxHarm + 1, 0.0), ampNext(kMaxHarm + 1, 0.0);
    // The multipliers and offsets give the three generators different seeds, so pitch, loudness
    // and breath do not share one: seed 1 yields 4, 7 and 10.
    Wander jit(s.seed * 3 + 1, 12.0), shim(s.seed * 5 + 2, 18.0);
    Noise noise(s.seed * 7 + 3);
    Svf nf1, nf2, nf3, nf4;
    double theta = 0.0;
    const double bws[5] = {90, 110, 160, 220, 280};
    const double f4 = 3500, f5 = 4500;

    auto computeAmps = [&](double t, double f0, std::vector<double>& amps) {
        Vowel v = vowelAt(s.vowels, t);
        double k = s.formantScale;
        double F[5] = {v.f1 * k, v.f2 * k, v.f3 * k, f4 * k, f5 * k};
        // A high voice drags the first formant up with it (the jaw opens to let it through).
        F[0] = std::max(F[0], f0 * 1.1);
        for (int h = 1; h <= kMaxHarm; ++h) {
            double f = f0 * h;
            // The second limit keeps harmonics below half the sample rate, where they would alias.
            double top = std::min(s.maxHarmonicHz, 0.45 * kRate);
            if (f >= top) {
                amps[static_cast<std::size_t>(h)] = 0.0;
                continue;
            }
            // Fades harmonics out over the top fifth of the range, so that a rising pitch does not
            // cut them off abruptly. With top at 9000 Hz the fade starts at 7200, and 8100 gets
            // 0.5.
            double edge = std::clamp((top - f) / (0.2 * top), 0.0, 1.0);
            double a = std::pow(static_cast<double>(h), -s.tilt) * edge;
            for (int i = 0; i < 5; ++i)
                a *= resonance(f, F[i], bws[i] * s.bandwidthScale);
            amps[static_cast<std::size_t>(h)] = a;
        }
    };

    double t0 = 0.0;
    // The first block needs a starting edge too; without it the harmonics would fade in from zero.
    computeAmps(0.0, s.f0.at(0.0), ampPrev);
    for (std::size_t start = 0; start < n; start += kBlock) {
        std::size_t end = std::min(n, start + kBlock);
        double tEnd = static_cast<double>(end) / kRate;
        computeAmps(tEnd, s.f0.at(tEnd), ampNext);
        Vowel v = vowelAt(s.vowels, t0);
        for (std::size_t i = start; i < end; ++i) {
            double t = static_cast<double>(i) / kRate;
            double u = static_cast<double>(i - start) / static_cast<double>(kBlock);
            double vib = 1.0 + s.vibratoDepth * std::sin(2.0 * kPi * s.vibratoHz * t);
            double f0 = s.f0.at(t) * vib * (1.0 + s.jitter * jit.tick());
            theta += 2.0 * kPi * f0 / kRate;
            if (theta > 4.0 * kPi) theta -= 4.0 * kPi; // keep the half-rate phase continuous too
            // Harmonics by the sine recurrence sin(k x) = 2 cos x sin((k-1) x) - sin((k-2) x).
            double c = std::cos(theta), sPrev = 0.0, sCur = std::sin(theta), voiced = 0.0;
            for (int h = 1; h <= kMaxHarm; ++h) {
                auto hi = static_cast<std::size_t>(h);
                double a = ampPrev[hi] + (ampNext[hi] - ampPrev[hi]) * u;
                // Both block edges must be silent before stopping: a harmonic that fades in during
                // the block also starts at zero. Higher harmonics lie above the limit as well, so
                // none is lost.
                if (a == 0.0 && ampPrev[hi] == 0.0 && ampNext[hi] == 0.0 && f0 * h > s.maxHarmonicHz) break;
                voiced += a * sCur;
                double sNext = 2.0 * c * sCur - sPrev;
                sPrev = sCur;
                sCur = sNext;
            }
            double r = std::clamp(s.rough.at(t), 0.0, 1.0);
            // The half-rate cosine takes two cycles to repeat, so neighbouring cycles differ in
            // strength. At full roughness the factor is 1.9 at theta 0 and 0.1 one turn later,
            // heard as a tone an octave down.
            voiced *= 1.0 + r * 0.9 * std::cos(theta * 0.5);
            // Breath: noise through the formants, puffing with each glottal opening.
            double pulse = 0.55 + 0.45 * std::cos(theta);
            // The pulse moves between 0.1 and 1.0, so some breath remains even at its weakest
            // point.
            double w = noise.white() * pulse;
            double k = s.formantScale;
            // The first band has the same pitch floor as the harmonics, so breath and voice keep a
            // common first formant on high notes.
            double breath = nf1.band(w, std::max(v.f1 * k, f0 * 1.1), 4.0) * 0.8 +
                            nf2.band(w, v.f2 * k, 6.0) * 0.6 + nf3.band(w, v.f3 * k, 8.0) * 0.4 +
                            nf4.band(w, f4 * k, 6.0) * 0.25;
            double level = s.amp.at(t) * (1.0 + s.shimmer * shim.tick());
            out[i] = static_cast<float>(level * (voiced + s.breath.at(t) * breath * 12.0));
        }
        // This block's end levels become the next one's start, so amplitudes join without a step.
        ampPrev.swap(ampNext);
        t0 = tEnd;
    }
    return out;
}

} // namespace bolimo::audiogen
