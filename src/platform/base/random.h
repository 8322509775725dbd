#pragma once
#include <cstdint>

// The game's one random source, seedable (--seed) so a headless run can be replayed exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float value();

private:
    static uint64_t Next();
};
