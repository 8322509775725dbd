/*
 * Checks the score server over HTTP with scripted runs, whose body states both the figures claimed
 * and the figures that playing back proves, so no game has to be played. The fixture chooses
 * SQLite or PostgreSQL from the test parameter and starts server processes on that store; tests
 * register players, post runs with their tokens and read the boards. Refusal tests compare
 * database snapshots, which needs every expected change to be finished before the first one is
 * taken. Where crediting happens apart from the request, tests poll with a bounded number of
 * tries. Tests about two processes on one store stand outside the fixture or restart the server
 * within it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/postgres_connection.h"
#include "server/server_harness.h"

namespace {

// The score server started as a process on a scratch database of the back end under test: a
// SQLite file, or a PostgreSQL cluster that the test starts itself.
class ScoreServer : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            cluster_ = std::make_unique<PostgresCluster>();
            if (!cluster_->running()) GTEST_SKIP() << "PostgreSQL back end skipped: " << cluster_->skipReason();
        }
    }

    // Kept apart from Start because two tests launch the shipped program themselves and need the
    // same store arguments.
    std::vector<std::string> StoreArgs() const {
        if (cluster_) return {"--database", cluster_->Url()};
        return {"--data", folder_.path() + "/data"};
    }
    // For SQLite this is the file inside the folder that StoreArgs passes as --data; the two must
    // stay in step for snapshots to show what the server wrote.
    std::string Database() const { return cluster_ ? cluster_->Url() : folder_.path() + "/data/scores.db"; }

    // Each start gets its own log, server1.log and then server2.log, so a restarted server's
    // output can be examined without that of the one before.
    std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& extra = {}) {
        auto server = std::make_unique<ServerProcess>(StoreArgs(), extra,
                                                      folder_.path() + "/server" + std::to_string(++started_) + ".log");
        EXPECT_NE(server->port(), 0) << ReadFile(server->log());
        return server;
    }

    // A new player's id and token.
    std::pair<int64_t, std::string> NewPlayer(httplib::Client& client, const std::string& name) {
        Reply reply = Post(client, "/v1/players", nlohmann::json{{"name", name}}.dump());
        EXPECT_EQ(reply.status, 201) << reply.body;
        // A reply without these fields gives id 0 and an empty token, so later steps fail on their
        // own checks as well.
        return {reply.body.value("player", int64_t{0}), reply.body.value("token", std::string())};
    }

    ScratchFolder folder_;
    std::unique_ptr<PostgresCluster> cluster_;
    int started_ = 0;
};

// Keeps the order of the lines and drops the other fields, so one comparison with a Lines value
// checks both the ranking and the figures.
std::vector<std::pair<std::string, int64_t>> NamesAndValues(const nlohmann::json& lines) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& line : lines) out.emplace_back(line["name"].get<std::string>(), line["value"].get<int64_t>());
    return out;
}

using Lines = std::vector<std::pair<std::string, int64_t>>;

// The figures of a run stand in the order kills, best wave, coins, wins, as the first credit
// shows. ScriptedRun takes the claimed figures first and the proven ones second; the two differ
// only in cy's second run.
TEST_P(ScoreServer, CreditsProvenRunsToTheFourBoardsAndRanksTopAndAroundAPlayer) {
    auto server = Start();
    auto client = server->Client();
    EXPECT_EQ(Get(*client, "/v1/health").status, 200);
    auto [ann, annToken] = NewPlayer(*client, "ann");
    auto [bob, bobToken] = NewPlayer(*client, "Bob_2");
    auto [cy, cyToken] = NewPlayer(*client, "cy.lee");

    // Ann: a won level and an endless run; Bob: two endless runs; Cy: one won level.
    RunFigures annLevel{30, 0, 590, 1}, annEndless{50, 12, 150, 0};
    RunFigures bobEndless1{40, 9, 120, 0}, bobEndless2{45, 15, 135, 0};
    RunFigures cyLevel{20, 0, 560, 1};
    Reply first = Post(*client, "/v1/runs", ScriptedRun("a1", annLevel, annLevel), annToken);
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_EQ(first.body["credited"],
              (nlohmann::json{{"kills", 30}, {"best_wave", 0}, {"coins_earned", 590}, {"wins", 1}}));
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("a2", annEndless, annEndless), annToken).status, 201);
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("b1", bobEndless1, bobEndless1), bobToken).status, 201);
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("b2", bobEndless2, bobEndless2), bobToken).status, 201);
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("c1", cyLevel, cyLevel), cyToken).status, 201);
    // A run that claims less than it proves is credited with what it proves.
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("c2", {1, 0, 3, 0}, {2, 0, 6, 0}), cyToken).status, 201);

    Reply kills = Get(*client, "/v1/boards/leaderboard_total_enemies_destroyed");
    ASSERT_EQ(kills.status, 200);
    // Sums over each player's runs: Bob 40 + 45 = 85, ann 30 + 50 = 80, cy 20 + 2 = 22. Cy's 2
    // comes from the proof, not from the 1 he claimed.
    EXPECT_EQ(NamesAndValues(kills.body["top"]), (Lines{{"Bob_2", 85}, {"ann", 80}, {"cy.lee", 22}}));
    Reply waves = Get(*client, "/v1/boards/leaderboard_best_wave_on_endless");
    // Bob's 9 and 15 give 15. Cy has no line at all, because neither of his runs reached a wave.
    EXPECT_EQ(NamesAndValues(waves.body["top"]), (Lines{{"Bob_2", 15}, {"ann", 12}})) << "the best wave, not a sum";
    Reply coins = Get(*client, "/v1/boards/leaderboard_total_coins");
    // Ann 590 + 150 = 740, cy 560 + 6 = 566, Bob 120 + 135 = 255.
    EXPECT_EQ(NamesAndValues(coins.body["top"]), (Lines{{"ann", 740}, {"cy.lee", 566}, {"Bob_2", 255}}));
    Reply wins = Get(*client, "/v1/boards/leaderboard_total_win_times?top=1");
    // Ann and cy have one win each; ann's run was posted first, and top=1 leaves cy out.
    EXPECT_EQ(NamesAndValues(wins.body["top"]), (Lines{{"ann", 1}})) << "a tie goes to who reached it first";

    // Cy is second on this board, so a span of 1 shows one neighbour on either side, while top=0
    // leaves the other list empty.
    Reply around = Get(*client, "/v1/boards/leaderboard_total_coins?top=0&around=" + std::to_string(cy) + "&span=1");
    ASSERT_EQ(around.status, 200) << around.body;
    EXPECT_TRUE(around.body["top"].empty());
    EXPECT_EQ(NamesAndValues(around.body["around"]), (Lines{{"ann", 740}, {"cy.lee", 566}, {"Bob_2", 255}}));
    EXPECT_EQ(around.body["player"]["rank"], 2);
    EXPECT_EQ(around.body["around"][0]["rank"], 1);
    EXPECT_EQ(around.body["around"][2]["rank"], 3);
    // A registered player without a line on this board is no error: the answer is 200 with a null
    // player. An id that belongs to nobody, 999 below, gives 404.
    Reply notOnBoard = Get(*client, "/v1/boards/leaderboard_best_wave_on_endless?around=" + std::to_string(cy));
    EXPECT_EQ(notOnBoard.status, 200);
    EXPECT_TRUE(notOnBoard.body["player"].is_null());
    EXPECT_EQ(Get(*client, "/v1/boards/leaderboard_total_coins?around=999").status, 404);
    EXPECT_EQ(Get(*client, "/v1/boards/leaderboard_of_nothing").body["error"], "unknown_board");
    EXPECT_EQ(server->Stop(), 0) << "SIGTERM stops it cleanly";
}

TEST_P(ScoreServer, EachRefusedRunHasItsOwnStatusAndLeavesTheDatabaseAsItWas) {
    // Most of the cases use one player's token within moments, so the limit is raised; otherwise a
    // 429 could hide the status under test.
    auto server = Start({"--runs-per-minute", "100"});
    auto client = server->Client();
    auto [ann, token] = NewPlayer(*client, "ann");
    RunFigures level{30, 0, 590, 1}, endless{50, 12, 150, 0};
    ASSERT_EQ(Post(*client, "/v1/runs", ScriptedRun("kept", endless, endless), token).status, 201);
    // Taken after the run "kept" is credited, so that the duplicate case has something to collide
    // with and the snapshot already includes it.
    const std::string before = DatabaseSnapshot(Database());

    // The text in what appears only in failure messages; status and error are the two parts of the
    // answer that a client can act on.
    struct Case {
        const char* what;
        std::string body, token;
        int status;
        const char* error;
    };
    // Each body or token is wrong in one respect. The edited run claims wave 40 where its proof
    // gives 12; the wrong token keeps ann's id and changes what follows the dot; the large body is
    // 50 << 20 = 52,428,800 bytes.
    std::vector<Case> cases{
        {"garbage", "\x01\x02 not a run at all", token, 400, "malformed"},
        {"an empty body", "", token, 400, "malformed"},
        {"a run of another version", ScriptedRun("v2", level, level, 2), token, 415, "unknown_version"},
        {"a run that does not reproduce", "", token, 422, "not_reproducible"},
        {"a run edited to claim a higher wave", ScriptedRun("edited", {50, 40, 150, 0}, endless), token, 422,
         "claims_exceed_proof"},
        {"the same run again", ScriptedRun("kept", endless, endless), token, 409, "duplicate"},
        {"a wrong token", ScriptedRun("w", level, level), std::to_string(ann) + ".00ff", 401, "bad_token"},
        {"another player's id with a made-up secret", ScriptedRun("w", level, level), "1." + std::string(64, 'a'), 401,
         "bad_token"},
        {"no token", ScriptedRun("w", level, level), "", 401, "bad_token"},
        {"a 50 MB body", std::string(50 << 20, 'x'), token, 413, "too_large"},
    };
    // Starts from a well-formed run and changes only its replay, so the run gets past the format
    // check and fails when played back. Index 3 is the entry left with an empty body above; a case
    // inserted before it would shift that index.
    nlohmann::json diverging = nlohmann::json::parse(ScriptedRun("d", level, level));
    diverging["replay"] = "diverges";
    cases[3].body = diverging.dump();
    for (const Case& c : cases) {
        Reply reply = Post(*client, "/v1/runs", c.body, c.token);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.body.value("error", ""), c.error) << c.what;
        EXPECT_FALSE(reply.body.value("reason", "").empty()) << c.what << " is answered with a reason";
        // Compared after each case and not once at the end, so that a failure names the case that
        // wrote something.
        EXPECT_EQ(DatabaseSnapshot(Database()), before) << c.what << " changed the database";
    }
    EXPECT_EQ(Get(*client, "/v1/health").status, 200) << "the server is still up";
    std::string log = ReadFile(server->log());
    // Searches for the part after the dot only, because the part before it is the player's id.
    EXPECT_EQ(log.find(token.substr(token.find('.') + 1)), std::string::npos) << "a token reached the log";
}

TEST(ScoreServerFolder, ASecondProcessOnTheSameDataFolderIsTurnedAway) {
    ScratchFolder folder;
    ServerProcess first({"--data", folder.path()}, {}, folder.path() + "/first.log");
    // The first process must be listening before the second starts; otherwise it would be open
    // which of them gets the folder.
    ASSERT_NE(first.port(), 0);
    // Port 0 lets the system choose a free port, so the second process cannot fail over a port
    // already in use and its exit code 1 comes from the folder.
    ProcessResult second = RunProgram({SIDESTRIKE_SERVER_TESTBED, "--port", "0", "--data", folder.path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another server process uses"), std::string::npos) << second.err;
    EXPECT_EQ(Get(*first.Client(), "/v1/health").status, 200);
}

TEST_P(ScoreServer, TooManyRunsInAMinuteAreRefusedWith429) {
    // With a limit of 3, the runs r0 to r2 pass and r3 is refused. Bob's run right afterwards
    // shows that the count is kept per player.
    auto server = Start({"--runs-per-minute", "3"});
    auto client = server->Client();
    auto [ann, token] = NewPlayer(*client, "ann");
    auto [bob, bobToken] = NewPlayer(*client, "bob");
    RunFigures run{3, 0, 9, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("r" + std::to_string(i), run, run), token).status, 201);
    // Taken after the third accepted run, so the refused fourth must leave the database exactly
    // like this.
    const std::string before = DatabaseSnapshot(Database());
    Reply fourth = Post(*client, "/v1/runs", ScriptedRun("r3", run, run), token);
    EXPECT_EQ(fourth.status, 429);
    EXPECT_EQ(fourth.body.value("error", ""), "too_many_runs");
    EXPECT_EQ(DatabaseSnapshot(Database()), before);
    EXPECT_EQ(Post(*client, "/v1/runs", ScriptedRun("b0", run, run), bobToken).status, 201)
        << "each player has his own";
}

TEST_P(ScoreServer, NamesOutsideTheRuleAndMalformedRequestsAreRefusedWithoutHarm) {
    auto server = Start();
    auto client = server->Client();
    const std::string before = DatabaseSnapshot(Database());
    // The length limit is tested from both sides: 25 letters are refused here, and 24 are accepted
    // near the end of the test. The other names hold markup, a leading space, a trailing newline
    // and characters outside ASCII.
    for (const std::string& name : {std::string(), std::string(25, 'a'), std::string("<script>"), std::string(" ann"),
                                    std::string("ann\n"), std::string("\xc3\xa9t\xc3\xa9")}) {
        Reply reply = Post(*client, "/v1/players", nlohmann::json{{"name", name}}.dump());
        EXPECT_EQ(reply.status, 400) << "name \"" << name << "\"";
        EXPECT_EQ(reply.body.value("error", ""), "bad_name") << name;
    }
    EXPECT_EQ(Post(*client, "/v1/players", "{\"name\": 7}").status, 400);
    EXPECT_EQ(Post(*client, "/v1/players", "not json").status, 400);
    // These 10,000 brackets are not valid JSON either, but the answer is 413 and not 400: the size
    // decides before the content does.
    EXPECT_EQ(Post(*client, "/v1/players", std::string(10000, '[')).status, 413);
    EXPECT_EQ(Get(*client, "/v1/boards/leaderboard_total_coins?top=-1").status, 400);
    EXPECT_EQ(Get(*client, "/v1/boards/leaderboard_total_coins?top=1000").status, 400);
    // The parameter takes a player's numeric id, so a name is refused as malformed and not looked
    // up.
    EXPECT_EQ(Get(*client, "/v1/boards/leaderboard_total_coins?around=bob").status, 400);
    EXPECT_EQ(Get(*client, "/v1/no/such/route").status, 404);
    EXPECT_EQ(DatabaseSnapshot(Database()), before);
    // Bytes that are no HTTP at all.
    httplib::Client raw("127.0.0.1", server->port());
    EXPECT_EQ(Post(raw, "/v1/players", std::string(4096, '\0')).status, 400);
    EXPECT_EQ(Post(*client, "/v1/players", nlohmann::json{{"name", std::string(24, 'z')}}.dump()).status, 201);
    EXPECT_EQ(Get(*client, "/v1/health").status, 200);
}

// An answer of 201 is a promise that the credit is stored. Each client waits for its reply before
// sending the next run, so at the kill it has at most one run whose outcome it does not know. The
// board must therefore show the number answered or one more.
TEST_P(ScoreServer, EveryRunAnswered201IsOnTheBoardAfterTheServerIsKilledMidway) {
    auto server = Start({"--runs-per-minute", "100000"});
    auto setup = server->Client();
    constexpr int Clients = 6;
    std::vector<std::pair<int64_t, std::string>> players;
    for (int i = 0; i < Clients; ++i) players.push_back(NewPlayer(*setup, "p" + std::to_string(i)));
    // Each thread writes only its own element and the main thread reads them after the joins, so
    // the counters need no lock.
    std::vector<int> answered(Clients, 0);
    std::atomic<bool> go{true};
    std::vector<std::thread> threads;
    for (int i = 0; i < Clients; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run; the rest is shared by reference and outlives the threads, which are joined in this
        // test.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server->port());
            // Limits how long a thread can hang on a reply, so that the joins below come to an
            // end.
            client.set_read_timeout(10, 0);
            // Each run is one kill, so a player's total counts the runs credited to it.
            for (int n = 0; go && n < 10000; ++n) {
                RunFigures one{1, 0, 0, 0};
                // The name is different for each run, such as p2-17; a repeated one would be
                // answered 409 as a duplicate and not counted.
                std::string run = ScriptedRun("p" + std::to_string(i) + "-" + std::to_string(n), one, one, 1, 5);
                Reply reply = Post(client, "/v1/runs", run, players[i].second);
                if (reply.status == 201) ++answered[i];
                if (reply.status == 0) break;  // the server is gone
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The kill comes before go is cleared, so the clients are still posting when the server dies.
    // In the reverse order they could all be idle, and nothing would be caught midway.
    server->KillHard();
    go = false;
    for (std::thread& thread : threads) thread.join();
    int total = 0;
    for (int count : answered) total += count;
    ASSERT_GT(total, 20) << "too few runs were answered before the kill to show anything";

    // Starts on the same store as the killed server, with the default run limit, since no more
    // runs are posted.
    auto restarted = Start();
    auto client = restarted->Client();
    // Runs queued or taken when it died are played back after the restart; at most one a client.
    for (int i = 0; i < 100 && Get(*client, "/v1/health").body.value("queued", 1) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Asks for up to 100 lines so that the six players all fit on the board.
    Reply board = Get(*client, "/v1/boards/leaderboard_total_enemies_destroyed?top=100");
    ASSERT_EQ(board.status, 200);
    std::map<std::string, int64_t> totals;
    for (const auto& line : board.body["top"]) totals[line["name"]] = line["value"];
    for (int i = 0; i < Clients; ++i) {
        // The map gives 0 for a player without a line, so one whose runs were all lost fails the
        // lower bound.
        int64_t onBoard = totals["p" + std::to_string(i)];
        EXPECT_GE(onBoard, answered[i]) << "player " << i << " lost runs answered 201";
        EXPECT_LE(onBoard, answered[i] + 1) << "player " << i << " was credited runs never sent or twice";
    }
    std::string snapshot = DatabaseSnapshot(Database());
    // The snapshot must contain the record of the third migration. The restarted server has a log
    // of its own, so the word "applied" in it would mean that migrations ran a second time.
    EXPECT_NE(snapshot.find("3|003_verification_queue.sql|"), std::string::npos) << "migrations are recorded";
    EXPECT_EQ(ReadFile(restarted->log()).find("applied"), std::string::npos) << "and applied once";
}

TEST_P(ScoreServer, ARunNotPlayedBackInTimeIsAnswered202AndCreditedOnceLater) {
    // The run below is scripted to take longer to play back than the 0.1 allowed for an answer, so
    // the server must reply before the result is known. Shortening one or raising the other could
    // turn the 202 into a 201.
    auto server = Start({"--answer-within", "0.1"});
    auto client = server->Client();
    auto [ann, token] = NewPlayer(*client, "ann");
    RunFigures run{7, 0, 21, 0};
    const std::string slow = ScriptedRun("slow", run, run, 1, 700);
    Reply queued = Post(*client, "/v1/runs", slow, token);
    ASSERT_EQ(queued.status, 202) << queued.body;
    EXPECT_EQ(queued.body.value("state", ""), "queued");
    EXPECT_EQ(Post(*client, "/v1/runs", slow, token).status, 409) << "a queued run is not queued twice";
    int64_t credited = 0;
    // Waits for at most 100 pauses of 50 ms, about 5 seconds, and stops at the first credit seen.
    // A run credited twice by then would show 14 instead of 7.
    for (int i = 0; i < 100 && credited == 0; ++i) {
        Reply board = Get(*client, "/v1/boards/leaderboard_total_enemies_destroyed");
        if (!board.body["top"].empty()) credited = board.body["top"][0]["value"];
        if (credited == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(credited, 7);
    EXPECT_EQ(Post(*client, "/v1/runs", slow, token).status, 409) << "nor credited twice";
}

TEST_P(ScoreServer, TheShippedServerPlaysRealReplaysAndTakesNoScriptedRunForOne) {
    // Launched directly and not through Start, so the port has to be found in the log. The lambda
    // is called on the spot to put the program, the port option and the store arguments into one
    // list.
    ChildProcess shipped(
        [&] {
            std::vector<std::string> argv{SIDESTRIKE_SERVER, "--port", "0"};
            for (const std::string& arg : StoreArgs()) argv.push_back(arg);
            return argv;
        }(),
        {}, folder_.path() + "/shipped.log");
    int port = 0;
    const std::string mark = "listening on http://127.0.0.1:";
    // Polls for at most 300 pauses of 20 ms, about 6 seconds. The port is the number right after
    // the mark, and atoi stops at the first character that is not a digit.
    for (int i = 0; i < 300 && port == 0; ++i) {
        std::string text = ReadFile(folder_.path() + "/shipped.log");
        if (text.find(mark) != std::string::npos) port = std::atoi(text.c_str() + text.find(mark) + mark.size());
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(port, 0) << ReadFile(folder_.path() + "/shipped.log");
    httplib::Client client("127.0.0.1", port);
    auto [ann, token] = NewPlayer(client, "ann");
    RunFigures run{30, 0, 590, 1};
    // The body states its own proof, so accepting it would credit 30 kills that no replay shows.
    // It must fail as malformed, before anything is played back, and leave the board empty.
    Reply reply = Post(client, "/v1/runs", ScriptedRun("any", run, run), token);
    EXPECT_EQ(reply.status, 400) << reply.body;
    EXPECT_EQ(reply.body.value("error", ""), "malformed");
    EXPECT_NE(reply.body.value("reason", "").find("not a replay"), std::string::npos) << reply.body;
    EXPECT_TRUE(Get(client, "/v1/boards/leaderboard_total_enemies_destroyed").body["top"].empty());
}

TEST_P(ScoreServer, OptionsOutsideTheirRangeStopTheServerWithExit2) {
    // In turn: a port above 65535, a size that is not a number, an option without its value, an
    // unknown option, and no arguments at all.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--port", "70000"}, {"--max-body", "big"}, {"--runs-per-minute"}, {"--colour", "red"}, {}}) {
        std::vector<std::string> argv{SIDESTRIKE_SERVER};
        argv.insert(argv.end(), args.begin(), args.end());
        // The store arguments are added so that the option under test is the only thing wrong. The
        // empty list stays empty, because the missing store is itself the error there.
        if (!args.empty())
            for (const std::string& arg : StoreArgs()) argv.push_back(arg);
        ProcessResult result = RunProgram(argv);
        // Exit code 2 marks a wrong command line, apart from the 1 given when the data folder is
        // already in use.
        EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "no store" : args[0]);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
}

// Runs each fixture test once per back end; the lambda puts the back end's name at the end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreServer, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& backend) { return backend.param; });

// Several server processes on one PostgreSQL share its queue: a process that only takes requests
// gets its runs played back by another.
TEST(ScoreServerProcesses, ARunQueuedByOneProcessIsPlayedBackByAnother) {
    PostgresCluster cluster;
    if (!cluster.running()) GTEST_SKIP() << "PostgreSQL back end skipped: " << cluster.skipReason();
    ScratchFolder folder;
    // With no verifiers of its own, this process cannot play a run back, so a credit for a run
    // posted here has to come from the worker.
    ServerProcess front({"--database", cluster.Url()}, {"--verifiers", "0"}, folder.path() + "/front.log");
    ServerProcess worker({"--database", cluster.Url()}, {"--verifiers", "2"}, folder.path() + "/worker.log");
    ASSERT_NE(front.port(), 0) << ReadFile(front.log());
    ASSERT_NE(worker.port(), 0) << ReadFile(worker.log());
    auto client = front.Client();
    Reply player = Post(*client, "/v1/players", "{\"name\": \"ann\"}");
    std::string token = player.body.value("token", "");
    std::vector<std::thread> threads;
    std::atomic<int> credited{0};
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            // Each thread uses its own connection, so the four requests are open at the same time.
            // An answer of 201, not 202, means that the front process waited and learned the
            // worker's result.
            auto own = front.Client();
            RunFigures run{5, 0, 15, 0};
            if (Post(*own, "/v1/runs", ScriptedRun("slow" + std::to_string(i), run, run, 1, 200), token).status == 201)
                ++credited;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(credited, 4);
    Reply board = Get(*worker.Client(), "/v1/boards/leaderboard_total_enemies_destroyed");
    // Four runs of 5 kills make 20. Reading through the worker shows that both processes see the
    // same boards.
    EXPECT_EQ(board.body["top"][0]["value"], 20);
}

// A process that dies while playing a run back leaves it taken; once its lease runs out another
// process plays it back and credits it, once.
TEST(ScoreServerProcesses, ARunTakenByAProcessThatDiesIsPlayedBackByAnotherAfterItsLease) {
    PostgresCluster cluster;
    if (!cluster.running()) GTEST_SKIP() << "PostgreSQL back end skipped: " << cluster.skipReason();
    ScratchFolder folder;
    auto first = std::make_unique<ServerProcess>(std::vector<std::string>{"--database", cluster.Url()},
                                                 std::vector<std::string>{"--verifiers", "1", "--lease", "1"},
                                                 folder.path() + "/first.log");
    ASSERT_NE(first->port(), 0) << ReadFile(first->log());
    auto client = first->Client();
    Reply player = Post(*client, "/v1/players", "{\"name\": \"ann\"}");
    std::string token = player.body.value("token", "");
    RunFigures run{9, 4, 27, 0};
    // Posted from a thread because the request stays open while the run is played back. Its reply
    // is ignored, as the server is killed before it can be expected.
    std::thread poster([&] { Post(*first->Client(), "/v1/runs", ScriptedRun("orphan", run, run, 1, 1500), token); });
    PostgresConnection db(cluster.Url());
    bool taken = false;
    for (int i = 0; i < 100 && !taken; ++i) {
        // Reads the queue table directly, since the test must know that the run has been taken and
        // not merely queued. Killing the process too early would leave no lease to run out.
        taken = !db.Query("SELECT 1 FROM verify_jobs WHERE state = 'taken'").empty();
        if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(taken);
    first->KillHard();
    // The kill breaks the open request, which lets the thread end. The first object must live
    // until this join, because the thread uses its client.
    poster.join();

    ServerProcess second({"--database", cluster.Url()}, {"--verifiers", "1", "--lease", "1"},
                         folder.path() + "/second.log");
    auto reader = second.Client();
    int64_t credited = 0;
    // Up to 160 pauses of 50 ms, about 8 seconds, to cover the one-second lease and then a full
    // new playback. The board is read as the signal: it stays empty until the wave of 4 is
    // credited.
    for (int i = 0; i < 160 && credited == 0; ++i) {
        Reply board = Get(*reader, "/v1/boards/leaderboard_best_wave_on_endless");
        if (!board.body["top"].empty()) credited = board.body["top"][0]["value"];
        if (credited == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(credited, 4);
    // A best wave would look the same after a second credit, so the rows of the runs table are
    // counted to show that there was only one.
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM runs").at(0).Int(0), 1);
}

}  // namespace
