/*
 * Checks how waves are composed, spawned, cleared and resumed. WriteWave supplies a level's
 * settings and must come before StartFight, which turns them into lists of kind codes in
 * EnemyManagerData and spawns the first wave. That data object outlives a scene load, so the
 * revive test edits its counters and reloads the scene to resume a fight midway. The spawn, wave
 * and level_end events show what the manager really did.
 */
#include "battle/enemy_manager.h"

#include <map>

#include "battle/enemy_manager_data.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "core/logic.h"
#include "platform/app/pref_store.h"
#include "support/battle_fixture.h"

using EnemyWaves = BattleFixture;

namespace {
// Looking up a kind the wave lacks gives 0, so callers can ask for absent codes directly.
std::map<char, int> Count(const std::vector<char>& wave) {
    std::map<char, int> m;
    for (char c : wave) ++m[c];
    return m;
}
}  // namespace

TEST_F(EnemyWaves, NewAssetValuesGiveSixWavesOfThreeOrFourPlainEnemies) {
    PrefStore::SetString("TutorialMode", "123");
    WriteWave(1, Json::object());  // every field at its new-asset value
    StartFight();
    EnemyManagerData& d = *EnemyManagerData::Instance;
    ASSERT_EQ(d.enemiesChars.size(), 6u);
    int sum = 0;
    for (const auto& wave : d.enemiesChars) {
        EXPECT_GE(wave.size(), 3u);
        EXPECT_LE(wave.size(), 4u);
        EXPECT_EQ(Count(wave)['0'], static_cast<int>(wave.size()));
        sum += static_cast<int>(wave.size());
    }
    EXPECT_EQ(d.EnemiesCount, sum);
    // Six waves of three make 18 and six of four make 24.
    EXPECT_GE(sum, 18);
    EXPECT_LE(sum, 24);
}

TEST_F(EnemyWaves, EqualBoundsPutExactlyThatManyOfAKindInEveryWave) {
    // Equal bounds give exactly that number. When they differ the upper one is left out, so 1 to 3
    // means one or two plain enemies, and Max is the number of waves.
    WriteWave(1, Json{{"enemy01Min", 1}, {"enemy01Max", 3}, {"enemy02Min", 2}, {"enemy02Max", 2}, {"Max", 5}});
    StartFight();
    for (const auto& wave : EnemyManagerData::Instance->enemiesChars) {
        EXPECT_EQ(Count(wave)['1'], 2);
        EXPECT_EQ(Count(wave)['2'], 0);
        // Codes come in kind order: plain enemies first.
        EXPECT_EQ(wave.front(), '0');
        EXPECT_EQ(wave.back(), '1');
    }
}

TEST_F(EnemyWaves, SpeedGrowsWithLevelAndWaveAroundARandomOffset) {
    EXPECT_FLOAT_EQ(EnemyManager::WaveSpeed(7, 3, -2), 16.55f);
    // Chosen before the fight starts so that the settings written for level 7 are the ones used.
    LevelManager::SetChoiceLevel(7);
    WriteWave(7, Json{{"enemy01Min", 2}, {"enemy01Max", 3}, {"Max", 4}, {"distanceBetweenEnemies", 10}});
    StartFight();
    EnemyManagerData& d = *EnemyManagerData::Instance;
    for (int w = 1; w < 4; ++w) {
        // Empties the count of living enemies by hand so the next wave can be created without
        // killing the current one.
        d.enemyInWaveNumber = 0;
        EM().CreateWave();
    }
    auto spawns = events.Of("enemy_spawn");
    ASSERT_EQ(spawns.size(), 8u);
    for (size_t i = 0; i < spawns.size(); ++i) {
        // The bounds 2 and 3 give two enemies a wave, so spawns 0 and 1 belong to wave 0, 2 and 3
        // to wave 1, and so on.
        const int w = static_cast<int>(i / 2);
        // Taking away the speed for offset 0 leaves the random part, which must be a whole number
        // from -2 to 1.
        const float offset = spawns[i]["speed"].get<float>() - EnemyManager::WaveSpeed(7, w, 0);
        EXPECT_TRUE(Mathf::Approximately(offset, std::round(offset))) << offset;
        EXPECT_GE(offset, -2.001f);
        EXPECT_LE(offset, 1.001f);
        // The first enemy of a wave starts 50 units away, the next one spacing further.
        EXPECT_FLOAT_EQ(spawns[i]["distance"].get<float>(), 50 + 10.0f * static_cast<float>(i % 2));
    }
}

TEST_F(EnemyWaves, ClearingTheLastWaveWinsTheLevel) {
    PrefStore::SetString("TutorialMode", "123");
    WriteWave(1, Json{{"enemy01Min", 2}, {"enemy01Max", 3}, {"Max", 2}});
    StartFight();
    auto kill = [&] {
        EnemyBase* e = EM().GetFrontEnemy(-1) ? EM().GetFrontEnemy(-1) : EM().GetFrontEnemy(1);
        ASSERT_NE(e, nullptr);
        // One hit is then enough, whatever health the enemy was created with.
        e->Health = 1;
        e->TakeDamage();
    };
    kill();
    kill();
    // The second kill empties the first wave and brings the second one at once, without ending the
    // level.
    EXPECT_EQ(events.Of("wave").size(), 2u);
    EXPECT_TRUE(events.Of("level_end").empty());
    kill();
    kill();
    ASSERT_EQ(events.Of("level_end").size(), 1u);
    // Two waves of two enemies at three coins a kill.
    EXPECT_EQ(events.Of("level_end")[0]["coins"], 12);
    EXPECT_EQ(EnemyManagerData::Instance->killedEnemies, 4);
}

