// The game, run headless with --scores against the shipped server on SQLite: its result moments
// post the runs they keep (no --record), the server's verifier processes play them back, and the
// boards list what they proved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "server/server_harness.h"
#include "support/process.h"

namespace {

// A session of the game on its save folder: the autoplayer fights from a store set for one level
// (the scores player file, once there, is kept between sessions: the same player plays on).
struct ServerSession {
    int exitCode = -1;
    std::string err, eventsText;
    std::vector<nlohmann::json> events;
    nlohmann::json store;
    std::vector<nlohmann::json> Scores(const std::string& what) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e.value("event", "") == "scores" && e.value("what", "") == what) found.push_back(e);
        return found;
    }
};

ServerSession PlayAgainst(const std::string& server, const std::string& folder, const std::string& scene, int level,
                          int seed, const std::string& play) {
    std::filesystem::create_directories(folder);
    {
        std::ofstream prefs(folder + "/prefs.json");
        prefs << "{\"int\":{\"FIRSTTIME\":1,\"LevelManager_ChoiceLevel\":" << level
              << ",\"LevelManager_CurrentLevel\":" << level
              << "},\"float\":{},\"string\":{\"IsNew\":\"{\\\"value\\\":false}\",\"TutorialMode\":\"123\"}}\n";
        // Headless frames wait only a little for each answer, so game time runs well ahead of the
        // server's verification: the wait for the last run to go is long.
        std::ofstream(folder + "/script.txt") << play << "until scores what=sent queued=0 1800\nwait 1\nquit\n";
    }
    ProcessResult r =
        RunProgram({SIDESTRIKE_GAME, "--headless", "--autoplay", "--scene", scene, "--seed", std::to_string(seed),
                    "--clock", "2026-12-23T12:00:00", "--prefs", folder + "/prefs.json", "--script",
                    folder + "/script.txt", "--events", folder + "/events.jsonl", "--scores", server});
    ServerSession s;
    s.exitCode = r.exitCode;
    s.err = r.err;
    s.eventsText = ReadFile(folder + "/events.jsonl");
    std::istringstream lines(s.eventsText);
    for (std::string line; std::getline(lines, line);) s.events.push_back(nlohmann::json::parse(line, nullptr, false));
    s.store = nlohmann::json::parse(ReadFile(folder + "/prefs.json"), nullptr, false);
    return s;
}

int64_t StoreInt(const nlohmann::json& store, const char* key) { return store["int"].value(key, int64_t{0}); }

int64_t StoreCoins(const nlohmann::json& store) {
    return nlohmann::json::parse(store["string"].value("COIN_KEY", std::string("{\"value\":0}")))["value"];
}

nlohmann::json PlayerFile(const std::string& folder) {
    return nlohmann::json::parse(ReadFile(folder + "/scores_player.json"), nullptr, false);
}

int64_t OnBoard(httplib::Client& client, const std::string& board, const std::string& name) {
    Reply reply = Get(client, "/v1/boards/" + board + "?top=10");
    for (const auto& line : reply.body["top"])
        if (line["name"] == name) return line["value"].get<int64_t>();
    return -1;
}

}  // namespace

TEST(GameOnRealServer, AWonLevelAndARevivedEndlessRunArePostedCreditedAndRankedAroundASecondPlayer) {
    ScratchFolder folder;
    ServerProcess server({"--data", folder.path() + "/data"}, {}, folder.path() + "/server.log", SIDESTRIKE_SERVER);
    ASSERT_NE(server.port(), 0) << ReadFile(server.log());
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string ann = folder.path() + "/ann";

    ServerSession level = PlayAgainst(url, ann, "GamePlay", 3, 3, "until level_end 400\n");
    ASSERT_EQ(level.exitCode, 0) << level.err << ReadFile(server.log());
    ASSERT_EQ(level.Scores("sent").size(), 1u) << level.eventsText;
    EXPECT_EQ(level.Scores("sent")[0]["moment"], "win");
    EXPECT_EQ(level.Scores("sent")[0]["status"], 201);
    EXPECT_TRUE(level.Scores("refused").empty()) << level.eventsText;
    EXPECT_FALSE(std::filesystem::exists(ann + "/session.replay"));

    // Revived once: each fall is a run of its own on the server, each credited once.
    ServerSession endless =
        PlayAgainst(url, ann, "Endless", 1, 1,
                    "until dialog name=EndlessDialog 900\nwait 1\nads finished\nclick reviveButton\nuntil dialog "
                    "name=EndlessDialog 900\n");
    ASSERT_EQ(endless.exitCode, 0) << endless.err << ReadFile(server.log());
    ASSERT_EQ(endless.Scores("sent").size(), 2u) << endless.eventsText;
    for (const auto& sent : endless.Scores("sent")) {
        EXPECT_EQ(sent["moment"], "endless");
        EXPECT_EQ(sent["status"], 201);
    }
    EXPECT_TRUE(endless.Scores("registered").empty()) << "the same player plays on";

    const nlohmann::json annPlayer = PlayerFile(ann);
    const std::string annName = annPlayer.value("name", "");
    ASSERT_FALSE(annName.empty());
    auto client = server.Client();
    // The boards hold what the game counted itself: its stores, each session from none.
    EXPECT_EQ(OnBoard(*client, "leaderboard_total_win_times", annName), 1);
    EXPECT_EQ(OnBoard(*client, "leaderboard_total_enemies_destroyed", annName), StoreInt(level.store, "KillEnemies"));
    EXPECT_GT(StoreInt(level.store, "KillEnemies"), 0);
    EXPECT_EQ(OnBoard(*client, "leaderboard_best_wave_on_endless", annName), StoreInt(endless.store, "WaveEndless"));
    EXPECT_EQ(OnBoard(*client, "leaderboard_total_coins", annName), StoreCoins(level.store) + StoreCoins(endless.store))
        << "the win's payment and each fall's, once";

    const std::string bob = folder.path() + "/bob";
    ServerSession other = PlayAgainst(url, bob, "GamePlay", 3, 4, "until level_end 400\n");
    ASSERT_EQ(other.exitCode, 0) << other.err;
    ASSERT_EQ(other.Scores("sent").size(), 1u) << other.eventsText;
    EXPECT_EQ(other.Scores("sent")[0]["status"], 201);
    const nlohmann::json bobPlayer = PlayerFile(bob);
    ASSERT_NE(bobPlayer.value("player", int64_t{0}), annPlayer.value("player", int64_t{0}));
    Reply around = Get(*client, "/v1/boards/leaderboard_total_win_times?top=0&span=1&around=" +
                                    std::to_string(annPlayer.value("player", int64_t{0})));
    ASSERT_EQ(around.status, 200) << around.body;
    ASSERT_EQ(around.body["around"].size(), 2u) << around.body;
    EXPECT_EQ(around.body["around"][0]["player"], annPlayer["player"]);
    EXPECT_EQ(around.body["around"][1]["player"], bobPlayer["player"]);
    EXPECT_EQ(around.body["around"][1]["rank"], 2);
}
