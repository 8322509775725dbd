#include "platform/animation/skeleton_pose.h"

#include <algorithm>

namespace {

// Bends the fraction p between two keys. Stepped gives 0, which holds the earlier key's value
// until the next key is reached. The two halves of EaseInOut meet at 0.5: p = 0.25 gives 0.125 and
// p = 0.75 gives 0.875.
float Ease(CurveType curve, float p) {
    switch (curve) {
        case CurveType::Linear:
            return p;
        case CurveType::Stepped:
            return 0;
        case CurveType::EaseIn:
            return p * p;
        case CurveType::EaseOut:
            return 1 - (1 - p) * (1 - p);
        case CurveType::EaseInOut:
            return p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    }
    return p;
}

// Samples a key list at `t`: the bracketing keys and the eased fraction between them.
template <class K>
bool Bracket(const std::vector<K>& keys, float t, const K*& k0, const K*& k1, float& p) {
    if (keys.empty()) return false;
    // Outside the keyed range the nearest end key holds. Both pointers then name the same key, so
    // the callers' k1 - k0 differences vanish and they need no special case.
    if (t <= keys.front().time || keys.size() == 1) {
        k0 = k1 = &keys.front();
        p = 0;
        return true;
    }
    if (t >= keys.back().time) {
        k0 = k1 = &keys.back();
        p = 0;
        return true;
    }
    // Key lists are short: a forward walk beats a binary search and finds the same pair.
    auto it = keys.begin() + 1;
    while (it + 1 != keys.end() && !(t < it->time)) ++it;
    k1 = &*it;
    k0 = &*(it - 1);
    float span = k1->time - k0->time;
    // The earlier key's curve shapes the stretch up to the next one. Linear keys at times 1 and 3
    // with t = 1.5 give p = 0.25. The walk above relies on keys sorted by time.
    p = span > 0 ? Ease(k0->curve, (t - k0->time) / span) : 0;
    return true;
}

// Moves the bone from its current values towards the keyed ones by alpha; a channel without keys
// is left alone. With a setup rotation of 10 and a key of 30 the target is 40, so a bone now at 20
// ends at 30 for alpha 0.5.
void ApplyTimeline(const BoneTimeline& tl, float t, float alpha, Bone& bone) {
    const BoneData& setup = bone.data();
    const BoneTimeline::Key *k0, *k1;
    float p;
    if (Bracket(tl.rotate, t, k0, k1, p)) {
        float v = setup.rotation + k0->a + (k1->a - k0->a) * p;
        bone.rotation += (v - bone.rotation) * alpha;
    }
    if (Bracket(tl.translate, t, k0, k1, p)) {
        // The bone's own offset belongs to its resting place, so it is added under the keys here
        // and again in FadeToSetup. Dropping it in one of them would make the bone jump during a
        // fade.
        float vx = setup.x + bone.offsetX + k0->a + (k1->a - k0->a) * p;
        float vy = setup.y + bone.offsetY + k0->b + (k1->b - k0->b) * p;
        bone.x += (vx - bone.x) * alpha;
        bone.y += (vy - bone.y) * alpha;
    }
    if (Bracket(tl.scale, t, k0, k1, p)) {
        // Scale keys are factors, not additions: a setup scale of 2 with a key of 0.5 gives 1.
        float vx = setup.scaleX * (k0->a + (k1->a - k0->a) * p);
        float vy = setup.scaleY * (k0->b + (k1->b - k0->b) * p);
        bone.scaleX += (vx - bone.scaleX) * alpha;
        bone.scaleY += (vy - bone.scaleY) * alpha;
    }
}

// Attachments switch at once whatever alpha is, since a name cannot be blended; only colours are
// weighted. Before its first attachment key a slot keeps the attachment it already has.
void SlotKeys(const AnimationData& anim, float t, float alpha, Skeleton& skeleton) {
    auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : anim.slots) {
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        if (!tl.attachment.empty() && t >= tl.attachment.front().time) {
            const SlotTimeline::AttachmentKey* last = &tl.attachment.front();
            for (const auto& k : tl.attachment)
                if (k.time <= t) last = &k;
            if (slot.attachment != last->name) slot.attachment = last->name;
            slot.MarkKeyed();
        }
        const SlotTimeline::ColorKey *c0, *c1;
        float p;
        if (Bracket(tl.color, t, c0, c1, p)) {
            if (c0->curve == CurveType::Stepped) p = 0;
            // Colour keys are absolute values, unlike bone keys, which are relative to the setup
            // pose.
            Color v = Color::Lerp(c0->color, c1->color, p);
            slot.color = Color::Lerp(slot.color, v, alpha);
        }
    }
}

// The bone's timeline in the animation, if it keys the bone.
const BoneTimeline* TimelineOf(const AnimationData& anim, int bone) {
    // When the lookup table is filled it holds one entry per bone, negative for a bone without a
    // timeline. An empty table means searching the list instead.
    if (!anim.timelineOfBone.empty()) {
        const int i = anim.timelineOfBone[static_cast<size_t>(bone)];
        return i < 0 ? nullptr : &anim.bones[static_cast<size_t>(i)];
    }
    for (const BoneTimeline& tl : anim.bones)
        if (tl.bone == bone) return &tl;
    return nullptr;
}

