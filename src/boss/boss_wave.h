#pragma once
#include <vector>

#include "platform/base/json.h"

// A timed group of falling tap elements: when it enters, how many, how fast and over how long.
struct BossWave {
    float TimeIn = 1;    // seconds before the group enters
    int Number = 0;      // elements in the group
    int Speed = 0;       // their speed, world units per second
    float Duration = 0;  // seconds over which the group's elements are let go
};

// A run of falling-element groups, played in order.
struct BossLevel {
    std::vector<BossWave> waves;
};

void from_json(const Json& j, BossWave& w);
void from_json(const Json& j, BossLevel& l);
