// Deterministic random numbers for the asset generators.
//
//   bolimo::assetgen::Rng rng(42);        // same seed -> same sequence on every machine
//   double t = rng.uniform();             // [0, 1)
//   double a = rng.range(-2.0, 2.0);      // [lo, hi)
//   int k = rng.irange(1, 6);             // lo..hi inclusive
//
// splitmix64: tiny, portable, and independent of the standard library's distributions,
// whose output differs between implementations.
#pragma once
#include <cstdint>

namespace bolimo::assetgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int irange(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
    }

  private:
    std::uint64_t state_;
};

} // namespace bolimo::assetgen
