#pragma once
// The game's one random generator (splitmix64-seeded xoshiro256**): same seed, same run.
#include <cstdint>

namespace bolimo::engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    // [0, 1)
    double uniform();
    // A whole number from 1 to n, each equally likely (n >= 1).
    int range(int n) { return range(1, n); }
    // A whole number from lo to hi inclusive.
    int range(int lo, int hi);

  private:
    uint64_t s_[4]{};
};

} // namespace bolimo::engine
