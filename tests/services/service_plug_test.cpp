/*
 * Checks when ServicePlug reports scores to the leaderboards and when it opens their screen, using
 * the local mobile services in place of a real kit. Creating the plug starts the sign-in, which
 * ends some frames later; its success sends four scores read from storage. Tests therefore set
 * stored values and signInSucceeds first, create the plug, tick a second and then read the event
 * log through Reports. Events are cleared before the step under test, since the sign-in itself
 * already logs reports.
 */
#include "services/service_plug.h"

#include <filesystem>

#include "core/game_info.h"
#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "platform/services/local_mobile_services.h"
#include "platform/services/mobile_services.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

class Leaderboards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The kit is shared by the whole program, so an earlier test's sign-in must not carry
        // over.
        Mobile::Reset();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Mobile::Reset();
    }
    // The cast is to a reference, so it throws std::bad_cast if Mobile holds some other
    // implementation.
    static LocalMobileServices& Kit() { return dynamic_cast<LocalMobileServices&>(Mobile::Get()); }
    static ServicePlug* MakePlug() {
        auto* plug = GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();
        TickFrames(1);
        return plug;
    }
    // Arguments follow the order in which the boards are reported. Coins go through
    // GameInfo::COIN, the other three straight into PrefStore.
    static void Stored(int kills, int wave, int coins, int wins) {
        PrefStore::SetInt("KillEnemies", kills);
        PrefStore::SetInt("WaveEndless", wave);
        GameInfo::COIN.SetValue(coins);
        PrefStore::SetInt("Wincount", wins);
    }
    // (board, score) of every score report logged.
    std::vector<std::pair<std::string, long long>> Reports() const {
        std::vector<std::pair<std::string, long long>> out;
        for (const Json& e : events.Of("leaderboard"))
            if (e["action"] == "report") out.emplace_back(e["board"], e["score"]);
        return out;
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: at 60 frames a second, 1 s
    // gives 60.
    static void TickSeconds(float s) { TickFrames(static_cast<int>(s * 60 + 0.5f)); }

    EventCapture events;
};

TEST_F(Leaderboards, AfterTheSignInTheFourScoresAreReportedOnceFromTheStoredValues) {
    Stored(7, 4, 1234, 3);
    MakePlug();
    EXPECT_TRUE(Kit().isRuntimeInitialized());
    EXPECT_TRUE(Reports().empty()) << "not before the sign-in has ended";
    // Changed between the plug's creation and the end of the sign-in. Seeing 8, 5, 2000 and 6
    // instead of 7, 4, 1234 and 3 proves that the values are read late.
    Stored(8, 5, 2000, 6);  // what is stored when the sign-in ends counts
    TickSeconds(1);
    using R = std::pair<std::string, long long>;
    EXPECT_EQ(Reports(), (std::vector<R>{{"leaderboard_total_enemies_destroyed", 8},
                                         {"leaderboard_best_wave_on_endless", 5},
                                         {"leaderboard_total_coins", 2000},
                                         {"leaderboard_total_win_times", 6}}));
    TickSeconds(2);
    EXPECT_EQ(Reports().size(), 4u) << "once";
}

TEST_F(Leaderboards, AFailedSignInReportsNothingAndARankingTapBeforeSignInOnlyInitialises) {
    // Set before the plug exists, because creating it already starts a sign-in.
    Kit().signInSucceeds = false;
    ServicePlug* plug = MakePlug();
    TickSeconds(1);
    EXPECT_FALSE(Kit().isGameServicesInitialized());
    events.Clear();
    Kit().signInSucceeds = true;
    // Not signed in yet, so the tap starts a second sign-in and neither opens the screen nor
    // reports at once. When that sign-in ends, the four reports follow, as they do after the one
    // at startup.
    plug->ShowLeaderBoard();
    for (const Json& e : events.Of("leaderboard")) EXPECT_NE(e["action"], "show") << "no screen before sign-in";
    EXPECT_TRUE(Reports().empty());
    TickSeconds(1);  // the sign-in that tap started ends, and reports the scores
    EXPECT_TRUE(Kit().isGameServicesInitialized());
    EXPECT_EQ(Reports().size(), 4u);
}

TEST_F(Leaderboards, ARankingTapAfterSignInOpensTheBoardsAndReportsTheScores) {
    Stored(1, 2, 3, 4);
    ServicePlug* plug = MakePlug();
    TickSeconds(1);
    // Drops the four reports of the sign-in, so those counted below come from the tap.
    events.Clear();
    plug->ShowLeaderBoard();
    auto boards = events.Of("leaderboard");
    ASSERT_FALSE(boards.empty());
    EXPECT_EQ(boards[0]["action"], "show");
    EXPECT_EQ(boards[0]["shown"], true);
    EXPECT_EQ(Reports().size(), 4u);
}

TEST_F(Leaderboards, EachSubmitReportsToItsOwnBoardOnceSignedIn) {
    ServicePlug* plug = MakePlug();
    TickSeconds(1);
    events.Clear();
    // The method names do not match the boards: submitbestscore feeds enemies destroyed,
    // submitbestdistance the best endless wave and submitmissionlv the wins. Four different values
    // show up any mix-up.
    plug->submitbestscore(11);
    plug->submitbestdistance(12);
    plug->submittotalcoin(13);
    plug->submitmissionlv(14);
    using R = std::pair<std::string, long long>;
    EXPECT_EQ(Reports(), (std::vector<R>{{"leaderboard_total_enemies_destroyed", 11},
                                         {"leaderboard_best_wave_on_endless", 12},
                                         {"leaderboard_total_coins", 13},
                                         {"leaderboard_total_win_times", 14}}));
}

TEST_F(Leaderboards, TheFirstPlugLastsAndALaterCopyRemovesItself) {
    ServicePlug* first = MakePlug();
    GameObject* copy = GameObject::Create("ServicePlug copy");
    copy->AddComponent<ServicePlug>();
    TickFrames(2);
    // The static instance still points to the first plug, so callers that go through it are not
    // affected by the copy.
    EXPECT_EQ(ServicePlug::Instance.get(), first);
    EXPECT_EQ(GameObject::Find("ServicePlug copy"), nullptr);
}
