/*
 * Drives the free-coins button through time of day, allowance and video readiness, and checks its
 * label, whether it can be pressed and what a video pays. The time is either written straight into
 * the button or given as a service answer through AnswerTime. A watched video pays in stages: the
 * press spends a unit and sets LogicM::isFreeCoins, a later frame clears that flag and opens the
 * reward popup, and the coins are counted once the popup has closed. The tests therefore run
 * frames between these steps.
 */
#include "meta/daily_event.h"

#include <map>
#include <set>

#include "core/logic_m.h"
#include "meta/meta_fixture.h"
#include "meta/reward_ui_controller.h"
#include "platform/ui/button.h"
#include "services/data_manager.h"

namespace {
class DailyEvents : public MetaFixture {
protected:
    DailyEvent& Free() { return *widgets.dailyEvent; }
    std::string Label() { return Free().timeLabel->text; }
    bool Open() { return Free().timerButton->IsInteractable(); }
    static DataManager& Data() { return *DataManager::Instance; }
    static void AdsLoaded() { TickFrames(70); }  // placements are ready a second after start-up
    void FinishPopup() {
        // Stops after 600 frames, ten seconds, so a popup that never closes cannot hang the test;
        // the checks on the coins then have to catch it.
        for (int i = 0; i < 600 && widgets.popup.rewardUI->activeSelf(); ++i) TickFrames(1);
    }
};
}  // namespace

TEST_F(DailyEvents, EachCaseOfTheWindowAllowanceAndVideoTable) {
    // The countdown is signed. With an allowance left inside the window it runs to the end, 18:00
    // - 12:00 = 06:00:00. In the other cases it is the start minus now: 10:00 - 08:00 = 02:00:00
    // before the window, 10:00 - 19:00 = -09:00:00 after it, and -02:00:00 at noon with nothing
    // left. After the window the button is active even without a video, and an empty allowance
    // becomes 10.
    struct Case {
        char name;
        const char* now;
        int allowance;
        bool ready;
        const char* label;
        const char* remaining;  // what the countdown is armed with
        int allowanceAfter;
    };
    // The window runs from 10:00 to 18:00.
    const Case cases[] = {
        {'a', "12:00:00", 3, true, "ACTIVE", "06:00:00", 3},   {'b', "12:00:00", 3, false, "WAIT", "06:00:00", 3},
        {'c', "12:00:00", 0, true, "WAIT", "-02:00:00", 0},    {'d', "08:00:00", 0, true, "WAIT", "02:00:00", 0},
        {'e', "08:00:00", 3, true, "WAIT", "02:00:00", 3},     {'f', "19:00:00", 0, true, "ACTIVE", "-09:00:00", 10},
        {'g', "19:00:00", 3, false, "ACTIVE", "-09:00:00", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("case ") + c.name);
        // Each case starts from a fresh game, so no label, allowance or time carries over from the
        // one before.
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        LocalAds::SetHeadlessOutcome(c.ready ? LocalAds::Outcome::Finished : LocalAds::Outcome::Unavailable);
        RunTimeLoader::LoadManagers();
        BuildMenu();
        Free().StartTime = "10:00:00";
        Free().EndTime = "18:00:00";
        AdsLoaded();
        ASSERT_EQ(Label(), "---") << "no answer yet";
        // Set only after the button has started, because starting with an empty allowance refills
        // it to ten and would undo the zero of cases c, d and f.
        Data().SetFreeAdNumber(c.allowance);
        Free().currentTime = *TimeSpan::Parse(c.now);
        Free().timerSet = true;
        // One frame is enough for the button to judge the time and allowance just written.
        TickFrames(1);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(Open(), std::string(c.label) == "ACTIVE");
        EXPECT_EQ(Free()._remainingTime.ToString(), c.remaining);
        EXPECT_EQ(Data().FreeAdNumber(), c.allowanceAfter);
    }
}

TEST_F(DailyEvents, AnEmptyAllowanceIsRefilledByTenWhenTheButtonStarts) {
    PrefStore::SetInt("FreeAdsNumber", 0);
    Data().ResetFreeAds();
    // Confirms the empty start before the menu is built, so the ten seen below can only come from
    // the refill.
    ASSERT_EQ(Data().FreeAdNumber(), 0);
    BuildMenu();
    TickFrames(1);
    EXPECT_EQ(Data().FreeAdNumber(), 10);
    EXPECT_EQ(PrefStore::GetInt("FreeAdsNumber"), 10);
    EXPECT_EQ(Free().CountNumAds->text, "10");
}

