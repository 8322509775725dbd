#include "platform/animation/loop_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {
std::uint32_t LoopBits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Bit for bit what the library's remainder gives, NaNs compared as NaNs.
void ExpectSameAsFmod(float time, float length) {
    const float want = std::fmod(time, length), got = LoopTime(time, length);
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << time << " mod " << length;
        return;
    }
    EXPECT_EQ(LoopBits(want), LoopBits(got)) << time << " mod " << length << ": " << want << " vs " << got;
}

TEST(LoopTimeTest, MatchesTheLibraryOnAnimationTimes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lengths(0.05f, 4.0f), seconds(0.0f, 3600.0f);
    for (int i = 0; i < 200000; ++i) ExpectSameAsFmod(seconds(rng), lengths(rng));
}

TEST(LoopTimeTest, MatchesTheLibraryOnWholeLoopsAndTheirNeighbours) {
    // Times on and one step either side of a whole number of loops, where a rounded quotient slips.
    for (float length : {0.1f, 1.0f / 3, 0.7f, 0.8333333f, 1.0f, 2.5f, 1e-3f, 1e-30f})
        for (int loops = 0; loops < 5000; loops += 7) {
            const float t = static_cast<float>(loops) * length;
            ExpectSameAsFmod(t, length);
            ExpectSameAsFmod(std::nextafter(t, 0.0f), length);
            ExpectSameAsFmod(std::nextafter(t, 1e30f), length);
        }
}

TEST(LoopTimeTest, MatchesTheLibraryAtTheEdges) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min();
    for (float t : {0.0f, -0.0f, -1.5f, 1e-45f, 3.0f, 1e20f, 16777215.0f, 16777217.0f, inf, -inf, nan})
        for (float d : {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, 3.0f, denormal, 1e-20f, 1e30f, inf, nan})
            ExpectSameAsFmod(t, d);
    // Many loops of a short animation, up to where the quotient no longer fits a float's mantissa.
    ExpectSameAsFmod(16777215.0f * 0.25f, 0.25f);
    ExpectSameAsFmod(std::nextafter(16777216.0f * 0.3f, 0.0f), 0.3f);
}
}  // namespace
