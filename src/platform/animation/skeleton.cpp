/*
 * Builds the live pose of a character from shared SkeletonData and turns local bone values into
 * skeleton-space matrices. The setup pose resets locals and slots, callers may then change them,
 * and UpdateWorldTransform must run before world values are read. Attachments and colours stay as
 * names and are resolved through the active skin when asked for. The data is pointed to, not
 * copied, so it must outlive the skeleton.
 */
#include "platform/animation/skeleton.h"

#include <cmath>
#include <cstring>

#include "platform/base/log.h"

// Offsets apply to position only, and the world values stay as they were until the next world
// update.
void Bone::SetToSetupPose() {
    x = data_->x + offsetX;
    y = data_->y + offsetY;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Slot::SetToSetupPose() {
    // Runs for every slot of every character each frame: compare only what an animation may have
    // changed (or a hand-written name of another length), and before copying the name.
    if (keyed_ || attachment.size() != setupAttachment.size()) {
        if (attachment != setupAttachment) attachment = setupAttachment;
        // A new slot starts with keyed_ true, so the constructor's setup pose fills its
        // attachment; after that MarkKeyed has to set the flag again.
        keyed_ = false;
    }
    color = Color::white();
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    // Sized once, before any pointer is taken: parent_ and bone_ point into this vector, so
    // resizing it later would leave them dangling.
    bones_.resize(data.bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data_ = &data.bones[i];
        int p = data.bones[i].parent;
        bones_[i].parent_ = p >= 0 ? &bones_[static_cast<size_t>(p)] : nullptr;
    }
    slots_.resize(data.slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data_ = &data.slots[i];
        slots_[i].bone_ = &bones_[static_cast<size_t>(data.slots[i].bone)];
        slots_[i].setupAttachment = data.slots[i].attachment;
    }
    skin_ = data.skins.empty() ? nullptr : &data.skins[0];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const SkinData* s = data_->FindSkin(skinName);
    if (!s) {
        Log::Warning("Skeleton " + data_->name + " has no skin \"" + skinName + "\"");
        return false;
    }
    skin_ = s;
    return true;
}

const std::string& Skeleton::skinName() const {
    static const std::string none;
    return skin_ ? skin_->name : none;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    slot->attachment = attachmentName;
    // Writing both names makes the change survive the next setup pose, which copies
    // setupAttachment back.
    slot->setupAttachment = attachmentName;
    return true;
}

const AttachmentData* Skeleton::GetAttachment(const Slot& slot) const {
    return data_->FindAttachment(skin_, data_->FindSlot(slot.name()), slot.attachment);
}

Color Skeleton::ResolveColor(const std::string& colour) const {
    if (colour.empty()) return Color::white();
    if (colour[0] != '#') {
        for (const SkinData* s : {skin_, data_->skins.empty() ? nullptr : &data_->skins[0]}) {
            if (!s) continue;
            auto it = s->palette.find(colour);
            // The entry goes through the whole lookup again, so it may be a hex string or another
            // palette name.
            if (it != s->palette.end()) return ResolveColor(it->second);
        }
        return Color::white();
    }
    try {
        return SkeletonData::ParseHexColor(colour, data_->name);
    } catch (const std::exception&) {
        return Color::white();  // validated at load; only hand-set colours can get here
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) s.SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // Bones are updated in data order, so a parent has to come before its children or they would
    // read its previous matrix.
    for (Bone& bone : bones_) UpdateBoneWorld(bone);
}

void Skeleton::UpdateBoneWorld(Bone& bone) {
    std::uint32_t bits;
    // Comparing bits tells -0 from +0, whose sines differ in sign, and lets an unchanged NaN match
    // itself.
    std::memcpy(&bits, &bone.rotation, sizeof bits);
    if (!bone.hasSinCos_ || bits != bone.sinCosOf_) {
        float r = bone.rotation * Mathf::Deg2Rad;
        bone.cos_ = std::cos(r);
        bone.sin_ = std::sin(r);
        bone.sinCosOf_ = bits;
        bone.hasSinCos_ = true;
    }
    const float cs = bone.cos_, sn = bone.sin_;
    // Local linear part: rotation after scale.
    float la = cs * bone.scaleX, lb = sn * bone.scaleX, lc = -sn * bone.scaleY, ld = cs * bone.scaleY;
    float pa, pb, pc, pd, px, py;
    if (bone.parent_) {
        const Bone& p = *bone.parent_;
        pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
    } else {
        // A root takes the skeleton's flip and offset as its parent: with ScaleX -1 and x 10, a
        // root bone at x 3 lands at worldX 7.
        pa = ScaleX, pb = 0, pc = 0, pd = ScaleY, px = x, py = y;
    }
    bone.a = pa * la + pc * lb;
    bone.b = pb * la + pd * lb;
    bone.c = pa * lc + pc * ld;
    bone.d = pb * lc + pd * ld;
    bone.worldX = pa * bone.x + pc * bone.y + px;
    bone.worldY = pb * bone.x + pd * bone.y + py;
}
