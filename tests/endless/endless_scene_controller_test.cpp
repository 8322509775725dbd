/*
 * Follows an endless run through its scene: a wave starts after a wait, its last kill leads to the
 * next wave or to the boss, and the fighter's fall leads to the result dialog. The wave counter,
 * the stored records and a pending revive outlive the scene, so tests set them before LoadEndless.
 * They then run on to a given wave, clear the event log and check only what follows. Several tests
 * swap the order of the fall and the last kill, since both start a delayed step and the fall has
 * to win.
 */
#include "endless/endless_scene_controller.h"

#include "battle/enemy_manager_data.h"
#include "core/logic.h"
#include "platform/ui/text.h"
#include "support/endless_fixture.h"

using EndlessRun = EndlessFixture;

TEST_F(EndlessRun, TheFirstWaveStartsAfterTheWaitAndEachNextOneAfterTheLastKillOfTheLast) {
    LoadEndless();
    const float wait = Controller().WaitingEnemyTime;
    // Stops a tenth of a second short of the wait, to show that the wave does not come early.
    TickSeconds(wait - 0.1f);
    EXPECT_TRUE(events.Of("endless_wave").empty()) << "the first wave waits";
    UntilWave(1);
    EXPECT_EQ(Controller().waveText->text, "WAVE 1");
    EXPECT_TRUE(Player::Instance->enabled());
    ASSERT_GT(EnemyManagerData::Instance->enemyInWaveNumber, 0);

    // One enemy left alive holds the next wave back however long it takes.
    EnemyBase* last = EM().GetFrontEnemy(1) ? EM().GetFrontEnemy(1) : EM().GetFrontEnemy(-1);
    for (auto* list : {&EM().leftEnemies, &EM().rightEnemies})
        for (auto& e : std::vector<Ref<EnemyBase>>(*list))
            if (e && e.get() != last) e->Dead();
    TickSeconds(wait + 0.2f);
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 1);

    events.Clear();
    last->Dead();
    // The wait counts from the last kill, not from the wave's start: nothing comes 0.1 s before it
    // ends, and the wave is there 0.1 s after.
    TickSeconds(wait - 0.1f);
    EXPECT_TRUE(events.Of("endless_wave").empty());
    TickSeconds(0.2f);
    auto waves = events.Of("endless_wave");
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0]["wave"], 2);
    EXPECT_EQ(Controller().waveText->text, "WAVE 2");
    EXPECT_EQ(Controller().bestwave, 2);
}

TEST_F(EndlessRun, AWaveCountsForTheRecordsTheMomentItStartsAndEachStartIsSaved) {
    struct Case {
        int storedBest;
        int bestAfterTwoWaves;
    };
    // The best wave only ever rises: a stored 0 or 1 becomes 2 after two waves, while a stored 7
    // stays. The running total grows by one a wave whatever the best is, from 40 to 42.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{7, 7}}) {
        ResetGame();
        PrefStore::SetString("TutorialMode", "123");
        PrefStore::SetInt("WaveEndless", c.storedBest);
        PrefStore::SetInt("EndlessWa", 40);
        LoadEndless();
        UntilWave(1);
        KillAll();
        UntilWave(2);
        // Nobody has been killed in wave 2, yet it counts.
        EXPECT_EQ(PrefStore::GetInt("WaveEndless"), c.bestAfterTwoWaves) << c.storedBest;
        EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 42) << c.storedBest;
        // Called directly, with no frame before the checks, so the save has to happen within the
        // wave's start itself.
        Controller().CreateWave();
        EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 43);
        EXPECT_FALSE(PrefStore::Dirty()) << "the store is saved as a wave starts";
    }
}

TEST_F(EndlessRun, KillsLeaveTheAdventureBookkeepingAlone) {
    LoadEndless();
    UntilWave(1);
    EnemyManagerData& d = *EnemyManagerData::Instance;
    const int size = d.enemyInWaveNumber;
    KillAll();
    EXPECT_EQ(d.enemyInWaveNumber, size);
    EXPECT_EQ(d.killedEnemies, 0);
    EXPECT_EQ(events.Of("wave").size(), 1u) << "no adventure wave follows";
}

