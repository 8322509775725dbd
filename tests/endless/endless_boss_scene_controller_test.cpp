/*
 * Plays the endless mode's boss scene from a chosen wave and checks the whole run: which bosses
 * appear, their health, a revive, a loss with its payout, and the return to the endless scene. The
 * wave number is stored before the scene loads, since it decides the setup. Helpers then wait for
 * the arrows and feed input straight to WaveUI, while one test taps screen positions instead.
 * Outcomes are read from the scene controller, the shared EnemyManagerData and the event log.
 */
#include "endless/endless_boss_scene_controller.h"

#include <set>

#include "endless/endless_dialog.h"
#include "platform/base/random.h"
#include "support/boss_fixture.h"

namespace {
// The "EndlessBoss" scene on the game's own assets, opened at a given endless wave.
class EndlessBoss : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        PrefStore::SetString("TutorialMode", "123");
    }
    void LoadAtWave(int wave) {
        GameInfo::EndlessWave.SetValue(wave);
        SceneManager::LoadScene("EndlessBoss");
        TickFrames(2);
        Time::SetTimeScale(1);
    }
    static EndlessBossSceneController& Referee() { return *FindObjectOfType<EndlessBossSceneController>(); }
    static WaveUI& Arrows() { return *Referee().waveUI; }
    // Can be null, so tests check it before they use the boss.
    static BossController* Current() { return Referee().currentBoss.get(); }
    void UntilRunning() {
        // A failing ASSERT here leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(RunUntil([] { return Arrows().isRunning; }, 10));
    }
    static void EnterSequence() {
        WaveUI& w = Arrows();
        // inputCount is the index of the next arrow to enter and is read afresh on every pass. The
        // isRunning check ends the loop if the sequence stops early.
        while (w.isRunning && w.inputCount < static_cast<int>(w.waveButtons.size()))
            w.PlayerInput(w.waveButtons[static_cast<size_t>(w.inputCount)]->Side);
    }
    static void EnterWrong() {
        WaveUI& w = Arrows();
        // Sides are -1 and 1, so negating the expected one gives the wrong half.
        w.PlayerInput(-w.waveButtons[static_cast<size_t>(w.inputCount)]->Side);
    }
    // Enters sequences until the current boss has fallen.
    bool BeatCurrentBoss() {
        // The pointer is taken once because the controller moves on to the next boss; asking for
        // Current() inside the loop could end up watching the wrong one.
        BossController* boss = Current();
        return RunUntil(
            [&] {
                if (Arrows().isRunning) EnterSequence();
                return boss->isDead;
            },
            60);
    }
};

TEST_F(EndlessBoss, TheWaveNumberPicksTheBossesAndTheirOrder) {
    struct Case {
        int wave;
        std::vector<int> order;
    };
    // The waves sit on the edges of the rule. Below 75 there is one boss, which alternates every
    // 15 waves: 14 / 15 = 0 gives boss 0, 15 gives boss 1, 30 gives boss 0 and 45 gives boss 1.
    // From 75 on both appear in order.
    for (Case c : {Case{0, {0}}, Case{14, {0}}, Case{15, {1}}, Case{30, {0}}, Case{45, {1}}, Case{60, {0}},
                   Case{74, {0}}, Case{75, {0, 1}}, Case{150, {0, 1}}}) {
        EXPECT_EQ(EndlessBossSceneController::BossOrderForWave(c.wave), c.order) << c.wave;
        // Each case gets a fresh fixture. Ending the old one first keeps the calls paired with the
        // SetUp before the test and the TearDown after it.
        TearDown();
        SetUp();
        LoadAtWave(c.wave);
        EndlessBossSceneController& r = Referee();
        ASSERT_TRUE(Current()) << c.wave;
        EXPECT_EQ(Current(), r.bossControllers[static_cast<size_t>(c.order[0])].get()) << c.wave;
        EXPECT_TRUE(Current()->gameObject()->activeSelf());
        // The queue holds only the bosses still to come; the current one is already out of it.
        ASSERT_EQ(r.bossQueue.size(), c.order.size() - 1) << c.wave;
        if (c.order.size() == 2) {
            EXPECT_EQ(r.bossQueue.front().get(), r.bossControllers[1].get());
            EXPECT_FALSE(r.bossControllers[1]->gameObject()->activeSelf()) << "the second waits its turn";
        }
        EXPECT_EQ(r.bossPlayer->Health(), 1) << "one heart";
    }
}

TEST_F(EndlessBoss, HealthIsTheWaveHalvedPlusThirtyPlusARandomPartAndStartsFullAfterAFallenBoss) {
    for (int wave : {0, 15, 75}) {
        // The halving is integer division: wave 15 gives 15 / 2 + 30 = 37, and the largest random
        // part of 9 makes 46. These are the bounds used for the loaded scene below.
        EXPECT_EQ(EndlessBossSceneController::HealthForWave(wave, 0), wave / 2 + 30);
        EXPECT_EQ(EndlessBossSceneController::HealthForWave(wave, 9), wave / 2 + 39);
    }
    std::set<int> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        Random::InitState(static_cast<uint64_t>(seed));
        EventCapture log;
        // The last boss fight ended with the boss felled: 0 is left behind.
        EnemyManagerData::GetOrCreate()->health = 0;
        LoadAtWave(15);
        ASSERT_EQ(log.Of("boss_start").size(), 1u);
        const Json start = log.Of("boss_start")[0];
        const int max = start["max"];
        EXPECT_GE(max, 37);
        EXPECT_LE(max, 46);
        EXPECT_EQ(start["health"], max);
        EXPECT_EQ(Current()->Health(), max);
        EXPECT_EQ(Current()->healthMax, max);
        seen.insert(max);
    }
    // Twelve seeds over ten possible values must give at least three different results, which a
    // fixed random part could not.
    EXPECT_GT(seen.size(), 2u) << "the random part varies";
}

