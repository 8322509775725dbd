#include "battle/slow_motion_manager.h"

#include <gtest/gtest.h>

#include "battle/camera_follow.h"
#include "core/logic_m.h"
#include "core/reduced_motion.h"
#include "platform/app/pref_store.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "support/game_fixture.h"

namespace {
class SlowMotion : public GameFixture {
protected:
    SlowMotionManager* Make(float check, float slow) {
        auto* m = GameObject::Create("SlowMotionManager")->AddComponent<SlowMotionManager>();
        m->CheckBetweenSlows = check;
        m->timeScaleSlow = slow;
        m->timeScalee = 1;
        TickFrames(1);  // Start: Instance and the "isSlow" key
        return m;
    }
    // Real seconds until the time scale is back at 1, ticking at most `limit` seconds.
    static float RealSecondsUntilNormal(float limit) {
        const double start = Time::realtimeAsDouble();
        while (Time::realtimeAsDouble() - start < limit) {
            TickFrames(1);
            if (Time::timeScale() == 1) return static_cast<float>(Time::realtimeAsDouble() - start);
        }
        return limit;
    }
};

TEST_F(SlowMotion, StartingStoresTheSlowKeyAndTheInstance) {
    SlowMotionManager* m = Make(1, 0.5f);
    EXPECT_EQ(SlowMotionManager::Instance.get(), m);
    EXPECT_EQ(PrefStore::GetInt("isSlow"), 1);
}

TEST_F(SlowMotion, OneKillSlowsForAboutTwoRealSecondsAtHalfSpeed) {
    SlowMotionManager* m = Make(1, 0.5f);
    m->_SlowOnHit();
    TickFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(m->slowOnHit);
    const float slowFor = RealSecondsUntilNormal(5);
    EXPECT_NEAR(slowFor, 2.0f, 0.1f);
    EXPECT_FALSE(m->slowOnHit);
    EXPECT_EQ(m->countSlowOnHit, 0);
    EXPECT_EQ(m->countSlowOnHitLate, 0);
}

TEST_F(SlowMotion, KillsEveryHalfScaledSecondKeepItSlowUntilAQuietInterval) {
    SlowMotionManager* m = Make(1, 0.5f);
    for (int kill = 0; kill < 5; ++kill) {
        m->_SlowOnHit();
        // Half a scaled second at half speed is one real second: 60 frames.
        for (int f = 0; f < 60; ++f) {
            TickFrames(1);
            ASSERT_FLOAT_EQ(Time::timeScale(), 0.5f) << "kill " << kill << " frame " << f;
        }
    }
    // After the last kill a full quiet interval must pass: between 1 and 2 scaled seconds more,
    // of which half a second has already gone.
    const float more = RealSecondsUntilNormal(10);
    EXPECT_GE(more, 1.0f - 0.05f);
    EXPECT_LE(more, 3.0f + 0.05f);
}

TEST_F(SlowMotion, PauseLeavesTheTimeScaleAloneAndTheNextFrameAfterItAppliesTheSlowScale) {
    SlowMotionManager* m = Make(1, 0.5f);
    m->_SlowOnHit();
    TickFrames(1);
    LogicM::isPaused = true;
    Time::SetTimeScale(0);
    Time::SetFixedDeltaTime(0.0123f);
    TickFrames(30);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0123f);
    LogicM::isPaused = false;
    TickFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

struct StepCase {
    int isSlow;       // stored key
    bool slowPeriod;  // a kill came in
    float expected;   // time scale
};
class SlowMotionStep : public SlowMotion, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SlowMotionStep, FixedStepIsTheTimeScaleTimesTwoHundredths) {
    const StepCase c = GetParam();
    SlowMotionManager* m = Make(1, 0.25f);
    PrefStore::SetInt("isSlow", c.isSlow);
    if (c.slowPeriod) m->_SlowOnHit();
    TickFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.expected);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.expected * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowMotionStep,
                         ::testing::Values(StepCase{1, true, 0.25f}, StepCase{1, false, 1}, StepCase{0, true, 1},
                                           StepCase{2, true, 1}));

TEST_F(SlowMotion, TheCameraZoomsInWhileSlowAndBackToNineteenAfterwards) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 19;
    camGo->AddComponent<CameraRig>();
    camGo->AddComponent<CameraFollow>();
    SlowMotionManager* m = Make(1, 0.5f);
    m->cameraMain = cam;
    m->_SlowOnHit();
    TickFrames(60);  // 0.5 scaled s: the 0.35 s zoom-in is over
    EXPECT_NEAR(cam->orthographicSize, 17.5f, 0.01f);
    RealSecondsUntilNormal(5);
    TickFrames(90);  // the 1.05 s zoom-out
    EXPECT_NEAR(cam->orthographicSize, 19.0f, 0.01f);
}

TEST_F(SlowMotion, CalmerPicturesSlowTheTimeAsEverButKeepTheCameraStill) {
    ReducedMotion::Set(true);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 19;
    camGo->AddComponent<CameraRig>();
    camGo->AddComponent<CameraFollow>();
    SlowMotionManager* m = Make(1, 0.5f);
    m->cameraMain = cam;
    m->_SlowOnHit();
    TickFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    int slowFrames = 0;
    for (; Time::timeScale() != 1 && slowFrames < 600; ++slowFrames) {
        TickFrames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 19);
    }
    EXPECT_GT(slowFrames, 60);  // about two real seconds of slow motion, as without the option
    for (int i = 0; i < 90; ++i) {
        TickFrames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 19);
    }
}

// Kills spaced so that the next slow period starts while the last zoom-out still runs (stretched by
// the slow motion): every gap must end with the camera back at 19.
class SlowMotionZoomGaps : public SlowMotion, public ::testing::WithParamInterface<float> {};

TEST_P(SlowMotionZoomGaps, TheCameraAlwaysSettlesAtNineteen) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 19;
    camGo->AddComponent<CameraRig>();
    camGo->AddComponent<CameraFollow>();
    SlowMotionManager* m = Make(0.5f, 0.4f);  // the battle's authored values
    m->cameraMain = cam;
    for (int kill = 0; kill < 6; ++kill) {
        m->_SlowOnHit();
        TickFrames(static_cast<int>(GetParam() * 60));
    }
    TickFrames(60 * 6);
    EXPECT_NEAR(cam->orthographicSize, 19.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(RealSecondsBetweenKills, SlowMotionZoomGaps, ::testing::Values(1.3f, 1.4f, 1.5f, 2.0f, 0.7f),
                         [](const ::testing::TestParamInfo<float>& instance) {
                             return "gap" + std::to_string(static_cast<int>(instance.param * 10 + 0.5f));
                         });
}  // namespace
