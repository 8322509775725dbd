#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"
#include "platform/time/routine.h"

class Camera;

// The battle's slow motion: kills lower the global time scale while they keep coming, and the
// camera is pulled in for the slow stretch and let out again once the game runs at normal speed.
class SlowMotionManager : public Behaviour {
public:
    static inline Ref<SlowMotionManager> Instance;

    // Asks for slow motion (a kill, or a hit that leaves an enemy alive). While a period runs a
    // request only counts; the running check sees it at the end of its interval.
    void _SlowOnHit();  // NOLINT(bugprone-reserved-identifier): the game's name for it

    int countSlowOnHitLate = 0;      // requests seen at the last check
    int countSlowOnHit = 0;          // requests since the slow period began
    bool slowOnHit = false;          // a slow period is running
    float CheckBetweenSlows = 0.6f;  // scaled seconds a period lasts after the last request
    float timeScaleSlow = 0.35f;     // time scale during a period
    float timeScalee = 1;            // normal time scale; the zoom-out waits for exactly 1
    Ref<Camera> cameraMain;          // the battle camera (orthographic)
    float SaveCameraValue = 0;       // world units of the zoom-out, back to the resting size
    float TargetFOV = 10;            // degrees, dolly-zoom target of both zooms
    float Duration = 0.35f;          // seconds
    Ease EaseType = Ease::OutQuad;
    float ZoomAmount = -1.5f;  // world units of the zoom-in (negative zooms in)

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine CheckPeriod(float seconds);
    Routine WatchZoom();
    Routine ZoomInRoutine();
    Routine ZoomOutRoutine();
    float OrthographicSize() const;
};
