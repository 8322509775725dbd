#pragma once
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/object/event.h"
#include "shop/upgrade_skill_info.h"

// A skill record (assets/Skills/*.json): an item bought with coins once the adventure has reached
// its unlock level, with a stock that each purchase raises and an upgrade level bought apart. Its
// stock and level live in the store under its name. No battle code reads skills.
struct SkillInfo {
    // Raised after any skill's stock or level is stored, so every badge showing it follows at
    // once; outlives scenes.
    static inline Event<> OnStockChanged;

    std::string Icon;         // sprite of an available skill
    std::string DisalbeIcon;  // sprite while still locked
    std::string SkillName;    // unique; key of everything stored and the card's title
    std::string Description;
    int UnlockLevel = 1;                       // buyable once LevelManager::CurrentLevel reaches it
    int Price = 1000;                          // coins for one unit of stock
    std::vector<UpgradeSkillInfo> UpGrades;    // entry i describes level i + 1
    static constexpr size_t MostLevels = 100;  // entries of UpGrades a record may have

    // "Current_Level_<SkillName>", 1 when absent.
    int CurrentLevel() const;
    void SetCurrentLevel(int level) const;
    // "Current_Number_<SkillName>", 0 when absent.
    int Number() const;
    void SetNumber(int number) const;
    bool IsMaxedUpgrade() const { return CurrentLevel() >= static_cast<int>(UpGrades.size()); }
    // The adventure has not reached UnlockLevel yet.
    bool Islock() const;
    // The entry of the next level, nullptr once maxed.
    const UpgradeSkillInfo* GetNextUpgrade() const;
};

void from_json(const Json& j, SkillInfo& s);
