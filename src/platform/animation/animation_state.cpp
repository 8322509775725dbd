#include "platform/animation/animation_state.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/base/log.h"

namespace {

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
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    k1 = &*it;
    k0 = &*(it - 1);
    float span = k1->time - k0->time;
    p = span > 0 ? Ease(k0->curve, (t - k0->time) / span) : 0;
    return true;
}

void ApplyAnimation(const AnimationData& anim, float t, float alpha, Skeleton& skeleton) {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : anim.bones) {
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = bone.data();
        const BoneTimeline::Key *k0, *k1;
        float p;
        if (Bracket(tl.rotate, t, k0, k1, p)) {
            float v = setup.rotation + k0->a + (k1->a - k0->a) * p;
            bone.rotation += (v - bone.rotation) * alpha;
        }
        if (Bracket(tl.translate, t, k0, k1, p)) {
            float vx = setup.x + bone.offsetX + k0->a + (k1->a - k0->a) * p;
            float vy = setup.y + bone.offsetY + k0->b + (k1->b - k0->b) * p;
            bone.x += (vx - bone.x) * alpha;
            bone.y += (vy - bone.y) * alpha;
        }
        if (Bracket(tl.scale, t, k0, k1, p)) {
            float vx = setup.scaleX * (k0->a + (k1->a - k0->a) * p);
            float vy = setup.scaleY * (k0->b + (k1->b - k0->b) * p);
            bone.scaleX += (vx - bone.scaleX) * alpha;
            bone.scaleY += (vy - bone.scaleY) * alpha;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : anim.slots) {
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        if (!tl.attachment.empty() && t >= tl.attachment.front().time) {
            const SlotTimeline::AttachmentKey* last = &tl.attachment.front();
            for (const auto& k : tl.attachment)
                if (k.time <= t) last = &k;
            if (slot.attachment != last->name) slot.attachment = last->name;
        }
        const SlotTimeline::ColorKey *c0, *c1;
        float p;
        if (Bracket(tl.color, t, c0, c1, p)) {
            if (c0->curve == CurveType::Stepped) p = 0;
            Color v = Color::Lerp(c0->color, c1->color, p);
            slot.color = Color::Lerp(slot.color, v, alpha);
        }
    }
}

// Bones keyed by `from` but not by `to` ease back to the setup pose while `to` fades in.
void FadeOrphans(const AnimationData& from, const AnimationData& to, float alpha, Skeleton& skeleton) {
    std::set<int> keyed;
    for (const BoneTimeline& tl : to.bones) keyed.insert(tl.bone);
    for (const BoneTimeline& tl : from.bones) {
        if (keyed.count(tl.bone)) continue;
        Bone& bone = skeleton.bones()[static_cast<size_t>(tl.bone)];
        const BoneData& s = bone.data();
        bone.rotation += (s.rotation - bone.rotation) * alpha;
        bone.x += (s.x + bone.offsetX - bone.x) * alpha;
        bone.y += (s.y + bone.offsetY - bone.y) * alpha;
        bone.scaleX += (s.scaleX - bone.scaleX) * alpha;
        bone.scaleY += (s.scaleY - bone.scaleY) * alpha;
    }
}

}  // namespace

float TrackEntry::AnimationTime() const {
    float d = animation->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState(const SkeletonData& data) : data_(&data) {}
AnimationState::~AnimationState() = default;

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0) track = 0;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData* animation, bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->animation = animation;
    e->trackIndex = track;
    e->loop = loop;
    e->MixDuration = DefaultMix;
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Error("Skeleton " + data_->name + " has no animation \"" + name + "\"");
        return nullptr;
    }
    Track& t = TrackAt(track);
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    if (t.mixingFrom) retired_.push_back(std::move(t.mixingFrom));
    // An entry that never advanced has shown nothing yet, so there is nothing to fade from.
    if (t.current && t.current->trackTime > 0)
        t.mixingFrom = std::move(t.current);
    else if (t.current)
        retired_.push_back(std::move(t.current));
    t.current = MakeEntry(track, anim, loop);
    if (!t.mixingFrom) t.current->MixDuration = 0;
    t.mixTime = 0;
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Error("Skeleton " + data_->name + " has no animation \"" + name + "\"");
        return nullptr;
    }
    Track& t = TrackAt(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        if (delay <= 0) return SetAnimation(track, name, loop);
        auto e = MakeEntry(track, anim, loop);
        e->delay = delay;  // counted in state time on an empty track
        t.queue.push_back(std::move(e));
        return t.queue.back().get();
    }
    auto e = MakeEntry(track, anim, loop);
    e->delay = delay > 0 ? delay : std::max(0.0f, last->animation->duration + delay);
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.current) retired_.push_back(std::move(t.current));
    if (t.mixingFrom) retired_.push_back(std::move(t.mixingFrom));
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    t.mixTime = 0;
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