TEST_F(EndlessBoss, APendingReviveKeepsTheHealthOfTheBossItInterruptedOnly) {
    EnemyManagerData* data = EnemyManagerData::GetOrCreate();
    data->isRevive = true;
    data->health = 12;
    LoadAtWave(75);
    // A fresh boss at wave 75 has at least 75 / 2 + 30 = 67 health, so 12 can only be the value
    // carried over. The flag must be cleared so that the second boss does not inherit health too.
    EXPECT_EQ(Current()->Health(), 12);
    EXPECT_FALSE(data->isRevive);
    UntilRunning();
    Current()->SetHealth(1);
    ASSERT_TRUE(BeatCurrentBoss());
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current(), Referee().bossControllers[1].get());
    EXPECT_EQ(Current()->Health(), Current()->healthMax) << "the next boss starts full";
    EXPECT_GE(Current()->Health(), 67);
}

TEST_F(EndlessBoss, OneFailureLosesTheDuelAndTheDialogOpensAndPaysOnce) {
    LoadAtWave(30);
    UntilRunning();
    // The payout is measured as a difference, so coins already owned do not matter.
    const int coins = GameInfo::COIN.Value();
    events.Clear();
    EnterWrong();
    EXPECT_FALSE(Referee().bossUI->activeSelf()) << "the panel goes at the final failure";
    // The finishing attack fells the fighter, the delayed call after the failure and a late end
    // of a boss attack all ask for the result.
    ASSERT_TRUE(RunUntil([&] { return !events.Of("dialog").empty(); }, 10));
    EXPECT_EQ(Referee().bossPlayer->Health(), 0);
    // One more request once the dialog is open, then time for the late ones; a second dialog or
    // payment would show in the checks below.
    Referee().ShowLose();
    TickSeconds(5);
    ASSERT_EQ(events.Of("dialog").size(), 1u);
    EXPECT_EQ(events.Of("dialog")[0]["coins"], 30 * EndlessDialog::CoinsPerWave);
    EXPECT_EQ(GameInfo::COIN.Value() - coins, 30 * EndlessDialog::CoinsPerWave);
    EXPECT_TRUE(Referee().endlessDialog->gameObject()->activeSelf());
    EXPECT_TRUE(events.Of("scene").empty()) << "the lost duel stays until the player leaves";
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 30);
}

TEST_F(EndlessBoss, AfterTheLastBossTheRunResumesAtTheNextWave) {
    LoadAtWave(75);
    UntilRunning();
    Current()->SetHealth(2);
    ASSERT_TRUE(BeatCurrentBoss());
    events.Clear();
    // The fallen boss jumped sides as it fell and turned the fighter away from the second.
    Referee().bossPlayer->transform().SetLocalEulerAngles({0, 180, 0});
    TickSeconds(2);
    EXPECT_TRUE(events.Of("scene").empty()) << "a second boss follows";
    UntilRunning();
    EXPECT_EQ(Referee().bossPlayer->transform().localEulerAngles().y, Current()->transform().localEulerAngles().y)
        << "the fighter faces the new boss";
    Current()->SetHealth(1);
    ASSERT_TRUE(BeatCurrentBoss());
    // Stops a tenth of a second before the return is due, when no scene may have loaded yet. The
    // load must then come within a second.
    TickSeconds(EndlessBossSceneController::ReturnDelay - 0.1f);
    EXPECT_TRUE(events.Of("scene").empty());
    ASSERT_TRUE(RunUntil([&] { return !events.Of("scene").empty(); }, 1));
    EXPECT_EQ(events.Of("scene")[0]["name"], "Endless");
    ASSERT_TRUE(RunUntil([&] { return !events.Of("endless_wave").empty(); }, 5));
    // The run was at wave 75, so beating both bosses moves it on to 76.
    EXPECT_EQ(events.Of("endless_wave")[0]["wave"], 76);
    EXPECT_TRUE(events.Of("dialog").empty());
}

TEST_F(EndlessBoss, TapsCountOnlyOnceTheBossHasAppearedAndNotAfterGameOver) {
    // Press and release each get a frame of their own, so the scene sees a full tap and not two
    // changes within one frame.
    auto tapAt = [](Vector2 screen) {
        Input::PointerDown(screen);
        TickFrames(1);
        Input::BeginFrame();
        Input::PointerUp(screen);
        TickFrames(1);
        Input::BeginFrame();
    };
    LoadAtWave(15);
    tapAt({100, 500});
    EXPECT_EQ(Arrows().inputCount, 0);
    UntilRunning();
    WaveUI& w = Arrows();
    const int side = w.waveButtons[0]->Side;
    // 959 and 960 are neighbouring pixels on either side of the dividing line, so the correct tap
    // also pins where the left half ends.
    tapAt({side == -1 ? 959.f : 960.f, 500});
    EXPECT_EQ(w.inputCount, 1);
    Referee().GameOver();
    // Both halves are tapped, so one of them would match the next arrow if input were still
    // accepted.
    tapAt({100, 500});
    tapAt({1800, 500});
    EXPECT_EQ(w.inputCount, 1);
}
}  // namespace
