/*
 * Checks the camera rig and the shake components together on one camera object, by setting up
 * targets, zooms or shakes, ticking frames and reading the camera's position or size. The rig
 * moves the camera towards the weighted midpoint of its targets and also drives the orthographic
 * size and the field of view. Shakes act on the same transform, so they must leave the followed
 * position intact when they end. A frame lasts a sixtieth of a second, which turns the durations
 * into frame counts.
 */
#include "platform/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_shake.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

namespace {
// A battle camera: orthographic size 19 with its rig and two shake components.
class CameraRigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 19;
        rig = cameraObject->AddComponent<CameraRig>();
        deadShake = cameraObject->AddComponent<CameraShake>();
        // Left without presets on purpose: tests use it to ask for a preset that does not exist,
        // and to run a shake with explicit values.
        recoveryShake = cameraObject->AddComponent<CameraShake>();
        ShakePreset hit;
        hit.Name = "Hit";
        hit.Duration = 0.4f;
        hit.Strength = {1.5f, 1.5f};
        hit.Vibrato = 8;
        hit.Rotation = {0, 0, 3};
        deadShake->ShakePresets.push_back(hit);
        player = GameObject::Create("Player");
    }

    Vector3 CameraAt() const { return cameraObject->transform().position(); }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    CameraShake* deadShake = nullptr;
    CameraShake* recoveryShake = nullptr;
    GameObject* player = nullptr;
};
}  // namespace

TEST_F(CameraRigTest, FollowConvergesOnTheTargetPlusItsOffset) {
    rig->AddCameraTarget(&player->transform(), 1, 1, 0, {0, 2});
    player->transform().SetPosition({12, -1, 0});
    TickFrames(10);
    float early = CameraAt().x;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 12);  // smoothed, not snapped
    TickFrames(120);
    EXPECT_NEAR(CameraAt().x, 12, 1e-3f);
    // The player stands at y -1 and the target's offset adds 2, so the camera comes to rest at 1.
    EXPECT_NEAR(CameraAt().y, 1, 1e-3f);
}

TEST_F(CameraRigTest, DisabledRigHoldsTheCameraStillUntilFollowStarts) {
    rig->SetEnabled(false);  // the intro: the camera stays where it was placed
    // Added while the rig is disabled; the target must be remembered, because nothing adds it
    // again after the rig is enabled.
    rig->AddCameraTarget(&player->transform(), 1, 1, 0, {});
    player->transform().SetPosition({8, 0, 0});
    TickFrames(60);
    EXPECT_EQ(CameraAt(), Vector3::zero());
    rig->SetEnabled(true);
    TickFrames(120);
    EXPECT_NEAR(CameraAt().x, 8, 1e-3f);
}

TEST_F(CameraRigTest, InfluenceRampAndAxisWeightsShapeTheFollowPoint) {
    GameObject* other = GameObject::Create("Boss");
    player->transform().SetPosition({-4, 0, 0});
    other->transform().SetPosition({8, 6, 0});
    rig->AddCameraTarget(&player->transform(), 1, 1, 0, {});
    rig->AddCameraTarget(&other->transform(), 0.5f, 0, 1, {});
    // The boss joins with a ramp of one second and no frame passes before the check, yet the
    // midpoint must already count its full horizontal weight of 0.5. At weight zero, x would be
    // -4.
    rig->CenterOnTargets();
    // Horizontal: (-4 * 1 + 8 * 0.5) / 1.5 = 0; vertical: the boss has no say.
    EXPECT_NEAR(rig->TargetsMidPoint().x, 0, 1e-4f);
    EXPECT_NEAR(rig->TargetsMidPoint().y, 0, 1e-4f);
    rig->RemoveCameraTarget(&other->transform(), 0);
    EXPECT_NEAR(rig->TargetsMidPoint().x, -4, 1e-4f);
    Destroy(player);
    TickFrames(2);
    EXPECT_TRUE(rig->CameraTargets().empty());  // a dead target is dropped, never read
}

