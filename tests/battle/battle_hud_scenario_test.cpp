// The HUD's events through the real headless binary with the built-in player.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace {
struct HudRun {
    int exitCode = -1;
    std::vector<Json> events;
    std::vector<Json> Of(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
};

// Plays until the level ends; `prefs` is the store the run starts from (empty: a fresh store).
HudRun PlayLevel(const std::string& name, const std::string& prefs) {
    const std::string base = testing::TempDir() + "battle_hud_" + name;
    const std::string events = base + ".events", prefsFile = base + ".prefs", script = base + ".script";
    std::remove(events.c_str());
    std::remove(prefsFile.c_str());
    if (!prefs.empty()) std::ofstream(prefsFile) << prefs;
    std::ofstream(script) << "until level_end 150\nwait 2.5\nquit\n";
    const std::string cmd = std::string(SIDESTRIKE_BINARY) +
                            " --headless --seed 1 --scene GamePlay --autoplay --prefs " + prefsFile + " --events " +
                            events + " --script " + script + " > /dev/null 2>&1";
    HudRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.events.push_back(Json::parse(line));
    return r;
}

TEST(BattleHudHeadless, LevelOneSlowsTimeOnKillsAndComesBackToNormalSpeed) {
    const HudRun r = PlayLevel("level1", "");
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
    const HudRun r = PlayLevel(
        "level8", R"({"float":{},"int":{"FIRSTTIME":1,"LevelManager_ChoiceLevel":8,"LevelManager_CurrentLevel":8},)"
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
}  // namespace
