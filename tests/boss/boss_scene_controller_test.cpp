/*
 * Plays duels in the loaded scene: a test calls LoadDuel with a level, ticks until a state such as
 * the first arrows is reached, then acts on the arrow panel, the boss or the referee directly.
 * Results are read both from the live objects and from the captured events. Timed steps are
 * checked once just before they are due and once just after. EnemyManagerData carries the boss's
 * health from one duel to the next, so it must be filled before LoadDuel.
 */
#include "boss/boss_scene_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/skeleton_animation.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "support/boss_fixture.h"

namespace {
using BossDuel = BossFixture;

struct LevelBoss {
    int level;
    int boss;    // index into bosses
    int health;  // 10 + 0.6 × level
};
class BossByLevel : public BossFixture, public ::testing::WithParamInterface<LevelBoss> {};

TEST_P(BossByLevel, TheLevelPicksTheBossAndItsHealth) {
    const LevelBoss p = GetParam();
    EXPECT_EQ(BossSceneController::BossIndexForLevel(p.level), p.boss);
    EXPECT_EQ(BossSceneController::HealthForLevel(p.level), p.health);
    LoadDuel(p.level);
    ASSERT_TRUE(RunUntil([&] { return !events.Of("boss_start").empty(); }));
    const Json start = events.Of("boss_start")[0];
    EXPECT_EQ(start["boss"], p.boss);
    EXPECT_EQ(start["health"], p.health);
    EXPECT_EQ(start["max"], p.health);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss(), Referee()->bosses[static_cast<size_t>(p.boss)].get());
    EXPECT_TRUE(Boss()->gameObject()->activeSelf());
    // With only the indices 0 and 1, 1 - p.boss is the other boss, which must stay inactive.
    EXPECT_FALSE(Referee()->bosses[static_cast<size_t>(1 - p.boss)]->gameObject()->activeSelf());
    EXPECT_EQ(Boss()->IsBoss1, p.boss == 0);
    EXPECT_EQ(Boss()->Health(), p.health);
    EXPECT_EQ(Boss()->healthMax, p.health);
    EXPECT_TRUE(Referee()->bossUI->activeSelf());
}

// Odd tens meet boss 1 and even tens boss 0. Level 30, for example, gives 10 + 0.6 × 30 = 28
// health.
INSTANTIATE_TEST_SUITE_P(Levels, BossByLevel,
                         ::testing::Values(LevelBoss{10, 1, 16}, LevelBoss{20, 0, 22}, LevelBoss{30, 1, 28},
                                           LevelBoss{40, 0, 34}, LevelBoss{50, 1, 40}));

TEST_F(BossDuel, ARevivedDuelKeepsTheHealthTheBossHadLeft) {
    // Filled before LoadDuel so that the new duel finds it: the boss starts at 17, while its
    // maximum stays the level's own 10 + 12 = 22.
    EnemyManagerData* data = EnemyManagerData::GetOrCreate();
    data->isRevive = true;
    data->health = 17;
    LoadDuel(20);
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }));
    EXPECT_EQ(Boss()->Health(), 17);
    EXPECT_EQ(Boss()->healthMax, 22);
    EXPECT_EQ(events.Of("boss_start")[0]["health"], 17);
    UntilArrows();
    // One hit takes one point, 17 to 16, and the stored health must follow while the duel is still
    // going on.
    Boss()->BeHit();
    EXPECT_EQ(EnemyManagerData::Instance->health, 16);  // every change is kept for the next revive
}

TEST_F(BossDuel, TheFirstArrowsComeOneAndAHalfSecondsAfterTheEntrance) {
    LoadDuel(10);
    ASSERT_TRUE(RunUntil([&] { return Boss() && Boss()->isAppeared; }));
    EXPECT_FALSE(Panel()->isRunning);
    EXPECT_FALSE(Referee()->isBossAppered);
    // The delay of 1.5 s lies between this tick at 1.4 s and the next one, which ends at 1.55 s.
    TickSeconds(1.4f);
    EXPECT_FALSE(Panel()->isRunning);
    TickSeconds(0.15f);
    EXPECT_TRUE(Panel()->isRunning);
    EXPECT_TRUE(Referee()->isBossAppered);
    EXPECT_EQ(events.Of("arrows").size(), 1u);
}

