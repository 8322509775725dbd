#pragma once
#include <string>

#include "platform/base/json.h"
#include "platform/base/math.h"

// One strike of a weapon: the fighter's animation, how far short of the target it stops (and
// within which the hit lands), and an authored direction the game does not read.
struct AttackInfo {
    std::string Animation;  // animation name on the fighter's skeleton
    float Distance = 2;     // world units
    Vector2 Direction{};    // not read by the game
};

// Two records are the same strike only when they are the same object; equal animations still count
// as different strikes (the strike picker relies on this).
inline bool SameAttack(const AttackInfo* a, const AttackInfo* b) { return a == b; }

void from_json(const Json& j, AttackInfo& a);
