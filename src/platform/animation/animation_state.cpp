/*
 * Plays queued and cross-faded animations on independent tracks. SetAnimation and AddAnimation
 * place entries on a track; Update moves each track's time forward, starting queued entries within
 * the frame, and records what was passed; only then does it raise the notifications. Entries taken
 * off a track go to a retired list instead of being destroyed, because recorded notices and
 * callers may still point at them. CapturePose and Apply read the resulting times without changing
 * the playback state.
 */
#include "platform/animation/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/loop_time.h"
#include "platform/base/log.h"

float TrackEntry::AnimationTime() const {
    float d = animation->duration;
    if (d <= 0) return 0;
    if (loop) return LoopTime(trackTime, d);
    return std::min(trackTime, d);
}

// Keeps only the address of the data, and entries point at animations found through it, so the
// data must outlive this state.
AnimationState::AnimationState(const SkeletonData& data) : data_(&data) {}
AnimationState::~AnimationState() = default;

// Creates missing tracks on demand and treats a negative number as track 0. Growing the vector can
// move the tracks, so a Track reference must not be held across a call that may add one.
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
    // Retired rather than destroyed: a handler may call this while Update is still delivering
    // notices that hold these pointers.
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    if (t.mixingFrom) retired_.push_back(std::move(t.mixingFrom));
    // An entry that never advanced has shown nothing yet, so there is nothing to fade from.
    if (t.current && t.current->trackTime > 0)
        t.mixingFrom = std::move(t.current);
    else if (t.current)
        retired_.push_back(std::move(t.current));
    t.current = MakeEntry(track, anim, loop);
    // With nothing to fade from, a mix duration of 0 makes the new entry show at full strength at
    // once.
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
    // The new entry follows the last one waiting, or the playing one when the queue is empty.
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        if (delay <= 0) return SetAnimation(track, name, loop);
        auto e = MakeEntry(track, anim, loop);
        e->delay = delay;  // counted in state time on an empty track
        t.queue.push_back(std::move(e));
        return t.queue.back().get();
    }
    auto e = MakeEntry(track, anim, loop);
    // The delay is a point in the predecessor's track time. With a predecessor of 1.5 s, a delay
    // of 0 gives 1.5 and -0.2 gives 1.3, an overlap of 0.2 s; the clamp stops a larger negative
    // value from going below its start.
    e->delay = delay > 0 ? delay : std::max(0.0f, last->animation->duration + delay);
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

void AnimationState::ClearTrack(int track) {
    // Unlike TrackAt, a number out of range is ignored and creates no track.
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

// Stretches are half-open, so an event exactly at t1 waits for the next call, which starts there,
// and is reported once. Events at the animation's end are the exception: they go with the
// completion, just ahead of it.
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
            // An event keyed past the end is treated as lying on the end, or it would not be
            // reached.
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

// The queue must not be empty. A track fades from one entry at most, so starting another during a
// fade drops the older source and restarts the mix time.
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
    // State time still to be spent; the entry's own TimeScale is applied only when it turns into
    // track time below.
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
            // The part of the frame after the delay ran out goes to the new entry, so its start
            // does not depend on the frame rate.
            remaining -= std::max(0.0f, next->delay);
            StartNext(t);
            continue;
        }
        const float scale = cur->TimeScale;
        const float t0 = cur->trackTime;
        const float t1 = t0 + remaining * scale;
        TrackEntry* next = t.queue.empty() ? nullptr : t.queue.front().get();
        if (next && next->delay <= t1 && (scale > 0 || next->delay <= t0)) {
            // An entry queued after its delay had already passed starts from the present time, not
            // from a point in the past.
            float at = std::max(next->delay, t0);
            Notify(cur, t0, at);
            cur->trackTime = at;
            // Turns the unused track time back into state time. From t0 = 0.9 with 0.2 s left at
            // scale 2, t1 is 1.3; a delay of 1.0 leaves 0.3 of track time, or 0.15 s for the next
            // entry.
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
    // Pointers to entries that ended before this call stop being valid here, one Update after they
    // were retired.
    retired_.clear();
    const float d = std::max(0.0f, delta * TimeScale);
    for (Track& t : tracks_) {
        if (t.mixingFrom) {
            // Only the mix time advances for the outgoing entry; its own trackTime stands still,
            // so the fade starts from a frozen pose and passes no more events.
            t.mixTime += d;
            if (!t.current || t.mixTime >= t.current->MixDuration) retired_.push_back(std::move(t.mixingFrom));
        }
        Advance(t, d);
    }
    // Handlers run after all tracks have moved and work from a local list, so they may change
    // tracks without disturbing either loop.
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

void AnimationState::CapturePose(std::vector<SkeletonPose::Track>& out) const {
    // Tracks are appended in ascending order, which lets higher ones be applied over lower ones.
    // Empty tracks add nothing.
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur) continue;
        SkeletonPose::Track& p = out.emplace_back();
        p.animation = cur->animation;
        p.time = cur->AnimationTime();
        const TrackEntry* from = t.mixingFrom.get();
        if (from && cur->MixDuration > 0 && t.mixTime < cur->MixDuration) {
            p.from = from->animation;
            p.fromTime = from->AnimationTime();
            // The new entry's share: 0.015 s into a mix of 0.06 s gives 0.25. The condition above
            // rules out a division by zero.
            p.alpha = t.mixTime / cur->MixDuration;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    std::vector<SkeletonPose::Track> tracks;
    CapturePose(tracks);
    SkeletonPose::Apply(tracks, skeleton);
}
