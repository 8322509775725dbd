#include "platform/object/behaviour.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/world.h"

Behaviour::~Behaviour() {
    for (auto& r : routines_) {
        r->stopped = true;
        r->root = Routine();
    }
}

const std::string& Behaviour::name() const { return gameObject_->name(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Get().Sync(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = this;
    state->leaf = routine.handle();
    routine.handle().promise().state = state.get();
    state->root = std::move(routine);
    // A routine can only run on an object that is active and alive.
    // Disabling stops routines, so one started while disabled (or from OnDisable) never runs.
    if (!gameObject_->activeInHierarchy() || !enabled_ || destroying_ || gameObject_->IsDestroying()) {
        state->stopped = true;
        state->root = Routine();
        return RoutineHandle(state);
    }
    // A behaviour that starts a routine per tap must not accumulate the finished ones.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& r) { return r->done || r->stopped; }),
                    routines_.end());
    routines_.push_back(state);
    World::Get().Schedule(state);
    World::Get().Resume(*state);  // runs to its first wait now
    return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.lock();
    if (!s || s->owner != this || s->stopped) return;
    s->stopped = true;
    if (!s->running) s->root = Routine();
}

void Behaviour::StopAllRoutines() {
    for (auto& s : routines_) {
        if (s->stopped) continue;
        s->stopped = true;
        if (!s->running) s->root = Routine();
    }
    routines_.clear();
}
