// Small synthesis toolkit for the game's sound effects: oscillators, noise, envelopes,
// filters, resonators, reverb and the finishing steps every rendered sound goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace bolimo::audiogen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buf = std::vector<float>;

std::size_t samplesFor(double seconds);
Buf silence(double seconds);

// splitmix64: small, fast and the same on every machine.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uni();                             // [0, 1)
    double bi() { return uni() * 2.0 - 1.0; } // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uni(); }
    double gauss();

  private:
    std::uint64_t state_;
};

// Breakpoint envelope. Each point is (time s, value, curve of the segment leading to it);
// curve 0 is linear, positive bends towards the target early (like a decay), negative late.
class Env {
  public:
    struct Point {
        double t;
        double v;
        double curve = 0.0;
    };
    Env() = default;
    Env(std::initializer_list<Point> pts) : pts_(pts) {}
    explicit Env(std::vector<Point> pts) : pts_(std::move(pts)) {}
    double at(double t) const;
    double end() const { return pts_.empty() ? 0.0 : pts_.back().t; }

  private:
    std::vector<Point> pts_;
};

double adsr(double t, double gate, double a, double d, double s, double r);

// Phase-accumulating oscillator; band-limited saw and square through PolyBLEP.
class Osc {
  public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double sine(double hz);
    double saw(double hz);
    double square(double hz, double width = 0.5);
    double tri(double hz);
    double phase() const { return phase_; }

  private:
    void advance(double hz);
    double phase_;
};

// Noise colours; each generator owns its state.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : rng_(seed) {}
    double white() { return rng_.bi(); }
    double pink();
    double brown();

  private:
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0, br_ = 0;
};

// Topology-preserving state-variable filter: cutoff may change every sample.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out tick(double x, double hz, double q);
    double low(double x, double hz, double q = 0.707) { return tick(x, hz, q).low; }
    double band(double x, double hz, double q = 1.0) { return tick(x, hz, q).band; }
    double high(double x, double hz, double q = 0.707) { return tick(x, hz, q).high; }

  private:
    double ic1_ = 0, ic2_ = 0;
};

// RBJ biquad with fixed coefficients.
class Biquad {
  public:
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    static Biquad peak(double hz, double q, double gainDb);
    double tick(double x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Two-pole resonator ringing at `hz` for `t60` seconds (a mode of a struck object).
class Resonator {
  public:
    Resonator(double hz, double t60, double gain = 1.0);
    double tick(double x);

  private:
    double c1_, c2_, g_, y1_ = 0, y2_ = 0;
};

// Freeverb-style reverb: parallel damped combs into series allpasses, one or two channels.
class Reverb {
  public:
    Reverb(double roomSize, double damping, int stereoSpread = 23);
    void process(float inL, float inR, float& outL, float& outR);

  private:
    struct Comb {
        std::vector<float> buf;
        std::size_t i = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t i = 0;
    };
    std::vector<Comb> combL_, combR_;
    std::vector<Allpass> apL_, apR_;
    float feedback_, damp_;
    static float comb(Comb& c, float x, float feedback, float damp);
    static float allpass(Allpass& a, float x);
};

// Mono helpers.
void addAt(Buf& dst, const Buf& src, double atSeconds, double gain = 1.0);
void applyReverb(Buf& b, double roomSize, double damping, double wet, double tailSeconds);
void echo(Buf& b, double delaySeconds, double feedback, double wet, double tailSeconds);

// The finishing chain every effect gets: DC blocked, silence trimmed, short fades against
// clicks, peak normalised (default about -1 dBFS).
void finish(Buf& b, double peakDb = -1.0, double fadeInMs = 1.5, double fadeOutMs = 8.0);

// Pitch from a MIDI note number.
double midiHz(double note);

} // namespace bolimo::audiogen
