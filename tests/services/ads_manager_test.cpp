/*
 * Drives AdsManager against two fake backends, then checks LocalAdsBackend over the local ad
 * service. The fixture wires a manager to both fakes on child objects and records each reward type
 * the manager's static event reports. Requests go in through ShowFull and ShowReward, and the
 * fakes count which backend was asked. A shared counter, GameInfo::AdsShowCount, and the manager's
 * own showFullTime decide whether an interstitial request reaches a backend, so tests that are not
 * about the first three requests set the counter to 10 first.
 */
#include "services/ads_manager.h"

#include "core/game_info.h"
#include "platform/app/app_options.h"
#include "platform/object/game_object.h"
#include "platform/services/ads_service.h"
#include "platform/services/local_ads.h"
#include "platform/services/service_pump.h"
#include "services/local_ads_backend.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

using namespace Qarvel::ADS;

namespace {
// A backend whose readiness the test sets and whose shows it counts.
class FakeAds : public Behaviour, public IAds {
public:
    Event<>& OnRewarded() override { return rewarded; }
    void ShowFull() override { ++fulls; }
    void ShowReward() override { ++rewards; }
    bool IsFullLoaded() const override { return fullLoaded; }
    bool IsRewardLoaded() const override { return rewardLoaded; }

    // ShowReward only counts, so a test ends a video by raising this event itself, on whichever
    // fake it chooses.
    Event<> rewarded;
    int fulls = 0, rewards = 0;
    bool fullLoaded = true, rewardLoaded = true;
};
}  // namespace

class AdsManagers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ServicePump::Reset();
        Advertisement::Reset();
        AppOptions::Current().headless = true;
        // Created inactive so that both backend objects can be assigned before SetActive(true)
        // below; the manager must not come alive with those fields still null.
        root = GameObject::Create("AdsManager", nullptr, false);
        GameObject* p = GameObject::Create("primaryAdsGo", &root->transform());
        GameObject* s = GameObject::Create("secondaryAdsGo", &root->transform());
        primary = p->AddComponent<FakeAds>();
        secondary = s->AddComponent<FakeAds>();
        manager = root->AddComponent<AdsManager>();
        manager->primaryAdsGo = p;
        manager->secondaryAdsGo = s;
        root->SetActive(true);
        AdsManager::OnRewarded.Subscribe(this, [this](RewardType t) { rewardsSeen.push_back(t); });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, and its handler captures this, so it has
        // to be removed before the fixture is destroyed.
        AdsManager::OnRewarded.Unsubscribe(this);
        GameFixture::TearDown();
        ServicePump::Reset();
        Advertisement::Reset();
        // Puts the options back to their defaults, so the headless flag from SetUp does not leak
        // into later tests.
        AppOptions::Current() = AppOptions{};
    }

    EventCapture events;
    GameObject* root = nullptr;
    FakeAds* primary = nullptr;
    FakeAds* secondary = nullptr;
    AdsManager* manager = nullptr;
    std::vector<RewardType> rewardsSeen;
};

// Two conditions are traced here. The counter goes 1, 2, 3 without a show, and the fourth request
// shows and sets showFullTime to 0. From then on a request under thirty seconds is dropped before
// it is counted, which is why the counter stays at 4 after the fifth call.
TEST_F(AdsManagers, TheFirstThreeRequestsPastTheGateShowNothingThenTheGateHoldsThirtySeconds) {
    for (int i = 0; i < 3; ++i) manager->ShowFull();
    EXPECT_EQ(primary->fulls, 0);
    EXPECT_EQ(GameInfo::AdsShowCount.Value(), 3);
    manager->ShowFull();
    EXPECT_EQ(primary->fulls, 1);
    EXPECT_FLOAT_EQ(manager->showFullTime, 0);
    manager->ShowFull();  // right after an interstitial: neither counted nor shown
    EXPECT_EQ(primary->fulls, 1);
    EXPECT_EQ(GameInfo::AdsShowCount.Value(), 4);
    // Sixty frames make one second: 60 * 29 frames reach 29 s, and the further 120 below reach 31
    // s, just past the gate.
    for (int i = 0; i < 60 * 29; ++i) TickFrames(1);
    manager->ShowFull();
    EXPECT_EQ(primary->fulls, 1) << "29 s is under the gate";
    for (int i = 0; i < 60 * 2; ++i) TickFrames(1);
    manager->ShowFull();
    EXPECT_EQ(primary->fulls, 2);
}