// A bone keyed by the animation faded from but not by the one fading in eases back to its setup.
void FadeToSetup(float alpha, Bone& bone) {
    const BoneData& s = bone.data();
    bone.rotation += (s.rotation - bone.rotation) * alpha;
    bone.x += (s.x + bone.offsetX - bone.x) * alpha;
    bone.y += (s.y + bone.offsetY - bone.y) * alpha;
    bone.scaleX += (s.scaleX - bone.scaleX) * alpha;
    bone.scaleY += (s.scaleY - bone.scaleY) * alpha;
}

// The local values of one bone from setup through every track, in the order the whole pose uses.
void PoseLocal(const std::vector<SkeletonPose::Track>& tracks, Bone& bone, int index) {
    bone.SetToSetupPose();
    for (const SkeletonPose::Track& t : tracks) {
        const BoneTimeline* to = TimelineOf(*t.animation, index);
        if (t.from) {
            if (const BoneTimeline* from = TimelineOf(*t.from, index)) {
                // The outgoing animation goes in at full weight and the incoming one is blended on
                // top, so alpha alone sets the mix: from 20 to 40 at alpha 0.25 gives 25.
                ApplyTimeline(*from, t.fromTime, 1, bone);
                if (!to) FadeToSetup(t.alpha, bone);
            }
        }
        if (to) ApplyTimeline(*to, t.time, t.alpha, bone);
    }
}

}  // namespace

std::vector<SkeletonPose::Track>& SkeletonPose::Begin(Skeleton& skeleton) {
    tracks_.clear();
    if (++capture_ == 0) {  // wrapped: numbers from before could match again
        for (Bone& b : skeleton.bones()) b.poseMark_ = 0;
        capture_ = 1;
    }
    pending_ = true;
    return tracks_;
}

void SkeletonPose::Apply(const std::vector<Track>& tracks, Skeleton& skeleton) {
    ApplySlots(tracks, skeleton);
    ApplyBones(tracks, skeleton);
}

void SkeletonPose::ApplySlots(const std::vector<Track>& tracks, Skeleton& skeleton) {
    // Starting again from setup keeps blended colours from piling up from one frame to the next.
    skeleton.SetSlotsToSetupPose();
    for (const Track& t : tracks) {
        if (t.from) SlotKeys(*t.from, t.fromTime, 1, skeleton);
        SlotKeys(*t.animation, t.time, t.alpha, skeleton);
    }
}

void SkeletonPose::ApplyBones(const std::vector<Track>& tracks, Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    auto& bones = skeleton.bones();
    // Bones are independent until their world values: each is posed through every track in turn.
    // Kept from call to call: a cross-fade poses every frame and would otherwise allocate each time.
    static thread_local std::vector<std::uint8_t> keyed;
    for (const Track& t : tracks) {
        if (t.from) {
            for (const BoneTimeline& tl : t.from->bones)
                ApplyTimeline(tl, t.fromTime, 1, bones[static_cast<size_t>(tl.bone)]);
            keyed.assign(bones.size(), 0);
            for (const BoneTimeline& tl : t.animation->bones) keyed[static_cast<size_t>(tl.bone)] = 1;
            for (const BoneTimeline& tl : t.from->bones)
                if (!keyed[static_cast<size_t>(tl.bone)]) FadeToSetup(t.alpha, bones[static_cast<size_t>(tl.bone)]);
        }
        for (const BoneTimeline& tl : t.animation->bones)
            ApplyTimeline(tl, t.time, t.alpha, bones[static_cast<size_t>(tl.bone)]);
    }
    skeleton.UpdateWorldTransform();
}

void SkeletonPose::PoseSlots(Skeleton& skeleton) { ApplySlots(tracks_, skeleton); }

void SkeletonPose::PoseAll(Skeleton& skeleton) {
    if (!pending_) return;
    // Later PoseAll and PoseBone calls do nothing until the next Begin. The tracks stay, so
    // PoseSlots still works.
    pending_ = false;
    ApplyBones(tracks_, skeleton);
}

void SkeletonPose::PoseChain(Skeleton& skeleton, int bone) {
    auto& bones = skeleton.bones();
    // The chain up to the first posed parent (or the root), then posed from the top down.
    int chain[64];
    int n = 0;
    for (int i = bone; i >= 0 && bones[static_cast<size_t>(i)].poseMark_ != capture_;
         i = bones[static_cast<size_t>(i)].data().parent) {
        if (n == 64) {
            PoseAll(skeleton);
            return;
        }
        chain[n++] = i;
    }
    while (n > 0) {
        const int i = chain[--n];
        Bone& b = bones[static_cast<size_t>(i)];
        PoseLocal(tracks_, b, i);
        skeleton.UpdateBoneWorld(b);
        b.poseMark_ = capture_;
    }
}
