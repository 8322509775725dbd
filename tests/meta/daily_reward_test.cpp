/*
 * Drives the menu's gift and its reward pop-up on a bare canvas, checking when the gift can be
 * claimed, what a claim stores and that its coins arrive once. A test stores an old claim or
 * presses the button, feeds world-time answers, runs frames, then reads the label, balance and
 * events. Gift and pop-up share PrefStore, which holds the claim's UTC time, its date and the
 * coins still owed. A check shows its result after an answer is queued and frames have run, and a
 * press starts a further check that needs its own answer. Answers are at +07:00, so 10:00 in an
 * answer is 03:00 in the store.
 */
#include "meta/daily_reward.h"

#include <map>
#include <regex>
#include <set>

#include "meta/meta_fixture.h"
#include "meta/reward_ui_controller.h"
#include "platform/app/application.h"
#include "platform/services/device_clock.h"
#include "platform/services/mobile_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
class DailyRewards : public MetaFixture {
protected:
    DailyReward& Gift() { return *widgets.dailyReward; }
    RewardUIController& Popup() { return *widgets.popup.controller; }
    std::string Label() { return Gift().timeLabel->text; }
    bool Claimable() { return Gift().timerButton->IsInteractable(); }
    // Runs until the pop-up has closed by itself (about four seconds of game time).
    void FinishPopup() {
        // The limit of 600 frames is ten seconds at 60 frames a second, so a pop-up that stays
        // open ends the loop and fails the caller's later checks instead of hanging the run.
        for (int i = 0; i < 600 && widgets.popup.rewardUI->activeSelf(); ++i) TickFrames(1);
    }
    // A launch with the gift claimed at `claimedAt` (stored as the game stores it: UTC, seven hours
    // behind the answers of Answer) on `day`.
    void Claimed(const char* claimedAt, int dateNumber, int calendarDate) {
        // The time of day and the date are kept under separate keys. The date number is day +
        // month + year (5 March 2021 gives 2029), while the calendar date reads as year, month,
        // day (20210305). A calendar date of 0 leaves that key unwritten. Store the claim before
        // the check that is meant to read it.
        PrefStore::SetString("_timer", claimedAt);
        PrefStore::SetInt("_date", dateNumber);
        if (calendarDate) PrefStore::SetInt(DailyReward::CalendarDateKey, calendarDate);
    }
};
}  // namespace

// No answer is queued here: with no claim in the store the gift is offered without waiting for the
// time. A stored claim, by contrast, keeps the button disabled until its check ends.
TEST_F(DailyRewards, FirstLaunchOffersTheGiftAtOnce) {
    BuildMenu();
    TickFrames(1);
    EXPECT_EQ(Label(), "CLAIM");
    EXPECT_TRUE(Claimable());
    ASSERT_FALSE(events.Of("gift").empty());
    EXPECT_EQ(events.Of("gift").front()["label"], "CLAIM");
    // Ready now: there is nothing to tell the player later.
    int scheduled = 0;
    for (const auto& n : events.Of("notification"))
        if (n["action"] == "schedule") ++scheduled;
    EXPECT_EQ(scheduled, 0);
}

