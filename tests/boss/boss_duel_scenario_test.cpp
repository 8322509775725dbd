// Boss duels through the real headless binary and its driver scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {
HeadlessRun Play(const std::string& script, int seed) { return PlayScenario(script, seed); }
int Completed(const HeadlessRun& r) {
    int n = 0;
    for (const Json& s : r.Of("sequence")) n += s["result"] == "complete";
    return n;
}
}  // namespace

class LevelTenWithAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelTenWithAutoplay, TheBossFallsAndTheWinPaysTwentyAFinishedAttackPlusTheBonus) {
    HeadlessRun r = Play("boss_level10_autoplay_beats_the_boss.script", GetParam());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto starts = r.Of("boss_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["boss"], 1);
    EXPECT_EQ(starts[0]["health"], 16);
    // Every hit took one point, from 16 down to the killing one.
    auto hits = r.Of("boss_hit");
    ASSERT_EQ(hits.size(), 16u);
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i]["health"], 15 - static_cast<int>(i));
    EXPECT_EQ(r.Of("boss_dead").size(), 1u);
    // The attack that killed is not paid.
    auto dialogs = r.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["name"], "WinDialog");
    EXPECT_EQ(dialogs[0]["coins"], (Completed(r) - 1) * 20 + 20 + 500);
    // The built-in player erred at most while it had hearts to spare.
    for (const Json& h : r.Of("player_hit")) EXPECT_GE(h["health"], 1);
    EXPECT_EQ(r.prefs["int"]["LevelManager_CurrentLevel"], 11);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelTenWithAutoplay, ::testing::Values(1, 2, 3));

TEST(LostDuel, TheRevivedBossStartsWithTheHealthItWasLeftWith) {
    HeadlessRun r = Play("boss_revive_after_a_hit_keeps_the_lowered_health.script", 1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto starts = r.Of("boss_start");
    ASSERT_EQ(starts.size(), 2u);
    auto hits = r.Of("boss_hit");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(starts[1]["health"], hits.back()["health"]);
    EXPECT_EQ(starts[1]["max"], 16);
    auto dialogs = r.Of("dialog");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0]["name"], "LoseDialog");
    EXPECT_EQ(dialogs[0]["coins"], Completed(r) * 20 + 20);
}
