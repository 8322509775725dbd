#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"

class Camera;

// An authored shake: a run of jolts of the camera that fade out.
struct ShakePreset {
    std::string Name;
    Vector2 Strength = {2, 2};  // world units, the largest offset per axis
    float Duration = 0.5f;      // seconds of jolts (the camera then settles back)
    int Vibrato = 10;           // jolts over the whole duration
    float Randomness = 0.1f;    // 0..1: how far each new direction may stray from straight back
    float InitialAngle = -1;    // degrees of the first jolt; negative draws one at random
    Vector3 Rotation;           // degrees per axis of the largest tilt (2D uses z)
    float Smoothness = 0.1f;    // seconds the camera takes to follow each jolt; 0 jumps
    bool IgnoreTimeScale = false;
};

// A shake component of the camera rig: shakes the camera on its object (else Camera::main()) with
// one of its presets or explicit parameters. Shakes overlay the follow and zoom and always end with
// the camera back where the rig (or anyone else) put it. Several components on one camera add up.
//
//     deadShakeCam->Shake(0);                                          // preset 0
//     deadShakeCam->Shake(0.2f, {4, 4}, 4, 0.1f, -1, {0, 0, 0}, 0.1f, false);
class CameraShake : public Behaviour {
public:
    std::vector<ShakePreset> ShakePresets;

    void Shake(int presetIndex);  // an index out of range is a warning
    void Shake(const std::string& presetName);
    void Shake(const ShakePreset& preset);
    void Shake(float duration, Vector2 strength, int vibrato = 10, float randomness = 0.1f, float initialAngle = -1,
               Vector3 rotation = {}, float smoothness = 0.1f, bool ignoreTimeScale = false);
    // Ends every running shake at once; the camera snaps back to rest.
    void StopShaking();
    // True until the camera has settled back after the last jolt.
    bool IsShaking() const { return !shakes_.empty() || !(smoothed_ == Vector3{}); }

    Camera* ShakenCamera() const;

    // Engine: the camera system takes the last offset off, lets the rig move, then puts the new one on.
    void Unapply();
    void Step();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float NextRandom();
    struct Run {
        ShakePreset preset;
        std::vector<Vector3> jolts;  // target offset (x, y) and tilt (z) at each jolt
        Vector3 At() const;
        float elapsed = 0;
    };
    std::vector<Run> shakes_;
    Vector3 smoothed_;  // offset the camera has reached (x, y) and tilt (z)
    Vector3 offset_;    // applied to the camera now
    float rotation_ = 0;
    Ref<Camera> appliedTo_;
    Vector3 rest_;            // camera position before our last write
    float restZ_ = 0;         // camera rotation before our last write, degrees
    Vector3 lastWritten_;     // camera position after our last write
    float lastWrittenZ_ = 0;  // camera world rotation after our last write
    bool applied_ = false;
    float settle_ = 0.1f;  // smoothness used while settling after the last shake
    float settling_ = 0;   // seconds spent settling
    unsigned seed_ = 0;    // this component's own jolt generator
};