TEST_F(DailyEvents, InsideTheWindowWithoutAVideoItWaitsAndOpensWhenOneIsReady) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    BuildMenu();
    AdsLoaded();
    Data().SetFreeAdNumber(3);
    AnswerTime("2021-03-05T12:00:00");
    EXPECT_EQ(Label(), "WAIT");
    EXPECT_FALSE(Open());
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    // No new time answer is given: the waiting button judges itself again each frame and notices
    // the video.
    TickFrames(2);
    EXPECT_EQ(Label(), "ACTIVE");
    EXPECT_TRUE(Open());
    auto logged = events.Of("free_coins");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back()["label"], "ACTIVE");
    EXPECT_EQ(logged.back()["allowance"], 3);
}

TEST_F(DailyEvents, AWatchedVideoSpendsOneUnitAtOnceAndPaysThroughThePopup) {
    BuildMenu();
    AdsLoaded();
    AnswerTime("2021-03-05T12:00:00");
    ASSERT_EQ(Label(), "ACTIVE");
    const int before = Coins();
    const int allowance = Data().FreeAdNumber();
    Free().timerButton->Press();
    EXPECT_EQ(Data().FreeAdNumber(), allowance - 1) << "spent when the video starts";
    EXPECT_TRUE(LogicM::isFreeCoins);
    TickFrames(5);  // the video ends, the ads layer pays the flag
    EXPECT_FALSE(LogicM::isFreeCoins);
    ASSERT_TRUE(widgets.popup.rewardUI->activeSelf());
    FinishPopup();
    const int paid = Coins() - before;
    // The amount is drawn at random, so the test accepts each of the four and then checks that the
    // reward event names the same sum.
    EXPECT_TRUE(paid == 5 || paid == 10 || paid == 15 || paid == 20) << paid;
    ASSERT_EQ(events.Of("reward").size(), 1u);
    EXPECT_EQ(events.Of("reward")[0]["coins"], paid);
}

TEST_F(DailyEvents, ASkippedVideoStillSpendsTheUnitAndPaysNothing) {
    BuildMenu();
    AdsLoaded();
    AnswerTime("2021-03-05T12:00:00");
    ASSERT_EQ(Label(), "ACTIVE");
    // Changed only after the button is active, so the press still starts a video and just its
    // ending differs.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    const int before = Coins();
    const int allowance = Data().FreeAdNumber();
    Free().timerButton->Press();
    TickFrames(30);
    EXPECT_EQ(Data().FreeAdNumber(), allowance - 1);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(widgets.popup.rewardUI->activeSelf());
    EXPECT_TRUE(events.Of("reward").empty());
}

TEST_F(DailyEvents, FreeCoinsAreFiveTenFifteenOrTwenty) {
    BuildMenu();
    std::map<int, int> seen;
    for (int i = 0; i < 1600; ++i) ++seen[Free().DrawReward()];
    std::set<int> amounts;
    // The amounts are collected before seen[20] is read below, since operator[] would add a
    // missing key and hide that it was never drawn.
    for (auto& [amount, n] : seen) amounts.insert(amount);
    EXPECT_EQ(amounts, (std::set<int>{5, 10, 15, 20}));
    // The amounts are not equally likely: twenty must come up less than half as often as five.
    EXPECT_LT(seen[20], seen[5] / 2);
}

// While the button waits it is judged every frame, but the service is asked at most once at a time,
// and its answer serves the frames that follow for half a minute.
TEST_F(DailyEvents, AWaitingButtonDoesNotAskTheServiceEveryFrame) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    BuildMenu();
    TickFrames(120);  // two seconds with no answer: one question out, not one per frame
    EXPECT_EQ(Http::Pending(), 1);
    AnswerTime("2021-03-05T12:00:00");
    EXPECT_EQ(Label(), "WAIT");
    // 25 seconds, still within the half minute the answer serves. The six seconds added below make
    // 31 and bring the next question.
    TickFrames(60 * 25);
    EXPECT_EQ(Http::Pending(), 0) << "the answer still serves";
    EXPECT_EQ(events.Of("time").size(), 1u);
    EXPECT_EQ(Label(), "WAIT");
    TickFrames(60 * 6);
    EXPECT_EQ(Http::Pending(), 1) << "asked again after half a minute";
}
