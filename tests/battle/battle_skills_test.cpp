/*
 * Drives the battle's slot skills through a running fight and checks what each does to the
 * enemies, the fighter, the coins and the stored stock. Every test fills its slots first, with a
 * stock and sometimes a level, and only then starts the fight. Enemies are placed by kind, side,
 * distance and speed, and a press uses a slot. Outcomes are read from three places: the live
 * objects, the recorded events and PrefStore.
 */
#include "battle/battle_skills.h"

#include <fstream>

#include "battle/skill_figures.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "platform/input/input.h"
#include "support/skills_fixture.h"
#include "ui/hud/bonus_cash.h"

using ShieldSkill = SkillsFixture;
using RageSkill = SkillsFixture;
using FreezeSkill = SkillsFixture;
using SkillStock = SkillsFixture;
// Each is run at every level of its skill.
class RageLevels : public SkillsFixture, public ::testing::WithParamInterface<int> {};
class FreezeLevels : public SkillsFixture, public ::testing::WithParamInterface<int> {};
class ThunderLevels : public SkillsFixture, public ::testing::WithParamInterface<int> {};
class MagnetLevels : public SkillsFixture, public ::testing::WithParamInterface<int> {};
// GetParam hands each of these numbers to the test as the level of the skill, so a level that is
// not listed here is not run by the tests that take one.
INSTANTIATE_TEST_SUITE_P(Levels, RageLevels, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(Levels, FreezeLevels, ::testing::Values(1, 2));
INSTANTIATE_TEST_SUITE_P(Levels, ThunderLevels, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(Levels, MagnetLevels, ::testing::Values(1, 2));

// The runner starts 4 units away at speed 20, so it makes contact within 0.2 s. The throw has to
// be measured right at the block: the tolerance of 0.5 is only 0.025 s of running at that speed.
TEST_F(ShieldSkill, ItStopsTheFirstEnemyToReachTheFighterAndThrowsItBack) {
    // The third argument is the stock. The fourth, left out here, is the level, which is then 1.
    Slot(0, "Shield", 2);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    EnemyBase* runner = Place('0', 1, 4, 20);
    ASSERT_TRUE(TickUntil("blocked"));
    EXPECT_NE(P().state, PlayerState::Dead);
    EXPECT_EQ(events.Of("blocked")[0]["kind"], 0);
    EXPECT_EQ(events.Of("blocked")[0]["side"], 1);
    EXPECT_NEAR(Distance(runner), SkillFigures::ShieldThrow, 0.5f);
    EXPECT_EQ(runner->state, EnemyBaseState::Running) << "it comes on again";
    // One block only at level 1: its next contact kills.
    TickSeconds(1);
    EXPECT_EQ(P().state, PlayerState::Dead);
    EXPECT_EQ(events.Of("blocked").size(), 1u);
}

// The counterpart of the test above: the shield is in the slot with a stock of 2, but owning it
// gives no protection until it is pressed.
TEST_F(ShieldSkill, WithoutItTheSameContactKills) {
    Slot(0, "Shield", 2);
    EmptyStreet();
    Place('0', 1, 4, 20);
    TickSeconds(0.5f);
    EXPECT_EQ(P().state, PlayerState::Dead);
    EXPECT_TRUE(events.Of("blocked").empty());
}

// The block happens on the right while the bystander stands on the left, so the push is shown to
// reach the side that was not attacked.
TEST_F(ShieldSkill, LevelTwoAlsoPushesTheOthersBack) {
    Slot(0, "Shield", 1, 2);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    // Speed 0 holds it at 6, so a change in its distance can only come from the block.
    EnemyBase* waiting = Place('0', -1, 6, 0);
    Place('0', 1, 3, 20);
    ASSERT_TRUE(TickUntil("blocked"));
    EXPECT_NEAR(Distance(waiting), 6 + SkillFigures::ShieldPush, 0.01f);
}

// The same street as in the test above with only the level changed, which ties the push to level
// 2.
TEST_F(ShieldSkill, LevelOneLeavesTheOthersWhereTheyStand) {
    Slot(0, "Shield", 1, 1);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    EnemyBase* waiting = Place('0', -1, 6, 0);
    Place('0', 1, 3, 20);
    ASSERT_TRUE(TickUntil("blocked"));
    EXPECT_NEAR(Distance(waiting), 6, 0.01f);
}

// A single runner is enough: the shield throws it back, it runs in again for the second block, and
// its third contact finds no block left.
TEST_F(ShieldSkill, LevelThreeStopsTwoContactsAndTheThirdKills) {
    Slot(0, "Shield", 1, 3);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    Place('0', 1, 3, 20);
    ASSERT_TRUE(TickUntil("blocked", 2));
    EXPECT_NE(P().state, PlayerState::Dead);
    TickSeconds(1);
    EXPECT_EQ(P().state, PlayerState::Dead);
    EXPECT_EQ(events.Of("blocked").size(), 2u);
}

// Two conditions hold a press back, the cooldown and a shield that is still up. No enemy comes
// here to use the shield up, so it outlasts the cooldown, and the stock stays at 2 after the one
// accepted press.
TEST_F(ShieldSkill, ARaisedShieldRefusesASecondPress) {
    Slot(0, "Shield", 3);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    TickSeconds(SkillFigures::InstantCooldown + 1);  // rested, but the shield is still up
    EXPECT_FALSE(BS().Press(0));
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Shield"), 2);
    // A share of 1 means not rested at all. The slot keeps showing that while the shield is up,
    // although the cooldown itself has run out.
    EXPECT_FLOAT_EQ(BS().RestShare(0), 1);
}

// The end is bracketed from both sides: 0.2 s before it the longer reach still applies and no
// event is out, 0.2 s after it the reach is back and exactly one skill_end has been posted.
TEST_P(RageLevels, ItLendsReachForItsLevelsSecondsAndSaysWhenItEnds) {
    const int level = GetParam();
    {
        Slot(1, "Rage", 1, level);
        EmptyStreet();
        // Read before the press, as both later checks compare with the reach without the skill.
        const float reach = P().AttackRange();
        ASSERT_TRUE(BS().Press(1));
        EXPECT_FLOAT_EQ(P().AttackRange(), reach + SkillFigures::RageReach);
        TickSeconds(SkillFigures::RageSeconds(level) - 0.2f);
        EXPECT_FLOAT_EQ(P().AttackRange(), reach + SkillFigures::RageReach);
        EXPECT_TRUE(events.Of("skill_end").empty());
        TickSeconds(0.4f);
        EXPECT_FLOAT_EQ(P().AttackRange(), reach);
        ASSERT_EQ(events.Of("skill_end").size(), 1u);
        EXPECT_EQ(events.Of("skill_end")[0]["name"], "Rage");
    }
}

// The target stands 2 units outside the usual reach and does not move, so the tap can only strike
// through the lent reach. RageReach has to cover those 2 units for this to hold.
TEST_F(RageSkill, AnEnemyBeyondTheUsualReachIsStruckWhileItRuns) {
    Slot(0, "Rage", 1);
    EmptyStreet();
    const float reach = P().AttackRange();
    Place('0', 1, reach + 2, 0);
    ASSERT_TRUE(BS().Press(0));
    Tap(1);
    TickFrames(2);
    EXPECT_EQ(events.Of("strike").size(), 1u);
    EXPECT_TRUE(events.Of("miss").empty());
}

// The freeze stops each enemy by its own animation scale and leaves Time::timeScale at 1, so
// whatever runs on the game clock goes on during it.
TEST_P(FreezeLevels, EveryEnemyHoldsStillForItsLevelsSeconds) {
    const int level = GetParam();
    {
        Slot(2, "Freeze", 1, level);
        EmptyStreet();
        EnemyBase* left = Place('0', -1, 30, 10);
        EnemyBase* right = Place('0', 1, 25, 10);
        ASSERT_TRUE(BS().Press(2));
        // Taken after the press and before any tick, so even one frame of movement would show.
        const float l = Distance(left), r = Distance(right);
        TickSeconds(SkillFigures::FreezeSeconds(level) - 0.2f);
        EXPECT_FLOAT_EQ(Distance(left), l);
        EXPECT_FLOAT_EQ(Distance(right), r);
        EXPECT_FLOAT_EQ(left->AnimationTimeScale(), 0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the clock runs on";
        EXPECT_TRUE(events.Of("skill_end").empty());
        // This goes 0.3 s past the end of the freeze, time for about 3 units of running at speed
        // 10.
        TickSeconds(0.5f);
        ASSERT_EQ(events.Of("skill_end").size(), 1u);
        EXPECT_EQ(events.Of("skill_end")[0]["name"], "Freeze");
        EXPECT_LT(Distance(left), l) << "it runs on once the freeze is over";
        EXPECT_FLOAT_EQ(left->AnimationTimeScale(), 1);
    }
}

// From 3 units at speed 20 contact would come within 0.15 s, so surviving a full second shows that
// the freeze prevents the strike. The other enemy is checked after 1.5 s in total, so a level 1
// freeze has to last longer than that.
TEST_F(FreezeSkill, AFrozenEnemyInContactDoesNotStrikeAndIsStillStruck) {
    Slot(0, "Freeze", 1);
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 3, 20);
    EnemyBase* other = Place('0', -1, 20, 20);
    ASSERT_TRUE(BS().Press(0));
    TickSeconds(1);
    EXPECT_NE(P().state, PlayerState::Dead);
    Tap(1);
    TickSeconds(0.5f);
    EXPECT_EQ(e->state, EnemyBaseState::Dead);
    EXPECT_FLOAT_EQ(e->AnimationTimeScale(), 1) << "the fall plays out";
    EXPECT_FLOAT_EQ(other->AnimationTimeScale(), 0) << "the hit ends no freeze";
}

// The level is the number of enemies felled on each side. Level 2, for example, takes those at 5
// and 10 on the left and at 6 and 12 on the right, four deaths in all.
TEST_P(ThunderLevels, ItFellsTheNearestEnemiesOfEachSideByLevel) {
    const int level = GetParam();
    {
        Slot(0, "Thunder", 1, level);
        EmptyStreet();
        // Placed out of order on purpose: felling by order of placement would take the one at 15
        // first and fail the check.
        EnemyBase* left[3] = {Place('0', -1, 15, 0), Place('0', -1, 5, 0), Place('0', -1, 10, 0)};
        EnemyBase* right[4] = {Place('0', 1, 6, 0), Place('0', 1, 12, 0), Place('0', 1, 18, 0), Place('0', 1, 24, 0)};
        ASSERT_TRUE(BS().Press(0));
        TickFrames(1);
        // Nearest first: left 5, 10, 15 and right 6, 12, 18; the fourth right one always stands.
        const EnemyBase* byDistanceLeft[3] = {left[1], left[2], left[0]};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(byDistanceLeft[i]->state == EnemyBaseState::Dead, i < level) << "left " << i;
            EXPECT_EQ(right[i]->state == EnemyBaseState::Dead, i < level) << "right " << i;
        }
        EXPECT_NE(right[3]->state, EnemyBaseState::Dead);
        EXPECT_EQ(events.Of("enemy_dead").size(), static_cast<size_t>(2 * level));
    }
}

// The press pays level times the wave's worth plus the combo still in flight: 4 enemies at 3 coins
// are 12, so level 1 gives 12 + 200 = 212 and level 2 gives 24 + 200 = 224.
TEST_P(MagnetLevels, ItPaysTheWavesCoinsAtOnceAndLandsAFlyingCombo) {
    const int level = GetParam();
    {
        Slot(0, "Magnet", 1, level);
        // The payout below counts on exactly 4 enemies, so the upper figure of 5 is not drawn.
        WriteWave(1, Json{{"enemy01Min", 4}, {"enemy01Max", 5}, {"Max", 1}});
        StartFight();
        BonusCash& bonus = *EM().bonusCash;
        bonus.ComboEnemyKilled = "12";
        bonus.isCombo2xGiven = 2;
        bonus.ShouldVisible();  // a double bonus label is on its way to the coins
        const int before = GameInfo::COIN.Value();
        ASSERT_TRUE(BS().Press(0));
        EXPECT_EQ(GameInfo::COIN.Value(), before + level * 4 * 3 + 200) << "4 enemies worth 3 coins, and the combo";
        // Long enough for the label to finish its flight, so a second payment on landing would
        // show in the next check.
        TickSeconds(2.5f);
        EXPECT_EQ(GameInfo::COIN.Value(), before + level * 4 * 3 + 200) << "the landed label pays once";
    }
}

TEST_F(SkillStock, APressSpendsOneStockAndStoresItAtOnce) {
    const std::string path = (AssetRoot() / "prefs.json").string();
    // Opened before the slot is filled, so that the stock goes into this file-backed store and can
    // be read back from disk.
    PrefStore::Open(path);
    Slot(1, "Thunder", 3);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(1));
    EXPECT_FALSE(PrefStore::Dirty()) << "saved in the press itself";
    std::ifstream file(path);
    const Json stored = Json::parse(file);
    EXPECT_EQ(stored["int"]["Current_Number_Thunder"], 2);
    ASSERT_EQ(events.Of("skill").size(), 1u);
    const Json e = events.Of("skill")[0];
    EXPECT_EQ(e["name"], "Thunder");
    EXPECT_EQ(e["slot"], 1);
    EXPECT_EQ(e["stock"], 2);
    // PrefStore is shared by the whole process, so it is put back in memory and later writes do
    // not go to this file.
    PrefStore::OpenInMemory();
}

