#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/game_object.h"

// The engine systems of a frame, in the order they run (step 3 of World::Tick below). Each has one
// slot, so no two systems share a place by accident and their order never depends on which was
// installed first.
enum class FrameSystem : int {
    Ui,         // pointer presses and releases reach widgets before anything moves this frame
    Tweens,     // tweened positions, scales and colours
    Animators,  // state machines; their transitions may set skeleton animations posed next
    Skeletons,  // animation tracks advance and bones are posed, so game code reads this frame's pose
    Particles,  // simulated after the emitters' objects moved
    CameraRig,  // follows and shakes after every mover of the frame
    Services,   // answers of ads, network and mobile services delivered on the game thread
    Audio,      // the mixer advances in real time when no audio device drains it
    Count
};

// Owns every live object and runs one frame, always in this order (after Time advances the clock;
// the fixed step and the displayed frame around it, from input to drawing, are in app/game_loop.h):
//   1. Start of behaviours enabled since the last frame, then Update, in creation order
//   2. routines whose wait is over
//   3. the engine systems, in FrameSystem order
//   4. LateUpdate, in creation order
//   5. 2D trigger contacts
//   6. end-of-frame routines
//   7. delayed and deferred destroys, with OnDisable and OnDestroy
//   8. a pending scene load
// Everything runs on the one game thread.
class World {
public:
    static World& Get();

    // One frame of `realDelta` seconds (clamped by Time). The back end calls this once per frame.
    void Tick(float realDelta);

    // Installs the system of a slot, once per run of the program (systems outlive Clear). A second
    // install in a taken slot is a fault of the engine's code: it is logged and ignored.
    void InstallSystem(FrameSystem slot, std::function<void()> tick);
    bool HasSystem(FrameSystem slot) const { return static_cast<bool>(systems_[Slot(slot)]); }

    // Holds every Awake/OnEnable back until the outermost build finishes, so builders can set
    // authored fields first. Scene loads and Instantiate use it.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Root objects in creation order (live ones, including those being destroyed this frame).
    std::vector<GameObject*> Roots() const;
    void RootsInto(std::vector<GameObject*>& out) const;  // the same, into a list kept for its room
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
    // Grows whenever a behaviour joins or leaves the world: lists worked out from Behaviours()
    // (the finds by type below) are kept until it moves on.
    unsigned long long BehavioursVersion() const { return behavioursVersion_; }

    // Destroys every object not kept across loads, with their hooks (scene unload).
    void DestroySceneObjects();
    // Destroys everything, kept objects included (tests, shutdown).
    void Clear();
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // Engine internals used by GameObject / Behaviour.
    void Register(std::unique_ptr<GameObject> object);
    void Added(Behaviour* b);
    void Sync(Behaviour* b);
    void SyncTree(GameObject* g);
    void RequestDestroy(GameObject* g, float delay);
    void RequestDestroy(Behaviour* b);
    // Carries out the destroys requested so far (the scene loader, after a build whose Awake hooks
    // removed duplicates, so they never reach Start).
    void FlushDestroys();
    void Schedule(std::shared_ptr<RoutineState> state);
    void Resume(RoutineState& s);

private:
    World() = default;
    void FlushActivations();
    void RunRoutines(bool endOfFrame);
    void ProcessDestroys();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Behaviour* b);
    void Compact();
    void Forget(std::vector<Behaviour*>& doomed);
    // Puts a behaviour enabled again back on the pass lists it left, at its creation-order place.
    void Rejoin(Behaviour* b);
    void Insert(std::vector<Behaviour*>& list, Behaviour* b);

    static size_t Slot(FrameSystem s) { return static_cast<size_t>(s); }

    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; holes are compacted each frame
    // The frame's passes, each in creation order: not started yet; may have an Update; may have
    // a LateUpdate. Behaviours leave them once known not to need the pass, when destroyed, or
    // while not enabled (so a crowd's hidden parts cost the frame nothing).
    std::vector<Behaviour*> unstarted_, updaters_, lateUpdaters_;
    // The pass being walked: a behaviour enabled during it is inserted into its list, so the
    // position and the end of the walk move with it.
    std::vector<Behaviour*>* passList_ = nullptr;
    size_t passAt_ = 0, passEnd_ = 0;
    size_t updatersEnd_ = 0;     // where this frame's Update pass ends (fixed before Start runs)
    bool updatersHeld_ = false;  // that end is set and its pass not begun
    std::uint64_t nextOrder_ = 0;
    std::vector<Behaviour*> pendingActivation_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::array<std::function<void()>, static_cast<size_t>(FrameSystem::Count)> systems_;
    unsigned long long behavioursVersion_ = 0;
    int buildDepth_ = 0;
    bool holes_ = false;
    bool prune_ = false;  // a pass list holds behaviours that no longer need it
};

namespace WorldFinds {
// Every behaviour of type T in creation order, whatever its state; worked out again only after
// behaviours came or went, since a failed dynamic_cast over the whole world is what a find costs.
template <class T>
struct Match {
    Behaviour* behaviour;
    T* typed;
};
template <class T>
const std::vector<Match<T>>& OfType() {
    static std::vector<Match<T>> list;
    static unsigned long long version = ~0ull;
    const World& w = World::Get();
    if (version != w.BehavioursVersion()) {
        list.clear();
        for (Behaviour* b : w.Behaviours())
            if (b)
                if (auto* t = dynamic_cast<T*>(b)) list.push_back({b, t});
        version = w.BehavioursVersion();
    }
    return list;
}
}  // namespace WorldFinds

// The first active, enabled component of type T in the world (or any, with includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& m : WorldFinds::OfType<T>()) {
        if (m.behaviour->gameObject()->IsDestroying()) continue;
        if (includeInactive || m.behaviour->isActiveAndEnabled()) return m.typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& m : WorldFinds::OfType<T>()) {
        if (m.behaviour->gameObject()->IsDestroying()) continue;
        if (includeInactive || m.behaviour->isActiveAndEnabled()) out.push_back(m.typed);
    }
    return out;
}
