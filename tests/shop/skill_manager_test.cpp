/*
 * Checks the skill records together with the state kept for them in PrefStore: stock, level and
 * the three slots. Most cases run on the fixture's small set of Shield, Magnet and Rage, change
 * state through the manager or a record, and then read both the stored key and the manager's
 * answer, so that the two cannot drift apart. The last case leaves the fixture aside and holds the
 * game's own records to the limits the shop and the adventure rely on.
 */
#include "shop/skill_manager.h"

#include <set>
#include "core/level_manager.h"

#include "platform/app/pref_store.h"
#include "platform/render/art/art_library.h"
#include "support/event_capture.h"
#include "support/shop_fixture.h"

using Skills = ShopFixture;

TEST_F(Skills, AFreshInstallHasEverySkillAtLevelOneWithNoStockAndEmptySlots) {
    ASSERT_EQ(SM().skills.size(), 3u);
    EXPECT_EQ(SM().skills[0].SkillName, "Shield");  // name order of the files
    for (const SkillInfo& s : SM().skills) {
        SCOPED_TRACE(s.SkillName);
        EXPECT_EQ(s.CurrentLevel(), 1);
        EXPECT_EQ(s.Number(), 0);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SM().GetSkill(i), nullptr);
    // Reading an empty slot must not create its key.
    EXPECT_FALSE(PrefStore::HasKey("SkillSlotKey0"));
}

TEST_F(Skills, StockAndLevelAreStoredUnderTheSkillsName) {
    const SkillInfo* magnet = SM().GetSkillInfoByName("Magnet");
    ASSERT_NE(magnet, nullptr);
    // The setters work on a const record because stock and level live in PrefStore under the
    // skill's name, not in the record itself.
    magnet->SetNumber(4);
    magnet->SetCurrentLevel(2);
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Magnet"), 4);
    EXPECT_EQ(PrefStore::GetInt("Current_Level_Magnet"), 2);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->Number(), 0);
    EXPECT_EQ(SM().GetSkillInfoByName("Nothing"), nullptr);
}

TEST_F(Skills, UpgradesOfferTheNextEntryUntilTheLastLevel) {
    const SkillInfo& shield = *SM().GetSkillInfoByName("Shield");  // entries 1000, 200, 300
    std::vector<int> offered;
    // The current level is the index of the next entry: level 1 offers entry 1 (200), level 2
    // offers entry 2 (300), and level 3 has no entry left, so null ends the loop. Raising the
    // level in the body is what lets it end.
    while (const UpgradeSkillInfo* next = shield.GetNextUpgrade()) {
        offered.push_back(next->Price);
        ASSERT_FALSE(shield.IsMaxedUpgrade());
        shield.SetCurrentLevel(shield.CurrentLevel() + 1);
    }
    EXPECT_EQ(offered, (std::vector<int>{200, 300})) << "entry 0 is the level every skill starts with";
    EXPECT_EQ(shield.CurrentLevel(), 3);
    EXPECT_TRUE(shield.IsMaxedUpgrade());
}

TEST_F(Skills, ASkillIsLockedUntilTheAdventureReachesItsUnlockLevel) {
    const SkillInfo& magnet = *SM().GetSkillInfoByName("Magnet");  // unlock level 3
    // The limit is inclusive: 2 is below the unlock level 3 and stays locked, while 3 itself opens
    // the skill.
    LevelManager::SetCurrentLevel(2);
    EXPECT_TRUE(magnet.Islock());
    LevelManager::SetCurrentLevel(3);
    EXPECT_FALSE(magnet.Islock());
}

TEST_F(Skills, SetSkillFillsReplacesEmptiesAndRefusesASkillAlreadyInASlot) {
    const SkillInfo* shield = SM().GetSkillInfoByName("Shield");
    const SkillInfo* magnet = SM().GetSkillInfoByName("Magnet");
    const SkillInfo* rage = SM().GetSkillInfoByName("Rage");
    // One call to SetSkill with its expected answer and the contents of all three slots once it
    // returns.
    struct Step {
        int index;
        const SkillInfo* skill;
        bool accepted;
        std::vector<std::string> slots;  // after the step
    };
    // The rows run in order on the same slots, so each depends on those before it. Magnet can go
    // into slot 2 in step 5 only because Rage pushed it out of slot 1 in step 4, and Shield is
    // accepted again in step 7 because step 6 emptied slot 0.
    const std::vector<Step> steps = {
        {0, shield, true, {"Shield", "", ""}},
        {2, shield, false, {"Shield", "", ""}},  // already in slot 0
        {0, shield, false, {"Shield", "", ""}},  // already in this very slot
        {1, magnet, true, {"Shield", "Magnet", ""}},
        {1, rage, true, {"Shield", "Rage", ""}},  // a filled slot takes the new skill
        {2, magnet, true, {"Shield", "Rage", "Magnet"}},
        {0, nullptr, true, {"", "Rage", "Magnet"}},
        {2, shield, true, {"", "Rage", "Shield"}},
    };
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& s = steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        events.Clear();
        EXPECT_EQ(SM().SetSkill(s.index, s.skill), s.accepted);
        // All three slots are compared after each step, so a change that spills into a
        // neighbouring slot is caught as well.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PrefStore::GetString("SkillSlotKey" + std::to_string(i)), s.slots[static_cast<size_t>(i)]);
            const SkillInfo* in = SM().GetSkill(i);
            EXPECT_EQ(in ? in->SkillName : "", s.slots[static_cast<size_t>(i)]);
        }
        auto slotEvents = events.Of("slot");
        ASSERT_EQ(slotEvents.size(), s.accepted ? 1u : 0u) << "one event a change, none for a refusal";
        if (s.accepted) {
            EXPECT_EQ(slotEvents[0]["index"], s.index);
            EXPECT_EQ(slotEvents[0]["skill"], s.skill ? s.skill->SkillName : "");
        }
    }
}

