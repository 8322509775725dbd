#pragma once
#include <string>

#include "platform/base/json.h"

// The boss-duel fighter's animations for a weapon: its hit reaction and three strikes.
struct WeaponBossAnimation {
    std::string hit;
    std::string attack_01;
    std::string attack_02;
    std::string attack_03;
};

void from_json(const Json& j, WeaponBossAnimation& a);