// A refusal leaves everything as it was: reach, stock and events. The only answer is OnRefused
// with the number of the slot; the starting value -1 stands for no call.
TEST_F(SkillStock, APressWithNoStockIsRefusedAndDoesNothing) {
    Slot(0, "Rage", 0);
    EmptyStreet();
    int refused = -1;
    static const int token = 0;
    BS().OnRefused.Subscribe(&token, [&](int slot) { refused = slot; });
    const float reach = P().AttackRange();
    EXPECT_FALSE(BS().Press(0));
    EXPECT_EQ(refused, 0);
    EXPECT_FLOAT_EQ(P().AttackRange(), reach);
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Rage"), 0);
    EXPECT_TRUE(events.Of("skill").empty());
}

// Checks the rest at its half and just after its end. The refused press in the middle neither
// spends stock nor starts the rest anew, or the second half would not bring the share down to 0.
TEST_F(SkillStock, APressDuringTheSlotsRestIsRefusedUntilTheRestIsOver) {
    Slot(0, "Thunder", 3);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    TickSeconds(SkillFigures::InstantCooldown / 2);
    EXPECT_NEAR(BS().RestShare(0), 0.5f, 0.02f);
    EXPECT_FALSE(BS().Press(0));
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Thunder"), 2);
    TickSeconds(SkillFigures::InstantCooldown / 2 + 0.1f);
    EXPECT_FLOAT_EQ(BS().RestShare(0), 0);
    EXPECT_TRUE(BS().Press(0));
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Thunder"), 1);
    EXPECT_EQ(events.Of("skill").size(), 2u);
}

