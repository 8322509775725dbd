/*
 * Checks how the battle camera follows, shakes and zooms, on a camera object built by hand without
 * a battle scene. CameraFollow is the centre: it switches the rig on, passes each kind of shake to
 * one of two shake components and narrows the orthographic size for the zoom. The last test
 * repeats these calls with reduced motion on, where the picture must stay still but the end of the
 * zoom is still reported.
 */
#include "battle/camera_follow.h"

#include <gtest/gtest.h>

#include "battle/camera_rig_manager.h"
#include "battle/player.h"
#include "core/reduced_motion.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_shake.h"
#include "platform/object/game_object.h"
#include "support/game_fixture.h"

namespace {
// Puts the camera, rig, both shakes and CameraFollow on one object. CameraFollow goes on last, as
// it is expected to find the rig by itself, while the two shakes are assigned by hand.
class BattleCamera : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 19;
        rig = camGo->AddComponent<CameraRig>();
        dead = camGo->AddComponent<CameraShake>();
        dead->ShakePresets.push_back(ShakePreset{});
        recovery = camGo->AddComponent<CameraShake>();
        recovery->ShakePresets.push_back(ShakePreset{});
        follow = camGo->AddComponent<CameraFollow>();
        follow->deadShakeCam = dead;
        follow->recoveryShakeCam = recovery;
    }
    // Plain pointers into the object built in SetUp, which owns its components; nothing here frees
    // them.
    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
    CameraRig* rig = nullptr;
    CameraShake* dead = nullptr;
    CameraShake* recovery = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(BattleCamera, TheRigHoldsStillUntilTheFightStarts) {
    EXPECT_EQ(CameraFollow::Instance.get(), follow);
    EXPECT_EQ(follow->cameraRig.get(), rig);
    EXPECT_FALSE(rig->enabled());
    follow->StartFollow();
    EXPECT_TRUE(rig->enabled());
}

// ShakeDownForEnemy runs on the same component as ShakeDead. That is why the death shake is
// stopped before: still running, it would make the later check pass by itself.
TEST_F(BattleCamera, EachShakeUsesItsOwnShakeComponent) {
    follow->ShakeDead();
    TickFrames(1);
    EXPECT_TRUE(dead->IsShaking());
    EXPECT_FALSE(recovery->IsShaking());
    dead->StopShaking();
    follow->ShakeRecovery();
    TickFrames(1);
    EXPECT_TRUE(recovery->IsShaking());
    recovery->StopShaking();
    follow->ShakeDownForEnemy();
    TickFrames(1);
    EXPECT_TRUE(dead->IsShaking());
    TickFrames(60);  // 0.2 s of jolts, then it settles
    EXPECT_FALSE(dead->IsShaking());
}

TEST_F(BattleCamera, ZoomInRunsOnceAndReportsWhenDone) {
    int completions = 0;
    // The event is static and the lambda refers to a local, so the listener, keyed by that local's
    // address, has to be removed before the test returns.
    CameraFollow::OnCompleteZoomIn.Subscribe(&completions, [&completions] { ++completions; });
    follow->Duration = 0.5f;
    follow->ZoomIn();
    follow->ZoomIn();
    TickFrames(45);
    // Half the screen height (19) minus 0.2.
    EXPECT_NEAR(cam->orthographicSize, 18.8f, 0.01f);
    EXPECT_EQ(completions, 1);
    CameraFollow::OnCompleteZoomIn.Unsubscribe(&completions);
}

// The player exists before the manager is added, and one frame later it is the rig's single
// target.
TEST_F(BattleCamera, TheRigManagerMakesThePlayerTheOnlyTarget) {
    GameObject* p = GameObject::Create("player");
    p->AddComponent<Player>();
    auto* manager = camGo->AddComponent<CameraRigManager>();
    TickFrames(1);
    ASSERT_EQ(manager->cameraRig.get(), rig);
    ASSERT_EQ(rig->CameraTargets().size(), 1u);
    EXPECT_EQ(rig->CameraTargets()[0].TargetTransform.get(), &p->transform());
}
}  // namespace

TEST_F(BattleCamera, CalmerPicturesNeverShakeOrZoomAndTheZoomsEndIsStillReported) {
    ReducedMotion::Set(true);
    int completions = 0;
    CameraFollow::OnCompleteZoomIn.Subscribe(&completions, [&completions] { ++completions; });
    follow->Duration = 0.5f;
    follow->StartFollow();
    follow->ShakeDead();
    follow->ShakeRecovery();
    follow->ShakeDownForEnemy();
    follow->ZoomIn();
    // Looks after every frame, since a short shake could begin and settle between two checks set
    // further apart.
    for (int i = 0; i < 45; ++i) {
        TickFrames(1);
        EXPECT_FALSE(dead->IsShaking());
        EXPECT_FALSE(recovery->IsShaking());
        EXPECT_FLOAT_EQ(cam->orthographicSize, 19);
    }
    EXPECT_EQ(completions, 1);
    CameraFollow::OnCompleteZoomIn.Unsubscribe(&completions);
}
