#include "core/util_task.h"

#include <utility>

#include "platform/object/behaviour.h"

namespace {
// Parameters are copied into the routine's frame, so the caller's action may go out of scope.
Routine RunAfter(std::function<void()> action, float delay) {
    co_await Seconds(delay);
    if (action) action();
}
}  // namespace

RoutineHandle UtilTask::Schedule(Behaviour* behaviour, std::function<void()> action, float delay) {
    if (!behaviour) return {};
    return behaviour->StartRoutine(RunAfter(std::move(action), delay));
}
