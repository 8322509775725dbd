#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/game_object.h"

// Owns every live object and runs one frame: Start, Update, routines, the engine systems (tweens,
// animation, particles, camera), LateUpdate, trigger contacts, end-of-frame routines, deferred
// destroys, and finally a pending scene load. Everything runs on the one game thread.
class World {
public:
    static World& Get();

    // One frame of `realDelta` seconds (clamped by Time). The back end calls this once per frame.
    void Tick(float realDelta);

    // Systems run once per frame after routines and before LateUpdate, in ascending order.
    // The returned id removes the system again.
    int AddSystem(int order, std::function<void()> tick);
    void RemoveSystem(int id);
    // Runs once at the end of every frame after deferred destroys (the renderer's hook).
    int AddFrameEndHook(std::function<void()> hook);
    void RemoveFrameEndHook(int id);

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
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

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
    bool InBuild() const { return buildDepth_ > 0; }

private:
    World() = default;
    void FlushActivations();
    void RunRoutines(bool endOfFrame);
    void ProcessDestroys();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Behaviour* b);
    void Compact();

    struct System {
        int id;
        int order;
        std::function<void()> tick;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; holes are compacted each frame
    std::vector<Behaviour*> pendingActivation_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<System> systems_;
    std::vector<std::pair<int, std::function<void()>>> frameEndHooks_;
    int nextSystemId_ = 1;
    int buildDepth_ = 0;
    bool holes_ = false;
};

// The first active, enabled component of type T in the world (or any, with includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Behaviour* b : World::Get().Behaviours()) {
        if (!b) continue;
        if (auto* t = dynamic_cast<T*>(b)) {
            if (b->gameObject()->IsDestroying()) continue;
            if (includeInactive || b->isActiveAndEnabled()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Behaviour* b : World::Get().Behaviours()) {
        if (!b) continue;
        if (auto* t = dynamic_cast<T*>(b)) {
            if (b->gameObject()->IsDestroying()) continue;
            if (includeInactive || b->isActiveAndEnabled()) out.push_back(t);
        }
    }
    return out;
}
