/*
 * Drives the battle scene from load to level end and reads the outcome from the event log, the
 * stored preferences and the live managers. Stored values and the chosen level are set before the
 * scene loads, because they decide whether a level starts at once, the level select waits, or a
 * boss fight takes over. The later tests call the kill, win and lose handlers directly, with no
 * real fight, to check coins, the kill counter and the level raise. The last test plays a whole
 * level through the event dispatcher, in both listener orders.
 */
#include "battle/game_manager.h"

#include "battle/enemy_manager_data.h"
#include "boss/boss_player.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "platform/app/pref_store.h"
#include "support/battle_fixture.h"
#include "ui/hud/gameplay_ui.h"

using AdventureFlow = BattleFixture;

TEST_F(AdventureFlow, FreshStoreStartsLevelOneAtOnceAndStoresFirstTime) {
    LoadBattle();
    EXPECT_EQ(PrefStore::GetInt("FIRSTTIME"), 1);
    ASSERT_TRUE(GameplayUI::Instance);
    EXPECT_FALSE(GameplayUI::Instance->selectMapDialog->gameObject()->activeSelf());
    EXPECT_FALSE(GameplayUI::Instance->backButtonGo->activeSelf());
    EXPECT_TRUE(events.Of("level_start").empty());  // the intro is still running
    // The intro ends somewhere within these 1.8 s, so the start event is absent before the wait
    // and present once after it.
    TickSeconds(1.8f);
    auto starts = events.Of("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"], 1);
    EXPECT_EQ(starts[0]["boss"], false);
    EXPECT_FALSE(events.Of("wave").empty());
}

TEST_F(AdventureFlow, EnteringFromTheMenuLaterShowsTheLevelSelectAndWaits) {
    // Must be stored before the scene loads: the same load with an empty store starts level one by
    // itself.
    PrefStore::SetInt("FIRSTTIME", 1);
    LoadBattle();
    TickSeconds(3);
    EXPECT_TRUE(GameplayUI::Instance->selectMapDialog->gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance->IsGameStarted);
    EXPECT_TRUE(events.Of("level_start").empty());
}

TEST_F(AdventureFlow, TapsBeforeTheIntroEndsAreIgnored) {
    LoadBattle();
    Tap(-1);
    Tap(1);
    // Early taps are dropped, not kept for later. The single miss at the end comes from the one
    // tap made after the start.
    EXPECT_EQ(P().QueuedTaps(), 0u);
    TickSeconds(1.8f);
    ASSERT_TRUE(GameManager::Instance->IsGameStarted);
    Tap(1);
    EXPECT_EQ(events.Of("miss").size(), 1u);
}

TEST_F(AdventureFlow, BossLevelLoadsNoWavesAndHandsOverToTheBossFight) {
    LevelManager::SetChoiceLevel(20);
    StartFight();
    EXPECT_TRUE(events.Of("wave").empty());
    EXPECT_FALSE(P().enabled());
    auto starts = events.Of("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["boss"], true);
    EXPECT_TRUE(GameManager::Instance->bossPlayer->enabled());
    // Either no enemy manager exists or it holds no enemies; both mean that no wave was loaded.
    EXPECT_TRUE(EnemyManagerData::Instance == nullptr || EnemyManagerData::Instance->enemiesChars.empty());
}

TEST_F(AdventureFlow, CoinsAreThreePerKillAndTheLoseDialogOpensAfterTheScaledDelay) {
    EmptyStreet();
    // The handler is called without an enemy, so the count rests on the calls alone: 12 kills at 3
    // coins each give the 36 checked below.
    for (int i = 0; i < 12; ++i) GameManager::Instance->OnEnemyDead(nullptr);
    GameManager::Instance->Lose();
    auto ends = events.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "lose");
    EXPECT_EQ(ends[0]["coins"], 36);
    auto dialogOpened = [&] {
        for (const Json& p : events.Of("dialog"))
            if (p["name"] == "LoseDialog" && p["coins"] == 36) return true;
        return false;
    };
    // At half speed 3.4 s of real time is 1.7 s of game time and 3.8 s is 1.9 s, so the delay must
    // end between those two. A delay counted in real time would already have opened the dialog at
    // the first check.
    Time::SetTimeScale(0.5f);
    TickSeconds(3.4f);  // 1.7 s of game time
    EXPECT_FALSE(dialogOpened());
    TickSeconds(0.4f);
    EXPECT_TRUE(dialogOpened());
    EXPECT_EQ(PrefStore::GetInt("KillEnemies"), 12);
}

