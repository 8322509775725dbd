/*
 * Plays real sessions of the headless game, posts the replays it kept to the shipped server, and
 * compares what the server credits with what the game stored and logged for itself. PlaySession
 * writes a store and a script, runs the game to its end and gathers the resulting files; the
 * fixture then starts a server on a SQLite file or a PostgreSQL cluster, and the tests talk to it
 * over HTTP. Refusals are made by editing a good replay with Resummed, so that one thing is wrong
 * at a time. Sessions, server log and SQLite data share one scratch folder, which is why each
 * session gets a subfolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "server/server_harness.h"

namespace {

// A session of the game binary, headless, its built-in player fighting from a store set for one
// level: the run it kept beside the store (what the game would post), the whole session's
// recording, and what the game itself counted (its store after the session, its event log).
struct PlayedSession {
    std::string kept;       // replays/last-1.replay
    std::string keptAfter;  // replays/last-2.replay: the next run kept, if any
    std::string recording;  // --record's file: the same session, to its last step
    nlohmann::json store;   // the store file after the session
    std::vector<nlohmann::json> events;
};

// The revives commands go ahead of the common ending, so the script first plays through them and
// then waits for the next end of the run. For "GamePlay" without revives the script is "until
// level_end 400", "wait 3", "quit".
PlayedSession PlaySession(const std::string& folder, const std::string& scene, int level, int seed,
                          const std::string& revives = "") {
    std::filesystem::create_directories(folder);
    {
        // The enclosing block closes both streams before the game starts; without it the game
        // could read files whose text is still in a buffer.
        std::ofstream prefs(folder + "/prefs.json");
        // IsNew holds JSON text inside a JSON string, hence the double escaping: the file must
        // still contain the backslashes before the inner quotes. The same file is input and
        // output, since the session's final store is read back from it.
        prefs << "{\"int\":{\"FIRSTTIME\":1,\"LevelManager_ChoiceLevel\":" << level
              << ",\"LevelManager_CurrentLevel\":" << level
              << "},\"float\":{},\"string\":{\"IsNew\":\"{\\\"value\\\":false}\",\"TutorialMode\":\"123\"}}\n";
        std::ofstream script(folder + "/script.txt");
        script << revives << (scene == "Endless" ? "until dialog 900\n" : "until level_end 400\n") << "wait 3\nquit\n";
    }
    // Seed and clock are given explicitly, so the session does not depend on the day the test is
    // run.
    ProcessResult run = RunProgram({SIDESTRIKE_GAME, "--headless", "--autoplay", "--scene", scene, "--seed",
                                    std::to_string(seed), "--clock", "2026-12-23T12:00:00", "--prefs",
                                    folder + "/prefs.json", "--script", folder + "/script.txt", "--events",
                                    folder + "/events.jsonl", "--record", folder + "/session.replay"});
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a PlayedSession. The files are therefore read even after a failed session.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    PlayedSession played;
    played.kept = ReadFile(folder + "/replays/last-1.replay");
    played.keptAfter = ReadFile(folder + "/replays/last-2.replay");
    played.recording = ReadFile(folder + "/session.replay");
    // Parsing without exceptions turns text that is not JSON into a discarded value, whereas a bad
    // line in the event log below throws and fails the test.
    played.store = nlohmann::json::parse(ReadFile(folder + "/prefs.json"), nullptr, false);
    std::ifstream events(folder + "/events.jsonl");
    for (std::string line; std::getline(events, line);) played.events.push_back(nlohmann::json::parse(line));
    EXPECT_NE(played.kept.find("\nclaim "), std::string::npos) << "a kept run says what it reached";
    return played;
}

// A counter the game never wrote reads as 0. The "int" section itself must exist, because
// operator[] on a const object cannot add it; PlaySession writes one into the starting store.
int64_t StoredInt(const nlohmann::json& store, const char* key) { return store["int"].value(key, int64_t{0}); }

// Coins are stored as JSON text within a string entry, so they are parsed a second time: the text
// {"value":25} gives 25, and a store without the entry gives 0.
int64_t StoredCoins(const nlohmann::json& store) {
    return nlohmann::json::parse(store["string"].value("COIN_KEY", std::string("{\"value\":0}")))["value"];
}

// The comparison binds tighter than +=, so a matching event adds 1 and another adds 0. A line
// without an "event" field compares as the empty string.
int64_t Count(const std::vector<nlohmann::json>& events, const std::string& name) {
    int64_t n = 0;
    for (const auto& e : events) n += e.value("event", "") == name;
    return n;
}

// The shipped server, playing the runs back in its verifier processes, on a scratch database of
// the back end under test.
class ReplayedRuns : public ::testing::TestWithParam<std::string> {
protected:
    // Only the PostgreSQL case fills cluster_; a null pointer is how the other methods know that
    // SQLite is in use. A skip here keeps the test body from running.
    void SetUp() override {
        if (GetParam() == "postgresql") {
            cluster_ = std::make_unique<PostgresCluster>();
            if (!cluster_->running()) GTEST_SKIP() << "PostgreSQL back end skipped: " << cluster_->skipReason();
        }
    }
    // Must name the same database that Start hands to the server: for SQLite, the scores.db inside
    // the folder given as --data. Otherwise the snapshots would compare a database that no server
    // writes to.
    std::string Database() const { return cluster_ ? cluster_->Url() : folder_.path() + "/data/scores.db"; }
    std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> store = cluster_ ? std::vector<std::string>{"--database", cluster_->Url()}
                                                  : std::vector<std::string>{"--data", folder_.path() + "/data"};
        auto server = std::make_unique<ServerProcess>(store, extra, folder_.path() + "/server.log", SIDESTRIKE_SERVER);
        EXPECT_NE(server->port(), 0) << ReadFile(server->log());
        return server;
    }
    std::string NewPlayer(httplib::Client& client, const std::string& name, int64_t* id = nullptr) {
        Reply reply = Post(client, "/v1/players", nlohmann::json{{"name", name}}.dump());
        EXPECT_EQ(reply.status, 201) << reply.body;
        if (id) *id = reply.body.value("player", int64_t{0});
        return reply.body.value("token", std::string());
    }

    // These members outlive the server, which is a local variable of the test body, so its files
    // and its cluster are still there while it shuts down.
    ScratchFolder folder_;
    std::unique_ptr<PostgresCluster> cluster_;
};

// Looks through the first ten lines only and gives -1 for a name that is not among them, which
// cannot be mistaken for a value of 0.
int64_t BoardValue(httplib::Client& client, const std::string& board, const std::string& name) {
    Reply reply = Get(client, "/v1/boards/" + board + "?top=10");
    for (const auto& line : reply.body["top"])
        if (line["name"] == name) return line["value"].get<int64_t>();
    return -1;
}

TEST_P(ReplayedRuns, CreditWhatTheGameCountedAndRankASecondPlayerAroundTheFirst) {
    PlayedSession level = PlaySession(folder_.path() + "/level", "GamePlay", 3, 3);
    PlayedSession endless = PlaySession(folder_.path() + "/endless", "Endless", 1, 1);
    PlayedSession other = PlaySession(folder_.path() + "/other", "GamePlay", 3, 4);
    auto server = Start();
    auto client = server->Client();
    int64_t annId = 0;
    const std::string ann = NewPlayer(*client, "ann", &annId);
    const std::string bob = NewPlayer(*client, "bob");

    Reply won = Post(*client, "/v1/runs", level.kept, ann);
    ASSERT_EQ(won.status, 201) << won.body;
    // What the game saved for its own boards is what the server proved from the replay alone.
    EXPECT_EQ(won.body["credited"]["kills"], StoredInt(level.store, "KillEnemies"));
    // The event log is a second witness: the stored counter and the number of enemy_dead events
    // must both equal the credit.
    EXPECT_EQ(won.body["credited"]["kills"], Count(level.events, "enemy_dead"));
    EXPECT_EQ(won.body["credited"]["wins"], 1);
    EXPECT_EQ(won.body["credited"]["wins"], StoredInt(level.store, "Wincount"));
    // From a store without coins, what the run paid is the balance it left, the win's payment
    // included though the dialog counts it out after the kept run's last step.
    EXPECT_GT(won.body["credited"]["coins_earned"].get<int64_t>(), 0);
    EXPECT_EQ(won.body["credited"]["coins_earned"], StoredCoins(level.store));
    Reply waves = Post(*client, "/v1/runs", endless.kept, ann);
    ASSERT_EQ(waves.status, 201) << waves.body;
    EXPECT_EQ(waves.body["credited"]["best_wave"], StoredInt(endless.store, "WaveEndless"));
    EXPECT_EQ(waves.body["credited"]["kills"], 0) << "an endless run's kills are not the adventure's";
    EXPECT_EQ(waves.body["credited"]["coins_earned"], StoredCoins(endless.store));
    Reply second = Post(*client, "/v1/runs", other.kept, bob);
    ASSERT_EQ(second.status, 201) << second.body;

    EXPECT_EQ(BoardValue(*client, "leaderboard_best_wave_on_endless", "ann"), StoredInt(endless.store, "WaveEndless"));
    EXPECT_EQ(BoardValue(*client, "leaderboard_total_win_times", "ann"), 1);
    // The coins board adds up ann's level and endless run, so neither credit alone would match.
    EXPECT_EQ(
        BoardValue(*client, "leaderboard_total_coins", "ann"),
        won.body["credited"]["coins_earned"].get<int64_t>() + waves.body["credited"]["coins_earned"].get<int64_t>());
    EXPECT_EQ(BoardValue(*client, "leaderboard_total_enemies_destroyed", "bob"),
              second.body["credited"]["kills"].get<int64_t>());
    // Ann stands first, so nobody is above her and a span of 1 gives two lines instead of three.
    Reply around = Get(*client, "/v1/boards/leaderboard_total_win_times?top=0&span=1&around=" + std::to_string(annId));
    ASSERT_EQ(around.status, 200) << around.body;
    ASSERT_EQ(around.body["around"].size(), 2u) << around.body;
    EXPECT_EQ(around.body["around"][0]["name"], "ann");
    EXPECT_EQ(around.body["around"][1]["name"], "bob");
    EXPECT_EQ(around.body["around"][1]["rank"], 2);
}

TEST_P(ReplayedRuns, RefuseAForgedClaimAnotherVersionAndASecondFileOfOneRunLeavingTheDatabaseAsItWas) {
    PlayedSession endless = PlaySession(folder_.path() + "/endless", "Endless", 1, 1);
    const int64_t wave = StoredInt(endless.store, "WaveEndless");
    ASSERT_GT(wave, 0);
    // Ann posts six runs in quick succession; the raised limit keeps a 429 from taking the place
    // of the status each step expects.
    auto server = Start({"--runs-per-minute", "100"});
    auto client = server->Client();
    const std::string ann = NewPlayer(*client, "ann");
    // The line carries the wave twice: for wave 7 it would read "claim endless 7 7". The forged 30
    // counts as too much only while this session stays below wave 30, so a seed that gets further
    // needs a higher number.
    const std::string claim = "\nclaim endless " + std::to_string(wave) + " " + std::to_string(wave) + "\n";
    ASSERT_NE(endless.kept.find(claim), std::string::npos);
    // Taken after ann is registered, so that a difference can come only from the runs posted next.
    const std::string before = DatabaseSnapshot(Database());

    // Only the claim is wrong: the checksum is right again, and the replay plays as recorded.
    Reply forged = Post(*client, "/v1/runs", Resummed(endless.kept, claim, "\nclaim endless 30 30\n"), ann);
    EXPECT_EQ(forged.status, 422) << forged.body;
    EXPECT_EQ(forged.body["error"], "claims_exceed_proof");
    Reply version = Post(*client, "/v1/runs", Resummed(endless.kept, "game \"", "game \"9."), ann);
    EXPECT_EQ(version.status, 415) << version.body;
    EXPECT_EQ(version.body["error"], "unknown_version");
    Reply garbled = Post(*client, "/v1/runs", Resummed(endless.kept, "\nseed ", "\nseed x"), ann);
    EXPECT_EQ(garbled.status, 400) << garbled.body;
    EXPECT_EQ(DatabaseSnapshot(Database()), before) << "nothing is kept of a refused run";

    // The untouched run is still accepted after three refused copies of it, so a refusal must not
    // mark the run as already seen.
    ASSERT_EQ(Post(*client, "/v1/runs", endless.kept, ann).status, 201);
    const std::string credited = DatabaseSnapshot(Database());
    Reply again = Post(*client, "/v1/runs", endless.kept, ann);
    EXPECT_EQ(again.status, 409) << again.body;
    // The session's whole recording holds the same run under other bytes: credited once all the same.
    ASSERT_NE(endless.recording, endless.kept);
    Reply sameRun = Post(*client, "/v1/runs", endless.recording, ann);
    EXPECT_EQ(sameRun.status, 409) << sameRun.body;
    EXPECT_EQ(sameRun.body["error"], "duplicate");
    EXPECT_EQ(DatabaseSnapshot(Database()), credited);
    EXPECT_EQ(BoardValue(*client, "leaderboard_best_wave_on_endless", "ann"), wave);
}

TEST_P(ReplayedRuns, ARunThatWouldPlayForeverIsStoppedAndTheNextRunStillPlays) {
    PlayedSession level = PlaySession(folder_.path() + "/level", "GamePlay", 3, 3);
    // With a single verifier the second run can be played only if that verifier is freed or
    // replaced after the one-second limit.
    auto server = Start({"--verify-seconds", "1", "--verifiers", "1"});
    auto client = server->Client();
    const std::string ann = NewPlayer(*client, "ann");
    const size_t end = level.kept.rfind("\nend ");
    ASSERT_NE(end, std::string::npos);
    // Takes the text from the newline before "end" up to, but not including, the newline after it;
    // the replacement therefore starts with a newline and has none at its end. Without a following
    // newline, substr stops at the end of the text.
    const std::string endLine = level.kept.substr(end, level.kept.find('\n', end + 1) - end);
    // A billion steps: hours of the server's time, were it not stopped.
    Reply endless = Post(*client, "/v1/runs", Resummed(level.kept, endLine, "\nend 1000000000"), ann);
    EXPECT_EQ(endless.status, 422) << endless.body;
    EXPECT_EQ(endless.body["error"], "not_reproducible");
    Reply next = Post(*client, "/v1/runs", level.kept, ann);
    EXPECT_EQ(next.status, 201) << next.body << ReadFile(server->log());
}

TEST_P(ReplayedRuns, AnEndlessRunRevivedIsCreditedForEachPartOnceAndAddsUpToTheWhole) {
    // The script waits for the first fall, finishes the ad and clicks revive; the common ending
    // then waits for the next dialog. One session thus falls twice and leaves two kept runs.
    PlayedSession revived =
        PlaySession(folder_.path() + "/revived", "Endless", 1, 1,
                    "until dialog name=EndlessDialog 900\nwait 1\nads finished\nclick reviveButton\n");
    ASSERT_FALSE(revived.keptAfter.empty()) << "kept at each fall";
    auto server = Start();
    auto client = server->Client();
    const std::string ann = NewPlayer(*client, "ann");
    Reply first = Post(*client, "/v1/runs", revived.kept, ann);
    ASSERT_EQ(first.status, 201) << first.body;
    Reply second = Post(*client, "/v1/runs", revived.keptAfter, ann);
    ASSERT_EQ(second.status, 201) << second.body;
    // The second part goes beyond the first. The coins board must equal the final balance:
    // crediting the first fall's payment again with the second part would put it above.
    EXPECT_GT(second.body["credited"]["best_wave"], first.body["credited"]["best_wave"]);
    EXPECT_EQ(BoardValue(*client, "leaderboard_best_wave_on_endless", "ann"), StoredInt(revived.store, "WaveEndless"));
    EXPECT_EQ(BoardValue(*client, "leaderboard_total_coins", "ann"), StoredCoins(revived.store))
        << "each fall's payment once";
    // The same part with a lesser claim: other bytes, the same run.
    const size_t claim = revived.keptAfter.find("\nclaim ");
    const std::string claimLine = revived.keptAfter.substr(claim, revived.keptAfter.find('\n', claim + 1) - claim);
    Reply again = Post(*client, "/v1/runs", Resummed(revived.keptAfter, claimLine, "\nclaim endless 1 1"), ann);
    EXPECT_EQ(again.status, 409) << again.body;
}

// The values must match the string that SetUp compares with, since any other value falls through
// to SQLite. They also end the test names, as in ".../sqlite".
INSTANTIATE_TEST_SUITE_P(Backends, ReplayedRuns, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& backend) { return backend.param; });

}  // namespace