TEST_F(CameraRigTest, RelativeZoomInAndBackOutEndsOnTheBattleSize) {
    rig->Zoom(-1.5f, 0.35f, Ease::OutQuad);
    TickFrames(10);
    EXPECT_LT(camera->orthographicSize, 19);
    EXPECT_GT(camera->orthographicSize, 17.5f);
    EXPECT_TRUE(rig->IsZooming());
    // Ten frames and these eleven make 21, which is 0.35 seconds at 60 frames a second, so the
    // zoom has just ended.
    TickFrames(11);
    EXPECT_NEAR(camera->orthographicSize, 17.5f, 1e-4f);
    EXPECT_FALSE(rig->IsZooming());
    // The amount is relative, here 19 - 17.5 = 1.5, and taken from the current size so that any
    // rounding left by the first zoom is cancelled. The 1.05 seconds take 63 frames.
    rig->Zoom(19 - camera->orthographicSize, 0.35f + 0.7f, Ease::InOutSine);
    TickFrames(63);
    EXPECT_NEAR(camera->orthographicSize, 19, 1e-4f);
}

TEST_F(CameraRigTest, ZoomRunsOnScaledTimeAndOverlappingZoomsAddUp) {
    Time::SetTimeScale(0.5f);
    rig->Zoom(-2, 1, Ease::Linear);
    rig->Zoom(-1, 0.5f, Ease::Linear);
    TickFrames(60);  // half a second of game time
    // At half speed, 60 frames are 0.5 seconds of game time: the first zoom is halfway through its
    // -2 and the second has finished its -1, giving 17. The next 60 frames complete the first,
    // giving 16.
    EXPECT_NEAR(camera->orthographicSize, 19 - 1 - 1, 1e-3f);
    TickFrames(60);
    EXPECT_NEAR(camera->orthographicSize, 16, 1e-3f);
}

TEST_F(CameraRigTest, ScreenSizeFollowsItsEasingToTheNewHalfHeight) {
    EXPECT_NEAR(rig->ScreenHeightInWorldUnits(), 38, 1e-4f);
    EXPECT_NEAR(rig->ScreenSizeInWorldCoordinates().x, 38 * 1920 / 1080.0f, 1e-3f);
    // The argument is the new half height, not a change: 38 / 2 - 0.2 = 18.8. Halfway there from
    // 19 is 18.9.
    rig->UpdateScreenSize(-0.2f + rig->ScreenHeightInWorldUnits() / 2, 2, Ease::InOutSine);
    TickFrames(60);
    EXPECT_NEAR(camera->orthographicSize, 18.9f, 1e-3f);  // in-out sine is halfway at half time
    TickFrames(60);
    EXPECT_NEAR(camera->orthographicSize, 18.8f, 1e-4f);
    rig->UpdateScreenSize(5);  // no duration: at once
    EXPECT_EQ(camera->orthographicSize, 5);
}

TEST_F(CameraRigTest, DollyZoomTurnsTheFieldOfViewAndKeepsTheFramedSize) {
    rig->fieldOfView = 60;
    float before = rig->FocusDistance();
    rig->DollyZoom(30, 2, Ease::Linear);
    TickFrames(60);
    EXPECT_NEAR(rig->fieldOfView, 45, 1e-3f);
    TickFrames(60);
    EXPECT_NEAR(rig->fieldOfView, 30, 1e-4f);
    EXPECT_EQ(camera->orthographicSize, 19);
    // A narrower view frames the same height from further away.
    EXPECT_NEAR(rig->FocusDistance(), 19 / std::tan(15 * Mathf::Deg2Rad), 1e-3f);
    // With a half angle of 15 degrees the distance is about 70.9; the same formula at the starting
    // 30 degrees gives about 32.9.
    EXPECT_GT(rig->FocusDistance(), before);
}

