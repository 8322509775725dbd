/*
 * Lets Autoplay fight a boss duel and judges it by the event log. Health decides its style: with
 * one heart left it must enter every sequence correctly, with hearts to spare it must fail now and
 * then. Taps must keep a human pace, and a street level must bring up no arrow duel.
 */
#include <gtest/gtest.h>

#include "dev/autoplay.h"
#include "support/boss_fixture.h"

namespace {
using AutoplayDuel = BossFixture;

int Results(const EventCapture& events, const std::string& result) {
    int n = 0;
    for (const Json& s : events.Of("sequence")) n += s["result"] == result;
    return n;
}

TEST_F(AutoplayDuel, WithTheLastHeartAtStakeItEntersEveryArrowRightAfterAHumanPause) {
    LoadDuel(10);
    UntilArrows();
    Fighter()->SetHealth(1);
    // The large health pool keeps the boss standing long enough to collect 12 sequences.
    Boss()->SetHealth(1000);
    events.Clear();
    Autoplay::SetOn(true);
    ASSERT_TRUE(RunUntil([&] { return events.Of("sequence").size() >= 12; }, 120));
    EXPECT_EQ(Results(events, "complete"), static_cast<int>(events.Of("sequence").size()));
    // Every arrow waits its pause after the one before it (or after the sequence showed).
    int last = -1;
    // The delay in seconds becomes frames at 60 per second, less one frame to allow for rounding.
    const int pause = static_cast<int>(Autoplay::ArrowDelay * 60) - 1;
    for (const Json& line : events.lines) {
        const std::string name = line.value("event", "");
        const int frame = line.value("frame", 0);
        if (name == "arrows") last = frame;
        if (name != "tap" || last < 0) continue;  // the first sequence was shown before the log began
        EXPECT_GE(frame - last, pause);
        last = frame;
    }
}

TEST_F(AutoplayDuel, WithHeartsToSpareItTapsTheWrongHalfNowAndThen) {
    LoadDuel(10);
    UntilArrows();
    Fighter()->SetHealth(1000);
    Boss()->SetHealth(1000);
    events.Clear();
    Autoplay::SetOn(true);
    ASSERT_TRUE(RunUntil([&] { return events.Of("sequence").size() >= 60; }, 400));
    const int fails = Results(events, "fail");
    EXPECT_GT(fails, 0);
    // Of at least 60 sequences some must fail, but fewer than 20, which leaves room for chance
    // without fixing an exact rate.
    EXPECT_LT(fails, 20);
    EXPECT_EQ(Results(events, "timeout"), 0);  // it is never too slow for the bar
}

TEST_F(AutoplayDuel, AStreetLevelIsLeftToTheStrikes) {
    LoadDuel(1);
    Autoplay::SetOn(true);
    TickSeconds(3);
    EXPECT_FALSE(FindObjectOfType<WaveUI>());
    EXPECT_TRUE(events.Of("arrows").empty());
}
}  // namespace
