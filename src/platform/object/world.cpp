#include "platform/object/world.h"

#include "platform/app/scene_manager.h"

#include <algorithm>

#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/object/physics2d.h"
#include "platform/time/time.h"

namespace {
// One failing hook is logged and the frame goes on: no failure stops the game.
template <class F>
void Guarded(Behaviour* b, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of \"" + b->name() + "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of \"" + b->name() + "\" failed");
    }
}
}  // namespace

World& World::Get() {
    static World w;
    return w;
}

World::BuildScope::BuildScope() { ++World::Get().buildDepth_; }
World::BuildScope::~BuildScope() {
    World& w = World::Get();
    if (--w.buildDepth_ == 0) w.FlushActivations();
}

void World::Register(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void World::Added(Behaviour* b) {
    b->order_ = nextOrder_++;
    ++behavioursVersion_;
    behaviours_.push_back(b);
    unstarted_.push_back(b);
    updaters_.push_back(b);
    lateUpdaters_.push_back(b);
    b->inUnstarted_ = b->inUpdaters_ = b->inLateUpdaters_ = true;
    Sync(b);
}

void World::Insert(std::vector<Behaviour*>& list, Behaviour* b) {
    // The list is in creation order apart from holes left by destroyed behaviours: a binary search
    // that steps over a hole to the next live entry finds the same place as one without holes.
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        size_t live = mid;
        while (live < hi && !list[live]) ++live;
        // Only holes between mid and hi, or a later-made live entry: the place is at or before mid.
        if (live < hi && list[live]->order_ < b->order_)
            lo = live + 1;
        else
            hi = mid;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo), b);
    if (passList_ == &list) {
        if (lo <= passAt_) ++passAt_;
        if (lo <= passEnd_) ++passEnd_;
    }
    if (updatersHeld_ && &list == &updaters_ && lo <= updatersEnd_) ++updatersEnd_;
}

void World::Rejoin(Behaviour* b) {
    if (!b->inUnstarted_ && !b->started_) {
        b->inUnstarted_ = true;
        Insert(unstarted_, b);
    }
    if (!b->inUpdaters_ && !b->noUpdate_) {
        b->inUpdaters_ = true;
        Insert(updaters_, b);
    }
    if (!b->inLateUpdaters_ && !b->noLateUpdate_) {
        b->inLateUpdaters_ = true;
        Insert(lateUpdaters_, b);
    }
}

// Takes destroyed behaviours out of every list in one pass per list (they are about to be freed).
void World::Forget(std::vector<Behaviour*>& doomed) {
    if (doomed.empty()) return;
    ++behavioursVersion_;
    std::sort(doomed.begin(), doomed.end());
    auto gone = [&doomed](Behaviour* b) { return b && std::binary_search(doomed.begin(), doomed.end(), b); };
    for (auto* list : {&behaviours_, &unstarted_, &updaters_, &lateUpdaters_})
        std::replace_if(list->begin(), list->end(), gone, static_cast<Behaviour*>(nullptr));
    holes_ = true;
    doomed.clear();
}

