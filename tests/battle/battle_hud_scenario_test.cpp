// The HUD's events through the real headless binary with the built-in player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {
// Plays until the level ends; `prefs` is the store the run starts from (empty: a fresh store).
HeadlessRun PlayLevel(const std::string& prefs) {
    HeadlessSandbox box;
    if (!prefs.empty()) box.Write("prefs.json", prefs);
    const std::string script = box.Write("level.script", "until level_end 150\nwait 2.5\nquit\n");
    return box.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--autoplay", "--script", script});
}
}  // namespace

TEST(BattleHudHeadless, LevelOneSlowsTimeOnKillsAndComesBackToNormalSpeed) {
    const HeadlessRun r = PlayLevel("");
    ASSERT_EQ(r.exitCode, 0);
    const auto scales = r.Of("timescale");
    ASSERT_GE(scales.size(), 2u);
    EXPECT_LT(scales.front().value("value", 1.0), 1.0);
    EXPECT_EQ(scales.back().value("value", 0.0), 1.0);
    // Level 1 has one enemy kind only, so it never earns a combo.
    EXPECT_TRUE(r.Of("combo").empty());
}

TEST(BattleHudHeadless, MixedKindsEarnCombosWhoseCoinsArriveAfterTheirLabels) {
    // A returning player replaying level 8 (three kinds, tutorials done).
    const HeadlessRun r =
        PlayLevel(R"({"float":{},"int":{"FIRSTTIME":1,"LevelManager_ChoiceLevel":8,"LevelManager_CurrentLevel":8},)"
                  R"("string":{"IsNew":"{\"value\":false}","TutorialMode":"123"}})");
    ASSERT_EQ(r.exitCode, 0);
    const auto combos = r.Of("combo");
    const auto coins = r.Of("coins");
    ASSERT_FALSE(combos.empty());
    ASSERT_FALSE(coins.empty());
    for (const Json& c : combos) {
        const int bonus = c.value("bonus", 0);
        EXPECT_TRUE(bonus == 200 || bonus == 300) << c.dump();
    }
    // The first payment lands two seconds (scaled, so at least that real time) after the first label.
    EXPECT_GE(coins.front().value("t", 0.0), combos.front().value("t", 0.0) + 2.0 - 1e-6);
    EXPECT_GE(coins.front().value("value", 0), 200);
    EXPECT_FALSE(r.Of("timescale").empty());
}
