/*
 * Shakes a camera by adding a decaying offset and tilt on top of wherever it stands. Shake turns a
 * preset into a run of jolts, and runs may overlap. Each frame Unapply first restores the rest
 * pose, the rigs move the camera, and Step then sums the runs, smooths the sum and writes it over
 * the new rest pose. The pose before and after that write is remembered, so the next Unapply can
 * undo it.
 */
#include "platform/camera/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/time/time.h"

namespace {
constexpr float RestEpsilon = 0.001f;  // world units / degrees below which the camera counts as at rest
constexpr float MaxSettle = 2.0f;      // seconds after the last jolt before the camera is put to rest
unsigned nextSeed = 0x9E3779B9u;       // each component gets its own stream; cosmetic, not the game's Random

bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}
}  // namespace

float CameraShake::NextRandom() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Gives 0 to 1, both ends included, in steps of 0.00001.
    return static_cast<float>(seed_ % 100001u) / 100000.0f;
}

// Where this run wants the camera now: straight lines from rest through each jolt and back to rest.
Vector3 CameraShake::Run::At() const {
    size_t n = jolts.size();
    if (n == 0 || preset.Duration <= 0 || elapsed >= preset.Duration) return {};
    // The n jolts split the duration into n + 1 equal legs. With 3 jolts over 0.4 s, k runs from 0
    // to 4; at 0.15 s it is 1.5, halfway from the first jolt to the second.
    float k = elapsed / preset.Duration * static_cast<float>(n + 1);
    size_t i = static_cast<size_t>(k);
    float f = k - static_cast<float>(i);
    Vector3 a = i == 0 ? Vector3{} : jolts[i - 1];
    Vector3 b = i >= n ? Vector3{} : jolts[i];
    return Vector3::Lerp(a, b, f);
}

void CameraShake::Awake() {
    seed_ = nextSeed;
    nextSeed = nextSeed * 1664525u + 1013904223u;
    // The shifts and xors in NextRandom can never leave zero, so a zero seed would give the same
    // number forever.
    if (seed_ == 0) seed_ = 1;
    CameraSystem::Register(this);
}

void CameraShake::OnDisable() { StopShaking(); }
void CameraShake::OnDestroy() { StopShaking(); }

Camera* CameraShake::ShakenCamera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return Camera::main();
}

void CameraShake::Shake(int presetIndex) {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(ShakePresets.size())) {
        Log::Warning("CameraShake '" + gameObject()->name() + "': no shake preset " + std::to_string(presetIndex));
        return;
    }
    Shake(ShakePresets[static_cast<size_t>(presetIndex)]);
}

void CameraShake::Shake(const std::string& presetName) {
    for (const auto& p : ShakePresets)
        if (p.Name == presetName) {
            Shake(p);
            return;
        }
    Log::Warning("CameraShake '" + gameObject()->name() + "': no shake preset named '" + presetName + "'");
}

void CameraShake::Shake(float duration, Vector2 strength, int vibrato, float randomness, float initialAngle,
                        Vector3 rotation, float smoothness, bool ignoreTimeScale) {
    ShakePreset p;
    p.Duration = duration;
    p.Strength = strength;
    p.Vibrato = vibrato;
    p.Randomness = randomness;
    p.InitialAngle = initialAngle;
    p.Rotation = rotation;
    p.Smoothness = smoothness;
    p.IgnoreTimeScale = ignoreTimeScale;
    Shake(p);
}

