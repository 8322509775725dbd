/*
 * Checks the easing curves from four sides: exact end points, known values in between, how far
 * they leave the range 0 to 1, and the conversion between curve and name. Two of the tests walk a
 * shared list of curves, while the others pick cases with results that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/easing.h"

namespace {
// Filled by hand, so a new curve is tested only once it is added here. Unset is left out; its
// behaviour is covered by the midpoint cases.
const std::vector<Ease> AllEases = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases) {
        SCOPED_TRACE(Easing::Name(e));
        // The comparison is exact on purpose. The plain formula for InExpo, 2^(10t - 10), gives
        // about 0.001 at t = 0, so such a curve needs its ends handled separately.
        EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1), 1.0f);
        // Outside the unit range the ends hold.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
    }
}

TEST(Easing, MidpointsFollowTheirCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Examples: InOutQuad at 0.25 is 2 * 0.25² = 0.125, and InExpo at 0.5 is 2^-5 = 0.03125.
    // OutBounce first touches 1 at t = 1 / 2.75, and InBounce mirrors it. Unset gives the OutQuad
    // value, 1 - 0.5² = 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InSine, 1.0f / 3, 0.133975f}, {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InBounce, 1 - 1 / 2.75f, 0},  {Ease::Unset, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Easing, BackAndElasticOvershootWhileOthersStayInRange) {
    auto range = [](Ease e) {
        // Starting from the end values 0 and 1 means that only an overshoot can move either bound.
        float lo = 0, hi = 1;
        for (int i = 1; i < 200; ++i) {
            float v = Easing::Evaluate(e, i / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair<float, float>(lo, hi);
    };
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.05f);
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutQuint, Ease::OutBounce, Ease::InOutCirc}) {
        auto r = range(e);
        EXPECT_GE(r.first, 0.0f) << Easing::Name(e);
        // The small allowance is for float rounding just above 1.
        EXPECT_LE(r.second, 1.0f + 1e-6f) << Easing::Name(e);
    }
}

TEST(Easing, NamesRoundTripForAuthoredData) {
    for (Ease e : AllEases) {
        // Unset is not in the list, so a Parse that returned true without writing its result would
        // be noticed.
        Ease parsed = Ease::Unset;
        ASSERT_TRUE(Easing::Parse(Easing::Name(e), parsed)) << Easing::Name(e);
        EXPECT_EQ(parsed, e);
    }
    // An unknown name must leave the caller's value alone, which lets a default set beforehand
    // survive.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(Easing::Parse("OutWobble", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}
