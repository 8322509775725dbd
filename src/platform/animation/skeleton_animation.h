#pragma once
#include <cstdint>
#include <cstring>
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
    // Looks only: the drawing (shapes and bone lengths) grows about the object's origin, while
    // bones read through BoneToWorld keep their places, so reaches and distances stay as they are.
    float drawScale = 1;
    // Looks only, like drawScale: a further placement of the drawing about the object's origin (the
    // feet), in world units, for a lean, a recoil or a squash. Identity = none.
    Affine2 drawAdjust;
    float flash = 0;                    // 0..1: every fill blended toward white (a struck figure)
    Color silhouetteColor{0, 0, 0, 0};  // a rim drawn around every shape, behind the figure
    float silhouetteWidth = 0;          // world units; 0 = none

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
    // Where a bone is drawn (through drawScale): for pictures that follow the drawing (trails, shadows).
    Vector3 BoneToDrawn(const Bone& bone, Vector2 local = {0, 0});
    Vector3 GetBoneDrawnPosition(const std::string& boneName);
    // For a follower that reads one bone every frame (a shadow under the hips): where the bone is
    // drawn, or false when there is no such bone. The bone found last is posed as the frame's pose
    // is captured, while its skeleton is in cache, and its place kept here, so a crowd's followers
    // later in the frame touch only their components.
    bool FollowedBoneDrawn(const std::string& boneName, Vector3& drawn);

    // Hit-stop as a picture: the next frame is drawn and then shown again for `frames` more
    // frames while the animation runs on underneath (its timing stays untouched).
    void HoldDrawing(int frames);
    bool holdingDrawing() const { return holdFrames_ > 0; }

    // The whole character's tint; alpha fades it. Also reachable through Colorable (fade tweens).
    Color GetColor() const override;
    void SetColor(Color color) override;

    float timeScale() { return state() ? state()->TimeScale : 1.0f; }
    void SetTimeScale(float scale) {
        if (state()) state()->TimeScale = scale;
    }

    // Advances the state by `delta` seconds and re-poses the skeleton (the engine calls this).
    virtual void UpdateAnimation(float delta);
    // Asks the memory for what UpdateAnimation reads first, for a figure some places ahead in the
    // engine's walk (the crowd's components, states and skeletons lie all over the heap): step 0
    // the component, step 1 (later, with the component at hand) its state and skeleton.
    void ReadAhead(int step) const {
        if (step == 0) {
            __builtin_prefetch(&state_);
            __builtin_prefetch(&lastBone_);
        } else {
            __builtin_prefetch(state_.get());
            __builtin_prefetch(skeleton_.get());
        }
    }
    void Draw(DrawList& list) override;

    // Skeleton space -> world (or canvas) coordinates for this object.
    Affine2 SkeletonToWorld() const;
    Affine2 SkeletonToDrawn() const;  // SkeletonToWorld with drawScale and drawAdjust
    // drawAdjust about the object's origin, in world coordinates.
    Affine2 DrawAdjustInWorld() const;
    Affine2 DrawAdjustAbout(Vector3 feet) const;  // the same, about feet already looked up

    ~SkeletonAnimation() override;

protected:
    void Awake() override;
    virtual DrawSpace space() const { return DrawSpace::World; }
    // Builds the skeleton from the data name, or again when the name changed; asked many times a
    // frame per character, so the usual answer (built, same name) is worked out inline.
    void EnsureBuilt() {
        if (!built_ || !SameText(builtName_, skeletonDataName)) Build();
    }
    void Build();
    // Names compared in place, eight (or four) bytes at a time with the last word overlapping: a call
    // to the library's compare costs more than the compare, and a byte loop costs a few per letter.
    static bool SameText(const std::string& a, const std::string& b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char *p = a.data(), *q = b.data();
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (Word8(p + i) != Word8(q + i)) return false;
            return Word8(p + n - 8) == Word8(q + n - 8);
        }
        if (n >= 4) return Word4(p) == Word4(q) && Word4(p + n - 4) == Word4(q + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    static std::uint64_t Word8(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    static std::uint32_t Word4(const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    // The rim, after Draw has looked up and placed every slot.
    void DrawSilhouette(DrawList& list, const Skeleton& sk);
    // Wholly outside the part of the world the frame shows, in any pose (false when unknown).
    bool OutOfView(const DrawList& list, const Skeleton& sk, const Affine2& toWorld) const;
    // The same, for the object's world position worked out once by the caller.
    Affine2 SkeletonToWorldAt(Vector3 position) const;
    Vector3 BoneToWorldAt(const Bone& bone, Vector2 local, Vector3 position);

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool built_ = false;
    std::string builtName_;  // the data name the skeleton was built from (rebuilt if it changes)
    bool registered_ = false;
    SkeletonPose pose_;          // this frame's pose, applied when drawn or read
    bool slotsAtSetup_ = false;  // slots in the setup pose, untouched since (skeleton() was not handed out)
    std::string lastBoneName_;   // the bone FindBone found last, and its index
    int lastBone_ = -1;
    // That bone's origin in skeleton space, taken with this frame's capture; stale once the
    // skeleton was handed out (it may have been changed by hand) or rebuilt.
    Vector2 followed_;
    bool followedFresh_ = false;
    int holdFrames_ = 0;    // frames still to show the held picture
    bool capture_ = false;  // the next drawn frame becomes the held picture
    DrawList held_;         // the held picture, its commands in its own list
    // What a slot shows, looked up once per change of attachment or skin: the drawing and its
    // shapes' fill and outline colours through the skin.
    struct SlotLook {
        bool known = false;
        const SkinData* skin = nullptr;
        std::string attachmentName;
        const AttachmentData* attachment = nullptr;
        std::vector<Color> colours;  // per shape: fill, outline
    };
    const SlotLook& LookOf(const Skeleton& sk, size_t slot);
    std::vector<SlotLook> looks_;  // per slot
    // Where a slot's attachment is drawn this frame: its bone's placement in the world and the
    // world units per bone unit there.
    struct SlotPlace {
        Affine2 m;
        float unit = 0;
    };
    std::vector<SlotPlace> places_;  // per slot, for the frame being drawn
    bool handPlaced_ = false;        // a bone was placed by hand: its reach is no longer the data's
};
