#pragma once
#include <functional>

#include "platform/time/routine.h"

class Behaviour;

// Delayed actions.
class UtilTask {
public:
    // Runs `action` once after `delay` seconds of scaled game time (slow motion stretches the wait,
    // pause holds it). The wait is a routine of `behaviour`: if that behaviour is disabled,
    // deactivated or destroyed first, the action never runs. The handle can stop it early.
    static RoutineHandle Schedule(Behaviour* behaviour, std::function<void()> action, float delay);
};