TEST_F(DailyRewards, AClaimPaysTheAnnouncedCoinsRecordsTheClaimTimeAndCountsDown) {
    BuildMenu();
    AnswerTime("2021-03-05T10:00:00");
    const int before = Coins();
    Gift().timerButton->Press();
    // No frame has run since the press, so the claim's time is not known yet and a placeholder
    // word stands in the store. The button is already locked by then, which keeps a second press
    // from claiming during the wait for the answer.
    EXPECT_EQ(PrefStore::GetString("_timer"), "Standby");
    EXPECT_EQ(PrefStore::GetInt("MisteryBox"), 1);
    EXPECT_FALSE(Claimable());
    EXPECT_TRUE(widgets.popup.rewardUI->activeSelf());
    EXPECT_TRUE(widgets.popup.rewardUIBG->activeSelf());
    // Read the amount now, because the key is removed once the coins are paid and the balance
    // check below needs the figure.
    const int owed = PrefStore::GetInt(RewardUIController::PendingKey);
    EXPECT_GE(owed, 20);

    AnswerTime("2021-03-05T10:00:05");  // the claim's own check
    EXPECT_EQ(PrefStore::GetString("_timer"), "03:00:05") << "the claim's instant in UTC";
    // The claim's answer is 03:00:05 UTC on 5 March, still the same date as at +07:00, so both
    // date keys hold 5 March.
    EXPECT_EQ(PrefStore::GetInt("_date"), 5 + 3 + 2021);
    EXPECT_EQ(PrefStore::GetInt(DailyReward::CalendarDateKey), 20210305);
    TickFrames(2);
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(05:59:5\d)"))) << Label();
    // The bar shows the share of the wait that is left, so it is full just after a claim and
    // shrinks from there.
    EXPECT_NEAR(Gift()._progress->fillAmount, 1.f, 0.01f);

    // Tapping the countdown does nothing.
    Gift().rewardClicked();
    // The handler was called directly, past the disabled button, so its own guard has to refuse. A
    // second claim going through would show in this count.
    EXPECT_EQ(PrefStore::GetInt("MisteryBox"), 1);

    FinishPopup();
    EXPECT_EQ(Coins() - before, owed);
    ASSERT_EQ(events.Of("reward").size(), 1u);
    EXPECT_EQ(events.Of("reward")[0]["coins"], owed);
    EXPECT_FALSE(PrefStore::HasKey(RewardUIController::PendingKey));
    EXPECT_EQ(Popup().rewardText->text, "+" + std::to_string(owed));
    EXPECT_FALSE(widgets.popup.rewardUIBG->activeSelf());
}

