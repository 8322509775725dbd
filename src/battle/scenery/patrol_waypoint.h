#pragma once
#include "platform/object/behaviour.h"

// Authored stop values of a patrol point; nothing reads them.
class PatrolWaypoint : public Behaviour {
public:
    float StopProbability = 0.5f;     // 0..1
    float StopDuration = 3;           // seconds
    float StopDurationVariation = 2;  // seconds
};
