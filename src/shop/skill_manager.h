#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "core/store_keys.h"
#include "shop/skill_info.h"

// Every skill record, loaded once, and the three skill slots the player fills by dragging. A slot
// is the stored "SkillSlotKey<i>" holding a skill's name (empty: no skill); a skill sits in at most
// one slot. Lives from its first use to the end of the program.
class SkillManager : public Qarvel::Patterns::Singleton<SkillManager> {
public:
    static inline const std::string RESOURCE_PATH = "Skills";
    static inline const std::string SkillSlotKey = StoreKeys::SkillSlotPrefix;
    static constexpr int SlotCount = 3;

    // The first record with that name, or nullptr.
    const SkillInfo* GetSkillInfoByName(const std::string& skillName) const;
    // The record slot `index` names; nullptr for an empty slot or a name no record has.
    const SkillInfo* GetSkill(int index) const;
    // Fills slot `index` (nullptr empties it). Refuses (false) a skill already in any slot; an
    // index of 3 or more is an error and changes nothing.
    bool SetSkill(int index, const SkillInfo* skillInfo);

    // Reads the records once; a scene built before the manager woke can have them early. The
    // records stay where they are afterwards, so pointers to them hold for the whole run.
    void EnsureLoaded();
    // Reads the records again (tests that change the asset folder); earlier pointers die.
    void Load();

    std::vector<SkillInfo> skills;  // load (name) order

protected:
    void Awake() override;

private:
    bool loaded_ = false;
};
