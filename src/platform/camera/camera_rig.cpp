/*
 * Runs the per-frame camera pass and the follow and zoom logic of the rigs. Rigs and shakes enter
 * a shared registry when they wake, and the first to do so installs TickCameras as a frame system.
 * Calls such as Zoom or AddCameraTarget mostly queue work in zooms_ and targets_; Step then
 * advances it by one frame and writes the camera's size and position. Zooms are stored as changes
 * rather than end sizes, which is what lets them overlap.
 */
#include "platform/camera/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/base/event_log.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_shake.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
struct Registry {
    std::vector<Ref<CameraRig>> rigs;
    std::vector<Ref<CameraShake>> shakes;
    bool installed = false;  // its frame system, once per run
};
Registry& R() {
    static Registry r;
    return r;
}

void TickCameras() {
    Registry& r = R();
    r.rigs.erase(std::remove_if(r.rigs.begin(), r.rigs.end(), [](const Ref<CameraRig>& x) { return !x; }),
                 r.rigs.end());
    r.shakes.erase(std::remove_if(r.shakes.begin(), r.shakes.end(), [](const Ref<CameraShake>& x) { return !x; }),
                   r.shakes.end());
    // The loops walk copies, so a rig or shake that registers during the pass cannot invalidate
    // the iterators; it gets its first step next frame.
    auto shakes = r.shakes;
    auto rigs = r.rigs;
    // Latest shake first, so each finds the camera exactly where it left it.
    for (auto it = shakes.rbegin(); it != shakes.rend(); ++it)
        if (CameraShake* s = it->get()) s->Unapply();
    // Rigs step while the shakes are off. Otherwise they would read the shaken position as the
    // camera's own and follow from there.
    for (auto& rig : rigs)
        if (CameraRig* g = rig.get()) g->Step();
    for (auto& shake : shakes)
        if (CameraShake* s = shake.get()) s->Step();
}

void EnsureSystem() {
    Registry& r = R();
    if (!r.installed) {
        World::Get().InstallSystem(FrameSystem::CameraRig, TickCameras);
        r.installed = true;
    }
}

// Exponential smoothing that does not depend on the frame rate: for a fixed goal, two steps of
// half the delta close the same gap as one full step. With smoothness 0.15 and delta 0.15 the gap
// shrinks by 1 - 1/e, about 63%. The early return also avoids dividing by zero.
float Approach(float current, float goal, float smoothness, float delta) {
    if (smoothness <= 0) return goal;
    return current + (goal - current) * (1 - std::exp(-delta / smoothness));
}

constexpr float MinSize = 0.01f;  // world units; a zoom never turns the view inside out
}  // namespace

void CameraSystem::Register(CameraRig* rig) {
    EnsureSystem();
    R().rigs.emplace_back(rig);
}

void CameraSystem::Register(CameraShake* shake) {
    EnsureSystem();
    R().shakes.emplace_back(shake);
}

void CameraRig::Awake() { CameraSystem::Register(this); }

void CameraRig::OnDestroy() {
    targets_.clear();
    zooms_.clear();
}

// A camera on the rig's own object wins over the main one. The result can be null, so callers test
// it before use.
Camera* CameraRig::GameCamera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return Camera::main();
}

// The returned pointer points into targets_, so it must not be kept: a later add may move the
// entries, and a removal shifts or erases them. Adding the same transform twice makes two entries
// that both weigh in.
CameraTarget* CameraRig::AddCameraTarget(Transform* target, float targetInfluenceH, float targetInfluenceV,
                                         float duration, Vector2 targetOffset) {
    if (!target) return nullptr;
    CameraTarget t;
    t.TargetTransform = target;
    t.TargetInfluenceH = Mathf::Clamp01(targetInfluenceH);
    t.TargetInfluenceV = Mathf::Clamp01(targetInfluenceV);
    t.TargetOffset = targetOffset;
    t.duration = std::max(0.0f, duration);
    t.ramp = t.duration > 0 ? 0.0f : 1.0f;
    targets_.push_back(t);
    return &targets_.back();
}