// A duel of this level is won while reached is the unlocked level; after is the unlocked level
// expected then.
struct Unlock {
    int level, reached, after;
};
class LevelUnlock : public BossFixture, public ::testing::WithParamInterface<Unlock> {};

TEST_P(LevelUnlock, AWonDuelRaisesTheUnlockedLevelOnlyWhenItWasTheHighest) {
    const Unlock u = GetParam();
    LoadDuel(u.level, u.reached);
    UntilArrows();
    // Calling ShowWin directly skips the fight, since only the unlocking is judged here.
    Referee()->ShowWin();
    EXPECT_EQ(LevelManager::CurrentLevel(), u.after);
}

// Replaying level 20 with 35 unlocked changes nothing, while winning it as the highest gives 21.
// Level 50 stays 50 even when it is the highest, so the unlocked level does not go past it.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUnlock,
                         ::testing::Values(Unlock{20, 35, 35}, Unlock{20, 20, 21}, Unlock{10, 10, 11},
                                           Unlock{50, 50, 50}));

TEST_F(BossDuel, AWonDuelPaysTwentyForEveryFinishedAttackButTheKillingOne) {
    LoadDuel(10);
    UntilArrows();
    // Lowered to keep the fight short: at two points a strike at most, 5 health takes at least
    // three strikes (2 + 2 + 1).
    Boss()->SetHealth(5);
    // This condition also plays the duel. Whenever the panel runs, it enters the whole sequence
    // correctly, and it holds once a dialog has been logged.
    auto winOpen = [&] {
        if (Panel()->isRunning) EnterAll();
        return !events.Of("dialog").empty();
    };
    ASSERT_TRUE(RunUntil(winOpen, 60));
    int completed = 0;
    for (const Json& s : events.Of("sequence")) completed += s["result"] == "complete";
    EXPECT_GE(completed, 3);  // at most two points a strike
    // The killing sequence is logged as complete but not counted as an attack. Three completed
    // sequences give AttackCorrect 2, and the dialog then pays 2 × 20 + 20 + 500 = 560.
    EXPECT_EQ(Referee()->AttackCorrect, completed - 1);
    const Json dialog = events.Of("dialog")[0];
    EXPECT_EQ(dialog["name"], "WinDialog");
    EXPECT_EQ(dialog["coins"], Referee()->AttackCorrect * 20 + 20 + 500);
    EXPECT_FALSE(Referee()->bossUI->activeSelf());
    EXPECT_FALSE(Referee()->currentBoss);
    EXPECT_EQ(events.Of("boss_dead").size(), 1u);
    EXPECT_FALSE(EnemyManagerData::Instance->isRevive);
}

