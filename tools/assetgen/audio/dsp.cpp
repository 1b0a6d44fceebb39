/*
 * Generates and shapes sound as float sample buffers at kRate. Random numbers, envelopes,
 * oscillators and noise supply the raw values, filters and resonators turn one input sample into
 * one output sample, and the buffer functions mix, add reverb or echo and finish a whole sound.
 * Oscillators, filters and reverb keep state between calls, so each signal needs its own instance,
 * fed in sample order. finish belongs last, because it trims, fades and sets the final peak.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace bolimo::audiogen {

std::size_t samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

Buf silence(double seconds) {
    return Buf(samplesFor(seconds), 0.0f);
}

// SplitMix64, so equal seeds give equal sequences.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uni() {
    // The top 53 bits, as many as a double holds exactly, times 2^-53: from 0 up to but never
    // reaching 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

// The floor on u1 keeps the logarithm finite, which also limits results to about 7.4 either way.
double Rng::gauss() {
    // Box-Muller; one value per call is plenty here.
    double u1 = std::max(uni(), 1e-12);
    double u2 = uni();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

// Points must be in time order. Outside them the first or last value holds; two points at the same
// time make a step, with the earlier one answering at that moment.
double Env::at(double t) const {
    if (pts_.empty()) return 0.0;
    if (t <= pts_.front().t) return pts_.front().v;
    for (std::size_t i = 1; i < pts_.size(); ++i) {
        const Point& a = pts_[i - 1];
        const Point& b = pts_[i];
        if (t <= b.t) {
            double span = b.t - a.t;
            double u = span > 0 ? (t - a.t) / span : 1.0;
            double c = b.curve;
            // Bends the line but keeps its ends: with c = 2, half the time covers 73% of the way.
            // Near c = 0 this would be 0/0, so the line stays straight.
            if (std::abs(c) > 1e-6) u = (1.0 - std::exp(-c * u)) / (1.0 - std::exp(-c));
            return a.v + (b.v - a.v) * u;
        }
    }
    return pts_.back().v;
}

// The release starts from the level reached at the gate: a note let go halfway through its attack
// fades from 0.5. Zero-length stages are skipped without dividing by them.
double adsr(double t, double gate, double a, double d, double s, double r) {
    auto held = [&](double tt) {
        if (tt < 0) return 0.0;
        if (tt < a) return tt / a;
        if (tt < a + d) return 1.0 - (1.0 - s) * (tt - a) / d;
        return s;
    };
    if (t < gate) return held(t);
    double level = held(gate);
    double rt = t - gate;
    return rt >= r ? 0.0 : level * (1.0 - rt / r);
}

namespace {
// Correction for a step at the phase wrap, spread over one sample step dt on either side to reduce
// aliasing. At phase 0 it is -1, which puts the saw at 0, midway in its jump.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

void Osc::advance(double hz) {
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
}

double Osc::sine(double hz) {
    double v = std::sin(2.0 * kPi * phase_);
    advance(hz);
    return v;
}

double Osc::saw(double hz) {
    // The cap of 0.5 keeps the two correction zones from overlapping.
    double dt = std::min(std::abs(hz) / kRate, 0.5);
    double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    advance(hz);
    return v;
}

double Osc::square(double hz, double width) {
    double dt = std::min(std::abs(hz) / kRate, 0.5);
    double v = phase_ < width ? 1.0 : -1.0;
    v += polyBlep(phase_, dt);
    // Moves the falling edge to phase 0 for polyBlep: with width 0.25, phase 0.25 becomes 1 and
    // wraps to 0.
    double shifted = phase_ + (1.0 - width);
    shifted -= std::floor(shifted);
    v -= polyBlep(shifted, dt);
    advance(hz);
    return v;
}

double Osc::tri(double hz) {
    double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
    advance(hz);
    return v;
}

double Noise::pink() {
    double w = white();
    b0_ = 0.99886 * b0_ + w * 0.0555179;
    b1_ = 0.99332 * b1_ + w * 0.0750759;
    b2_ = 0.96900 * b2_ + w * 0.1538520;
    b3_ = 0.86650 * b3_ + w * 0.3104856;
    b4_ = 0.55000 * b4_ + w * 0.5329522;
    b5_ = -0.7616 * b5_ - w * 0.0168980;
    double out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
    b6_ = w * 0.115926;
    return out * 0.11;
}

double Noise::brown() {
    // The division leaks a little of the sum each sample, so the random walk does not drift off.
    br_ = (br_ + 0.02 * white()) / 1.02;
    return br_ * 3.5;
}

Svf::Out Svf::tick(double x, double hz, double q) {
    // tan grows without bound towards half the sample rate, so the cutoff stays below it.
    // Coefficients are computed per call, so hz and q may sweep.
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    double g = std::tan(kPi * hz / kRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

namespace {
struct Rbj {
    double w, cw, alpha;
};
// q is divided by as given, so it must be above zero.
Rbj rbj(double hz, double q) {
    double w = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate;
    return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}
} // namespace

Biquad Biquad::lowpass(double hz, double q) {
    Rbj r = rbj(hz, q);
    double a0 = 1.0 + r.alpha;
    Biquad f;
    f.b0_ = (1.0 - r.cw) / 2.0 / a0;
    f.b1_ = (1.0 - r.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha) / a0;
    return f;
}

Biquad Biquad::highpass(double hz, double q) {
    Rbj r = rbj(hz, q);
    double a0 = 1.0 + r.alpha;
    Biquad f;
    // The three input coefficients sum to zero, so a constant offset dies away; finish relies on
    // this.
    f.b0_ = (1.0 + r.cw) / 2.0 / a0;
    f.b1_ = -(1.0 + r.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha) / a0;
    return f;
}

Biquad Biquad::peak(double hz, double q, double gainDb) {
    Rbj r = rbj(hz, q);
    // 40 rather than 20 because A acts in both numerator and denominator: 6 dB gives A = 1.41 and
    // a gain of A * A = 2 at hz.
    double A = std::pow(10.0, gainDb / 40.0);
    double a0 = 1.0 + r.alpha / A;
    Biquad f;
    f.b0_ = (1.0 + r.alpha * A) / a0;
    f.b1_ = -2.0 * r.cw / a0;
    f.b2_ = (1.0 - r.alpha * A) / a0;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha / A) / a0;
    return f;
}

double Biquad::tick(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Resonator::Resonator(double hz, double t60, double gain) {
    // 6.907755 is ln 1000, so the ringing falls by 60 dB in t60 seconds.
    double r = std::exp(-6.907755 / (std::max(t60, 1e-3) * kRate));
    double w = 2.0 * kPi * std::min(hz, 0.45 * kRate) / kRate;
    c1_ = 2.0 * r * std::cos(w);
    c2_ = -r * r;
    // Scales the peak gain to about `gain` whatever the decay.
    g_ = gain * (1.0 - r) * 2.0;
}

double Resonator::tick(double x) {
    double y = g_ * x + c1_ * y1_ + c2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

namespace {
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[4] = {556, 441, 341, 225};
} // namespace

// A roomSize from 0 to 1 gives feedback from 0.7 to 0.98; at 1 the combs would not die away. The
// right-hand delays are longer by stereoSpread, so the two sides differ.
Reverb::Reverb(double roomSize, double damping, int stereoSpread)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damp_(static_cast<float>(damping * 0.4)) {
    for (int t : kCombTuning) {
        combL_.push_back({Buf(static_cast<std::size_t>(t), 0.0f)});
        combR_.push_back({Buf(static_cast<std::size_t>(t + stereoSpread), 0.0f)});
    }
    for (int t : kAllpassTuning) {
        apL_.push_back({Buf(static_cast<std::size_t>(t), 0.0f)});
        apR_.push_back({Buf(static_cast<std::size_t>(t + stereoSpread), 0.0f)});
    }
}

float Reverb::comb(Comb& c, float x, float feedback, float damp) {
    float out = c.buf[c.i];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.buf[c.i] = x + c.store * feedback;
    if (++c.i >= c.buf.size()) c.i = 0;
    return out;
}

float Reverb::allpass(Allpass& a, float x) {
    float bufout = a.buf[a.i];
    float out = bufout - x;
    a.buf[a.i] = x + bufout * 0.5f;
    if (++a.i >= a.buf.size()) a.i = 0;
    return out;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
    float in = (inL + inR) * 0.015f;
    float l = 0, r = 0;
    for (auto& c : combL_)
        l += comb(c, in, feedback_, damp_);
    for (auto& c : combR_)
        r += comb(c, in, feedback_, damp_);
    for (auto& a : apL_)
        l = allpass(a, l);
    for (auto& a : apR_)
        r = allpass(a, r);
    outL = l;
    outR = r;
}

void addAt(Buf& dst, const Buf& src, double atSeconds, double gain) {
    std::size_t off = samplesFor(atSeconds);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[off + i] += static_cast<float>(src[i] * gain);
}

void applyReverb(Buf& b, double roomSize, double damping, double wet, double tailSeconds) {
    // The silence is added first so the loop also renders the tail ringing out.
    b.resize(b.size() + samplesFor(tailSeconds), 0.0f);
    Reverb rv(roomSize, damping);
    for (float& s : b) {
        float l, r;
        rv.process(s, s, l, r);
        s = static_cast<float>(s + wet * 0.5 * (l + r));
    }
}

void echo(Buf& b, double delaySeconds, double feedback, double wet, double tailSeconds) {
    b.resize(b.size() + samplesFor(tailSeconds), 0.0f);
    std::size_t d = std::max<std::size_t>(1, samplesFor(delaySeconds));
    Buf line(d, 0.0f);
    std::size_t i = 0;
    Svf tone;
    for (float& s : b) {
        float delayed = line[i];
        // The slot is read before it is overwritten, giving a delay of d samples. Each further
        // repeat is multiplied by feedback and loses more treble.
        line[i] = static_cast<float>(s + tone.low(delayed, 4000.0) * feedback);
        if (++i >= d) i = 0;
        s = static_cast<float>(s + wet * delayed);
    }
}

void finish(Buf& b, double peakDb, double fadeInMs, double fadeOutMs) {
    if (b.empty()) return;
    // DC and sub-sonic rumble out.
    Biquad hp = Biquad::highpass(25.0, 0.707);
    for (float& s : b)
        s = static_cast<float>(hp.tick(s));
    double peak = 0;
    for (float s : b)
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    // A silent buffer is left without trimming, fades or lead-in.
    if (peak <= 0) return;
    // Trailing silence below -66 dB of the peak goes (keeping a few ms for the fade).
    double floor = peak * 0.0005;
    std::size_t last = b.size();
    while (last > 0 && std::abs(b[last - 1]) < floor)
        --last;
    last = std::min(b.size(), last + samplesFor(0.01));
    // At least 20 ms remain; a shorter sound is padded with zeros.
    b.resize(std::max<std::size_t>(last, samplesFor(0.02)));
    std::size_t fi = std::min(b.size(), samplesFor(fadeInMs / 1000.0));
    for (std::size_t i = 0; i < fi; ++i)
        b[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fi));
    std::size_t fo = std::min(b.size(), samplesFor(fadeOutMs / 1000.0));
    // Counts back from the last sample, which becomes 0; the squared ramp is at 0.25 halfway.
    for (std::size_t i = 0; i < fo; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(fo);
        b[b.size() - 1 - i] *= static_cast<float>(g * g);
    }
    // Measured again because the fades may have lowered the peak; a peakDb of -6 then scales it to
    // about 0.5.
    peak = 0;
    for (float s : b)
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    double gain = std::pow(10.0, peakDb / 20.0) / std::max(peak, 1e-9);
    for (float& s : b)
        s = static_cast<float>(s * gain);
    // Ten milliseconds of true silence in front: the MP3 coder smears a hard onset a little
    // backwards, and this keeps the very first samples at rest.
    b.insert(b.begin(), samplesFor(0.010), 0.0f);
}

// Note 69 is 440 Hz and 12 notes up double it, so 81 gives 880. Fractions fall between the notes.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace bolimo::audiogen
