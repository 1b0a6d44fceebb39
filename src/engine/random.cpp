/*
 * Spreads one 64-bit seed over four state words and steps them once per draw, so the order of
 * calls decides every later value.
 */
#include "engine/random.hpp"

namespace bolimo::engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t v, int k) {
    return (v << k) | (v >> (64 - k));
}
} // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_)
        s = splitmix(x);
}

uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::uniform() {
    // Keeps the top 53 bits, all a double holds exactly, so 1.0 is never reached.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

int Random::range(int lo, int hi) {
    // An empty or reversed range draws nothing, leaving the sequence where it was.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(next() % span);
}

} // namespace bolimo::engine