TEST_F(BossDuel, TheFailAtTwoHeartsIsOrdinaryAndTheThirdEndsTheFight) {
    LoadDuel(10);
    UntilArrows();
    // Reads the name of the animation now on track 0, so it has to be asked again after each
    // input.
    auto bossPlays = [&] { return Boss()->skeAni->state()->GetCurrent(0)->name(); };
    for (int hearts = 3; hearts >= 2; --hearts) {
        ASSERT_EQ(Fighter()->Health(), hearts);
        // The negated side is always the wrong one, as sides are -1 and 1, so a single input fails
        // the sequence.
        Panel()->PlayerInput(-NextSide());
        EXPECT_NE(bossPlays(), "end_attack");
        EXPECT_TRUE(Referee()->bossUI->activeSelf());
        // The boss's attack ends, the heart goes, the next arrows come.
        ASSERT_TRUE(RunUntil([&] { return Panel()->isRunning; }, 3));
        EXPECT_EQ(Fighter()->Health(), hearts - 1);
    }
    // The loop has left one heart, so this fail is the last: the boss plays another animation and
    // its UI goes at once.
    Panel()->PlayerInput(-NextSide());
    EXPECT_EQ(bossPlays(), "end_attack");
    EXPECT_FALSE(Referee()->bossUI->activeSelf());
    // Two seconds to ShowLose, 1.8 more to the dialog.
    TickSeconds(3.7f);
    EXPECT_TRUE(events.Of("dialog").empty());
    // The dialog is due at 2 + 1.8 = 3.8 s, between the 3.7 s ticked so far and the 3.9 s reached
    // here.
    TickSeconds(0.2f);
    ASSERT_EQ(events.Of("dialog").size(), 1u);
    EXPECT_EQ(events.Of("dialog")[0]["name"], "LoseDialog");
    // No sequence was completed, so only the fixed 20 is paid.
    EXPECT_EQ(events.Of("dialog")[0]["coins"], 20);
    EXPECT_EQ(Fighter()->Health(), 0);
    EXPECT_FALSE(Panel()->isRunning);
}

TEST_F(BossDuel, TapsCountByScreenHalfAndTapsOnWidgetsDoNot) {
    EXPECT_EQ(BossSceneController::SideOf(959), -1);
    EXPECT_EQ(BossSceneController::SideOf(960), 1);  // the middle counts as right
    LoadDuel(10);
    // The press and the release get a frame each, so one tap spans two ticks.
    auto tapAt = [](Vector2 screen) {
        Input::PointerDown(screen);
        TickFrames(1);
        Input::BeginFrame();
        Input::PointerUp(screen);
        TickFrames(1);
        Input::BeginFrame();
    };
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }));
    tapAt({100, 500});  // during the entrance: the panel takes nothing
    UntilArrows();
    EXPECT_EQ(Panel()->inputCount, 0);
    auto widget = UiSystem::FindClickable("coinsTab");
    ASSERT_TRUE(widget);
    tapAt(*widget);
    EXPECT_EQ(Panel()->inputCount, 0);
    const int side = NextSide();
    // Uses the pixels next to the middle, 959 or 960, so that the real input path is held to the
    // same border as SideOf.
    tapAt({side == -1 ? 959.f : 960.f, 500});
    EXPECT_EQ(Panel()->inputCount, 1);
    EXPECT_EQ(Panel()->waveButtons[0]->Type, WaveButtonType::Correct);
    // The arrow keys stand for the halves.
    const int next = NextSide();
    Input::KeyDown(next == -1 ? KeyCode::LeftArrow : KeyCode::RightArrow);
    TickFrames(1);
    Input::BeginFrame();
    Input::KeyUp(next == -1 ? KeyCode::LeftArrow : KeyCode::RightArrow);
    EXPECT_EQ(Panel()->inputCount, 2);
    EXPECT_EQ(Panel()->waveButtons[1]->Type, WaveButtonType::Correct);
}

TEST_F(BossDuel, LeavingTheSceneLeavesNoHandlerOnTheStaticEvents) {
    // Taken before the duel loads as a baseline, so handlers that were already there do not
    // disturb the comparison.
    const int complete = WaveUI::OnInputComplete.Count(), fail = WaveUI::OnInputFail.Count();
    const int attack = BossPlayer::OnAttackComplete.Count();
    LoadDuel(10);
    UntilArrows();
    EXPECT_EQ(WaveUI::OnInputComplete.Count(), complete + 1);
    SceneManager::LoadScene("BossTapDemo");
    TickFrames(2);
    EXPECT_EQ(WaveUI::OnInputComplete.Count(), complete);
    EXPECT_EQ(WaveUI::OnInputFail.Count(), fail);
    EXPECT_EQ(BossPlayer::OnAttackComplete.Count(), attack);
}
}  // namespace
