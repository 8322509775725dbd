#pragma once
#include <memory>
#include <string>

#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton.h"
#include "platform/animation/skeleton_pose.h"
#include "platform/render/colorable.h"
#include "platform/render/renderer.h"

// A skeleton character in the world: owns a Skeleton (pose, skin, colour, flip) and its
// AnimationState, advanced once per frame by the engine's skeleton system (after routines, in
// scaled time) and drawn as shaded vector shapes placed by the object's transform. Built lazily
// from `skeletonDataName` on first use, so builders may set fields after AddComponent.
//
//   auto* ske = go->AddComponent<SkeletonAnimation>();
//   ske->skeletonDataName = "Fighter";              // assets/Skeletons/Fighter.json
//   ske->initialSkinName = "default";
//   ske->state()->SetAnimation(0, "0/idle", true);
//   ske->skeleton()->ScaleX = -1;                  // face the other way
//   Vector3 hip = ske->GetBoneWorldPosition("body");
class SkeletonAnimation : public Renderer, public Colorable {
public:
    std::string skeletonDataName;  // file name under assets/Skeletons, without ".json"
    std::string initialSkinName = "default";
    std::string startingAnimation;  // played on track 0 when built; empty = none
    bool startingLoop = true;
    bool useUnscaledTime = false;    // advance in real time (menus while paused)
    float unitsPerSkeletonUnit = 1;  // draw scale on top of the transform's scale

    // Null when the data could not be loaded (logged once).
    Skeleton* skeleton();
    AnimationState* state();
    bool valid();

    // Skins and attachments by name (see assets/Skeletons/README.md for the authored names).
    bool SetSkin(const std::string& skinName);
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    // Bone by name (null if absent) and its world position through the skeleton's flip and the
    // transform, as of the last pose. Bones are posed when asked for: read a Bone kept from earlier
    // through BoneToWorld (or after skeleton()), not by its fields alone.
    Bone* FindBone(const std::string& boneName);
    Vector3 GetBoneWorldPosition(const std::string& boneName);
    Vector3 BoneToWorld(const Bone& bone, Vector2 local = {0, 0});
    // Puts a bone so its origin lands on a world position (the offset lasts until an animation
    // keys that bone's translation, which is added on top of it).
    void SetBoneWorldPosition(const std::string& boneName, Vector3 world);

    // The whole character's tint; alpha fades it. Also reachable through Colorable (fade tweens).
    Color GetColor() const override;
    void SetColor(Color color) override;

    float timeScale() { return state() ? state()->TimeScale : 1.0f; }
    void SetTimeScale(float scale) {
        if (state()) state()->TimeScale = scale;
    }

    // Advances the state by `delta` seconds and re-poses the skeleton (the engine calls this).
    virtual void UpdateAnimation(float delta);
    void Draw(DrawList& list) override;

    // Skeleton space -> world (or canvas) coordinates for this object.
    Affine2 SkeletonToWorld() const;

    ~SkeletonAnimation() override;

protected:
    void Awake() override;
    virtual DrawSpace space() const { return DrawSpace::World; }
    void EnsureBuilt();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool built_ = false;
    std::string builtName_;  // the data name the skeleton was built from (rebuilt if it changes)
    bool registered_ = false;
    SkeletonPose pose_;          // this frame's pose, applied when drawn or read
    bool slotsAtSetup_ = false;  // slots in the setup pose, untouched since (skeleton() was not handed out)
    std::string lastBoneName_;   // the bone FindBone found last, and its index
    int lastBone_ = -1;
};
