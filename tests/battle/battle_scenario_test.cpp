// Whole levels through the real headless binary and its driver scripts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json.h"
#include "support/headless_run.h"

namespace {
HeadlessRun Play(const std::string& script, int seed) { return PlayScenario(script, seed); }
}  // namespace

// The parameter is the random seed, so the same script has to end in a win for several different
// fights.
class LevelOneWithAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelOneWithAutoplay, AFreshStoreWinsWithEveryEnemyDeadAndThreeCoinsAKill) {
    HeadlessRun r = Play("battle_level1_autoplay_win.script", GetParam());
    ASSERT_EQ(r.exitCode, 0);
    const size_t spawned = r.Of("enemy_spawn").size();
    const size_t killed = r.Of("enemy_dead").size();
    EXPECT_GT(spawned, 0u);
    // A win with enemies still alive would break this equality; the check before it keeps 0 == 0
    // from passing.
    EXPECT_EQ(killed, spawned);
    auto ends = r.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "win");
    EXPECT_EQ(ends[0]["coins"], static_cast<int>(killed) * 3);
    ASSERT_TRUE(r.prefs.is_object());
    // Indexing a missing key yields a null value, so the type is asserted before the number is
    // compared.
    ASSERT_TRUE(r.prefs["int"]["LevelManager_CurrentLevel"].is_number_integer());
    EXPECT_EQ(r.prefs["int"]["LevelManager_CurrentLevel"], 2);
    EXPECT_EQ(r.prefs["int"]["FIRSTTIME"], 1);
    EXPECT_TRUE(r.Of("player_dead").empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOneWithAutoplay, ::testing::Values(1, 2, 3));

// A tap is struck in the frame it comes in (the picture of that frame is drawn after its update):
// each strike and each miss is logged on the frame of a tap on its side.
TEST(TapsInBattle, EachStrikeOrMissStartsInTheFrameOfItsTap) {
    HeadlessRun r = Play("battle_level1_autoplay_win.script", 1);
    ASSERT_EQ(r.exitCode, 0);
    std::set<std::pair<long, int>> taps;
    for (const Json& t : r.Of("tap")) taps.insert({t["frame"].get<long>(), t["side"].get<int>()});
    std::vector<Json> answers = r.Of("strike");
    for (const Json& m : r.Of("miss")) answers.push_back(m);
    ASSERT_GE(answers.size(), 3u);
    for (const Json& a : answers) EXPECT_EQ(taps.count({a["frame"].get<long>(), a["side"].get<int>()}), 1u) << a.dump();
}

TEST(LevelWithoutTaps, IdlingAfterTheTutorialEndsInALoss) {
    HeadlessRun r = Play("battle_idle_after_tutorial_loses.script", 7);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.Of("tutorial").size(), 1u);
    auto ends = r.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "lose");
    EXPECT_EQ(ends[0]["coins"], static_cast<int>(r.Of("enemy_dead").size()) * 3);
    EXPECT_EQ(r.Of("player_dead").size(), 1u);
    // The fallback of 1 covers a store in which the loss wrote no level; either way the player
    // stays on level 1.
    EXPECT_EQ(r.prefs["int"].value("LevelManager_CurrentLevel", 1), 1);
}
