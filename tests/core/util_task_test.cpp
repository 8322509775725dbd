/*
 * Checks when an action given to UtilTask::Schedule runs: once, after a delay counted in scaled
 * game time, and not at all if its behaviour is stopped first or is inactive at the call. Each
 * test schedules a lambda that bumps a local counter, ticks frames, then reads the counter. The
 * lambda holds that counter by reference, so the ticking has to happen while it is in scope.
 */
#include "core/util_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "support/game_fixture.h"

namespace {

using UtilTaskSchedule = GameFixture;

class Host : public Behaviour {};

// Runs frames until the action has run or `limit` real seconds have passed; returns the real time
// at which it ran, or a negative value.
float RealTimeOfAction(const int& runs, float limit) {
    // The limit is a reading of the real clock, not a span from the call. The counter comes in by
    // reference so that increments made inside Tick are seen here.
    while (Time::realtimeSinceStartup() < limit) {
        World::Get().Tick(1 / 60.f);
        if (runs > 0) return Time::realtimeSinceStartup();
    }
    return -1;
}

TEST_F(UtilTaskSchedule, TheDelayIsInScaledGameTime) {
    struct Case {
        float timeScale;
        float delay;       // game seconds
        float expectReal;  // real seconds until the action runs
    };
    // The expected real time is delay / timeScale: 1.8 game seconds at scale 0.5 take 3.6 real
    // seconds.
    const std::vector<Case> cases = {{1.0f, 1.8f, 1.8f}, {0.5f, 1.8f, 3.6f}, {0.25f, 1.0f, 4.0f}, {2.0f, 3.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", delay " << c.delay);
        // The time the helper returns is compared with expectReal directly, so each case needs its
        // clock to start from zero.
        ResetGame();
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int runs = 0;

        UtilTask::Schedule(
            host, [&runs] { ++runs; }, c.delay);

        float ranAt = RealTimeOfAction(runs, c.expectReal + 1);
        // An action can only run on a frame, so it may be one frame off; 1e-4 absorbs float
        // rounding.
        EXPECT_NEAR(ranAt, c.expectReal, 1 / 60.f + 1e-4f);
        TickFrames(120);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(UtilTaskSchedule, APauseHoldsTheActionUntilTimeRunsAgain) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int runs = 0;
    UtilTask::Schedule(
        host, [&runs] { ++runs; }, 1.0f);
    TickFrames(30);  // half a second
    Time::SetTimeScale(0);

    // Ten real seconds, ten times the delay, pass at scale 0.
    TickFrames(600);
    EXPECT_EQ(runs, 0);

    Time::SetTimeScale(1);
    // 30 + 29 frames fall just short of the 60 that make one second; two more pass it with a frame
    // to spare.
    TickFrames(29);
    EXPECT_EQ(runs, 0);
    TickFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilTaskSchedule, TheActionIsDroppedWhenItsBehaviourStopsFirst) {
    struct Case {
        const char* what;
        std::function<void(Host*)> stop;
    };
    const std::vector<Case> cases = {
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"behaviour disabled", [](Host* h) { h->SetEnabled(false); }},
        {"object destroyed", [](Host* h) { Destroy(h->gameObject()); }},
        {"behaviour destroyed", [](Host* h) { Destroy(static_cast<Behaviour*>(h)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame();
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        int runs = 0;
        UtilTask::Schedule(
            host, [&runs] { ++runs; }, 0.5f);
        // A sixth of a second, so the 0.5 s action is still pending when its host is stopped.
        TickFrames(10);

        c.stop(host);
        TickFrames(120);

        EXPECT_EQ(runs, 0);
    }
}

TEST_F(UtilTaskSchedule, AnInactiveBehaviourSchedulesNothing) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->gameObject()->SetActive(false);
    int runs = 0;

    RoutineHandle handle = UtilTask::Schedule(
        host, [&runs] { ++runs; }, 0.1f);
    // Activated again before any frame runs, so a call that was merely held back would show up as
    // a run.
    host->gameObject()->SetActive(true);
    TickFrames(60);

    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runs, 0);
}

}  // namespace
