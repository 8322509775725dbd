/*
 * Builds small scenes by hand, ticks a fixed number of frames and checks what the scenery
 * components did to positions, rotations and active flags. Where a component reads its settings
 * when it starts, its object is created, switched off, filled in and switched on again, so
 * activation sees the finished fields. Frame counts stand for time at 60 frames a second. The
 * device clock and the object pool are shared by the whole process, so the common fixture puts
 * both back after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <string>

#include "battle/fx/des_troy_particle.h"
#include "battle/scenery/background_controller.h"
#include "battle/scenery/cs_rotate.h"
#include "battle/scenery/rotate.h"
#include "battle/scenery/scroll_background.h"
#include "battle/scenery/shadow_contrller.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/object_pool.h"
#include "platform/render/particle_system.h"
#include "platform/services/device_clock.h"
#include "support/game_fixture.h"

namespace {
class Scenery : public GameFixture {
protected:
    // The clock and the pool are reset before the base teardown; a clock left at a case's hour or
    // a pool still holding this test's objects would leak into the next test.
    void TearDown() override {
        DeviceClock::UseSystemClock();
        ObjectPool::Reset();
        GameFixture::TearDown();
    }
};

// One row of the table: the local time to set, whether the fixed index replaces the hour, that
// index, and the position of the one background expected to be active among four.
struct BackgroundCase {
    const char* clock;
    bool showFixed;
    int fixedIndex;
    int shown;
};
class BackgroundOfTheDay : public Scenery, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundOfTheDay, TheLocalHourOrTheFixedIndexPicksTheOnlyActiveBackground) {
    const BackgroundCase c = GetParam();
    // A time string that is refused must stop the test here, since the result would otherwise
    // depend on the hour of the machine running it.
    ASSERT_TRUE(DeviceClock::Set(c.clock));
    GameObject* go = GameObject::Create("Background");
    go->SetActive(false);
    auto* bg = go->AddComponent<BackgroundController>();
    std::vector<GameObject*> backgrounds;
    for (int i = 0; i < 4; ++i) {
        backgrounds.push_back(GameObject::Create("bg" + std::to_string(i)));
        bg->backgrounds.push_back(backgrounds.back());
    }
    GameObject* weather = GameObject::Create("weather");
    // The nine weather children are created inactive, so one found active at the end must have
    // been switched on by the controller. Which of the nine it is stays open.
    for (int i = 0; i < 9; ++i) GameObject::Create("w" + std::to_string(i), &weather->transform(), false);
    bg->weather = weather;
    bg->showFixed = c.showFixed;
    bg->fixedIndex = c.fixedIndex;
    // Activation comes last because the controller makes its choice while starting, with no frame
    // ticked in between.
    go->SetActive(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(backgrounds[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << i;
    int activeWeather = 0;
    for (Transform* w : weather->transform().children()) activeWeather += w->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeWeather, 1);
}

// The expected positions match a remainder by the four backgrounds: hour 14 gives 2, hour 3 gives
// 3, midnight gives 0, and the fixed index 5, beyond the end of the list, gives 1.
INSTANTIATE_TEST_SUITE_P(Hours, BackgroundOfTheDay,
                         ::testing::Values(BackgroundCase{"2026-12-23T14:30:00", false, 0, 2},
                                           BackgroundCase{"2026-12-23T14:30:00", true, 5, 1},
                                           BackgroundCase{"2026-12-23T03:05:00", false, 0, 3},
                                           BackgroundCase{"2026-12-23T00:00:00", false, 0, 0}));

class Parallax : public Scenery, public ::testing::WithParamInterface<float> {};

TEST_P(Parallax, ThreeLayersKeepCoveringTheCameraFarToEitherSide) {
    const float speed = GetParam();
    constexpr float Width = 20, HalfView = 8;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    GameObject* group = GameObject::Create("layers");
    std::vector<Transform*> layers;
    for (int i = 0; i < 3; ++i) {
        GameObject* l = GameObject::Create("layer" + std::to_string(i), &group->transform());
        // The centres stand at -20, 0 and 20, so the layers join edge to edge and cover -30 to 30
        // at the start.
        l->transform().SetPosition({(i - 1) * Width, 0, 0});
        layers.push_back(&l->transform());
    }
    auto* scroll = group->AddComponent<ScrollBackground>();
    scroll->backgroundSize = Width;
    scroll->paralaxSpeed = speed;
    scroll->viewZone = 7;
    TickFrames(1);
    // A layer reaches 10 to either side of its centre and the view 8 to either side of the camera.
    // With the camera at 12 the edges are 4 and 20: the layer at 0 holds the first and the layer
    // at 20 the second.
    auto covered = [&](float camX) {
        // Both screen edges must fall on some layer.
        bool left = false, right = false;
        for (Transform* l : layers) {
            const float x = l->position().x;
            left = left || (camX - HalfView >= x - Width / 2 && camX - HalfView <= x + Width / 2);
            right = right || (camX + HalfView >= x - Width / 2 && camX + HalfView <= x + Width / 2);
        }
        return left && right;
    };
    // The camera goes fifteen layer widths to the left, crosses to the far right and returns, so
    // layers have to be moved over in both directions.
    for (float target : {-300.f, 300.f, 0.f}) {
        float x = camGo->transform().position().x;
        while (x != target) {
            // The step is cut to the distance left, so x lands exactly on the target and the
            // loop's exact comparison can end it. A full step is half a unit, 600 frames for the
            // first leg.
            x += target < x ? std::max(-0.5f, target - x) : std::min(0.5f, target - x);
            camGo->transform().SetPosition({x, 0, -10});
            TickFrames(1);
            ASSERT_TRUE(covered(x)) << "camera at " << x << " speed " << speed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, Parallax, ::testing::Values(0.f, 0.5f, 1.f));

TEST_F(Scenery, AShadowWithAMissingBoneAppearsAfterItsDelayAndStaysPut) {
    GameObject* shadow = GameObject::Create("shadowGo");
    shadow->transform().SetPosition({5, -5, 0});
    GameObject* go = GameObject::Create("character");
    go->SetActive(false);
    go->transform().SetPosition({2, 0, 0});
    go->AddComponent<SkeletonAnimation>()->skeletonDataName = "Runner";
    auto* c = go->AddComponent<ShadowContrller>();
    c->shadowGo = shadow;
    c->shadowBone = "no_such_bone";
    go->SetActive(true);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_FLOAT_EQ(shadow->transform().position().x, 2);
    EXPECT_FLOAT_EQ(shadow->transform().position().y, -5);
    TickFrames(20);  // a third of a second
    EXPECT_FALSE(shadow->activeSelf());
    TickFrames(3);
    EXPECT_TRUE(shadow->activeSelf());
    TickFrames(30);
    EXPECT_FLOAT_EQ(shadow->transform().position().x, 2);
}

TEST_F(Scenery, AShadowFollowsItsBoneSideways) {
    GameObject* shadow = GameObject::Create("shadowGo");
    shadow->transform().SetPosition({0, -5, 0});
    GameObject* go = GameObject::Create("character");
    go->SetActive(false);
    go->transform().SetPosition({4, 0, 0});
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Runner";
    auto* c = go->AddComponent<ShadowContrller>();
    c->shadowGo = shadow;
    c->shadowBone = "body";
    go->SetActive(true);
    TickFrames(30);
    // Without this check a missing bone would make the next comparison meaningless, as the shadow
    // then simply stays at the character's x.
    ASSERT_NE(ske->FindBone("body"), nullptr);
    EXPECT_NEAR(shadow->transform().position().x, ske->GetBoneWorldPosition("body").x, 1e-4);
    EXPECT_FLOAT_EQ(shadow->transform().position().y, -5);
}

TEST_F(Scenery, AnEffectWithoutFollowUpsGoesBackToItsPoolWhenItsParticlesStop) {
    Template effect{"Effects/TestPuff", [](Transform* parent) {
                        GameObject* go = GameObject::Create("puff", parent);
                        auto* ps = go->AddComponent<ParticleSystem>();
                        // Emission of 0.2 seconds plus a lifetime of 0.2 without variation ends
                        // everything by about 0.4 seconds, or 24 frames. Two frames therefore see
                        // the effect playing and 60 more see it finished.
                        ps->duration = 0.2f;
                        ps->startLifetime = 0.2f;
                        ps->lifetimeVariation = 0;
                        ps->bursts.push_back({0, 5});
                        go->AddComponent<DesTroyParticle>();
                        return go;
                    }};
    GameObject* fx = ObjectPoolExtensions::Spawn(effect, {1, 2, 0});
    ASSERT_NE(fx, nullptr);
    TickFrames(2);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(ObjectPool::SpawnedCount(effect), 1);
    TickFrames(60);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1);
    // Reused, it plays again and returns again.
    GameObject* again = ObjectPoolExtensions::Spawn(effect);
    // The pool must hand back the very object that was returned, not build a second one.
    EXPECT_EQ(again, fx);
    TickFrames(2);
    EXPECT_TRUE(again->activeSelf());
    TickFrames(60);
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1);
}

TEST_F(Scenery, RotatorsTurnByTimeAndByFrame) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Rotate>();
    GameObject* b = GameObject::Create("b");
    auto* r = b->AddComponent<csRotate>();
    r->ZRotateSpeed = 2;
    r->XRotateSpeed = 1;
    TickFrames(61);  // the first frame starts them
    // Rotate goes by time, roughly 100 degrees a second. The tolerance of 2 covers the one extra
    // frame, which is worth about 1.7 degrees.
    EXPECT_NEAR(a->transform().localEulerAngles().y, 100, 2);
    // csRotate adds its speed once a frame, the first included: 61 frames at 2 make 122 degrees,
    // and at 1 they make 61.
    EXPECT_FLOAT_EQ(b->transform().localEulerAngles().z, 122);
    EXPECT_FLOAT_EQ(b->transform().localEulerAngles().x, 61);
}
}  // namespace