TEST_F(DailyRewards, ALaunchAfterAClaimJudgesTheDayByTheCalendar) {
    struct Case {
        const char* what;
        const char* claimedAt;
        int dateNumber;
        int calendarDate;  // 0: a store from before the calendar date was kept
        const char* now;
        bool claimable;
    };
    // Worked in UTC, the second case has waited from 03:00:00 to 09:00:01, one second over six
    // hours. The third goes from 15:00 on 5 March to 01:00 on 6 March, ten hours, though the hour
    // of day is smaller. Over the month's end the date number falls from 2053 (31 + 1 + 2021) to
    // 2024 (1 + 2 + 2021), so a smaller number must not be read as an earlier day. In the last
    // case now lies before the claim, and the gift stays locked.
    const Case cases[] = {
        {"same day, waiting", "03:00:00", 2029, 20210305, "2021-03-05T12:00:00", false},
        {"same day, wait over", "03:00:00", 2029, 20210305, "2021-03-05T16:00:01", true},
        {"next day, earlier hour", "15:00:00", 2029, 20210305, "2021-03-06T08:00:00", true},
        {"31 January then 1 February", "13:00:00", 2053, 20210131, "2021-02-01T08:00:00", true},
        {"31 January then 1 February, older store", "13:00:00", 2053, 0, "2021-02-01T08:00:00", true},
        {"the clock went back a day", "03:00:00", 2029, 20210305, "2021-03-04T12:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case repeats the fixture's start-up before storing its claim. The claim has to be
        // written after the resets and before BuildMenu, so that the new gift finds this case's
        // values.
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        Claimed(c.claimedAt, c.dateNumber, c.calendarDate);
        BuildMenu();
        TickFrames(1);
        EXPECT_FALSE(Claimable()) << "disabled until the check ends";
        AnswerTime(c.now);
        TickFrames(1);
        EXPECT_EQ(Claimable(), c.claimable) << Label();
        if (c.claimable)
            EXPECT_EQ(Label(), "CLAIM");
        else
            EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(\d\d:\d\d:\d\d)"))) << Label();
    }
}

TEST_F(DailyRewards, TheGiftIsBackTheMomentTheSixHoursAreOverNotASecondBefore) {
    // The claim at 03:00:00 UTC ends its wait at 09:00:00 UTC, which is 16:00:00 in the answer.
    // The limit itself counts as over: 5:59:59 waited is refused, 6:00:00 is enough.
    const std::pair<const char*, bool> cases[] = {{"2021-03-05T15:59:59", false}, {"2021-03-05T16:00:00", true}};
    for (const auto& [now, claimable] : cases) {
        SCOPED_TRACE(now);
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        Claimed("03:00:00", 2029, 20210305);
        BuildMenu();
        AnswerTime(now);
        TickFrames(1);
        EXPECT_EQ(Claimable(), claimable) << Label();
    }
}

TEST_F(DailyRewards, ADeviceClockAheadOfTheNetworkDoesNotHurryTheGift) {
    Claimed("03:00:00", 2029, 20210305);
    // By this clock the wait ended long ago. The network's 05:00 UTC on 5 March is two hours after
    // the claim, so four hours remain and the label reads just under 04:00:00 after a few frames.
    DeviceClock::Set("2021-03-07T23:00:00+07:00");  // two days on by the phone
    BuildMenu();
    AnswerTime("2021-03-05T12:00:00");  // two hours on by the network
    TickFrames(1);
    EXPECT_FALSE(Claimable()) << Label();
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(03:59:5\d)"))) << Label();
}

TEST_F(DailyRewards, TheCountdownShowsTheTimeLeftOfTheWait) {
    Claimed("03:00:00", 2029, 20210305);
    BuildMenu();
    AnswerTime("2021-03-05T12:30:00");
    TickFrames(1);
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(03:29:5\d)"))) << Label();
    // 12:30 in the answer is 05:30 UTC, so 2.5 of the six hours are gone and the bar stands at 3.5
    // / 6, about 0.58.
    EXPECT_NEAR(Gift()._progress->fillAmount, 3.5f / 6, 0.01f);
}

TEST_F(DailyRewards, RewardsAreMultiplesOfFiveFromTwentyToFifty) {
    BuildMenu();
    std::map<int, int> seen;
    for (int i = 0; i < 3100; ++i) ++seen[Gift().DrawReward()];
    std::set<int> amounts;
    for (auto& [amount, n] : seen) amounts.insert(amount);
    EXPECT_EQ(amounts, (std::set<int>{20, 25, 30, 35, 40, 45, 50}));
    // An even pick among the seven amounts would give about 443 draws for each and fail this
    // check. The amounts are not equally likely: 50 has to turn up less than half as often as 20.
    EXPECT_LT(seen[50], seen[20] / 2) << "50 needs the top draw only";
}

TEST_F(DailyRewards, ThePopupIgnoresANewRewardAndCloseWhileItAnimates) {
    BuildMenu();
    TickFrames(1);
    // No claim is made in this test, so the pop-up is opened by hand before it is given a reward.
    widgets.popup.rewardUI->SetActive(true);
    Popup().Reward(30);
    ASSERT_TRUE(Popup().isRewarding);
    Popup().Reward(45);
    // The refused 45 must not replace the stored 30 either, since the stored amount is what would
    // be paid if the game ended now.
    EXPECT_EQ(PrefStore::GetInt(RewardUIController::PendingKey), 30);
    Popup().Close();
    EXPECT_TRUE(widgets.popup.rewardUI->activeSelf());
    const int before = Coins();
    FinishPopup();
    EXPECT_EQ(Coins() - before, 30);
}

// The pop-up's coins are owed from the claim on: leaving during the shake still pays them, once.
TEST_F(DailyRewards, TheGiftIsPaidOnceWhenTheGameQuitsOrPausesDuringThePopup) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        // A capture made inside the loop hears this pass alone, so the count of one reward below
        // is not mixed with the other pass.
        EventCapture seen;
        BuildMenu();
        AnswerTime("2021-03-05T10:00:00");
        const int before = Coins();
        Gift().timerButton->Press();
        const int owed = PrefStore::GetInt(RewardUIController::PendingKey);
        TickFrames(30);  // half a second into the shake
        EXPECT_EQ(Coins(), before);
        if (quit)
            Application::NotifyQuit();
        else
            Application::SetPaused(true);
        // No frame runs between the notice and this check: the payment has to happen inside the
        // quit or pause call, as no later frame can be counted on.
        EXPECT_EQ(Coins() - before, owed);
        EXPECT_FALSE(PrefStore::HasKey(RewardUIController::PendingKey));
        if (!quit) Application::SetPaused(false);
        FinishPopup();
        EXPECT_EQ(Coins() - before, owed) << "not paid a second time at the end of the count-up";
        EXPECT_EQ(seen.Of("reward").size(), 1u);
    }
}