TEST_F(Skills, ASlotIndexOfThreeOrMoreIsAnErrorAndChangesNothing) {
    // 3 is the first index past the last slot, 7 one well beyond it.
    for (int index : {3, 7}) {
        events.Clear();
        EXPECT_FALSE(SM().SetSkill(index, SM().GetSkillInfoByName("Shield")));
        EXPECT_EQ(events.Logs("error"), (std::vector<std::string>{"set skill slot out range!!!"}));
        EXPECT_TRUE(events.Of("slot").empty());
    }
    EXPECT_FALSE(PrefStore::HasKey("SkillSlotKey3"));
    EXPECT_EQ(SM().GetSkill(0), nullptr);
}

TEST_F(Skills, ASlotNamingASkillThatNoLongerExistsReadsEmpty) {
    PrefStore::SetString("SkillSlotKey1", "Fireball");
    EXPECT_EQ(SM().GetSkill(1), nullptr);
    // A stale name in slot 1 must not keep the other slots from being filled.
    EXPECT_TRUE(SM().SetSkill(0, SM().GetSkillInfoByName("Shield")));
}

TEST_F(Skills, ASlotNamingASkillWhoseRecordIsGoneIsToldOnceWhenTheRecordsAreRead) {
    SkillManager& skills = SM();  // made (and its records read) before the slot names the skill
    PrefStore::SetString("SkillSlotKey2", "Fireball");
    // Created after the slot is written and just before the reload, so its warnings are those of
    // Load and of the reads that follow.
    EventCapture log;
    skills.Load();
    const std::vector<std::string> warnings = log.Logs("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("skill slot 2 holds \"Fireball\""), std::string::npos) << warnings[0];
    EXPECT_EQ(SM().GetSkill(2), nullptr);
    EXPECT_EQ(log.Logs("warning").size(), 1u) << "reading the slot says nothing more";
    EXPECT_EQ(PrefStore::GetString("SkillSlotKey2", ""), "Fireball") << "kept for the record's return";
}

// The game's own skill records, read from the real asset folder.
TEST(AuthoredSkills, AtLeastFourSpreadOverTheAdventureWithTwoOrThreeUpgradesAndDrawnIcons) {
    auto skills = Resources::LoadAll<SkillInfo>("Skills");
    ASSERT_GE(skills.size(), 4u);
    std::set<std::string> names;
    // Each starts at the opposite end of the range, so the first record already pulls both to its
    // own level.
    int lowest = LevelManager::MaxLevel, highest = 0;
    for (const SkillInfo& s : skills) {
        SCOPED_TRACE(s.SkillName);
        names.insert(s.SkillName);
        // Entry 0 stands for the starting level, so two entries sell one upgrade and three entries
        // sell two.
        EXPECT_GE(s.UpGrades.size(), 2u);
        EXPECT_LE(s.UpGrades.size(), 3u);
        EXPECT_GE(s.UnlockLevel, 1);
        EXPECT_LE(s.UnlockLevel, LevelManager::MaxLevel);
        EXPECT_GT(s.Price, 0);
        lowest = std::min(lowest, s.UnlockLevel);
        highest = std::max(highest, s.UnlockLevel);
        for (const std::string& sprite : {s.Icon, s.DisalbeIcon})
            EXPECT_NE(ArtLibrary::Find(sprite), nullptr) << sprite;
        // The two icons tell a locked card from an open one, so they may not be the same picture.
        EXPECT_NE(s.Icon, s.DisalbeIcon);
    }
    // A repeated name collapses in the set and makes it smaller than the list. Two skills with one
    // name would share their stored stock and level.
    EXPECT_EQ(names.size(), skills.size()) << "names are the keys of the store: unique";
    EXPECT_LE(lowest, 5) << "the first skill comes early";
    EXPECT_GE(highest, 30) << "the last one late in the adventure";
}