TEST_F(EndlessRun, TheFightersFallOpensTheResultOnceAfterTheDelayThoughItIsReportedTwice) {
    LoadEndless();
    UntilWave(1);
    KillAll();
    UntilWave(2);
    // Read before the fall, because the result pays as soon as it opens.
    const int coins = GameInfo::COIN.Value();
    events.Clear();
    FighterFalls();
    Player::Instance->Dead(1);  // a second blow reports the death again
    // The delay runs from the first report. The dialog is still closed 0.1 s before its end and
    // open 0.1 s after.
    TickSeconds(EndlessSceneController::ResultDelay - 0.1f);
    EXPECT_FALSE(Result().gameObject()->activeSelf());
    TickSeconds(0.2f);
    EXPECT_TRUE(Result().gameObject()->activeSelf());
    // Leaves time for a second opening, which would log another dialog and pay again.
    TickSeconds(3);
    ASSERT_EQ(events.Of("dialog").size(), 1u);
    // Wave 2 was reached but not cleared, and it is paid all the same.
    EXPECT_EQ(events.Of("dialog")[0]["coins"], 2 * EndlessDialog::CoinsPerWave);
    EXPECT_EQ(GameInfo::COIN.Value() - coins, 2 * EndlessDialog::CoinsPerWave);
}

TEST_F(EndlessRun, OpenedDirectlyTheSceneIsTheEndlessModeAndTakesAPendingRevive) {
    Logic::IsEndLess = false;
    // GetOrCreate, because the flag has to be set before the scene is loaded, when there may be no
    // instance yet.
    EnemyManagerData::GetOrCreate()->isRevive = true;
    LoadEndless();
    EXPECT_TRUE(Logic::IsEndLess);
    EXPECT_FALSE(EnemyManagerData::Instance->isRevive) << "an adventure level after this run draws its own waves";
}

TEST_F(EndlessRun, OnlyAClearedWaveOfEveryFifteenthNumberLeadsToTheBoss) {
    // Zero and -15 also divide by 15 without a remainder, so the rule needs a positive wave number
    // as well.
    for (int wave : {-15, 0, 1, 14, 16, 29, 31, 44})
        EXPECT_FALSE(EndlessSceneController::ClearedWaveGoesToBoss(wave)) << wave;
    for (int wave : {15, 30, 45, 75, 150}) EXPECT_TRUE(EndlessSceneController::ClearedWaveGoesToBoss(wave)) << wave;
}

TEST_F(EndlessRun, ClearingTheFifteenthWaveLoadsTheBossSceneWithTheCounterKept) {
    // The next wave is the stored number plus one, so 14 makes the first wave of this scene the
    // fifteenth.
    GameInfo::EndlessWave.SetValue(14);
    LoadEndless();
    UntilWave(15);
    events.Clear();
    KillAll();
    ASSERT_TRUE(UntilSceneLoaded());
    EXPECT_EQ(events.Of("scene")[0]["name"], EndlessSceneController::BossScene);
    EXPECT_TRUE(events.Of("endless_wave").empty());
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 15);
}

TEST_F(EndlessRun, BackFromTheBossTheRunGoesOnWithTheNextWave) {
    // The counter comes back as 15, yet the boss is not entered again: clearing a wave leads
    // there, not loading the scene with that number.
    GameInfo::EndlessWave.SetValue(15);
    LoadEndless();
    UntilWave(16);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Endless");
}

TEST_F(EndlessRun, AWaveClearedAfterTheFallStartsNoNewWave) {
    LoadEndless();
    UntilWave(1);
    events.Clear();
    FighterFalls();
    // The kills come after the fall, so the cleared wave must not set off the usual wait for wave
    // 2.
    KillAll();
    TickSeconds(EndlessSceneController::ResultDelay + 1);
    EXPECT_TRUE(events.Of("endless_wave").empty());
    ASSERT_EQ(events.Of("dialog").size(), 1u);
    EXPECT_EQ(events.Of("dialog")[0]["coins"], EndlessDialog::CoinsPerWave);
}

TEST_F(EndlessRun, ABossWaveClearedAfterTheFallOpensTheResultInsteadOfTheBoss) {
    GameInfo::EndlessWave.SetValue(14);
    LoadEndless();
    UntilWave(15);
    events.Clear();
    FighterFalls();
    KillAll();
    TickSeconds(EndlessSceneController::ResultDelay + 1);
    EXPECT_TRUE(events.Of("scene").empty()) << "no hand-over to the boss";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Endless");
    ASSERT_EQ(events.Of("dialog").size(), 1u);
    EXPECT_EQ(events.Of("dialog")[0]["name"], "EndlessDialog");
}

TEST_F(EndlessRun, AFallDuringTheWaitBeforeTheBossStillEndsTheRun) {
    GameInfo::EndlessWave.SetValue(14);
    LoadEndless();
    UntilWave(15);
    events.Clear();
    // Here the wave is cleared first, so the hand-over to the boss is already waiting when the
    // fall comes and has to give way to it.
    KillAll();
    Player::Instance->Dead(1);  // a late blow, within the wait that precedes the boss scene
    TickSeconds(EndlessSceneController::ResultDelay + 1);
    EXPECT_TRUE(events.Of("scene").empty()) << "no hand-over to the boss";
    ASSERT_EQ(events.Of("dialog").size(), 1u);
}
