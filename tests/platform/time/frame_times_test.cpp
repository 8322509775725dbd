/*
 * Feeds FrameTimes known durations in seconds and checks the percentiles and the summary text,
 * which is in milliseconds.
 */
#include "platform/time/frame_times.h"

#include <gtest/gtest.h>

TEST(FrameTimes, PercentilesAreNearestRanksOfTheFramesSoFar) {
    FrameTimes empty;
    EXPECT_EQ(empty.Median(), 0);
    // 100 frames of 1..100 ms, added out of order (odd ones first, then even ones downwards).
    FrameTimes ordered;
    for (int i = 1; i <= 100; i += 2) ordered.Add(i / 1000.0);
    for (int i = 100; i >= 2; i -= 2) ordered.Add(i / 1000.0);
    struct Case {
        double fraction, ms;
    };
    // The rank is the fraction of 100 frames rounded up: 0.011 gives 1.1, so the 2nd shortest, 2
    // ms. Fraction 0 still gives the first.
    for (const Case& c : {Case{0.5, 50}, Case{0.99, 99}, Case{1, 100}, Case{0, 1}, Case{0.011, 2}}) {
        EXPECT_NEAR(ordered.Percentile(c.fraction) * 1000, c.ms, 1e-9) << c.fraction;
    }
    EXPECT_EQ(ordered.count(), 100u);
    EXPECT_NEAR(ordered.Longest(), 0.1, 1e-12);
}

TEST(FrameTimes, SummaryNamesMedianPercentileLongestAndSlowFrames) {
    FrameTimes t;
    for (int i = 0; i < 98; ++i) t.Add(1 / 60.0);
    t.Add(0.040);
    t.Add(0.250);
    // Sorted, rank 99 is the 40 ms frame and rank 100 the 250 ms one.
    EXPECT_EQ(t.Summary(),
              "frame times over 100 frames: median 16.7 ms, 99th percentile 40.0 ms, longest 250.0 ms, 2 over 33 ms");
    EXPECT_EQ(t.Summary("frame work").rfind("frame work over 100 frames: median 16.7 ms", 0), 0u);
}
