#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {
// Each adventure level is played from its start by the built-in player over a few seeds; a level
// that none of them wins is authored beyond what a quick, accurate player can do.
constexpr int Seeds[] = {1, 2, 3, 4, 5, 6};

// "win", "lose" or "" (the run ended without a result dialog).
std::string PlayOnce(int level, int seed) {
    HeadlessSandbox box;
    std::filesystem::remove(box.Path("prefs.json"));
    const std::string script = box.Write("level.script",
                                         "pref int FIRSTTIME 1\n"
                                         "pref string IsNew {\"value\":false}\n"
                                         "pref int LevelManager_CurrentLevel " +
                                             std::to_string(level) +
                                             "\n"
                                             "pref int LevelManager_ChoiceLevel " +
                                             std::to_string(level) +
                                             "\n"
                                             "until dialog 900\n"
                                             "quit\n");
    const HeadlessRun run = box.Run(
        {"--headless", "--scene", "GamePlay", "--autoplay", "--seed", std::to_string(seed), "--script", script});
    for (const Json& d : run.Of("dialog")) {
        if (d.value("name", "") == "WinDialog") return "win";
        if (d.value("name", "") == "LoseDialog") return "lose";
    }
    return "";
}

class EveryLevel : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(EveryLevel, IsWonByTheBuiltInPlayerWithOneOfAFewSeeds) {
    const int level = GetParam();
    std::string results;
    for (int seed : Seeds) {
        const std::string r = PlayOnce(level, seed);
        if (r == "win") return;
        results += " seed " + std::to_string(seed) + ": " + (r.empty() ? "no result" : r);
    }
    ADD_FAILURE() << "level " << level << " is never won:" << results;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 51), [](const ::testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
});
