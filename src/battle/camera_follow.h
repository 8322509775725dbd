#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"

class CameraRig;
class CameraShake;

// The battle camera's follow and shakes: still through the intro, following once the fight begins,
// with shakes for misses, deaths and hits laid over the follow.
class CameraFollow : public Behaviour {
public:
    static inline Ref<CameraFollow> Instance;
    static Event<> OnCompleteZoomIn;  // raised when ZoomIn has finished; outlives scenes

    void StartFollow();
    void ShakeDead();
    void ShakeDownForEnemy();
    void ShakeRecovery();
    void ZoomIn();  // only the first call zooms

    Ref<CameraRig> cameraRig;  // on this object; taken when created
    Ref<CameraShake> recoveryShakeCam;
    Ref<CameraShake> deadShakeCam;
    float TargetFOV = 30;  // degrees
    float Duration = 2;    // seconds
    Ease EaseType = Ease::InOutSine;
    float ZoomAmount = -0.2f;  // world units added to half the rig's screen height
    bool isZoomed = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};