TEST_F(EnemyWaves, AReviveRecreatesTheInterruptedWaveWithItsSurvivorsThenFullWaves) {
    PrefStore::SetString("TutorialMode", "123");
    WriteWave(1, Json{{"enemy01Min", 5}, {"enemy01Max", 6}, {"Max", 6}});
    StartFight();
    EnemyManagerData& d = *EnemyManagerData::Instance;
    // Three waves cleared, two of the fourth wave's five killed, then a revive reloads the scene.
    d.waveIndex = 4;
    // This is the number still alive. Three full waves of five plus three kills in the fourth make
    // the 18 below, which leaves 2 of 5.
    d.enemyInWaveNumber = 2;
    d.killedEnemies = 18;
    d.isRevive = true;
    // A copy, so that a reload that rolled new waves would show up as a difference.
    const auto composition = d.enemiesChars;
    GameInfo::IsNew.SetValue(false);  // a reload, not an entry from the menu
    events.Clear();
    SceneManager::LoadScene("GamePlay");
    TickFrames(2);
    NoSlowMotion();
    TickSeconds(1.8f);
    ASSERT_TRUE(GameManager::Instance->IsGameStarted);
    EXPECT_EQ(EnemyManagerData::Instance.get(), &d);  // kept across the load
    EXPECT_EQ(d.enemiesChars, composition);
    EXPECT_EQ(d.killedEnemies, 18);
    auto waves = events.Of("wave");
    ASSERT_EQ(waves.size(), 1u);
    // waveIndex 4 names the wave that comes next, so the interrupted one is index 3, and it
    // returns with its two survivors.
    EXPECT_EQ(waves[0]["index"], 3);
    EXPECT_EQ(waves[0]["size"], 2);
    EXPECT_EQ(events.Of("enemy_spawn").size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EnemyBase* e = EM().GetFrontEnemy(-1) ? EM().GetFrontEnemy(-1) : EM().GetFrontEnemy(1);
        e->TakeDamage();
    }
    waves = events.Of("wave");
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[1]["index"], 4);
    // Back to the full five from the stored composition; the reduced size applied to the
    // interrupted wave alone.
    EXPECT_EQ(waves[1]["size"], 5);
    EXPECT_EQ(GameManager::Instance->Soul, 2);  // the reward counts only kills after the revive
}

TEST_F(EnemyWaves, FrontEnemyIsTheNearestOfThatSideAndAnyOtherValueMeansLeft) {
    PrefStore::SetString("TutorialMode", "123");
    EmptyStreet();
    Place('0', -1, 30);  // farther
    EnemyBase* nearLeft = Place('0', -1, 20);
    Place('0', -1, 20);  // as near, but placed after nearLeft
    EnemyBase* right = Place('0', 1, 25);
    EXPECT_EQ(EM().GetFrontEnemy(-1), nearLeft);  // a tie keeps the earlier one
    EXPECT_EQ(EM().GetFrontEnemy(0), nearLeft);
    EXPECT_EQ(EM().GetFrontEnemy(1), right);
    EXPECT_EQ(EnemyManager::GetNearestEnemy({}), nullptr);
}

TEST_F(EnemyWaves, EndlessWavesGrowWithTheWaveNumber) {
    EmptyStreet();
    // Each case gives the allowed numbers of code 0, then one range shared by codes 1 and 2, then
    // the two possible speeds. The steps use whole division: wave 16 has 16 / 8 = 2 extra of code
    // 0, giving 6 to 8, and 16 / 10 = 1 extra of the others, giving 1 to 2. Its speed is 15 + 16 *
    // 0.07 = 16.12, or one more.
    Logic::IsEndLess = true;
    struct Case {
        int wave;
        int min0, max0, min1, max1;
        float minSpeed, maxSpeed;
    };
    // Code 0 grows by one every 8 waves, codes 1 and 2 by one every 10; the speed by 0.07 a wave.
    for (Case c : {Case{1, 4, 6, 0, 1, 15.07f, 16.07f}, Case{7, 4, 6, 0, 1, 15.49f, 16.49f},
                   Case{8, 5, 7, 0, 1, 15.56f, 16.56f}, Case{10, 5, 7, 1, 2, 15.7f, 16.7f},
                   Case{16, 6, 8, 1, 2, 16.12f, 17.12f}, Case{200, 29, 31, 20, 21, 29, 30}}) {
        events.Clear();
        EM().CreatEndlessWave(c.wave);
        std::map<int, int> kinds;
        auto spawns = events.Of("enemy_spawn");
        for (const Json& s : spawns) {
            ++kinds[s["kind"].get<int>()];
            const float speed = s["speed"].get<float>();
            // The random part is 0 or 1 and nothing between, so the speed has to match one of the
            // two ends.
            EXPECT_TRUE(Mathf::Approximately(speed, c.minSpeed) || Mathf::Approximately(speed, c.maxSpeed)) << speed;
        }
        EXPECT_GE(kinds[0], c.min0);
        EXPECT_LE(kinds[0], c.max0);
        EXPECT_GE(kinds[1], c.min1);
        EXPECT_LE(kinds[1], c.max1);
        EXPECT_GE(kinds[2], c.min1);
        EXPECT_LE(kinds[2], c.max1);
        // Earlier cases' enemies were not killed, so this also shows that the count is set afresh
        // for each wave and not added up.
        EXPECT_EQ(EnemyManagerData::Instance->enemyInWaveNumber, static_cast<int>(spawns.size()));
    }
}