// Brings a behaviour's delivered state in line with what it should be. Disabling happens at once;
// waking and enabling wait while a build is in progress.
void World::Sync(Behaviour* b) {
    GameObject* g = b->gameObject_;
    bool active = g->activeInHierarchy() && !b->destroying_;
    bool shouldEnable = active && b->enabled_;
    if (!shouldEnable && b->onEnabled_) {
        b->onEnabled_ = false;
        prune_ = true;  // off the pass lists at the end of the frame
        b->StopAllRoutines();
        Guarded(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (!active) return;
    if ((!b->awoken_ || (shouldEnable && !b->onEnabled_)) && buildDepth_ > 0) {
        if (!b->pendingActivation_) {
            b->pendingActivation_ = true;
            pendingActivation_.push_back(b);
        }
        return;
    }
    if (!b->awoken_) {
        b->awoken_ = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
        // Awake may have deactivated, disabled or destroyed it.
        if (b->destroying_ || !g->activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->onEnabled_) {
        b->onEnabled_ = true;
        Rejoin(b);
        Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

void World::SyncTree(GameObject* g) {
    // Snapshot: hooks may add components or children while we walk.
    std::vector<Behaviour*> list;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) list.push_back(c.get());
        auto& kids = o->transform_->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    std::vector<Ref<Behaviour>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (Behaviour* b = r.get()) Sync(b);
}

void World::FlushActivations() {
    // Awake and OnEnable run in creation order once the outermost build is complete.
    while (!pendingActivation_.empty()) {
        std::vector<Ref<Behaviour>> batch(pendingActivation_.begin(), pendingActivation_.end());
        pendingActivation_.clear();
        for (auto& r : batch)
            if (Behaviour* b = r.get()) b->pendingActivation_ = false;
        for (auto& r : batch)
            if (Behaviour* b = r.get()) Sync(b);
    }
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    RootsInto(out);
    return out;
}

void World::RootsInto(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (!o->transform_->parent()) out.push_back(o.get());
}

void World::InstallSystem(FrameSystem slot, std::function<void()> tick) {
    auto& s = systems_[Slot(slot)];
    if (s) {
        Log::Error("World: frame system slot " + std::to_string(Slot(slot)) + " is already taken");
        return;
    }
    s = std::move(tick);
}

void World::Schedule(std::shared_ptr<RoutineState> state) { routines_.push_back(std::move(state)); }

void World::Resume(RoutineState& s) {
    if (s.stopped || s.done || !s.leaf) return;
    s.wait = WaitKind::None;
    s.until = nullptr;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // Stopped from inside itself: the frames can only go now that it has suspended.
    if (s.stopped || s.done) s.root = Routine();
}

void World::RunRoutines(bool endOfFrame) {
    long frame = Time::frameCount();
    size_t count = routines_.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        auto s = routines_[i];
        if (s->stopped || s->done) continue;
        bool ready = false;
        if (endOfFrame) {
            ready = s->wait == WaitKind::EndOfFrame && s->waitFrame <= frame;
        } else if (s->waitFrame < frame) {
            switch (s->wait) {
                case WaitKind::Seconds:
                    ready = Time::timeAsDouble() >= s->resumeAt - 1e-9;
                    break;
                case WaitKind::RealSeconds:
                    // Time over while the game was held ends the wait once it goes on.
                    ready = !Time::held() && Time::realtimeAsDouble() >= s->resumeAt - 1e-9;
                    break;
                case WaitKind::NextFrame:
                    ready = true;
                    break;
                case WaitKind::Until:
                    try {
                        ready = s->until && s->until();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("routine failed: ") + e.what());
                        s->stopped = true;
                        s->root = Routine();
                    }
                    break;
                default:
                    break;
            }
        }
        if (ready) Resume(*s);
    }
}

void World::Tick(float realDelta) {
    Time::BeginFrame(realDelta);
    EventLog::SetClock(Time::realtimeAsDouble(), Time::frameCount());

    // Start before first Update; Update in creation order. Behaviours added during the pass wait.
    // Each pass walks its own list (creation order too): those not started yet, those that may
    // have an Update, those that may have a LateUpdate; the rest drop out when the frame ends.
    // A behaviour enabled during a pass joins its list where it belongs; the walk keeps its place.
    // What the Update pass will walk is fixed before Start runs, as for the list's own additions.
    // A crowd's behaviours lie all over the heap: asking for the ones a few places ahead, and for
    // their transforms, while the present one runs hides most of the wait for memory.
    auto Ahead = [](const std::vector<Behaviour*>& list, size_t at) {
        if (at + 8 < list.size()) __builtin_prefetch(list[at + 8]);
        if (at + 4 < list.size())
            if (const Behaviour* b = list[at + 4]) __builtin_prefetch(b->transform_);
    };
    updatersEnd_ = updaters_.size();
    updatersHeld_ = true;
    passList_ = &unstarted_;
    for (passAt_ = 0, passEnd_ = unstarted_.size(); passAt_ < passEnd_; ++passAt_) {
        Behaviour* b = unstarted_[passAt_];
        if (b && b->onEnabled_ && !b->started_) {
            b->started_ = true;
            prune_ = true;
            Guarded(b, "Start", [b] { b->Start(); });
        }
    }
    updatersHeld_ = false;
    passList_ = &updaters_;
    for (passAt_ = 0, passEnd_ = updatersEnd_; passAt_ < passEnd_; ++passAt_) {
        Ahead(updaters_, passAt_);
        Behaviour* b = updaters_[passAt_];
        if (b && b->onEnabled_ && b->started_ && !b->noUpdate_) {
            Guarded(b, "Update", [b] { b->Update(); });
            if (b->noUpdate_) prune_ = true;
        }
    }
    passList_ = nullptr;
    RunRoutines(false);
    for (auto& s : systems_)
        if (s) s();
    passList_ = &lateUpdaters_;
    for (passAt_ = 0, passEnd_ = lateUpdaters_.size(); passAt_ < passEnd_; ++passAt_) {
        Ahead(lateUpdaters_, passAt_);
        Behaviour* b = lateUpdaters_[passAt_];
        if (b && b->onEnabled_ && b->started_ && !b->noLateUpdate_) {
            Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
            if (b->noLateUpdate_) prune_ = true;
        }
    }
    passList_ = nullptr;
    Physics2D::Step();
    RunRoutines(true);

    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (Time::timeAsDouble() >= delayedDestroys_[i].at) {
            if (GameObject* g = delayedDestroys_[i].object.get()) RequestDestroy(g, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    ProcessDestroys();
    Compact();
    SceneManager::ProcessPending();
}

void World::RequestDestroy(GameObject* g, float delay) {
    if (g->destroying_) return;
    if (delay > 0) {
        delayedDestroys_.push_back(DelayedDestroy{Ref<GameObject>(g), Time::timeAsDouble() + delay});
        return;
    }
    destroyQueue_.push_back(g);
    // Marked now so finds skip it; the hooks run at the end of the frame.
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (Transform* c : o->transform_->children()) stack.push_back(c->gameObject());
    }
}

void World::RequestDestroy(Behaviour* b) {
    if (b->destroying_) return;
    componentDestroyQueue_.push_back(b);
}

void World::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        std::vector<Ref<Behaviour>> compRefs(comps.begin(), comps.end());
        for (auto& r : compRefs)
            if (Behaviour* b = r.get()) DestroyComponentNow(b);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
        for (auto& r : refs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
}

void World::DestroyComponentNow(Behaviour* b) {
    b->destroying_ = true;
    b->gameObject_->ComponentsChanged();
    Sync(b);  // delivers OnDisable
    if (b->awoken_ && !b->destroyed_) {
        b->destroyed_ = true;
        Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    GameObject* g = b->gameObject_;
    auto& comps = g->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == b) {
            std::vector<Behaviour*> doomed{b};
            Forget(doomed);
            comps.erase(it);
            g->ComponentsChanged();
            break;
        }
}

void World::DestroyNow(GameObject* g) {
    // Children first disable with their parent, then every component gets OnDestroy.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        o->destroying_ = true;
        for (Transform* c : o->transform_->children()) stack.push_back(c->gameObject());
    }
    // By index: a hook may add a component to its own object, which would move the vector.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour* c = o->components_[i].get();
            c->destroying_ = true;
            o->ComponentsChanged();
            Sync(c);
        }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour* c = o->components_[i].get();
            c->destroying_ = true;
            o->ComponentsChanged();
            Sync(c);  // one added by an OnDisable above is disabled too
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    // Hooks may have parented new objects under the tree; they go with it.
    tree.clear();
    stack.push_back(g);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* c : o->transform_->children()) stack.push_back(c->gameObject());
    }
    g->transform_->DetachFromParent();
    std::vector<Behaviour*> doomed;
    for (GameObject* o : tree)
        for (auto& c : o->components_) doomed.push_back(c.get());
    Forget(doomed);
    for (GameObject* o : tree) {
        o->components_.clear();
        o->ComponentsChanged();
    }
    holes_ = true;
    std::vector<GameObject*> sorted(tree);
    std::sort(sorted.begin(), sorted.end());
    auto isDoomed = [&sorted](const std::unique_ptr<GameObject>& p) {
        return std::binary_search(sorted.begin(), sorted.end(), p.get());
    };
    // Children must go before their parents so their transforms never point at freed memory.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) (*it)->transform_->children_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isDoomed), objects_.end());
}

