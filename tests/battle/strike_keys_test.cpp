// Strikes put on keys of the player's choice, in the real game: the chosen keys swing on their
// sides and the arrows no longer do.
#include <gtest/gtest.h>

#include <vector>

#include "support/headless_run.h"

TEST(StrikeKeysInTheGame, RemappedKeysStrikeOnTheirSidesAndTheArrowsNoLonger) {
    HeadlessSandbox sandbox;
    sandbox.Write(
        "prefs.json",
        R"({"int":{"FIRSTTIME":1,"LevelManager_ChoiceLevel":3,"LevelManager_CurrentLevel":3},"float":{},)"
        R"("string":{"IsNew":"{\"value\":false}","TutorialMode":"123","StrikeKeyLeft":"q","StrikeKeyRight":"p"}})");
    const std::string script = sandbox.Write("keys.script",
                                             "until level_start 30\nwait 0.3\nkey left\nwait 0.7\nkey right\nwait 0.7\n"
                                             "key p\nwait 0.7\nkey q\nwait 0.7\nquit\n");
    const HeadlessRun run = sandbox.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<int> sides;
    for (const Json& miss : run.Of("miss")) sides.push_back(miss.value("side", 0));
    EXPECT_EQ(sides, (std::vector<int>{1, -1})) << "p strikes right, q left, the arrows nothing";
    EXPECT_TRUE(run.Of("strike").empty()) << "no enemy is in reach this early";
}
