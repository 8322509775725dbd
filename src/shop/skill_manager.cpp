#include "shop/skill_manager.h"

#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"

void SkillManager::Awake() { EnsureLoaded(); }

void SkillManager::EnsureLoaded() {
    // The flag decides, not an empty list, so a folder without skills is not read again on each
    // call.
    if (!loaded_) Load();
}

void SkillManager::Load() {
    skills =
        Resources::LoadAllKeyed<SkillInfo>(RESOURCE_PATH, "SkillName", [](const SkillInfo& s) { return s.SkillName; });
    loaded_ = true;
    // A slot naming a skill whose record is gone (a file missing or refused) reads as empty; it is
    // told once here rather than passed over in silence. The slot keeps its name, so the skill
    // comes back with its record.
    for (int i = 0; i < SlotCount; ++i) {
        const std::string name = PrefStore::GetString(SkillSlotKey + std::to_string(i), "");
        if (!name.empty() && !GetSkillInfoByName(name))
            Log::Warning("SkillManager: skill slot " + std::to_string(i) + " holds \"" + name +
                         "\", which no record in " + RESOURCE_PATH + " has");
    }
}

const SkillInfo* SkillManager::GetSkillInfoByName(const std::string& skillName) const {
    for (const SkillInfo& s : skills)
        if (s.SkillName == skillName) return &s;
    return nullptr;
}

const SkillInfo* SkillManager::GetSkill(int index) const {
    if (index < 0 || index >= SlotCount) return nullptr;
    const std::string name = PrefStore::GetString(SkillSlotKey + std::to_string(index), "");
    return name.empty() ? nullptr : GetSkillInfoByName(name);
}

bool SkillManager::SetSkill(int index, const SkillInfo* skillInfo) {
    // A negative index names no slot either; it is refused with the same message.
    if (index >= SlotCount || index < 0) {
        Log::Error("set skill slot out range!!!");
        return false;
    }
    const std::string key = SkillSlotKey + std::to_string(index);
    if (!skillInfo) {
        PrefStore::SetString(key, "");
        EventLog::Emit("slot", Json{{"index", index}, {"skill", ""}});
        return true;
    }
    // The target slot is compared too, so putting a skill where it already sits returns false and
    // writes nothing. With a skill in slot 0, moving it to slot 2 means emptying slot 0 first.
    for (int i = 0; i < SlotCount; ++i)
        if (PrefStore::GetString(SkillSlotKey + std::to_string(i), "") == skillInfo->SkillName) return false;
    PrefStore::SetString(key, skillInfo->SkillName);
    EventLog::Emit("slot", Json{{"index", index}, {"skill", skillInfo->SkillName}});
    return true;
}