void World::Compact() {
    if (holes_) behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    if (holes_ || prune_) {
        // Those not enabled leave too; enabling puts them back (Rejoin).
        auto drop = [](std::vector<Behaviour*>& list, bool Behaviour::*inList, auto done) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](Behaviour* b) {
                                          if (b && !done(b) && b->onEnabled_) return false;
                                          if (b) b->*inList = false;
                                          return true;
                                      }),
                       list.end());
        };
        drop(unstarted_, &Behaviour::inUnstarted_, [](Behaviour* b) { return b->started_; });
        drop(updaters_, &Behaviour::inUpdaters_, [](Behaviour* b) { return b->noUpdate_; });
        drop(lateUpdaters_, &Behaviour::inLateUpdaters_, [](Behaviour* b) { return b->noLateUpdate_; });
        prune_ = false;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->stopped || s->done; }),
                    routines_.end());
    holes_ = false;
}

void World::FlushDestroys() {
    ProcessDestroys();
    Compact();
}

void World::DestroySceneObjects() {
    for (GameObject* root : Roots())
        if (!root->dontDestroyOnLoad_) RequestDestroy(root, 0);
    ProcessDestroys();
    Compact();
}

void World::Clear() {
    // Destroy hooks may create objects (a manager re-spawning a helper); those go too.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (GameObject* root : Roots()) RequestDestroy(root, 0);
        ProcessDestroys();
    }
    delayedDestroys_.clear();
    pendingActivation_.clear();
    holes_ = true;
    Compact();
    routines_.clear();
}
