// The game, run headless as a process against the real score server (the testbed, with its scripted
// verifier): registration, the queue in the save folder, the panel's boards, and what the game does
// with a server that is gone or answers garbage.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/server_harness.h"
#include "support/process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Base64 turns every 3 bytes, the last group padded, into 4 characters, and EVP_EncodeBlock adds a
// closing NUL that needs room as well. For 5 bytes that is 4 * 2 + 1 = 9; the call returns 8 and
// the resize cuts the NUL off.
std::string GameBase64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// A queued run as the game keeps it: the bytes and what the run claims.
struct QueuedRun {
    std::string bytes;
    // Kept apart from the bytes so that a test can claim more than the run proves. The braces in
    // the tests read kills, best wave, coins, wins.
    RunFigures claim;
    std::string moment;
};

// Replaces the whole queue file, so it has to be called before the game starts, on a folder that
// exists. The order of the list matters: the game sends the runs in that order.
void WriteQueue(const std::string& folder, const std::vector<QueuedRun>& runs) {
    json list = json::array();
    for (const QueuedRun& r : runs)
        list.push_back(json{{"run", GameBase64(r.bytes)},
                            {"claim",
                             {{"kills", r.claim.kills},
                              {"best_wave", r.claim.bestWave},
                              {"coins_earned", r.claim.coins},
                              {"wins", r.claim.wins}}},
                            {"moment", r.moment}});
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(folder + "/scores_queue.json") << json{{"version", 1}, {"runs", list}}.dump();
}

// 9999 stands for a file that is missing, unreadable or without a list of runs. It matches no
// count a test expects, so such a file can't pass for an empty queue.
size_t QueuedInFile(const std::string& folder) {
    json j = json::parse(ReadFile(folder + "/scores_queue.json"), nullptr, false);
    return j.is_object() && j["runs"].is_array() ? j["runs"].size() : 9999;
}

// One headless run of the game on the save folder `folder` against `server`.
struct GameRun {
    int exitCode = -1;
    std::string eventsText, err;
    std::vector<json> events;
    // Keeps the order of the event log, so index 0 is the first event of that kind to happen; the
    // tests on sending order rely on this.
    std::vector<json> Scores(const std::string& what) const {
        std::vector<json> found;
        for (const json& e : events)
            if (e.value("event", "") == "scores" && e.value("what", "") == what) found.push_back(e);
        return found;
    }
    // Returns the first report of that board, or a null value if there was none, which is why the
    // tests check is_object before they read much from it.
    json Board(const std::string& board) const {
        for (const json& e : Scores("board"))
            if (e.value("board", "") == board) return e;
        return json();
    }
};

// Runs the game to its end and only then reads the events. The queue and the player file in the
// folder are left alone, so a second call on the same folder goes on with the same player and
// whatever is still queued.
GameRun PlayGame(const std::string& folder, const std::string& server, const std::string& script) {
    const std::string scriptFile = folder + "/run.script", eventsFile = folder + "/events.jsonl";
    std::ofstream(scriptFile) << script;
    std::error_code ignored;
    fs::remove(folder + "/prefs.json", ignored);  // a fresh store each time: the level starts at once
    ProcessResult r =
        RunProgram({SIDESTRIKE_GAME, "--headless", "--scene", "GamePlay", "--seed", "1", "--prefs",
                    folder + "/prefs.json", "--scores", server, "--script", scriptFile, "--events", eventsFile});
    GameRun run;
    run.exitCode = r.exitCode;
    run.err = r.err;
    run.eventsText = ReadFile(eventsFile);
    std::istringstream lines(run.eventsText);
    // Exceptions are off for the parser, so a broken line gives a discarded value here instead of
    // a throw.
    for (std::string line; std::getline(lines, line);) run.events.push_back(json::parse(line, nullptr, false));
    return run;
}

// Once the queue has gone, opens the pause dialog's ranking (the server's panel) and waits for the
// last board. Headless frames wait a little for each answer on its way, but game time still runs
// ahead of it: the waits are long.
const char* const SendAndShowBoards = R"(until scores what=sent queued=0 900
wait 3
click pauseButton
wait 0.5
click RankingBtn
until scores what=board board=leaderboard_total_win_times 900
click scoreTab0
wait 0.5
quit
)";

