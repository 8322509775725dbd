/*
 * Sets the global time scale from one flag and runs the camera zooms as routines beside it. The
 * first request raises the flag and starts two routines: one compares request counters and drops
 * the flag after a quiet interval, the other watches the time scale that Update writes and zooms
 * in, then out. The zooms thus follow the clock and not the requests themselves.
 */
#include "battle/slow_motion_manager.h"

#include "battle/battle_street.h"
#include "battle/camera_follow.h"
#include "core/logic_m.h"
#include "core/reduced_motion.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

void SlowMotionManager::Start() {
    Instance = this;
    PrefStore::SetInt(StoreKeys::IsSlow, 1);
}

void SlowMotionManager::OnDestroy() {
    // A newer instance may have registered itself already; it must stay registered when the older
    // one goes.
    if (Instance.get() == this) Instance = nullptr;
}

void SlowMotionManager::_SlowOnHit() {
    countSlowOnHit += 1;
    // The count has to rise before this return, because CheckPeriod learns of requests made during
    // a period only through it.
    if (slowOnHit) return;
    slowOnHit = true;
    countSlowOnHitLate = countSlowOnHit;
    StartRoutine(CheckPeriod(CheckBetweenSlows));
    StartRoutine(WatchZoom());
}

void SlowMotionManager::Update() {
    // The pause dialog owns the clock while it is open.
    if (LogicM::isPaused) return;
    // Written on every unpaused frame, so a scale set elsewhere lasts only until the next Update.
    // The fixed step shrinks in proportion: 0.35 * 0.02 = 0.007.
    const float scale = slowOnHit && PrefStore::GetInt(StoreKeys::IsSlow) == 1 ? timeScaleSlow : timeScalee;
    Time::SetTimeScale(scale);
    Time::SetFixedDeltaTime(scale * 0.02f);
}

Routine SlowMotionManager::CheckPeriod(float seconds) {
    while (true) {
        co_await Seconds(seconds);
        // Equal counts mean that no request came during the interval. After a first request both
        // are 1; a second one makes the count 2, so the late count becomes 2 and another interval
        // runs. If that one stays quiet, the period ends and both return to 0.
        if (countSlowOnHitLate == countSlowOnHit) {
            countSlowOnHit = 0;
            countSlowOnHitLate = 0;
            slowOnHit = false;
            co_return;
        }
        countSlowOnHitLate = countSlowOnHit;
        seconds = CheckBetweenSlows;
    }
}

float SlowMotionManager::OrthographicSize() const {
    Camera* cam = cameraMain ? cameraMain.get() : Camera::main();
    return cam ? cam->orthographicSize : 0;
}

Routine SlowMotionManager::WatchZoom() {
    // Calmer pictures: the time still slows, the camera stays as it is.
    if (ReducedMotion::On()) co_return;
    // Slow time alone is not enough: a view still smaller than 15, such as one not yet let out
    // from the last zoom, is waited for first.
    co_await Until([this] { return Time::timeScale() == timeScaleSlow && OrthographicSize() >= 15; });
    StartRoutine(ZoomInRoutine());
    co_await Until([] { return Time::timeScale() == 1; });
    StartRoutine(ZoomOutRoutine());
}

static CameraRig* BattleRig(Camera* cam) {
    // The follow camera's rig takes precedence over one on the camera itself. A null result makes
    // the callers skip their zoom.
    if (CameraFollow::Instance && CameraFollow::Instance->cameraRig) return CameraFollow::Instance->cameraRig.get();
    return cam ? cam->gameObject()->GetComponent<CameraRig>() : nullptr;
}

Routine SlowMotionManager::ZoomInRoutine() {
    co_await Until([this] { return OrthographicSize() >= 15; });
    co_await EndOfFrame();
    if (CameraRig* rig = BattleRig(cameraMain ? cameraMain.get() : Camera::main())) {
        // A zoom-out still running (slow motion stretches it) would add its rest on top of ours.
        rig->StopSizeZooms();
        rig->DollyZoom(TargetFOV, Duration, EaseType);
        rig->Zoom(ZoomAmount, Duration, EaseType);
    }
}

Routine SlowMotionManager::ZoomOutRoutine() {
    co_await EndOfFrame();
    if (CameraRig* rig = BattleRig(cameraMain ? cameraMain.get() : Camera::main())) {
        // Measured with no other size zoom running, so the camera lands on its resting size exactly.
        rig->StopSizeZooms();
        // With a resting half height of 15, say, and a current one of 13.5 this gives 1.5,
        // positive and so a zoom out.
        SaveCameraValue = BattleStreet::CameraHalfHeight - OrthographicSize();
        rig->DollyZoom(TargetFOV, Duration + 0.7f, EaseType);
        rig->Zoom(SaveCameraValue, Duration + 0.7f, EaseType);
    }
}
