/*
 * Skill records are filled from JSON through field tables that bound prices, levels and list
 * lengths, while the player's progress is read from and written to the preference store on each
 * call. Because progress is not held in the record, the setters can be const and work through the
 * const pointers that callers hold. Both setters store first and then raise OnStockChanged, so a
 * listener that reads back gets the new value.
 */
#include "shop/skill_info.h"

#include "core/level_manager.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/record_fields.h"
#include "shop/most_price.h"

void from_json(const Json& j, UpgradeSkillInfo& u) {
    // The table is static, so it is built on the first record read and shared by the later ones.
    static const RecordFields<UpgradeSkillInfo> fields = {
        Field::Whole("Price", &UpgradeSkillInfo::Price, 0, MostPrice),
        Field::Text("Description", &UpgradeSkillInfo::Description),
    };
    fields.Read(j, u);
}

void from_json(const Json& j, SkillInfo& s) {
    static const RecordFields<SkillInfo> fields = {
        Field::Text("Icon", &SkillInfo::Icon),
        Field::Text("DisalbeIcon", &SkillInfo::DisalbeIcon),
        Field::Text("SkillName", &SkillInfo::SkillName, true).Required(),
        Field::Text("Description", &SkillInfo::Description),
        // Past the last level the skill could never be bought.
        Field::Whole("UnlockLevel", &SkillInfo::UnlockLevel, 0, LevelManager::MaxLevel),
        Field::Whole("Price", &SkillInfo::Price, 0, MostPrice),
        Field::Records("UpGrades", &SkillInfo::UpGrades, SkillInfo::MostLevels),
    };
    fields.Read(j, s);
}

int SkillInfo::CurrentLevel() const { return PrefStore::GetInt(StoreKeys::SkillLevelPrefix + SkillName, 1); }
void SkillInfo::SetCurrentLevel(int level) const {
    PrefStore::SetInt(StoreKeys::SkillLevelPrefix + SkillName, level);
    OnStockChanged.Raise();
}
int SkillInfo::Number() const { return PrefStore::GetInt(StoreKeys::SkillNumberPrefix + SkillName, 0); }
void SkillInfo::SetNumber(int number) const {
    PrefStore::SetInt(StoreKeys::SkillNumberPrefix + SkillName, number);
    OnStockChanged.Raise();
}
// Reaching the level is enough: with UnlockLevel 5, level 4 is locked and level 5 is not.
bool SkillInfo::Islock() const { return LevelManager::CurrentLevel() < UnlockLevel; }

const UpgradeSkillInfo* SkillInfo::GetNextUpgrade() const {
    // With three entries, level 1 yields index 1, the entry for level 2, while level 3 counts as
    // maxed. A record without upgrades is maxed at the default level 1.
    if (IsMaxedUpgrade()) return nullptr;
    const int level = CurrentLevel();
    // A stored level below 1 (a tampered store) reads as the first step still to buy.
    return &UpGrades[static_cast<size_t>(level < 0 ? 0 : level)];
}
