#pragma once
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "shop/attack_info.h"

// The fighter's animation set while holding a weapon in the street fight and the endless run.
// A strike that plays UpAttack is always followed by DownAttack.
struct WeaponAnimation {
    std::string Idle;                 // looped between strikes
    std::vector<std::string> Deads;   // death animations, one drawn at random
    std::vector<AttackInfo> Attacks;  // strikes drawn at random
    AttackInfo UpAttack;
    AttackInfo DownAttack;
};

void from_json(const Json& j, WeaponAnimation& a);
