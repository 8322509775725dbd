/*
 * Checks the random draws by seeding the generator and then testing many results against their
 * bounds, their spread and their order. Integer ranges leave out the upper bound, while float
 * ranges may return it. Each test calls InitState first, so its draws do not depend on which tests
 * ran before it.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(RandomDraws, IntegerRangeExcludesTheUpperBound) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));

    for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
    // A range ending at zero shows that the upper bound stays excluded for negative values, where
    // rounding towards zero would let 0 through.
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(-2, 0);
        ASSERT_TRUE(v == -2 || v == -1);
    }
}

TEST(RandomDraws, EqualOrReversedBoundsGiveTheLowerBound) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds are not swapped: the first argument comes back, even though it is the
    // larger.
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-4, -4), -4);
}

TEST(RandomDraws, ExtremeIntegerBoundsStayInRange) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, too large for a signed 32-bit integer, so a plain
        // int subtraction would overflow. Only the upper bound needs a check, as no int lies below
        // INT32_MIN.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(RandomDraws, UnitValueLiesInZeroToOneAndSpreadsOverIt) {
    Random::InitState(7);
    int low = 0, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (v < 0.1f) ++low;
        if (v > 0.9f) ++high;
    }
    // Each tenth should hold about 2000 draws.
    EXPECT_GT(low, 1600);
    // The standard deviation of such a count is about 42, so 1600 lies more than nine deviations
    // below 2000 and an even spread will not miss it by chance.
    EXPECT_GT(high, 1600);
}

TEST(RandomDraws, FloatRangeIncludesBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomDraws, TheSameSeedReplaysTheSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Integer and float draws alternate, so the replay must hold across both kinds.
            // Integers below 1000 convert to float exactly, which keeps the comparison exact.
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::value());
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}
