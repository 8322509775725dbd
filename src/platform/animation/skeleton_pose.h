#pragma once
#include <cstdint>
#include <vector>

#include "platform/animation/skeleton.h"
#include "platform/animation/skeleton_data.h"

// What the animation tracks make of a skeleton at one moment: per track the animation and its time,
// and while the track cross-fades, the animation it fades from and how far the fade has come. The
// skeleton component captures it every frame and poses the bones from it only when they are wanted
// (drawn, or a bone read), so a crowd nobody looks at costs no posing; slots (what each shows) are
// cheap and posed at once. One bone can be posed alone, with its parents: its values are exactly
// those the whole pose would give it.
//
//   state.CapturePose(pose.Begin(skeleton));  // each frame, after the tracks advanced
//   pose.PoseSlots(skeleton);
//   pose.PoseBone(skeleton, hip);             // a shadow follows the hip: two or three bones posed
//   pose.PoseAll(skeleton);                   // before drawing: every bone
class SkeletonPose {
public:
    struct Track {
        const AnimationData* animation = nullptr;
        float time = 0;
        const AnimationData* from = nullptr;  // set only while fading from it
        float fromTime = 0;
        float alpha = 1;  // weight of `animation` over `from`
    };

    // Starts a new pose from these tracks (what AnimationState::CapturePose fills); nothing posed yet.
    std::vector<Track>& Begin(Skeleton& skeleton);
    bool pending() const { return pending_; }
    // Forgets a captured pose that was not applied (the skeleton was posed by other means).
    void Drop() { pending_ = false; }

    // The slots' attachments and tints from the capture.
    void PoseSlots(Skeleton& skeleton);
    // Poses every bone from the capture, if it is pending; then nothing is pending.
    void PoseAll(Skeleton& skeleton);
    // Poses one bone and its parents from the capture, if pending (bones already posed stay).
    void PoseBone(Skeleton& skeleton, int bone) {
        if (pending_ && bone >= 0 && static_cast<size_t>(bone) < skeleton.bonesCount() &&
            skeleton.bones()[static_cast<size_t>(bone)].poseMark_ != capture_)
            PoseChain(skeleton, bone);
    }

    // The full pose of these tracks, whether captured or not (AnimationState::Apply).
    static void Apply(const std::vector<Track>& tracks, Skeleton& skeleton);
    static void ApplySlots(const std::vector<Track>& tracks, Skeleton& skeleton);
    static void ApplyBones(const std::vector<Track>& tracks, Skeleton& skeleton);

private:
    void PoseChain(Skeleton& skeleton, int bone);  // PoseBone's work, for a bone not yet posed

    std::vector<Track> tracks_;
    // This capture's number; each bone keeps the number it was last posed from, so a new capture
    // leaves nothing to clear.
    std::uint32_t capture_ = 0;
    bool pending_ = false;
};