std::string UrlOf(const ServerProcess& server) { return "http://127.0.0.1:" + std::to_string(server.port()); }

class GameScores : public ::testing::Test {
protected:
    // Every start in a test uses the same database folder, so a later server finds the players and
    // scores of an earlier one. The log gets a new number each time and is not overwritten. A
    // failure is only recorded here, because ASSERT can't be used in a function that returns a
    // value.
    std::unique_ptr<ServerProcess> StartServer(const std::vector<std::string>& extra = {}) {
        auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--data", folder_.path() + "/db"}, extra,
                                                      folder_.path() + "/server" + std::to_string(starts_++) + ".log");
        EXPECT_GT(server->port(), 0) << ReadFile(server->log());
        return server;
    }
    std::string SaveFolder(const std::string& name) {
        std::string f = folder_.path() + "/" + name;
        fs::create_directories(f);
        return f;
    }
    // Being a member of the fixture, it outlives the servers, which are locals of the tests, so
    // their database and logs stay in place until they have stopped.
    ScratchFolder folder_;
    int starts_ = 0;
};

TEST_F(GameScores, TheGameRegistersSendsItsQueuedRunAndThePanelListsTheBoards) {
    auto server = StartServer();
    const std::string ann = SaveFolder("ann");
    // The figures passed to ScriptedRun and the claim agree, so the server has no reason to refuse
    // the run.
    WriteQueue(ann, {{ScriptedRun("ann-1", {5, 0, 10, 1}, {5, 0, 10, 1}), {5, 0, 10, 1}, "win"}});
    GameRun first = PlayGame(ann, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.Scores("registered").size(), 1u) << first.eventsText;
    ASSERT_EQ(first.Scores("sent").size(), 1u);
    EXPECT_EQ(first.Scores("sent")[0]["status"], 201);
    EXPECT_EQ(QueuedInFile(ann), 0u);

    // The token is the player's secret: in its own file, for the user alone, and nowhere in the log.
    json player = json::parse(ReadFile(ann + "/scores_player.json"), nullptr, false);
    ASSERT_TRUE(player.is_object());
    const std::string token = player.value("token", "");
    ASSERT_FALSE(token.empty());
    struct stat st {};
    ASSERT_EQ(stat((ann + "/scores_player.json").c_str(), &st), 0);
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(first.eventsText.find(token), std::string::npos);
    // The token has the form number, dot, secret. The part behind the dot is searched for on its
    // own, so a log line that prints the secret without the number is caught too.
    EXPECT_EQ(first.eventsText.find(token.substr(token.find('.') + 1)), std::string::npos);
    EXPECT_EQ(ReadFile(ann + "/prefs.json").find(token), std::string::npos);

    json kills = first.Board("leaderboard_total_enemies_destroyed");
    ASSERT_TRUE(kills.is_object()) << first.eventsText;
    ASSERT_EQ(kills["top"].size(), 1u);
    EXPECT_EQ(kills["top"][0]["name"], player["name"]);
    EXPECT_EQ(kills["top"][0]["value"], 5);
    EXPECT_EQ(kills["rank"], 1);
    EXPECT_EQ(first.Board("leaderboard_total_win_times")["top"][0]["value"], 1);

    // A second player with more kills ranks above the first, who is among the lines around it.
    const std::string bob = SaveFolder("bob");
    WriteQueue(bob, {{ScriptedRun("bob-1", {9, 3, 2, 0}, {9, 3, 2, 0}), {9, 3, 2, 0}, "endless"}});
    GameRun second = PlayGame(bob, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    json bobKills = second.Board("leaderboard_total_enemies_destroyed");
    ASSERT_TRUE(bobKills.is_object()) << second.eventsText;
    // The second player's 9 kills go above the first one's 5, so index 0 is the new player and
    // index 1 the old one, in the top list and in the lines around alike.
    ASSERT_EQ(bobKills["top"].size(), 2u);
    EXPECT_EQ(bobKills["rank"], 1);
    EXPECT_EQ(bobKills["top"][1]["name"], player["name"]);
    ASSERT_EQ(bobKills["around"].size(), 2u);
    EXPECT_EQ(bobKills["around"][1]["name"], player["name"]);
    // Only this run reached a wave, so its 3 leads the board although the first player was there
    // earlier.
    EXPECT_EQ(second.Board("leaderboard_best_wave_on_endless")["top"][0]["value"], 3);
}

TEST_F(GameScores, RunsQueuedWhileTheServerIsGoneGoOnceWhenItIsBackNoneLostOrDoubled) {
    // A server is started only to get an address that was real and is then stopped by the end of
    // the inner block, so the game finds nobody there.
    std::string gone;
    {
        auto server = StartServer();
        gone = UrlOf(*server);
    }
    const std::string ann = SaveFolder("ann");
    WriteQueue(ann, {{ScriptedRun("a", {2, 0, 1, 1}, {2, 0, 1, 1}), {2, 0, 1, 1}, "win"},
                     {ScriptedRun("b", {3, 0, 1, 0}, {3, 0, 1, 0}), {3, 0, 1, 0}, "lose"}});
    GameRun offline = PlayGame(ann, gone, R"(until level_start 30
wait 0.5
click pauseButton
wait 0.5
until scores what=held 900
click RankingBtn
until scores what=offline board=leaderboard_total_win_times 900
key escape
wait 0.5
click RankingBtn
until scores what=offline board=leaderboard_total_win_times 900
quit
)");
    ASSERT_EQ(offline.exitCode, 0) << offline.err << offline.eventsText;
    EXPECT_TRUE(offline.Scores("sent").empty());
    EXPECT_EQ(offline.Scores("held")[0]["queued"], 2);
    EXPECT_EQ(offline.Scores("offline")[0]["queued"], 2);
    // The back key closed the panel and left the pause dialog, whose ranking opened it again.
    EXPECT_EQ(offline.Scores("closed").size(), 1u);
    // Each opening of the panel reports all four boards as offline, and it is opened twice: 2 * 4
    // = 8.
    EXPECT_EQ(offline.Scores("offline").size(), 8u);
    EXPECT_EQ(QueuedInFile(ann), 2u);

    // The address may have changed with the restart, so the new one is passed on rather than the
    // one kept in gone.
    auto server = StartServer();
    GameRun back = PlayGame(ann, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(back.exitCode, 0) << back.err << back.eventsText;
    ASSERT_EQ(back.Scores("sent").size(), 2u);
    EXPECT_EQ(back.Scores("sent")[0]["moment"], "win");  // in the order they were queued
    EXPECT_EQ(back.Scores("sent")[1]["moment"], "lose");
    EXPECT_EQ(QueuedInFile(ann), 0u);
    // 2 + 3 kills: both runs are counted, each of them once.
    EXPECT_EQ(back.Board("leaderboard_total_enemies_destroyed")["top"][0]["value"], 5);

    // A third run sends nothing again; the board is as it was.
    GameRun again = PlayGame(ann, UrlOf(*server), R"(until level_start 30
wait 0.5
click pauseButton
wait 0.5
click RankingBtn
until scores what=board board=leaderboard_total_enemies_destroyed 900
quit
)");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // SendAndShowBoards would not do for this run, since it first waits for a sent event and an
    // empty queue never gives one.
    EXPECT_TRUE(again.Scores("sent").empty());
    EXPECT_EQ(again.Board("leaderboard_total_enemies_destroyed")["top"][0]["value"], 5);
}

TEST_F(GameScores, ARefusedRunIsDroppedWithItsReasonAndTheNextOneStillGoes) {
    auto server = StartServer();
    const std::string ann = SaveFolder("ann");
    // The first run claims 50 kills while its scripted figures prove 5; the second claims just
    // what it proves. The bad one is put first to show that it doesn't block the queue.
    WriteQueue(ann, {{ScriptedRun("greedy", {50, 0, 0, 0}, {5, 0, 0, 0}), {50, 0, 0, 0}, "win"},
                     {ScriptedRun("fair", {4, 0, 0, 1}, {4, 0, 0, 1}), {4, 0, 0, 1}, "win"}});
    GameRun run = PlayGame(ann, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.eventsText;
    ASSERT_EQ(run.Scores("refused").size(), 1u);
    EXPECT_EQ(run.Scores("refused")[0]["status"], 422);
    EXPECT_EQ(run.Scores("refused")[0]["error"], "claims_exceed_proof");
    EXPECT_NE(run.eventsText.find("the server refused a run (win): 422 claims_exceed_proof"), std::string::npos);
    ASSERT_EQ(run.Scores("sent").size(), 1u);
    // Both runs have left the queue, the refused one as well: sending it again could only bring
    // the same answer.
    EXPECT_EQ(QueuedInFile(ann), 0u);
    // Only the fair run's 4 kills count. The refused run adds nothing, not even the 5 it could
    // prove, which would have made 9.
    EXPECT_EQ(run.Board("leaderboard_total_enemies_destroyed")["top"][0]["value"], 4);
}

TEST_F(GameScores, ARunTheServerIsTooBusyForWaitsAsLongAsItsRetryAfterSays) {
    // One run a minute lets the first through and leaves the second to be answered with 429.
    auto server = StartServer({"--runs-per-minute", "1"});
    const std::string ann = SaveFolder("ann");
    WriteQueue(ann, {{ScriptedRun("one", {1, 0, 0, 0}, {1, 0, 0, 0}), {1, 0, 0, 0}, "win"},
                     {ScriptedRun("two", {2, 0, 0, 0}, {2, 0, 0, 0}), {2, 0, 0, 0}, "win"}});
    // The 30 seconds after the first hold are shorter than the 60 the server asks for, so a retry
    // that came too early would show up as a second held event.
    GameRun run = PlayGame(ann, UrlOf(*server), "until scores what=held 900\nwait 30\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.eventsText;
    ASSERT_EQ(run.Scores("sent").size(), 1u);
    ASSERT_EQ(run.Scores("held").size(), 1u);  // not asked again within the minute it was told
    EXPECT_EQ(run.Scores("held")[0]["status"], 429);
    EXPECT_EQ(run.Scores("held")[0]["retry_in"], 60);
    EXPECT_EQ(QueuedInFile(ann), 1u);
}

TEST_F(GameScores, ATokenTheServerDoesNotKnowIsReplacedByOneNewRegistration) {
    auto server = StartServer();
    const std::string ann = SaveFolder("ann");
    // The database is new and has no player 77, so the token must fail. The file names no server,
    // which is what sets this case apart from the next test, where the game can tell beforehand.
    std::ofstream(ann + "/scores_player.json") << R"({"player": 77, "name": "Old", "token": "77.forgotten"})";
    WriteQueue(ann, {{ScriptedRun("t", {1, 0, 0, 0}, {1, 0, 0, 0}), {1, 0, 0, 0}, "lose"}});
    GameRun run = PlayGame(ann, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.eventsText;
    EXPECT_EQ(run.Scores("registered").size(), 1u);
    // The run stays queued while its token is refused, and goes out once the new registration is
    // done.
    EXPECT_EQ(run.Scores("sent").size(), 1u);
    EXPECT_NE(json::parse(ReadFile(ann + "/scores_player.json"))["token"], "77.forgotten");
}

TEST_F(GameScores, APlayerOfAnotherServerRegistersAnewAndItsTokenIsNeverShownToThisOne) {
    auto server = StartServer();
    const std::string ann = SaveFolder("ann");
    // The server named here is not the one the game is started with, so the game has to drop this
    // player before its first request instead of waiting for a refusal.
    std::ofstream(ann + "/scores_player.json")
        << R"({"server": "https://elsewhere.example", "player": 77, "name": "Old", "token": "77.theirs"})";
    WriteQueue(ann, {{ScriptedRun("o", {1, 0, 0, 0}, {1, 0, 0, 0}), {1, 0, 0, 0}, "lose"}});
    GameRun run = PlayGame(ann, UrlOf(*server), SendAndShowBoards);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.eventsText;
    EXPECT_NE(run.eventsText.find("belongs to another server"), std::string::npos) << run.eventsText;
    // Had the old token gone out, this server would have refused it before the new registration.
    EXPECT_EQ(run.eventsText.find("does not know this player's token"), std::string::npos) << run.eventsText;
    EXPECT_EQ(run.Scores("registered").size(), 1u);
    ASSERT_EQ(run.Scores("sent").size(), 1u);
    EXPECT_EQ(run.Scores("sent")[0]["status"], 201);
    json player = json::parse(ReadFile(ann + "/scores_player.json"));
    // The new file records the address it belongs to, which is what a later session compares with
    // its own server.
    EXPECT_EQ(player["server"], UrlOf(*server));
    EXPECT_NE(player["token"], "77.theirs");
}

TEST_F(GameScores, ADamagedQueueFileIsSetAsideAndTheGamePlaysOn) {
    auto server = StartServer();
    const std::string ann = SaveFolder("ann");
    // The closing brace is missing, so the file doesn't parse as a whole, and the run in it is a
    // number where a string belongs.
    std::ofstream(ann + "/scores_queue.json") << R"({"version": 1, "runs": [{"run": 5}])";
    GameRun run = PlayGame(ann, UrlOf(*server), "until level_start 30\nwait 1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Scores("start").size(), 1u);
    EXPECT_EQ(run.Scores("start")[0]["queued"], 0);
    EXPECT_NE(run.eventsText.find("moved it to " + ann + "/scores_queue.json.corrupt-"), std::string::npos)
        << run.eventsText;
    // The end of the new name is not fixed, so the folder is searched for the prefix; rfind with
    // position 0 matches only at the start of a name.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(ann))
        setAside = setAside || entry.path().filename().string().rfind("scores_queue.json.corrupt-", 0) == 0;
    EXPECT_TRUE(setAside);
}

// A server that answers everything with garbage: bad JSON, the wrong types, a body past any limit.
TEST_F(GameScores, GarbageAnswersNeitherCrashTheGameNorLoseTheQueuedRun) {
    httplib::Server liar;
    // The status promises a new player, but the number is a string and the token a number, so the
    // game must check the types and not just the 201.
    liar.Post("/v1/players", [](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_content(R"({"player": "seven", "token": 12})", "application/json");
    });
    // The first matching handler answers, so these two boards have to be registered before the
    // pattern below that takes every board.
    liar.Get(R"(/v1/boards/(leaderboard_total_enemies_destroyed|leaderboard_total_coins))",
             [](const httplib::Request&, httplib::Response& res) {
                 res.status = 200;
                 res.set_content("{\"top\": [1, 2", "application/json");
             });
    // This body is valid JSON of a little over 2 MiB, so only its length can be the reason for
    // turning it down.
    liar.Get(R"(/v1/boards/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        res.set_content("{\"top\": [\"" + std::string(2 * 1024 * 1024, 'x') + "\"]}", "application/json");
    });
    // Binding comes first because the port must be known before the game starts; listening blocks
    // and therefore gets a thread of its own.
    const int port = liar.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { liar.listen_after_bind(); });
    const std::string ann = SaveFolder("ann");
    WriteQueue(ann, {{ScriptedRun("g", {1, 0, 0, 0}, {1, 0, 0, 0}), {1, 0, 0, 0}, "win"}});
    GameRun run = PlayGame(ann, "http://127.0.0.1:" + std::to_string(port), R"(until level_start 30
wait 0.5
click pauseButton
wait 0.5
until scores what=held 900
click RankingBtn
until scores what=offline board=leaderboard_total_win_times 900
quit
)");
    // Stopped and joined before the next ASSERT: a failed one returns from the test, and
    // destroying a thread that is still joinable ends the whole process.
    liar.stop();
    serving.join();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.eventsText;
    EXPECT_TRUE(run.Scores("registered").empty());
    EXPECT_TRUE(run.Scores("board").empty());
    ASSERT_FALSE(run.Scores("offline").empty());
    // Without a registration there is no token to send the run with, so it must still be counted
    // as queued in each of these events.
    for (const json& e : run.Scores("offline")) EXPECT_EQ(e["queued"], 1) << e;
    for (const json& e : run.Scores("offline"))
        if (e["board"] == "leaderboard_total_win_times") {
            EXPECT_EQ(e["trouble"], "answer too long");
        }
    EXPECT_EQ(QueuedInFile(ann), 1u);
    // A garbage registration must leave no file behind, or the next session would start with a
    // player that doesn't exist.
    EXPECT_FALSE(fs::exists(ann + "/scores_player.json"));
}

}  // namespace