TEST_F(AdsManagers, TheGateCountsScaledTime) {
    GameInfo::AdsShowCount.SetValue(10);
    manager->ShowFull();
    ASSERT_EQ(primary->fulls, 1);
    // With the scale at 0, forty seconds' worth of frames add nothing to the gate's clock, so the
    // second request is still held.
    Time::SetTimeScale(0);
    for (int i = 0; i < 60 * 40; ++i) TickFrames(1);
    manager->ShowFull();
    EXPECT_EQ(primary->fulls, 1);
}

TEST_F(AdsManagers, ThePrimaryBackendIsAskedFirstThenTheSecondaryThenAWarning) {
    GameInfo::AdsShowCount.SetValue(10);
    manager->ShowReward(RewardType::ForX2);
    EXPECT_EQ(primary->rewards, 1);
    primary->rewardLoaded = false;
    manager->ShowReward(RewardType::ForCoin);
    EXPECT_EQ(secondary->rewards, 1);
    secondary->rewardLoaded = false;
    EXPECT_FALSE(manager->IsReawredLoaded());
    manager->ShowReward(RewardType::ForCoin);
    EXPECT_EQ(events.Logs("warning"), std::vector<std::string>{"No one reward Ads loaded"});

    primary->fullLoaded = secondary->fullLoaded = false;
    manager->ShowFull();
    EXPECT_EQ(events.Logs("warning").back(), "No one Full Ads loaded");
    // No frame runs in this test, so a value above 30 is the one the manager started with; a reset
    // by the failed request would leave 0.
    EXPECT_GT(manager->showFullTime, 30) << "a request that showed nothing does not restart the gate";
}

// The backends' event carries no type, so the manager has to remember the one from the latest
// request. The secondary's event counts too, although the primary was loaded and asked both times.
TEST_F(AdsManagers, EitherBackendsFinishedVideoIsReportedWithTheRewardTypeOfTheRequest) {
    manager->ShowReward(RewardType::ForX2);
    primary->rewarded.Raise();
    manager->ShowReward(RewardType::ForCoin);
    secondary->rewarded.Raise();
    EXPECT_EQ(rewardsSeen, (std::vector<RewardType>{RewardType::ForX2, RewardType::ForCoin}));
}

TEST_F(AdsManagers, ALaterCopyRemovesItselfAndTheFirstStays) {
    GameObject* copy = GameObject::Create("AdsManager (copy)");
    copy->AddComponent<AdsManager>();
    // The copy is gone only after a frame has run, so the lookup by name has to wait for it.
    TickFrames(1);
    EXPECT_EQ(AdsManager::Instance.get(), manager);
    EXPECT_EQ(GameObject::Find("AdsManager (copy)"), nullptr);
}

// The backend over the local service reports only the rewarded videos it showed itself.
using LocalBackend = AdsManagers;

TEST_F(LocalBackend, ReportsOnlyItsOwnRewardedVideosWatchedToTheEnd) {
    GameObject* go = GameObject::Create("backend");
    auto* backend = go->AddComponent<LocalAdsBackend>();
    int rewarded = 0;
    backend->OnRewarded().Subscribe(&rewarded, [&rewarded] { ++rewarded; });
    Advertisement::Get().Initialize("test", false);
    // The placements are not ready straight after Initialize; 70 frames, a little over a second,
    // give them time to load.
    for (int i = 0; i < 70; ++i) TickFrames(1);
    ASSERT_TRUE(backend->IsRewardLoaded());
    ASSERT_TRUE(backend->IsFullLoaded());

    Advertisement::Get().Show("rewardedVideo");  // asked for by someone else
    TickFrames(5);
    EXPECT_EQ(rewarded, 0);
    backend->ShowFull();
    TickFrames(5);
    EXPECT_EQ(rewarded, 0) << "interstitials are not rewards";
    backend->ShowReward();
    TickFrames(5);
    EXPECT_EQ(rewarded, 1);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    backend->ShowReward();
    TickFrames(5);
    EXPECT_EQ(rewarded, 1);
    // Four shows were logged in order: the outside request, the interstitial, the watched reward
    // and the skipped one. Index 1 is therefore the interstitial from ShowFull, which uses the
    // "video" placement.
    auto ads = events.Of("ad");
    ASSERT_EQ(ads.size(), 4u);
    EXPECT_EQ(ads[1]["placement"], "video");
}