TEST_F(CameraRigTest, PresetShakeMovesTheCameraAndReturnsItToRest) {
    // A rest position away from the origin tells a return to rest apart from a reset to zero, and
    // covers the depth as well.
    cameraObject->transform().SetPosition({3, 4, -10});
    rig->SetEnabled(false);
    deadShake->Shake(0);
    float furthest = 0, tilt = 0;
    for (int i = 0; i < 24; ++i) {
        TickFrames(1);
        furthest = std::max(furthest, Vector3::Distance(CameraAt(), {3, 4, -10}));
        // The remainder maps the angle to -180..180, so a slight tilt the other way, such as 359
        // degrees, counts as 1 and not as 359.
        tilt = std::max(tilt, std::fabs(std::remainder(cameraObject->transform().eulerZ(), 360.0f)));
    }
    EXPECT_GT(furthest, 0.2f);
    // The strength of 1.5 on both axes has a length of about 2.12, just under this limit of 2.25.
    EXPECT_LT(furthest, 1.5f * 1.5f);
    EXPECT_GT(tilt, 0.1f);
    TickFrames(150);
    EXPECT_FALSE(deadShake->IsShaking());
    // Compared exactly: the shake has to restore the rest position itself, not merely fade out
    // close to it.
    EXPECT_EQ(CameraAt(), Vector3(3, 4, -10));
    EXPECT_EQ(cameraObject->transform().eulerZ(), 0);
}

TEST_F(CameraRigTest, ShakesOverlayTheFollowWithoutDrift) {
    player->transform().SetPosition({6, 0, 0});
    rig->AddCameraTarget(&player->transform(), 1, 1, 0, {});
    rig->VerticalFollowSmoothness = 0;
    // Repeated shakes during the follow would let any offset left behind by one of them add up
    // over the rounds.
    for (int i = 0; i < 5; ++i) {
        deadShake->Shake(0.2f, {4, 4}, 4, 0.1f, -1, {0, 0, 0}, 0.1f, false);
        recoveryShake->Shake(0);  // no presets: a warning, nothing else
        TickFrames(20);
    }
    TickFrames(240);
    EXPECT_FALSE(deadShake->IsShaking());
    EXPECT_NEAR(CameraAt().x, 6, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 0, 1e-3f);
}

TEST_F(CameraRigTest, ScaledShakeWaitsOutAPauseAndRealTimeShakeDoesNot) {
    cameraObject->transform().SetPosition({0, 0, 0});
    rig->SetEnabled(false);
    Time::SetTimeScale(0);
    deadShake->Shake(0.2f, {4, 4}, 4, 0.1f, 90, {0, 0, 0}, 0.1f, false);
    // Half a second of real time, longer than the shake's 0.2 seconds, yet with time stopped it
    // must neither move the camera nor end.
    TickFrames(30);
    EXPECT_EQ(CameraAt(), Vector3::zero());
    EXPECT_TRUE(deadShake->IsShaking());
    // Stopped first, so that only the second shake can account for the movement checked below.
    deadShake->StopShaking();
    // The last argument is true here and false above: it makes the shake run on real time while
    // the time scale is still zero.
    recoveryShake->Shake(0.2f, {4, 4}, 4, 0.1f, 90, {0, 0, 0}, 0, true);
    TickFrames(2);
    EXPECT_GT(CameraAt().y, 1);  // initial angle 90: the first jolt goes straight up
    EXPECT_NEAR(CameraAt().x, 0, 1e-4f);
    TickFrames(64);
    EXPECT_EQ(CameraAt(), Vector3::zero());
}

TEST_F(CameraRigTest, UnknownPresetIsAWarning) {
    EventCapture log;
    recoveryShake->Shake(0);
    // This component does have a preset, "Hit", so the lookup by name fails on a list that is not
    // empty. Both warnings name the game object, which the two components share.
    deadShake->Shake(std::string("Quake"));
    EXPECT_EQ(log.Logs("warning"),
              std::vector<std::string>({"CameraShake 'Main Camera': no shake preset 0",
                                        "CameraShake 'Main Camera': no shake preset named 'Quake'"}));
    EXPECT_FALSE(recoveryShake->IsShaking());
}
