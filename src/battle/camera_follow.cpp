/*
 * Moves the battle camera through its rig, which Awake switches off and StartFollow switches on.
 * Other battle code reaches it through Instance, emptied again on destruction, and asks for shakes
 * that become nothing under reduced motion. ZoomIn works once per object and reports its end
 * through OnCompleteZoomIn after Duration; without a rig it does nothing and raises nothing.
 */
#include "battle/camera_follow.h"

#include "core/reduced_motion.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_shake.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"

Event<> CameraFollow::OnCompleteZoomIn;

void CameraFollow::Awake() {
    Instance = this;
    cameraRig = gameObject()->GetComponent<CameraRig>();
    // The camera stays still through the intro.
    if (cameraRig) cameraRig->SetEnabled(false);
}

void CameraFollow::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void CameraFollow::StartFollow() {
    if (cameraRig) cameraRig->SetEnabled(true);
}

void CameraFollow::ShakeDead() {
    if (ReducedMotion::On()) return;
    if (deadShakeCam) deadShakeCam->Shake(0);
}

void CameraFollow::ShakeRecovery() {
    if (ReducedMotion::On()) return;
    if (recoveryShakeCam) recoveryShakeCam->Shake(0);
}

void CameraFollow::ShakeDownForEnemy() {
    if (ReducedMotion::On()) return;
    if (deadShakeCam) deadShakeCam->Shake(0.2f, {4, 4}, 4, 0.1f, -1, {0, 0, 0}, 0.1f, false);
}

void CameraFollow::ZoomIn() {
    if (isZoomed || !cameraRig) return;
    isZoomed = true;
    // Calmer pictures keep the camera where it is; what waits for the zoom still hears of its end.
    if (!ReducedMotion::On()) {
        cameraRig->DollyZoom(TargetFOV, Duration, EaseType);
        // Half the rig's height plus ZoomAmount: a height of 38 world units gives 19 - 0.2 = 18.8.
        cameraRig->UpdateScreenSize(ZoomAmount + cameraRig->ScreenHeightInWorldUnits() / 2, Duration, EaseType);
    }
    Tweens::DelayedCall(Duration, [] { OnCompleteZoomIn.Raise(); }).SetLink(this);
}