// Each slot holds a different skill, so the name in the event proves which slot a key reached.
// Every key is released for a frame before the next goes down, and each adds exactly one event.
TEST_F(SkillStock, KeysOneTwoAndThreePressTheThreeSlots) {
    Slot(0, "Thunder", 1);
    Slot(1, "Magnet", 1);
    Slot(2, "Rage", 1);
    EmptyStreet();
    const char* names[3] = {"Thunder", "Magnet", "Rage"};
    const KeyCode keys[3] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    for (int i = 0; i < 3; ++i) {
        Input::KeyDown(keys[i]);
        TickFrames(1);
        Input::KeyUp(keys[i]);
        TickFrames(1);
        ASSERT_EQ(events.Of("skill").size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(events.Of("skill")[static_cast<size_t>(i)]["name"], names[i]);
        EXPECT_EQ(events.Of("skill")[static_cast<size_t>(i)]["slot"], i);
    }
}

// Unlike a slot whose stock is 0, a slot without a skill does not even raise OnRefused, so the
// listener's value stays at -1.
TEST_F(SkillStock, AnEmptySlotTakesNoPressAndAnswersNothing) {
    Slot(0, "Thunder", 1);
    EmptyStreet();
    int refused = -1;
    static const int token = 0;
    BS().OnRefused.Subscribe(&token, [&](int slot) { refused = slot; });
    EXPECT_FALSE(BS().Press(2));
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(BS().GetSlot(2).skill, nullptr);
}

// One of two is spent before the reload, and both the reloaded slot and the store must still say
// 1.
TEST_F(SkillStock, ARevivesReloadKeepsTheStockSpent) {
    Slot(0, "Thunder", 2);
    EmptyStreet();
    ASSERT_TRUE(BS().Press(0));
    // What a revive does: the scene is loaded again to go on with the interrupted attempt.
    EnemyManagerData::Instance->isRevive = true;
    GameInfo::IsNew.SetValue(false);
    StartFight();
    EXPECT_EQ(BS().Stock(0), 1);
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Thunder"), 1);
}

// The BattleSkills instance exists in a duel too, but it offers nothing: a slot filled with a
// stock of 2 refuses the press and keeps its stock.
TEST_F(SkillStock, ADuelOffersNoSlots) {
    Slot(0, "Thunder", 2);
    LevelManager::SetChoiceLevel(10);
    LevelManager::SetCurrentLevel(10);
    LoadBattle();
    TickSeconds(2.5f);
    ASSERT_TRUE(BattleSkills::Instance);
    EXPECT_FALSE(BS().Offered());
    EXPECT_FALSE(BS().Press(0));
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Thunder"), 2);
}
