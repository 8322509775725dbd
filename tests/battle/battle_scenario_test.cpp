// Whole levels through the real headless binary and its driver scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace {
struct HeadlessRun {
    int exitCode = -1;
    std::vector<Json> events;
    Json prefs;

    std::vector<Json> Of(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
};

// The options a script asks for on its "#! args:" line.
std::string ScriptArgs(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("#! args:", 0) == 0) return line.substr(8);
    return "";
}

HeadlessRun Play(const std::string& script, int seed) {
    const std::string path = std::string(SIDESTRIKE_SCENARIO_DIR) + "/" + script;
    const std::string base = testing::TempDir() + "battle_scenario_" + std::to_string(seed);
    const std::string events = base + ".events", prefs = base + ".prefs";
    std::remove(events.c_str());
    std::remove(prefs.c_str());
    const std::string cmd = std::string(SIDESTRIKE_BINARY) + " --headless --seed " + std::to_string(seed) +
                            " " + ScriptArgs(path) + " --prefs " + prefs + " --events " + events + " --script " + path +
                            " > /dev/null 2>&1";
    HeadlessRun r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.events.push_back(Json::parse(line));
    std::ifstream p(prefs);
    std::stringstream text;
    text << p.rdbuf();
    r.prefs = Json::parse(text.str(), nullptr, false);
    return r;
}
}  // namespace

class LevelOneWithAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelOneWithAutoplay, AFreshStoreWinsWithEveryEnemyDeadAndThreeCoinsAKill) {
    HeadlessRun r = Play("battle_level1_autoplay_win.script", GetParam());
    ASSERT_EQ(r.exitCode, 0);
    const size_t spawned = r.Of("enemy_spawn").size();
    const size_t killed = r.Of("enemy_dead").size();
    EXPECT_GT(spawned, 0u);
    EXPECT_EQ(killed, spawned);
    auto ends = r.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "win");
    EXPECT_EQ(ends[0]["coins"], static_cast<int>(killed) * 3);
    ASSERT_TRUE(r.prefs.is_object());
    ASSERT_TRUE(r.prefs["int"]["LevelManager_CurrentLevel"].is_number_integer());
    EXPECT_EQ(r.prefs["int"]["LevelManager_CurrentLevel"], 2);
    EXPECT_EQ(r.prefs["int"]["FIRSTTIME"], 1);
    EXPECT_TRUE(r.Of("player_dead").empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOneWithAutoplay, ::testing::Values(1, 2, 3));

TEST(LevelWithoutTaps, IdlingAfterTheTutorialEndsInALoss) {
    HeadlessRun r = Play("battle_idle_after_tutorial_loses.script", 7);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.Of("tutorial").size(), 1u);
    auto ends = r.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "lose");
    EXPECT_EQ(ends[0]["coins"], static_cast<int>(r.Of("enemy_dead").size()) * 3);
    EXPECT_EQ(r.Of("player_dead").size(), 1u);
    EXPECT_EQ(r.prefs["int"].value("LevelManager_CurrentLevel", 1), 1);
}
