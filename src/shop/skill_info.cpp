#include "shop/skill_info.h"

#include "core/level_manager.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/json_fields.h"

void from_json(const Json& j, UpgradeSkillInfo& u) {
    RequireObject(j);
    ReadOptional(j, "Price", u.Price);
    ReadOptional(j, "Description", u.Description);
}

void from_json(const Json& j, SkillInfo& s) {
    RequireObject(j);
    ReadOptional(j, "Icon", s.Icon);
    ReadOptional(j, "DisalbeIcon", s.DisalbeIcon);
    j.at("SkillName").get_to(s.SkillName);
    ReadOptional(j, "Description", s.Description);
    ReadOptional(j, "UnlockLevel", s.UnlockLevel);
    ReadOptional(j, "Price", s.Price);
    ReadOptional(j, "UpGrades", s.UpGrades);
}

int SkillInfo::CurrentLevel() const { return PrefStore::GetInt(StoreKeys::SkillLevelPrefix + SkillName, 1); }
void SkillInfo::SetCurrentLevel(int level) const { PrefStore::SetInt(StoreKeys::SkillLevelPrefix + SkillName, level); }
int SkillInfo::Number() const { return PrefStore::GetInt(StoreKeys::SkillNumberPrefix + SkillName, 0); }
void SkillInfo::SetNumber(int number) const { PrefStore::SetInt(StoreKeys::SkillNumberPrefix + SkillName, number); }
bool SkillInfo::Islock() const { return LevelManager::CurrentLevel() < UnlockLevel; }

const UpgradeSkillInfo* SkillInfo::GetNextUpgrade() const {
    if (IsMaxedUpgrade()) return nullptr;
    const int level = CurrentLevel();
    // A stored level below 1 (a tampered store) reads as the first step still to buy.
    return &UpGrades[static_cast<size_t>(level < 0 ? 0 : level)];
}
