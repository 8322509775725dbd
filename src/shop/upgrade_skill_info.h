#pragma once
#include <string>

#include "platform/base/json.h"

// One upgrade step of a skill: entry i of a skill's list describes skill level i + 1. Entry 0 is the
// level every skill starts with, so its price is never paid.
struct UpgradeSkillInfo {
    int Price = 1000;         // coins to reach this entry's level
    std::string Description;  // not read by the game
};

void from_json(const Json& j, UpgradeSkillInfo& u);
