#pragma once
#include <filesystem>
#include <string>

#include "battle/battle_skills.h"
#include "platform/app/pref_store.h"
#include "support/battle_fixture.h"

// A battle with the five skill records (their upgrade steps as authored: Shield 3, Magnet 2, Rage
// 3, Freeze 2, Thunder 3) and the enemy tutorials learned. Slot skills before the scene is built:
// the battle reads its slots from the store as it starts.
class SkillsFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::filesystem::create_directories(AssetRoot() / "Skills");
        const struct {
            const char* file;
            const char* name;
            int steps;
        } records[] = {{"01_Shield", "Shield", 3},
                       {"02_Magnet", "Magnet", 2},
                       {"03_Rage", "Rage", 3},
                       {"04_Freeze", "Freeze", 2},
                       {"05_Thunder", "Thunder", 3}};
        for (const auto& r : records) {
            Json steps = Json::array();
            for (int i = 0; i < r.steps; ++i) steps.push_back(Json{{"Price", 1000}});
            Write(std::string("Skills/") + r.file,
                  Json{{"SkillName", r.name}, {"Icon", std::string("skill_") + r.name}, {"UpGrades", steps}});
        }
        TutorialsDone();
    }

    // Puts `name` in slot `slot` with `stock` units at upgrade `level`.
    static void Slot(int slot, const std::string& name, int stock, int level = 1) {
        PrefStore::SetString("SkillSlotKey" + std::to_string(slot), name);
        PrefStore::SetInt("Current_Number_" + name, stock);
        PrefStore::SetInt("Current_Level_" + name, level);
    }
    static BattleSkills& BS() { return *BattleSkills::Instance; }
    // Ticks frames until `event` has been logged `count` times (at most `seconds`).
    bool TickUntil(const std::string& event, size_t count = 1, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && events.Of(event).size() < count; ++i) TickFrames(1);
        return events.Of(event).size() >= count;
    }
    static float Distance(const EnemyBase* e) { return EnemyManager::DistanceToPlayer(e); }
};