TEST_F(DailyRewards, AGiftLeftOwedByAKilledGameIsPaidAtTheNextStart) {
    PrefStore::SetInt(RewardUIController::PendingKey, 35);
    PrefStore::SetString("_timer", "10:00:00");
    // Take the balance before the menu is built, because the owed 35 coins are paid while it
    // starts up.
    const int before = Coins();
    BuildMenu();
    TickFrames(1);
    EXPECT_EQ(Coins() - before, 35);
    EXPECT_FALSE(PrefStore::HasKey(RewardUIController::PendingKey));
    ASSERT_EQ(events.Of("reward").size(), 1u);
}

TEST_F(DailyRewards, LeavingTheSceneDuringThePopupPaysTheGift) {
    BuildMenu();
    AnswerTime("2021-03-05T10:00:00");
    const int before = Coins();
    Gift().timerButton->Press();
    const int owed = PrefStore::GetInt(RewardUIController::PendingKey);
    TickFrames(10);
    // Deactivating the pop-up stands for leaving the scene. Its animation cannot finish after
    // that, so the coins must be in the balance as soon as this call returns.
    widgets.popup.rewardUI->SetActive(false);
    EXPECT_EQ(Coins() - before, owed);
}

TEST_F(DailyRewards, TheNotificationIsForTheMomentTheGiftIsReadyAgain) {
    Claimed("03:00:00", 2029, 20210305);
    BuildMenu();
    AnswerTime("2021-03-05T12:00:00");  // two hours into the wait
    TickFrames(1);
    std::vector<LocalNotification> pending = Mobile::Get().PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    const LocalNotification& n = pending.back();
    EXPECT_EQ(n.title, "Your gift is ready to be opened");
    EXPECT_EQ(n.body, "Tap to claim awesome gift");
    EXPECT_EQ(n.categoryId, "notification.category.dailyrewards");
    // The claim at 03:00 UTC is ready at 09:00 and the check ran at 05:00, which leaves four
    // hours. Both sides are in microseconds, so 1e6 allows one second for the frames run
    // meanwhile.
    EXPECT_NEAR(static_cast<double>(n.fireAtLocalMicros - DeviceClock::LocalNowMicros()), 4 * 3600e6, 1e6);

    // The menu opened again during the wait: still one notification, for the same moment.
    BuildMenu();
    AnswerTime("2021-03-05T12:00:00");
    TickFrames(1);
    ASSERT_EQ(Mobile::Get().PendingNotifications().size(), 1u);
    EXPECT_NEAR(
        static_cast<double>(Mobile::Get().PendingNotifications()[0].fireAtLocalMicros - DeviceClock::LocalNowMicros()),
        4 * 3600e6, 2e6);

    // Ready at a later check: nothing more is scheduled, the one notification stays.
    Claimed("03:00:00", 2029, 20210304);
    // The stored claim is now 03:00 UTC on 4 March and the answer is 02:00 UTC on 6 March, 47
    // hours later. Calling validateTime asks again on the menu already built.
    Gift().validateTime();
    AnswerTime("2021-03-06T09:00:00");
    TickFrames(1);
    ASSERT_EQ(Label(), "CLAIM");
    EXPECT_EQ(Mobile::Get().PendingNotifications().size(), 1u);
}

TEST_F(DailyRewards, AClaimOnTheDeviceClockAndALaterNetworkAnswerInAnotherZoneCompareAsInstants) {
    DeviceClock::Set("2021-03-05T10:00:00Z");
    BuildMenu();
    Http::AnswerNextWithNetworkDown();  // the start-up question
    TickFrames(3);
    ASSERT_EQ(Label(), "CLAIM");
    Gift().timerButton->Press();
    Http::AnswerNextWithNetworkDown();  // the claim's own check: the device's 10:00 UTC
    TickFrames(3);
    EXPECT_EQ(PrefStore::GetString("_timer").substr(0, 5), "10:00");
    FinishPopup();

    // Five minutes later, online, to an answer at +07:00.
    Gift().validateTime();
    AnswerTime("2021-03-05T17:05:00");
    TickFrames(1);
    // 17:05 at +07:00 is 10:05 UTC, five minutes after the claim, leaving about 5:55. Comparing
    // the written hours instead would give over seven hours and free the gift too early.
    EXPECT_FALSE(Claimable()) << Label();
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(05:5\d:\d\d)"))) << Label();
}