int AnimationState::QueuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return static_cast<int>(tracks_[static_cast<size_t>(track)].queue.size());
}

void AnimationState::Notify(TrackEntry* e, float t0, float t1) {
    if (t1 <= t0) return;
    const float d = e->animation->duration;
    const auto& events = e->animation->events;
    if (d <= 0) {
        // A zero-length animation passes its events and completes once per advance at most.
        if (t0 <= 0)
            for (const EventKey& ev : events) notices_.push_back({e, &ev});
        if (e->loop || e->completedLoops == 0) {
            ++e->completedLoops;
            e->heldAtEnd = !e->loop;
            notices_.push_back({e, nullptr});
        }
        return;
    }
    if (!e->loop) {
        if (t0 >= d) return;
        for (const EventKey& ev : events) {
            float at = std::min(ev.time, d);
            bool passed = at < d ? (t0 <= at && at < t1) : (t1 >= d);
            if (passed) notices_.push_back({e, &ev});
        }
        if (t1 >= d) {
            ++e->completedLoops;
            e->heldAtEnd = true;
            notices_.push_back({e, nullptr});
        }
        return;
    }
    // Looping: walk each pass the stretch touches, events in time order, then the pass's end.
    for (double k = std::floor(t0 / d);; k += 1) {
        double base = k * d;
        if (base >= t1) break;
        for (const EventKey& ev : events) {
            double at = base + std::min(ev.time, d);
            bool passed = ev.time < d ? (t0 <= at && at < t1) : (t0 < at && at <= t1);
            if (passed) notices_.push_back({e, &ev});
        }
        double end = base + d;
        if (t0 < end && end <= t1) {
            ++e->completedLoops;
            notices_.push_back({e, nullptr});
        }
    }
}

void AnimationState::StartNext(Track& t) {
    std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
    t.queue.erase(t.queue.begin());
    if (t.mixingFrom) retired_.push_back(std::move(t.mixingFrom));
    if (t.current) t.mixingFrom = std::move(t.current);
    t.current = std::move(next);
    t.current->delay = 0;
    if (!t.mixingFrom) t.current->MixDuration = 0;
    t.mixTime = 0;
}

void AnimationState::Advance(Track& t, float delta) {
    float remaining = delta;
    // Each pass either finishes the stretch or starts a queued entry; the guard only stops a
    // pathological chain of zero-length entries.
    for (int guard = 0; guard < 256; ++guard) {
        TrackEntry* cur = t.current.get();
        if (!cur) {
            if (t.queue.empty()) return;
            TrackEntry* next = t.queue.front().get();
            if (next->delay > remaining) {
                next->delay -= remaining;
                return;
            }
            remaining -= std::max(0.0f, next->delay);
            StartNext(t);
            continue;
        }
        const float scale = cur->TimeScale;
        const float t0 = cur->trackTime;
        const float t1 = t0 + remaining * scale;
        TrackEntry* next = t.queue.empty() ? nullptr : t.queue.front().get();
        if (next && next->delay <= t1 && (scale > 0 || next->delay <= t0)) {
            float at = std::max(next->delay, t0);
            Notify(cur, t0, at);
            cur->trackTime = at;
            if (scale > 0) remaining = (t1 - at) / scale;
            StartNext(t);
            continue;
        }
        Notify(cur, t0, t1);
        cur->trackTime = t1;
        return;
    }
}

void AnimationState::Update(float delta) {
    retired_.clear();
    const float d = std::max(0.0f, delta * TimeScale);
    for (Track& t : tracks_) {
        if (t.mixingFrom) {
            t.mixTime += d;
            if (!t.current || t.mixTime >= t.current->MixDuration) retired_.push_back(std::move(t.mixingFrom));
        }
        Advance(t, d);
    }
    std::vector<Notice> notices;
    notices.swap(notices_);
    for (const Notice& n : notices) {
        if (n.event) {
            OnEntryEvent.Raise(n.entry, *n.event);
            OnEvent.Raise(n.event->name);
        } else {
            OnEntryComplete.Raise(n.entry);
            OnComplete.Raise(n.entry->animation->name);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur) continue;
        const TrackEntry* from = t.mixingFrom.get();
        if (from && cur->MixDuration > 0 && t.mixTime < cur->MixDuration) {
            float alpha = t.mixTime / cur->MixDuration;
            ApplyAnimation(*from->animation, from->AnimationTime(), 1, skeleton);
            FadeOrphans(*from->animation, *cur->animation, alpha, skeleton);
            ApplyAnimation(*cur->animation, cur->AnimationTime(), alpha, skeleton);
        } else {
            ApplyAnimation(*cur->animation, cur->AnimationTime(), 1, skeleton);
        }
    }
    skeleton.UpdateWorldTransform();
}