void CameraShake::Shake(const ShakePreset& preset) {
    if (!isActiveAndEnabled() || preset.Duration <= 0) return;
    // Logged, so a run can be shown to keep the camera still (the player's calmer pictures).
    EventLog::Emit("camera_shake", {{"duration", preset.Duration}, {"strength", preset.Strength.magnitude()}});
    Run run;
    run.preset = preset;
    int count = std::max(1, preset.Vibrato);
    // Randomness 0 sends each jolt exactly opposite the last; 1 lets it stray up to 180 degrees
    // either way, so in any direction.
    float spread = Mathf::Clamp01(preset.Randomness) * 180;
    // A negative InitialAngle asks for a random one.
    float angle = preset.InitialAngle >= 0 ? preset.InitialAngle : NextRandom() * 360;
    for (int i = 0; i < count; ++i) {
        // Each jolt is smaller than the last and points roughly back the way the previous came.
        float size = 1 - static_cast<float>(i) / static_cast<float>(count);
        float rad = angle * Mathf::Deg2Rad;
        // The tilt swaps sides with each jolt: 4 degrees over 4 jolts gives 4, -3, 2, -1. It
        // travels in the jolt's z, which is degrees here and not depth.
        float tilt = preset.Rotation.z * size * (i % 2 == 0 ? 1.0f : -1.0f);
        run.jolts.push_back({std::cos(rad) * preset.Strength.x * size, std::sin(rad) * preset.Strength.y * size, tilt});
        angle += 180 + (NextRandom() * 2 - 1) * spread;
    }
    // Smoothing belongs to the component, so the newest shake's value also governs the runs still
    // playing.
    settle_ = std::max(0.0f, preset.Smoothness);
    settling_ = 0;
    shakes_.push_back(std::move(run));
}

void CameraShake::StopShaking() {
    Unapply();
    shakes_.clear();
    smoothed_ = {};
    offset_ = {};
    rotation_ = 0;
}

// Does nothing unless Step has written since the last call, so StopShaking may call it at any
// time. It works on the camera that was written to, as ShakenCamera may pick another by now.
void CameraShake::Unapply() {
    if (!applied_) return;
    applied_ = false;
    Camera* cam = appliedTo_.get();
    if (!cam) return;
    Transform& t = cam->transform();
    // Back to the exact rest, unless someone else placed the camera since our write: then their
    // placement is the new rest.
    if (Near(t.position(), lastWritten_)) t.SetPosition(rest_);
    // The angle is judged apart from the position. The remainder folds full turns away, so -1 and
    // 359 count as the same angle.
    if (std::fabs(std::remainder(t.eulerZ() - lastWrittenZ_, 360.0f)) < 1e-3f) t.SetEulerZ(restZ_);
}

void CameraShake::Step() {
    if (!isActiveAndEnabled()) return;
    Camera* cam = ShakenCamera();
    if (!cam) return;
    Vector3 goal;
    for (auto& run : shakes_) {
        run.elapsed += run.preset.IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        goal += run.At();
    }
    // The newest run chooses the clock for the smoothing; once no run is left it is game time.
    float delta =
        !shakes_.empty() && shakes_.back().preset.IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    shakes_.erase(
        std::remove_if(shakes_.begin(), shakes_.end(), [](const Run& r) { return r.elapsed >= r.preset.Duration; }),
        shakes_.end());
    if (settle_ > 0) {
        float k = 1 - std::exp(-delta / settle_);
        smoothed_ = smoothed_ + (goal - smoothed_) * k;
    } else {
        smoothed_ = goal;
    }
    // Exponential smoothing only creeps towards zero, so the rest is cut off when it is too small
    // to see or has taken too long.
    if (shakes_.empty()) {
        settling_ += delta;
        if (smoothed_.magnitude() < RestEpsilon || settling_ > MaxSettle) smoothed_ = {};
    }
    offset_ = {smoothed_.x, smoothed_.y, 0};
    rotation_ = smoothed_.z;
    if (smoothed_ == Vector3{}) return;
    Transform& t = cam->transform();
    // The rigs have already moved the camera this frame, so the shake rides on the follow instead
    // of holding it back.
    rest_ = t.position();
    restZ_ = t.eulerZ();
    t.SetPosition(rest_ + offset_);
    if (rotation_ != 0) t.SetEulerZ(restZ_ + rotation_);
    appliedTo_ = cam;
    // Read back through the getters, so that Unapply compares values obtained the same way.
    lastWritten_ = t.position();
    lastWrittenZ_ = t.eulerZ();
    applied_ = true;
}