// A claim stored on a date years ahead (a phone and a service both wrong) is waited out no longer
// than one wait once the service and the phone agree on the real date again.
TEST_F(DailyRewards, AClaimStoredYearsAheadLocksTheGiftNoLongerThanOneWaitOnceServiceAndDeviceAgree) {
    // Device and service both say 10:00 UTC on 1 January 2100, so the answer is believed and the
    // claim is stored with that date.
    DeviceClock::Set("2100-01-01T10:00:00Z");
    BuildMenu();
    AnswerTime("2100-01-01T17:00:00");  // the start-up question: the service says so too
    ASSERT_EQ(Label(), "CLAIM");
    Gift().timerButton->Press();
    AnswerTime("2100-01-01T17:00:05");
    ASSERT_EQ(PrefStore::GetInt(DailyReward::CalendarDateKey), 21000101);
    FinishPopup();

    // The service is right again but the phone is not: the two do not agree, the claim stands.
    Gift().validateTime();
    // This answer lies far behind the phone's clock, not ahead of it. Rewriting the claim takes
    // agreement between the two, otherwise one wrong clock could move it.
    AnswerTime("2027-01-03T17:00:00");
    TickFrames(1);
    EXPECT_FALSE(Claimable());
    EXPECT_EQ(PrefStore::GetInt(DailyReward::CalendarDateKey), 21000101);

    // Both right: the wait runs from now.
    DeviceClock::Set("2027-01-03T10:00:00Z");
    Gift().validateTime();
    AnswerTime("2027-01-03T17:00:00");
    TickFrames(1);
    EXPECT_FALSE(Claimable());
    EXPECT_EQ(PrefStore::GetInt(DailyReward::CalendarDateKey), 20270103);
    // The claim is rewritten to the agreed present, 10:00:00 UTC, so the lock lasts six hours
    // instead of until 2100. It does not free the gift at once.
    EXPECT_EQ(PrefStore::GetString("_timer").substr(0, 8), "10:00:00");
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(05:59:5\d)"))) << Label();
    bool told = false;
    for (const auto& w : events.Logs("warning")) told |= w.find("its wait starts again now") != std::string::npos;
    EXPECT_TRUE(told);

    // One wait later the gift is back.
    DeviceClock::Set("2027-01-03T16:00:01Z");
    Gift().validateTime();
    AnswerTime("2027-01-03T23:00:01");
    TickFrames(1);
    EXPECT_EQ(Label(), "CLAIM");
}

TEST_F(DailyRewards, AServiceYearsAheadOfTheDeviceIsNotBelievedSoTheClaimKeepsTheRealDate) {
    DeviceClock::Set("2027-01-03T10:00:00Z");
    BuildMenu();
    AnswerTime("2027-01-03T17:00:00");
    ASSERT_EQ(Label(), "CLAIM");
    Gift().timerButton->Press();
    AnswerTime("2100-01-01T17:00:05");  // the claim's check meets a service gone wrong
    // The answer is 10:00:05 UTC in 2100, more than a day ahead of the device, so the claim is
    // stamped from the device's clock. Taking the service's date would have stored 21000101.
    EXPECT_EQ(TimeManager::Current().source, "device");
    EXPECT_EQ(PrefStore::GetInt(DailyReward::CalendarDateKey), 20270103);
    FinishPopup();

    DeviceClock::Set("2027-01-03T16:00:01Z");
    // Both clocks now read 16:00:01 UTC, a second past six hours from 10:00:00, and the ordinary
    // wait has run out.
    Gift().validateTime();
    AnswerTime("2027-01-03T23:00:01");
    TickFrames(1);
    EXPECT_EQ(Label(), "CLAIM");
}
