#include <chrono>
#include <thread>

#include "platform/app/app_options.h"
#include "platform/object/game_object.h"
#include "platform/services/http_client.h"
#include "platform/services/mobile_services.h"
#include "platform/ui/text.h"
#include "services/score_board_panel.h"
#include "services/score_client.h"
#include "services/service_plug.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"

namespace {
// The leaderboards with a score server named: one on a port nobody listens on, so every exchange
// fails at once as a network that is down would.
class ServerLeaderboards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Mobile::Reset();
        AppOptions::Current().scores = "http://127.0.0.1:1";
    }
    void TearDown() override {
        AppOptions::Current().scores.clear();
        Http::Reset();
        GameFixture::TearDown();
        Mobile::Reset();
    }
    static ServicePlug* MakeServerPlug() {
        auto* plug = GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();
        TickFrames(1);
        return plug;
    }
    // Frames, with real time between them for the loopback's answers, until `done` holds.
    template <class F>
    static bool TickUntil(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            TickFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    EventCapture events;
};
using LocalLeaderboards = GameFixture;
}  // namespace

TEST_F(ServerLeaderboards, TheRankingButtonOpensTheServersPanelWhichSaysOfflineWhenNoServerAnswers) {
    ServicePlug* plug = MakeServerPlug();
    TickFrames(40);  // past the kit's sign-in
    plug->ShowLeaderBoard();
    TickFrames(1);
    ASSERT_TRUE(ScoreBoardPanel::Instance);
    // Neither the kit's screen nor its score reports: the server keeps the boards.
    for (const Json& e : events.Of("leaderboard")) {
        EXPECT_NE(e["action"], "show") << e;
        EXPECT_NE(e["action"], "report") << e;
    }
    ASSERT_TRUE(TickUntil([&] { return events.Of("scores").size() >= 5; }));  // start and the four boards
    EXPECT_TRUE(ScoreClient::Get().offline());
    EXPECT_EQ(ScoreBoardPanel::Instance->status->text.rfind("Offline", 0), 0u)
        << ScoreBoardPanel::Instance->status->text;
    ScoreBoardPanel::Instance->Close();
    TickFrames(1);
    EXPECT_FALSE(ScoreBoardPanel::Instance);
}

TEST_F(ServerLeaderboards, ARunWithoutBytesQueuesNothingAndARecordedOneWaitsForTheServer) {
    ServicePlug* plug = MakeServerPlug();
    plug->SubmitRun(RunSubmission{"", RunClaim{3, 0, 5, 1}, "win"});
    ASSERT_FALSE(events.Of("scores").empty());
    EXPECT_EQ(events.Of("scores").back()["what"], "not_queued");
    EXPECT_EQ(ScoreClient::Get().queued(), 0u);

    plug->SubmitRun(RunSubmission{"recorded run", RunClaim{3, 0, 5, 1}, "win"});
    EXPECT_EQ(ScoreClient::Get().queued(), 1u);
    ASSERT_TRUE(TickUntil([&] {
        for (const Json& e : events.Of("scores"))
            if (e["what"] == "held") return true;
        return false;
    }));
    EXPECT_EQ(ScoreClient::Get().queued(), 1u);  // kept for when the server answers
    EXPECT_FALSE(ScoreClient::Get().player().registered());
}

TEST_F(LocalLeaderboards, WithoutAServerAHandedOverRunGoesNowhere) {
    EventCapture events;
    auto* plug = GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();
    TickFrames(1);
    plug->SubmitRun(RunSubmission{"recorded run", RunClaim{1, 0, 0, 0}, "lose"});
    TickFrames(5);
    EXPECT_TRUE(events.Of("scores").empty());
    EXPECT_FALSE(ScoreClient::Get().started());
}

TEST_F(ServerLeaderboards, ARunDroppedFromAFullQueueWhileOnItsWayTakesNoOtherRunWithItsAnswer) {
    LoopbackServer server(LoopbackServer::Reply(201, R"({"player": 1, "name": "Player1000", "token": "1.t"})"));
    AppOptions::Current().scores = server.Url("");
    ScoreClient& client = ScoreClient::Get();
    client.Start(AppOptions::Current().scores);
    for (size_t i = 0; i < ScoreQueue::MaxRuns; ++i)
        client.Submit(RunSubmission{"run" + std::to_string(i), RunClaim{}, "win"});
    ASSERT_TRUE(TickUntil([&] { return !events.Of("scores").empty() && client.player().registered(); }));
    // run0 is on its way now; one more run pushes it out of the full queue before the answer comes.
    client.Submit(RunSubmission{"late", RunClaim{}, "win"});
    ASSERT_EQ(client.queued(), ScoreQueue::MaxRuns);
    ASSERT_TRUE(TickUntil([&] {
        for (const Json& e : events.Of("scores"))
            if (e["what"] == "sent") return true;
        return false;
    }));
    for (const Json& e : events.Of("scores"))
        if (e["what"] == "sent") {
            EXPECT_EQ(e["queued"], ScoreQueue::MaxRuns) << "the answer for run0 took run1 off";
            break;
        }
}
