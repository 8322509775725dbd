#pragma once
#include <string>

// One authored achievement: a target on one of the game's lifetime counters and the coins it pays.
// Its index in the panel's list is its id; "Achi" + id holds 1 once it is claimed.
struct Achievement {
    std::string infor1;     // the name, also the text before the progress numbers
    std::string infor2;     // the text after the progress numbers
    std::string key;        // the store's integer counter that measures progress
    int money = 0;          // coins paid on claim
    int totalProgress = 0;  // the counter's target
};

// The rules every part of the list shares.
namespace AchievementRules {
std::string ClaimedKey(int id);  // "Achi" + id
bool IsClaimed(int id);
// Not claimed, and the counter has reached the target.
bool IsClaimable(int id, const Achievement& a);
}  // namespace AchievementRules
