#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/skeleton.h"
#include "platform/animation/skeleton_data.h"
#include "platform/animation/skeleton_pose.h"
#include "platform/object/event.h"

// One animation playing (or waiting) on a track. Entries are owned by the state; the pointer that
// SetAnimation/AddAnimation return stays valid until the entry has ended and the next Update ran,
// so adjust it right away (entry->TimeScale = 0.9f) rather than keeping it.
struct TrackEntry {
    const AnimationData* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float delay = 0;         // seconds the queued entry waits after its predecessor started
    float TimeScale = 1;     // per entry, multiplies the state's TimeScale
    float MixDuration = 0;   // seconds of cross-fade from the entry it replaced
    float trackTime = 0;     // seconds played (scaled), loops included
    int completedLoops = 0;  // completions reported so far
    bool heldAtEnd = false;  // a non-looping entry that has completed and holds its last frame

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // Time inside the animation: wraps for loops, clamps at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return completedLoops > 0; }
};

// Plays named animations of one skeleton on numbered tracks (0 is the base; higher tracks are
// applied on top and win for the bones they key). Each track holds a current entry and a queue.
// Notifications are delivered after the frame's advance, in the order they happened:
//   OnEvent(name)     a named event of the playing animation was passed (also across loops);
//   OnComplete(name)  an entry finished a pass through its animation: every loop end of a looping
//                     entry, and once at the end of a non-looping one.
// Handlers may set, add or clear animations; the changes act from the next advance.
//
//   state.SetAnimation(0, "attack_1", false);
//   state.AddAnimation(0, "idle", true, 0);      // starts looping when attack_1 ends
//   state.OnComplete.Subscribe(this, &Enemy::Skeleton_OnComplete);
class AnimationState {
public:
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the track's current entry (and drops its queue). An unknown name logs an error,
    // leaves the track as it was, and returns nullptr.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts; delay <= 0:
    // that entry's one-pass duration plus `delay` (0 = right when it ends). On an empty track this
    // starts after `delay` seconds (or at once when <= 0).
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Empties one track (no completion is reported); the pose of other tracks stays.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    int QueuedCount(int track) const;
    const SkeletonData& data() const { return *data_; }

    // Advances every track by `delta` seconds × TimeScale × entry TimeScale, then raises the
    // notifications of that stretch.
    void Update(float delta);
    // Poses the skeleton: setup pose, then every track's current entry at its time.
    void Apply(Skeleton& skeleton) const;
    // The tracks' part of that pose as it stands now, appended to `out` (posed later, or in part).
    void CapturePose(std::vector<SkeletonPose::Track>& out) const;

    float TimeScale = 1;       // whole state; 0 freezes it
    float DefaultMix = 0.06f;  // seconds of cross-fade given to SetAnimation/AddAnimation entries

    Event<const std::string&> OnComplete;  // animation name
    Event<const std::string&> OnEvent;     // event name
    // The same notifications with their entry and the event's values, for richer listeners.
    Event<TrackEntry*> OnEntryComplete;
    Event<TrackEntry*, const EventKey&> OnEntryEvent;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::unique_ptr<TrackEntry> mixingFrom;  // faded out over current->MixDuration
        float mixTime = 0;
        std::vector<std::unique_ptr<TrackEntry>> queue;
        float sinceStart = 0;  // seconds since `current` began (unscaled by the entry), for delays
    };
    struct Notice {
        TrackEntry* entry;
        const EventKey* event;  // null for a completion
    };
    Track& TrackAt(int track);
    std::unique_ptr<TrackEntry> MakeEntry(int track, const AnimationData* animation, bool loop);
    void Advance(Track& track, float delta);
    void StartNext(Track& track);
    // Records the events and loop ends an entry passes going from track time t0 to t1.
    void Notify(TrackEntry* entry, float t0, float t1);

    const SkeletonData* data_;
    std::vector<Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;  // ended entries kept alive until the next Update
    std::vector<Notice> notices_;
};
