#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/base/math.h"

// The live pose of one character: its bones (local values that animations write, world values in
// skeleton space), slots with their current attachments, the active skin, an overall colour and
// the flip. "Skeleton space" is the character's own frame before the owning object's transform:
// x/y offset, then ScaleX/ScaleY (a negative ScaleX mirrors the character, which is how it faces).
//
//   skeleton.ScaleX = side == -1 ? 1 : -1;      // face a side
//   skeleton.SetSkin("ninja");
//   Bone* tip = skeleton.FindBone("tip_Knife");  // tip->worldX/worldY after UpdateWorldTransform()
class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }

    void SetToSetupPose();
    // Skeleton-space point of a point given in this bone's frame (valid after UpdateWorldTransform).
    Vector2 LocalToSkeleton(Vector2 p) const { return {a * p.x + c * p.y + worldX, b * p.x + d * p.y + worldY}; }

    float x = 0, y = 0;              // local, units
    float offsetX = 0, offsetY = 0;  // held on top of the setup position (placing a bone by hand)
    float rotation = 0;              // local, degrees
    float scaleX = 1, scaleY = 1;
    // World (skeleton-space) affine part, refreshed by Skeleton::UpdateWorldTransform.
    float a = 1, b = 0, c = 0, d = 1;
    float worldX = 0, worldY = 0;

private:
    friend class Skeleton;
    friend class SkeletonPose;
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    // The rotation (bit for bit) whose cosine and sine were last worked out: most bones of a
    // character keep theirs from frame to frame.
    std::uint32_t sinCosOf_ = 0;
    bool hasSinCos_ = false;
    float cos_ = 1, sin_ = 0;
    // The pose capture this bone was last posed from (SkeletonPose's count), kept with the bone so
    // reading one touches nothing else.
    std::uint32_t poseMark_ = 0;
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }
    void SetToSetupPose();

    // Current attachment name; empty draws nothing. Animations and Skeleton::SetAttachment set it
    // (change it through those: a name written here by hand may outlast the next setup pose).
    std::string attachment;
    std::string setupAttachment;   // what the setup pose shows (the data's, until SetAttachment)
    Color color = Color::white();  // tint keyed by animations
    // An animation has keyed the attachment since the last setup pose. Only then can it differ from
    // the setup one, so the names are not compared for every slot of every character each frame.
    void MarkKeyed() { keyed_ = true; }

private:
    friend class Skeleton;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    bool keyed_ = true;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    std::vector<Bone>& bones() { return bones_; }
    size_t bonesCount() const { return bones_.size(); }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Switches to a skin of the data by name; unknown names log a warning and change nothing.
    bool SetSkin(const std::string& skinName);
    const SkinData* skin() const { return skin_; }
    const std::string& skinName() const;
    // Shows an attachment on a slot ("" hides it) from now on, as its new setup attachment (animations
    // that key the slot still switch it while they play); false if the slot is unknown.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    // The drawing a slot currently shows, through the active skin (null when hidden or unknown).
    const AttachmentData* GetAttachment(const Slot& slot) const;
    // A palette name or hex string resolved through the active skin, then the default skin.
    Color ResolveColor(const std::string& colour) const;

    void SetToSetupPose();  // bones and slots
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();
    // One bone's world values from its local ones and its parent's world values.
    void UpdateBoneWorld(Bone& bone);

    Color color = Color::white();  // multiplies every shape; alpha fades the whole character
    float ScaleX = 1, ScaleY = 1;  // negative ScaleX mirrors (facing)
    float x = 0, y = 0;            // skeleton-space offset, units

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkinData* skin_ = nullptr;
};