// With a duration the entry stays and Step fades it from its current ramp at 1 / duration per
// second: a ramp of 0.5 and a duration of 2 is gone after 1 second. Without one it leaves at once.
void CameraRig::RemoveCameraTarget(Transform* target, float duration) {
    for (auto& t : targets_)
        if (t.TargetTransform.get() == target) {
            t.removing = true;
            t.duration = std::max(0.0f, duration);
        }
    if (duration <= 0)
        targets_.erase(
            std::remove_if(targets_.begin(), targets_.end(), [](const CameraTarget& t) { return t.removing; }),
            targets_.end());
}

Vector2 CameraRig::TargetsMidPoint() const {
    Camera* cam = GameCamera();
    Vector3 here = cam ? cam->transform().position() : Vector3{};
    float sumX = 0, sumY = 0, weightX = 0, weightY = 0;
    for (const auto& t : targets_) {
        Transform* tr = t.TargetTransform.get();
        if (!tr) continue;
        Vector3 p = tr->position();
        float wx = t.TargetInfluenceH * t.ramp, wy = t.TargetInfluenceV * t.ramp;
        sumX += (p.x + t.TargetOffset.x) * wx;
        sumY += (p.y + t.TargetOffset.y) * wy;
        weightX += wx;
        weightY += wy;
    }
    // While influences are still ramping up (total below 1) the camera's own place keeps the rest.
    auto mix = [](float sum, float weight, float own) {
        // A target at x = 10 with weight 0.25 and a camera at 2 give 2.5 + 2 * 0.75 = 4. The
        // camera's own share moves along with it, so in follow a lone target of low influence
        // still draws the camera all the way, only more slowly. From a weight of 1 up it is a
        // plain weighted average.
        if (weight < 1) return sum + own * (1 - weight);
        return sum / weight;
    };
    // OverallOffset is taken off the camera's own place before mixing and added back after. With
    // no weight the result is then exactly the current position; without the subtraction the
    // camera would drift by the offset every frame.
    return {mix(sumX, weightX, here.x - OverallOffset.x) + OverallOffset.x,
            mix(sumY, weightY, here.y - OverallOffset.y) + OverallOffset.y};
}

// Ramps still rising are completed first, since a partial weight would leave the camera short of
// its targets. Targets on their way out keep their fading share.
void CameraRig::CenterOnTargets() {
    Camera* cam = GameCamera();
    if (!cam) return;
    for (auto& t : targets_)
        if (!t.removing) t.ramp = 1;
    Vector2 goal = TargetsMidPoint();
    Vector3 p = cam->transform().position();
    if (FollowHorizontal) p.x = goal.x;
    if (FollowVertical) p.y = goal.y;
    cam->transform().SetPosition(p);
}

void CameraRig::StartZoom(ZoomRun run) {
    // Logged, so a run can be shown to keep the camera still (the player's calmer pictures).
    EventLog::Emit("camera_zoom", {{"kind", run.kind == ZoomRun::Kind::Size ? "size" : "fov"},
                                   {"change", run.change},
                                   {"duration", run.duration}});
    if (run.duration <= 0) {
        // At once, as if the whole run had played this instant.
        if (run.kind == ZoomRun::Kind::Size) {
            if (Camera* cam = GameCamera())
                cam->orthographicSize = std::max(MinSize, cam->orthographicSize + run.change);
        } else {
            fieldOfView = run.from + run.change;
        }
        return;
    }
    zooms_.push_back(run);
}

void CameraRig::Zoom(float zoomAmount, float duration, Ease ease) {
    ZoomRun run;
    run.change = zoomAmount;
    run.duration = duration;
    run.ease = ease;
    StartZoom(run);
}

void CameraRig::StopSizeZooms() {
    zooms_.erase(
        std::remove_if(zooms_.begin(), zooms_.end(), [](const ZoomRun& z) { return z.kind == ZoomRun::Kind::Size; }),
        zooms_.end());
}

