/*
 * Checks the ad service from initialisation to the result of an ad. Initialize starts loading the
 * placements, which become ready within a second, and Show then ends in a ShowResult that goes to
 * both its callback and the listeners in a later frame. The driver's outcome decides that result
 * in headless mode, while in a window the player's tap on the close button does. The service keeps
 * plain pointers to listeners, so a Recorder on the stack is removed before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/object/game_object.h"
#include "platform/services/local_ads.h"
#include "platform/ui/canvas_metrics.h"
#include "services_fixture.h"
#include "support/driver_line.h"
#include "support/event_capture.h"

namespace {
// Records what the service reports, in order.
struct Recorder : AdsListener {
    std::vector<std::string> log;
    void OnAdReady(const std::string& p) override { log.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { log.push_back("error " + m); }
    void OnAdStarted(const std::string& p) override { log.push_back("started " + p); }
    void OnAdFinished(const std::string& p, ShowResult r) override {
        // The result comes last, so an ad that could not be shown reads "finished video failed".
        log.push_back("finished " + p + " " + ToString(r));
    }
};

// A listener that is a behaviour, as the game's ads adapter is.
class ListeningBehaviour : public Behaviour, public AdsListener {
public:
    // Counts calls. An instance of this class is destroyed without being removed as a listener,
    // which the service has to notice.
    int finished = 0;
    void OnAdFinished(const std::string&, ShowResult) override { ++finished; }
};

class AdsTest : public ServicesFixture {
protected:
    // Looks the service up on every call, because a test replaces it through Install and a stored
    // reference would then dangle.
    AdsService& ads() { return Advertisement::Get(); }
    void InitializeAndLoad() {
        ads().Initialize(AdsSettings::Current().gameId, false);
        TickFrames(61);  // the placements load within a second
    }
    // A failed assertion leaves this helper but not the calling test, which carries on.
    static void Ads(const std::string& outcome) { ASSERT_EQ(RunDriverLine("ads " + outcome), ""); }
    // Taps a panel button as a finger would: press in one frame, release in the next, with the
    // input ageing between frames as the game loop does it.
    static void Tap(Vector2 canvasPoint) {
        // Panel buttons are laid out in canvas units, while pointer input is given in screen
        // units.
        Vector2 screen = CanvasMetrics::ToScreen(canvasPoint);
        Input::PointerDown(screen);
        TickFrames(1);
        Input::BeginFrame();
        Input::PointerUp(screen);
        TickFrames(1);
        // Ages the release as well, so that the next tap does not start with a leftover one.
        Input::BeginFrame();
    }
};
}  // namespace

TEST_F(AdsTest, PlacementsAreReadyOnlyAfterInitialisationAndLoading) {
    Recorder r;
    ads().AddListener(&r);
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    // The refusal is reported to listeners and does not block a later call with a proper
    // identifier.
    ads().Initialize("", false);  // no identifier: refused
    TickFrames(1);
    EXPECT_FALSE(ads().isInitialized());
    ads().Initialize(AdsSettings::Current().gameId, false);
    EXPECT_TRUE(ads().isInitialized());
    // Initialised is not yet ready: after half a second the placements are still loading. The 31
    // frames that follow bring the total to 61, just over a second.
    TickFrames(30);
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    TickFrames(31);
    EXPECT_TRUE(ads().IsReady("rewardedVideo"));
    std::vector<std::string> expected{"error no game identifier", "ready video", "ready rewardedVideo",
                                      "ready bannerPlacement"};
    EXPECT_EQ(r.log, expected);
    ads().RemoveListener(&r);
}

TEST_F(AdsTest, TheDriversOutcomeDecidesHowHeadlessAdsEndDeliveredAtLaterFrames) {
    InitializeAndLoad();
    // Starts after loading and spans the three cases, so it collects one ad event from each.
    EventCapture events;
    struct Case {
        const char* command;
        ShowResult result;
    } cases[] = {{"finished", ShowResult::Finished}, {"skipped", ShowResult::Skipped}, {"failed", ShowResult::Failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Ads(c.command);
        Recorder r;
        ads().AddListener(&r);
        bool called = false;
        // The failed case ends with the value got already holds, so called is what proves that an
        // answer came.
        ShowResult got = ShowResult::Failed;
        std::thread::id where;
        ads().Show("rewardedVideo", [&](ShowResult result) {
            called = true;
            got = result;
            where = std::this_thread::get_id();
        });
        EXPECT_TRUE(ads().isShowing());
        EXPECT_FALSE(called);
        // Show only marks the ad as showing. The first frame reports the start and the second the
        // end, so the callback never runs inside Show.
        TickFrames(1);
        EXPECT_EQ(r.log, std::vector<std::string>{"started rewardedVideo"});
        TickFrames(1);
        ASSERT_TRUE(called);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(where, std::this_thread::get_id());
        // The driver's words are the same as the names ToString gives the results, so the command
        // can be compared directly.
        EXPECT_EQ(r.log.back(), std::string("finished rewardedVideo ") + c.command);
        EXPECT_FALSE(ads().isShowing());
        ads().RemoveListener(&r);
    }
    auto logged = events.Of("ad");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["placement"], "rewardedVideo");
    EXPECT_EQ(logged[0]["result"], "finished");
    EXPECT_EQ(logged[1]["result"], "skipped");
    EXPECT_EQ(logged[2]["result"], "failed");
}

TEST_F(AdsTest, UnavailableAdsAreNeverReadyAndShowingOneFails) {
    InitializeAndLoad();
    // Affects placements that have already loaded, and the switch back further down makes them
    // ready again without a new load.
    Ads("unavailable");
    EXPECT_FALSE(ads().IsReady("video"));
    EventCapture events;
    Recorder r;
    ads().AddListener(&r);
    // Starts at the opposite of what is expected, so a callback that never ran would fail the
    // check.
    ShowResult got = ShowResult::Finished;
    ads().Show("video", [&](ShowResult result) { got = result; });
    // A refused ad does not occupy the service, though its failure still arrives a frame later.
    EXPECT_FALSE(ads().isShowing());
    TickFrames(1);
    EXPECT_EQ(got, ShowResult::Failed);
    // Two entries, the error and the end: an ad that was refused is not reported as started.
    ASSERT_EQ(r.log.size(), 2u);
    EXPECT_EQ(r.log[0], "error placement video is not ready");
    EXPECT_EQ(r.log[1], "finished video failed");
    ASSERT_EQ(events.Of("ad").size(), 1u);
    EXPECT_EQ(events.Of("ad")[0]["result"], "failed");
    Ads("finished");
    EXPECT_TRUE(ads().IsReady("video"));
    ads().RemoveListener(&r);
}

TEST_F(AdsTest, ASecondAdWhileOneIsShowingFailsWithoutDisturbingTheFirst) {
    InitializeAndLoad();
    // Each starts at the opposite of its expected result, so neither check can pass without a
    // callback.
    ShowResult first = ShowResult::Failed, second = ShowResult::Finished;
    ads().Show("video", [&](ShowResult r) { first = r; });
    ads().Show("rewardedVideo", [&](ShowResult r) { second = r; });
    TickFrames(3);
    EXPECT_EQ(first, ShowResult::Finished);
    EXPECT_EQ(second, ShowResult::Failed);
}

TEST_F(AdsTest, AListenerWhoseObjectWasDestroyedIsNoLongerCalled) {
    InitializeAndLoad();
    auto* alive = GameObject::Create("adapter")->AddComponent<ListeningBehaviour>();
    auto* doomed = GameObject::Create("copy")->AddComponent<ListeningBehaviour>();
    ads().AddListener(alive);
    ads().AddListener(doomed);
    // The object goes without RemoveListener being called for it. The tick completes the
    // destruction before an ad is shown.
    Destroy(doomed->gameObject());
    TickFrames(1);
    ads().Show("rewardedVideo");
    TickFrames(2);  // would touch freed memory (and fail under the sanitizers) if the copy were still called
    // The other listener must still hear of the ad, exactly once, after its neighbour has been
    // dropped.
    EXPECT_EQ(alive->finished, 1);
}

TEST_F(AdsTest, WindowedAnAdIsAPanelWhoseCloseButtonSkipsBeforeTheCountdownAndFinishesAfter) {
    // With headless off the service puts up a real panel and waits for a tap, instead of taking
    // the driver's outcome.
    AppOptions::Current().headless = false;
    InitializeAndLoad();
    // The first pass closes the ad during the countdown and the second after it. The second also
    // shows that a new ad can follow a closed one.
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        ShowResult got = ShowResult::Failed;
        bool called = false;
        ads().Show("rewardedVideo", [&](ShowResult r) {
            got = r;
            called = true;
        });
        TickFrames(1);
        // panel() is reached through the concrete type, so the cast relies on LocalAds being the
        // installed service.
        auto& local = static_cast<LocalAds&>(ads());
        ServicePanel* panel = local.panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->title, "Advertisement");
        EXPECT_EQ(panel->gameObject()->name(), "Advertisement");
        EXPECT_EQ(panel->lines[1], "Reward in 5");
        // The whole screen is the ad: taps anywhere are over a widget, and the driver can click its button.
        EXPECT_TRUE(WidgetQuery::IsOverWidget({100, 100}));
        EXPECT_TRUE(WidgetQuery::FindClickable("adCloseButton").has_value());
        if (wait) {
            // About 4 of the 5 seconds have passed, and the label shows the remaining time rounded
            // up to 1.
            TickFrames(4 * 60);
            EXPECT_EQ(panel->lines[1], "Reward in 1");
            TickFrames(60);
            EXPECT_EQ(panel->lines[1], "Thanks for watching!");
            EXPECT_EQ(panel->buttons[0].label, "Close");
        }
        // The end of the countdown does not finish the ad by itself; the result waits for the
        // button.
        EXPECT_FALSE(called);
        Tap(panel->ButtonCentre("adCloseButton"));
        ASSERT_TRUE(called);
        EXPECT_EQ(got, wait ? ShowResult::Finished : ShowResult::Skipped);
        // The service lets go of the panel at once, while its object needs another frame to
        // disappear.
        EXPECT_EQ(local.panel(), nullptr);
        TickFrames(1);
        EXPECT_EQ(GameObject::Find("Advertisement"), nullptr);
    }
}

TEST_F(AdsTest, ABannerShowsOnlyWhenItsPlacementIsReadyAndHidesOnRequest) {
    EventCapture events;
    Recorder r;
    ads().AddListener(&r);
    // Asked for before initialisation, so the banner is refused and the error reaches the listener
    // at the next frame.
    ads().ShowBanner("bannerPlacement");
    TickFrames(1);
    EXPECT_FALSE(ads().isBannerShowing());
    EXPECT_EQ(r.log, std::vector<std::string>{"error banner placement bannerPlacement is not ready"});
    InitializeAndLoad();
    ads().SetBannerPosition(BannerPosition::BottomCenter);
    ads().ShowBanner("bannerPlacement");
    // No tick is needed: a ready banner shows within the call, unlike the reports about an ad.
    EXPECT_TRUE(ads().isBannerShowing());
    EXPECT_NE(GameObject::Find("AdBanner"), nullptr);
    ads().HideBanner();
    EXPECT_FALSE(ads().isBannerShowing());
    EXPECT_NE(GameObject::Find("AdBanner"), nullptr);  // hidden, not destroyed
    ads().ShowBanner("bannerPlacement");
    // Passing true destroys the banner's object as well, which is gone after the next frame.
    ads().HideBanner(true);
    TickFrames(1);
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
    auto banners = events.Of("banner");
    // Two shows and two hides. The refused request at the start adds no event.
    ASSERT_EQ(banners.size(), 4u);
    EXPECT_EQ(banners[0]["visible"], true);
    EXPECT_EQ(banners[1]["visible"], false);
    ads().RemoveListener(&r);
}

TEST_F(AdsTest, AnswersQueuedForAServiceThatWasReplacedAreDropped) {
    InitializeAndLoad();
    bool called = false;
    ads().Show("rewardedVideo", [&](ShowResult) { called = true; });
    Advertisement::Install(std::make_unique<LocalAds>());  // the old service is gone before its answer
    TickFrames(3);  // would run a freed service's callback (and fail under the sanitizers) if kept
    EXPECT_FALSE(called);
    // ads() now finds the new service, which has not taken over the old one's ad.
    EXPECT_FALSE(ads().isShowing());
}
