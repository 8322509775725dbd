/*
 * All draws advance one shared state, so a seed replays the same values only if the calls come in
 * the same order; an extra draw shifts all later ones.
 */
#include "platform/base/random.h"

namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    // SplitMix advances `seed` by reference, so the four words come from successive steps.
    for (auto& s : state) s = SplitMix(seed);
}

uint64_t Random::Next() {
    uint64_t result = Rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because INT_MIN to INT_MAX overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::value() {
    constexpr uint64_t kMax = (1u << 24) - 1;  // 2^24 steps reach 1.0 exactly
    return static_cast<float>(Next() >> 40 & kMax) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }
