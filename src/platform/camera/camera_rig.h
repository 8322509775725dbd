#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"

class Camera;
class CameraShake;
class Transform;

// The camera system runs after the tweens and animators: shakes come off, rigs follow and zoom,
// shakes go back on.

// Something the camera follows: its position plus an offset, weighted per axis by an influence that
// ramps up over `duration` seconds after it is added (and down again when it is removed).
struct CameraTarget {
    Ref<Transform> TargetTransform;
    float TargetInfluenceH = 1;  // 0..1, weight in the horizontal average
    float TargetInfluenceV = 1;  // 0..1, weight in the vertical average
    Vector2 TargetOffset;        // world units added to the target's position
    float duration = 0;          // seconds for the influence to ramp
    float ramp = 1;              // current share of the influence, 0..1
    bool removing = false;
};

// The 2D camera rig on a camera object (or driving Camera::main() when its object has none).
// Follow: while the rig is enabled it moves the camera towards the influence-weighted average of its
// targets, smoothed per axis; disabling the component (SetEnabled(false)) holds the camera still.
// Zoom (works whether follow is on or not): relative zoom, screen size and dolly zoom, each over a
// duration with an easing; several zooms may overlap and add up. Shakes live in CameraShake.
//
//     rig->AddCameraTarget(&player->transform(), 1, 1, 0, {0, 0});
//     rig->Zoom(-1.5f, 0.35f, Ease::OutQuad);              // orthographic size 19 -> 17.5
//     rig->UpdateScreenSize(rig->ScreenSizeInWorldCoordinates().y / 2 - 0.2f, 2, Ease::InOutSine);
//     rig->DollyZoom(30, 2, Ease::InOutSine);
class CameraRig : public Behaviour {
public:
    // Follow targets.
    CameraTarget* AddCameraTarget(Transform* target, float targetInfluenceH = 1, float targetInfluenceV = 1,
                                  float duration = 0, Vector2 targetOffset = {});
    void RemoveCameraTarget(Transform* target, float duration = 0);
    const std::vector<CameraTarget>& CameraTargets() const { return targets_; }
    // Puts the camera on its follow point at once (no smoothing), e.g. at the start of a fight.
    void CenterOnTargets();
    // The influence-weighted point the camera is heading for (current position when no targets).
    Vector2 TargetsMidPoint() const;

    // Zoom. Relative zoom adds `zoomAmount` to the orthographic size (negative zooms in).
    void Zoom(float zoomAmount, float duration = 1, Ease ease = Ease::InOutQuad);
    // Sets the orthographic size (half the visible height, world units) over the duration.
    void UpdateScreenSize(float newSize, float duration = 0, Ease ease = Ease::InOutQuad);
    // Turns the field of view towards `targetFOV` degrees while moving the camera's focus distance so
    // the framed size stays the same. An orthographic view looks the same throughout: only
    // fieldOfView and FocusDistance change, for back ends that draw depth with perspective.
    void DollyZoom(float targetFOV, float duration = 1, Ease ease = Ease::InOutQuad);
    bool IsZooming() const { return !zooms_.empty(); }
    // Ends every running relative and screen-size zoom where it stands (dolly zooms run on), so a
    // zoom measured from the current size is not added to what an older one still has to go.
    void StopSizeZooms();
    // Width and height the camera shows, world units.
    Vector2 ScreenSizeInWorldCoordinates() const;
    float ScreenHeightInWorldUnits() const { return ScreenSizeInWorldCoordinates().y; }
    float FocusDistance() const;  // world units from the camera at which the framed height holds

    Camera* GameCamera() const;

    // Authored follow settings.
    bool FollowHorizontal = true;
    bool FollowVertical = true;
    float HorizontalFollowSmoothness = 0.15f;  // seconds in which about 2/3 of the gap closes; 0 snaps
    float VerticalFollowSmoothness = 0.15f;    // seconds, as above
    Vector2 OverallOffset;                     // world units added to the follow point
    bool IgnoreTimeScale = false;              // follow and zoom on real time
    float fieldOfView = 60;                    // degrees, changed by DollyZoom

    // Engine: one frame of the rig (the camera system calls it after the tweens).
    void Step();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ZoomRun {
        enum class Kind { Size, Fov } kind = Kind::Size;
        float from = 0;      // Fov: start angle, degrees
        float change = 0;    // total change of size, or of angle
        float applied = 0;   // size change already applied
        float duration = 0;  // seconds
        float elapsed = 0;
        Ease ease = Ease::InOutQuad;
    };
    void StartZoom(ZoomRun run);
    std::vector<CameraTarget> targets_;
    std::vector<ZoomRun> zooms_;
};

namespace CameraSystem {
// Engine: rigs and shakes join the camera system when they wake.
void Register(CameraRig* rig);
void Register(CameraShake* shake);
}  // namespace CameraSystem