TEST_F(AdventureFlow, TheKillCounterStopsAtItsLimitInsteadOfWrapping) {
    EmptyStreet();
    // One below the largest 32-bit int. The first kill reaches the limit and the next two must
    // leave it there; a plain increment would overflow.
    PrefStore::SetInt("KillEnemies", 2147483646);
    for (int i = 0; i < 3; ++i) GameManager::Instance->OnEnemyDead(nullptr);
    EXPECT_EQ(PrefStore::GetInt("KillEnemies"), 2147483647);
}

// The level being played, the highest level reached before the win, and the level reached expected
// after it.
struct LevelRaise {
    int choice, current, expected;
};
class CurrentLevelAfterWin : public BattleFixture, public ::testing::WithParamInterface<LevelRaise> {};

TEST_P(CurrentLevelAfterWin, RisesOnlyWhenTheChosenLevelIsTheCurrentOneAndNeverPastFifty) {
    const LevelRaise c = GetParam();
    EmptyStreet();
    LevelManager::SetChoiceLevel(c.choice);
    LevelManager::SetCurrentLevel(c.current);
    GameManager::Instance->Win();
    EXPECT_EQ(LevelManager::CurrentLevel(), c.expected);
    // The stored value is checked as well as the getter, since the raise has to survive a restart.
    EXPECT_EQ(PrefStore::ToJson()["int"]["LevelManager_CurrentLevel"], c.expected);
}

// Winning 7 at 7 opens 8, replaying 3 leaves 7 alone, and winning 50 stays at 50.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentLevelAfterWin,
                         ::testing::Values(LevelRaise{7, 7, 8}, LevelRaise{3, 7, 7}, LevelRaise{50, 50, 50}));

TEST_F(AdventureFlow, ALevelEndsOnceEvenWhenItIsReportedTwice) {
    EmptyStreet();
    GameManager::Instance->OnEnemyDead(nullptr);
    GameManager::Instance->Win();
    GameManager::Instance->Win();
    GameManager::Instance->Lose();
    EXPECT_EQ(events.Of("level_end").size(), 1u);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
}

// Which manager hears a death first is only the order their listeners were registered in; the
// level's end must not depend on it.
class LevelEndWhicheverManagerHearsFirst : public BattleFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelEndWhicheverManagerHearsFirst, TheLastKillIsPaidAndTheLevelIsWonOnce) {
    using Qarvel::Patterns::Dispatcher;
    using Qarvel::Patterns::EventID;
    const bool enemyManagerFirst = GetParam();
    WriteWave(1, Json{{"enemy01Min", 2}, {"enemy01Max", 3}, {"Max", 2}});  // two waves of two
    PrefStore::SetString("TutorialMode", "123");                           // no tutorial pauses
    Autoplay::SetOn(true);  // made before the scene, so it taps ahead of the fighter's frame
    StartFight();
    GameManager* gm = GameManager::Instance.get();
    // Registering again puts a listener at the end of the list, so whichever manager is taken out
    // and put back hears the death second.
    if (enemyManagerFirst) {
        Dispatcher::RemoveListener(EventID::EnemyDead, gm, &GameManager::OnEnemyDead);
        Dispatcher::RegisterListener(EventID::EnemyDead, gm, &GameManager::OnEnemyDead);
    } else {
        EM().SetEnabled(false);  // its listener goes to the end of the list
        EM().SetEnabled(true);
    }
    // Both managers are listening exactly once; a lost or doubled registration would spoil the
    // counts below.
    ASSERT_EQ(Dispatcher::ListenerCount(EventID::EnemyDead), 2);

    // Stops at the first level end or after 3600 frames, so a fight that never finishes fails the
    // checks instead of hanging.
    for (int i = 0; i < 60 * 60 && events.Of("level_end").empty(); ++i) TickSeconds(Frame);
    TickSeconds(1);  // nothing more may end it

    const int kills = static_cast<int>(events.Of("enemy_dead").size());
    EXPECT_EQ(kills, 4);
    // The last death both pays and ends the level. Soul, the coins and the stored total must all
    // include it: 4 kills, 12 coins.
    EXPECT_EQ(gm->Soul, kills);
    auto ends = events.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "win");
    EXPECT_EQ(ends[0]["coins"], kills * 3);
    EXPECT_TRUE(gm->IsEnd);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_EQ(PrefStore::GetInt("KillEnemies"), kills);
}

INSTANTIATE_TEST_SUITE_P(ListenerOrders, LevelEndWhicheverManagerHearsFirst, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("EnemyManagerFirst") : std::string("GameManagerFirst");
                         });
