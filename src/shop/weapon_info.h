#pragma once
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "shop/weapon_animation.h"
#include "shop/weapon_boss_animation.h"

// A weapon record (assets/Weapons/*.json): how the fighter strikes with it, how far it reaches,
// the trail behind the blade, its sounds, and its price and lock in the shop.
struct WeaponInfo {
    bool InitLock = true;      // false: free and unlocked from the start
    std::string Icon;          // sprite name; not read by the game
    std::string Icon_Current;  // sprite on the shop card
    std::string Icon_Lock;     // sprite name; not read by the game
    std::string ID;            // key of everything stored; "0" is the default weapon
    std::string DisplayName;
    std::string Description;
    std::string TrailPosition1;  // skeleton bone at the blade's base
    std::string TrailPosition2;  // skeleton bone at the blade's tip
    int Price = 0;               // coins
    float Range = 0;             // world units added to the fighter's reach
    // How quick its strikes are: the strike animations play this many times as fast, and a miss
    // costs the fighter only RECOVERY_TIME / StrikeSpeed. 1 is the baton's pace.
    float StrikeSpeed = 1;
    static constexpr float SlowestStrike = 0.25f, QuickestStrike = 4;  // StrikeSpeed lies within
    static constexpr float MostReach = 100;  // Range and a strike's Distance lie within 0 and this
    WeaponAnimation Animations;
    WeaponBossAnimation bossAttackAnimation;
    std::vector<std::string> attackClips;  // sound clip names; one is picked per strike
    bool UsingTrailder = false;            // the blade draws a trail

    // Locked while the stored "Weapon_<ID>" is 1 (absent reads 1) and the weapon is not free.
    bool IsLock() const;
    void SetIsLock(bool locked) const;
    bool IsCurrent() const;
    // A random entry of attackClips (the record needs at least one).
    const std::string& GetSound() const;
};

void from_json(const Json& j, WeaponInfo& w);
