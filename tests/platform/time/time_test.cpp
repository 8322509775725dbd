/*
 * Checks the game clock by ticking the world with chosen real deltas and reading the static Time
 * values back. A tick clamps its real delta to between 0 and 0.1 s for unscaled time, then
 * multiplies it by the time scale for game time, while the real time since startup keeps the raw
 * amount. The clock is shared static state, so a case that compares fresh values in a loop calls
 * Time::Reset before each tick.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include "platform/object/world.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

using Clock = EngineFixture;

TEST_F(Clock, FrameDeltaIsClampedSoAStallNeverTeleportsAnything) {
    struct Case {
        float real;
        float expected;
    };
    // 0.1 sits on the upper limit and passes unchanged. 0.25 and 5 both come out as 0.1, and a
    // negative delta becomes 0, so time cannot run backwards.
    for (Case c : {Case{1 / 60.f, 1 / 60.f}, Case{0.1f, 0.1f}, Case{0.25f, 0.1f}, Case{5.0f, 0.1f}, Case{-1, 0}}) {
        Time::Reset();
        World::Get().Tick(c.real);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expected) << "real delta " << c.real;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expected) << "real delta " << c.real;
        EXPECT_FLOAT_EQ(Time::time(), c.expected);
    }
}

TEST_F(Clock, RealTimeKeepsTheWholeStallWhileGameTimeDoesNot) {
    World::Get().Tick(2.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
}

TEST_F(Clock, ScaledValuesFollowTheTimeScaleAndUnscaledOnesDoNot) {
    Time::SetTimeScale(0.5f);
    TickFrames(60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    EXPECT_EQ(Time::frameCount(), 60);

    Time::SetTimeScale(0);
    TickFrames(10);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f) << "a paused game clock stands still";
    EXPECT_EQ(Time::deltaTime(), 0);
}

TEST_F(Clock, TimeScaleChangesAreRaisedOnceAndNegativeScalesStopTime) {
    EventCapture log;
    int raised = 0;
    int token = 0;
    Time::OnTimeScaleChanged.Subscribe(&token, [&](float) { ++raised; });
    // The second 0.3 equals the current scale and raises nothing. -2 is stored as 0, which is a
    // change from 0.3, so two notices go out in all.
    Time::SetTimeScale(0.3f);
    Time::SetTimeScale(0.3f);
    Time::SetTimeScale(-2);
    // The event is static and its handler holds a reference to a local, so it must be dropped
    // before this scope ends.
    Time::OnTimeScaleChanged.Unsubscribe(&token);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(log.Of("timescale").size(), 2u);
}

TEST_F(Clock, FixedStepDefaultsToFiftyPerSecondAndResetsWithTheClock) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    Time::SetTimeScale(0.25f);
    TickFrames(3);
    Time::Reset();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
}