// The wanted size becomes a change from the current one, so zooms still running add to it: asking
// for 17.5 at size 19 while an older zoom has -1 to go ends at 16.5. Call StopSizeZooms first to
// land on newSize.
void CameraRig::UpdateScreenSize(float newSize, float duration, Ease ease) {
    Camera* cam = GameCamera();
    if (!cam) return;
    ZoomRun run;
    run.change = std::max(MinSize, newSize) - cam->orthographicSize;
    run.duration = duration;
    run.ease = ease;
    StartZoom(run);
}

void CameraRig::DollyZoom(float targetFOV, float duration, Ease ease) {
    ZoomRun run;
    run.kind = ZoomRun::Kind::Fov;
    run.from = fieldOfView;
    // The limits keep the half angle between 0.5 and 89.5 degrees, where the tangent in
    // FocusDistance is positive and finite.
    run.change = Mathf::Clamp(targetFOV, 1.0f, 179.0f) - fieldOfView;
    run.duration = duration;
    run.ease = ease;
    // A newer dolly zoom replaces a running one rather than fighting it.
    zooms_.erase(
        std::remove_if(zooms_.begin(), zooms_.end(), [](const ZoomRun& z) { return z.kind == ZoomRun::Kind::Fov; }),
        zooms_.end());
    StartZoom(run);
}

Vector2 CameraRig::ScreenSizeInWorldCoordinates() const {
    Camera* cam = GameCamera();
    if (!cam) return {};
    float h = 2 * cam->orthographicSize;
    return {h * cam->aspect(), h};
}

float CameraRig::FocusDistance() const {
    Camera* cam = GameCamera();
    float half = cam ? cam->orthographicSize : 0;
    // Half the framed height over the tangent of half the angle: size 5 at 60 degrees gives 5 /
    // 0.577, about 8.66 units.
    return half / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

// An inactive object freezes the rig altogether, zooms and ramps included, while a disabled
// component only stops the follow at the end.
void CameraRig::Step() {
    if (!gameObject()->activeInHierarchy()) return;
    Camera* cam = GameCamera();
    float delta = IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();

    for (auto& z : zooms_) {
        z.elapsed += delta;
        // The small margin forgives rounding in the summed time. The erase below uses the same
        // test, so a run is evaluated at exactly 1 in the frame it is removed and does not stop
        // short of its full change.
        float linear = z.duration > 0 && z.elapsed + 1e-5f < z.duration ? z.elapsed / z.duration : 1.0f;
        float f = Easing::Evaluate(z.ease, linear);
        if (z.kind == ZoomRun::Kind::Size) {
            // Runs add their own change only, so overlapping zooms and outside changes combine.
            float want = z.change * f;
            // Only the difference from last frame is added: with a change of -1.5, going from f =
            // 0.3 to 0.4 moves want from -0.45 to -0.6, so the size changes by -0.15.
            if (cam) cam->orthographicSize = std::max(MinSize, cam->orthographicSize + want - z.applied);
            z.applied = want;
        } else {
            fieldOfView = z.from + z.change * f;
        }
    }
    zooms_.erase(
        std::remove_if(zooms_.begin(), zooms_.end(), [](const ZoomRun& z) { return z.elapsed + 1e-5f >= z.duration; }),
        zooms_.end());

    // Ramps move and finished or vanished targets leave even while the follow is off, so switching
    // it back on finds the weights up to date.
    for (auto& t : targets_) {
        float goal = t.removing ? 0.0f : 1.0f;
        t.ramp = t.duration > 0 ? Mathf::MoveTowards(t.ramp, goal, delta / t.duration) : goal;
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(),
                       [](const CameraTarget& t) { return !t.TargetTransform || (t.removing && t.ramp <= 0); }),
        targets_.end());

    // The component's enabled flag is the follow switch; zooms run either way.
    if (!cam || !enabled() || targets_.empty()) return;
    Vector2 goal = TargetsMidPoint();
    Vector3 p = cam->transform().position();
    if (FollowHorizontal) p.x = Approach(p.x, goal.x, HorizontalFollowSmoothness, delta);
    if (FollowVertical) p.y = Approach(p.y, goal.y, VerticalFollowSmoothness, delta);
    cam->transform().SetPosition(p);
}
