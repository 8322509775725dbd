/*
 * Tests the local version of the phone services: sign-in, leaderboards, notifications, rating,
 * sharing, links and analytics. Mobile::Get hands out the current kit and Mobile::Reset drops it,
 * which a test uses to begin afresh or to play the part of the next run. Several answers come only
 * at a later frame, so tests tick frames between asking and checking, and they compare the logged
 * events as well as the return values. Tests that look at the leaderboard file first open the
 * prefs in their own folder, because the file is written beside them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "platform/services/local_mobile_services.h"
#include "platform/ui/canvas_metrics.h"
#include "services_fixture.h"
#include "support/event_capture.h"
#include "support/fake_presenter.h"

namespace fs = std::filesystem;

namespace {
class MobileTest : public ServicesFixture {
protected:
    // The folder is named after the process and the test, and emptied first in case an earlier
    // process with the same id left one behind.
    void SetUp() override {
        ServicesFixture::SetUp();
        dir = fs::temp_directory_path() / ("sidestrike-mobile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The environment belongs to the whole process, so the variable is cleared here for the tests
    // that follow. The folder is removed last, after the base class has finished with its
    // services.
    void TearDown() override {
        ::unsetenv("XDG_PICTURES_DIR");
        ServicesFixture::TearDown();
        fs::remove_all(dir);
    }
    // Asks for the kit on every call, so it stays right after Mobile::Reset, where a stored
    // reference would not. The cast is unchecked and relies on Mobile::Get returning the local
    // kit.
    LocalMobileServices& kit() { return static_cast<LocalMobileServices&>(Mobile::Get()); }
    // Sign-in needs about thirty frames, and 31 are enough. A failed ASSERT here leaves only this
    // helper, so the calling test would still go on.
    void SignIn() {
        kit().InitializeGameServices();
        TickFrames(31);
        ASSERT_TRUE(kit().isGameServicesInitialized());
    }
    fs::path dir;
};

// Counts both outcomes separately, so a test can see that exactly one event came and that it came
// once. Subscribed by address, so it has to stay in place while events can arrive.
struct LoginCounter {
    int succeeded = 0, failed = 0;
    void Succeeded() { ++succeeded; }
    void Failed() { ++failed; }
};
}  // namespace

TEST_F(MobileTest, SignInEndsWithOneOutcomeEventAtALaterFrame) {
    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds);
        // A fresh kit for each outcome, since a kit that is already initialised would not sign in
        // again from the start.
        Mobile::Reset();
        EventCapture events;
        LoginCounter c;
        kit().signInSucceeds = succeeds;
        kit().OnLoginSucceeded.Subscribe(&c, &LoginCounter::Succeeded);
        kit().OnLoginFailed.Subscribe(&c, &LoginCounter::Failed);
        EXPECT_FALSE(kit().isRuntimeInitialized());
        kit().InitializeGameServices();
        EXPECT_TRUE(kit().isRuntimeInitialized());
        kit().InitializeGameServices();  // already under way: no second attempt
        // The outcome must still be open after 29 frames and settled after 31, which brackets the
        // delay without fixing the exact frame.
        TickFrames(29);
        EXPECT_EQ(c.succeeded + c.failed, 0);
        TickFrames(2);
        EXPECT_EQ(c.succeeded, succeeds ? 1 : 0);
        EXPECT_EQ(c.failed, succeeds ? 0 : 1);
        EXPECT_EQ(kit().isGameServicesInitialized(), succeeds);
        auto logged = events.Of("leaderboard");
        // One sign-in event for two calls shows that the second call started nothing.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0]["action"], "signin");
        EXPECT_EQ(logged[0]["result"], succeeds ? "succeeded" : "failed");
    }
}

TEST_F(MobileTest, ScoresAreRecordedOnlyWhenSignedInAndKeptInAFileBesideThePrefs) {
    PrefStore::Open((dir / "prefs.json").string());
    EventCapture events;
    // Starts out true, so the false expected below can only have come from the callback.
    bool answer = true;
    // Sent before signing in: the callback still gets its answer, but no score may be stored.
    kit().ReportScore(10, "leaderboard_total_coins", [&](bool ok) { answer = ok; });
    TickFrames(1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(kit().Leaderboard("leaderboard_total_coins").empty());
    SignIn();
    kit().ReportScore(250, "leaderboard_total_coins", [&](bool ok) { answer = ok; });
    kit().ReportScore(100, "leaderboard_total_coins");  // lower: the best stays
    kit().ReportScore(7, "leaderboard_best_wave_on_endless");
    TickFrames(1);
    EXPECT_TRUE(answer);
    auto coins = kit().Leaderboard("leaderboard_total_coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].player, "You");
    EXPECT_EQ(coins[0].score, 250);
    ASSERT_TRUE(fs::exists(dir / "mobile_services.json"));
    std::ifstream in(dir / "mobile_services.json");
    Json file = Json::parse(in);
    EXPECT_EQ(file["leaderboards"]["leaderboard_best_wave_on_endless"][0]["score"], 7);
    auto reports = events.Of("leaderboard");
    // In that order, index 0 is the refused report, index 1 the sign-in and index 2 the 250 coins.
    ASSERT_EQ(reports.size(), 5u);  // a report, the sign-in, three reports
    EXPECT_EQ(reports[0]["recorded"], false);
    EXPECT_EQ(reports[2]["board"], "leaderboard_total_coins");
    EXPECT_EQ(reports[2]["score"], 250);
    // A new kit (the next run) reads the same file.
    Mobile::Reset();
    // The old kit and its memory are gone, so the 250 can only come from the file.
    EXPECT_EQ(kit().Leaderboard("leaderboard_total_coins")[0].score, 250);
}

// The kit writes to a .tmp file beside the real one. Pointing that name at /dev/full, where Linux
// fails every write for lack of space, makes the second save fail while the first file is left
// alone.
TEST_F(MobileTest, AFileThatCannotBeWrittenLeavesNoHalfWrittenCopyAndTheLastGoodOneStands) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    PrefStore::Open((dir / "prefs.json").string());
    SignIn();
    kit().ReportScore(250, "leaderboard_total_coins");
    ASSERT_TRUE(fs::exists(dir / "mobile_services.json"));
    // The next write lands on a full disk.
    fs::create_symlink("/dev/full", dir / "mobile_services.json.tmp");
    EventCapture events;
    kit().ReportScore(300, "leaderboard_total_coins");
    ASSERT_EQ(events.Logs("error").size(), 1u);
    EXPECT_NE(events.Logs("error")[0].find("cannot write"), std::string::npos) << events.Logs("error")[0];
    // symlink_status looks at the link itself and not at the device it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "mobile_services.json.tmp"))) << "cleaned up";
    std::ifstream in(dir / "mobile_services.json");
    // Still the score from the first save; the 300 never reached the file.
    EXPECT_EQ(Json::parse(in)["leaderboards"]["leaderboard_total_coins"][0]["score"], 250);
}

TEST_F(MobileTest, AFileNestedFarDeeperThanItsFormIsNotReadAndIsWrittenAnew) {
    PrefStore::Open((dir / "prefs.json").string());
    // A hundred thousand nested arrays could exhaust the stack of a reader that recurses into each
    // level. The unnamed stream closes at the end of this statement, so the text is on disk before
    // the kit looks for it.
    std::ofstream(dir / "mobile_services.json") << R"({"leaderboards":{"leaderboard_total_coins":)"
                                                << std::string(100000, '[') << std::string(100000, ']') << "}}";
    EventCapture events;
    SignIn();
    kit().ReportScore(40, "leaderboard_total_coins");
    // Exactly one warning across the sign-in and the report, so the refused file is not complained
    // about twice.
    ASSERT_EQ(events.Logs("warning").size(), 1u);
    EXPECT_NE(events.Logs("warning")[0].find("starting empty"), std::string::npos);
    std::ifstream in(dir / "mobile_services.json");
    EXPECT_EQ(Json::parse(in)["leaderboards"]["leaderboard_total_coins"][0]["score"], 40);
}

TEST_F(MobileTest, TheLeaderboardScreenIsAPanelOnlyForASignedInPlayer) {
    EventCapture events;
    // Not signed in yet: no panel opens, but the attempt is logged with shown set to false, which
    // the end of the test checks.
    kit().ShowLeaderboardUI();
    EXPECT_EQ(kit().panel(), nullptr);
    SignIn();
    kit().ReportScore(42, "leaderboard_total_enemies_destroyed");
    kit().ShowLeaderboardUI();
    ServicePanel* p = kit().panel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title, "Leaderboards");
    ASSERT_EQ(p->lines.size(), 1u);
    // The board's id has become a readable title, followed by the player and the score.
    EXPECT_EQ(p->lines[0], "Total enemies destroyed:  You  42");
    EXPECT_TRUE(p->TapAt(p->ButtonCentre("leaderboardCloseButton")));
    // The closed panel's object is gone by the next frame, not necessarily within the tap.
    TickFrames(1);
    EXPECT_EQ(GameObject::Find("LeaderboardPanel"), nullptr);
    auto shows = events.Of("leaderboard");
    EXPECT_EQ(shows.front()["shown"], false);
    EXPECT_EQ(shows.back()["shown"], true);
}

TEST_F(MobileTest, NotificationsAreScheduledCancelledAndDeliveredByTheDeviceClock) {
    ASSERT_TRUE(DeviceClock::Set("2026-12-23T18:00:00Z"));
    EventCapture events;
    LocalNotification gift;
    gift.title = "Your gift is ready to be opened";
    gift.body = "Tap to claim awesome gift";
    gift.categoryId = "notification.category.dailyrewards";
    // Times are in microseconds, so this is two seconds ahead, at 18:00:02.
    gift.fireAtLocalMicros = DeviceClock::LocalNowMicros() + 2 * 1000000;
    int a = kit().ScheduleNotification(gift);
    // An hour later, at 19:00:02. LL is needed because 3600 million does not fit a 32-bit int.
    // Changing the struct after the first call must not move the notification already scheduled.
    gift.fireAtLocalMicros += 3600 * 1000000LL;
    int b = kit().ScheduleNotification(gift);
    EXPECT_NE(a, b);
    kit().CancelNotification(b);
    kit().CancelNotification(999);  // unknown: nothing
    // The device clock moves with the frames. At 60 a second, 110 frames fall short of the two
    // seconds and the 11 after them pass it.
    TickFrames(110);
    EXPECT_EQ(kit().DeliveredNotifications().size(), 0u);
    TickFrames(11);
    ASSERT_EQ(kit().DeliveredNotifications().size(), 1u);
    EXPECT_TRUE(kit().PendingNotifications().empty());
    kit().RemoveAllDeliveredNotifications();
    EXPECT_TRUE(kit().DeliveredNotifications().empty());
    auto logged = events.Of("notification");
    // Two schedules, one cancel, one delivery and one clear; cancelling the unknown id logs
    // nothing.
    ASSERT_EQ(logged.size(), 5u);
    struct Row {
        const char* action;
        int id;
        const char* at;
    } rows[] = {{"schedule", a, "2026-12-23T18:00:02"},
                {"schedule", b, "2026-12-23T19:00:02"},
                {"cancel", b, "2026-12-23T19:00:02"},
                {"deliver", a, "2026-12-23T18:00:02"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(logged[i]["action"], rows[i].action) << i;
        EXPECT_EQ(logged[i]["id"], rows[i].id) << i;
        EXPECT_EQ(logged[i]["at"], rows[i].at) << i;
        EXPECT_EQ(logged[i]["title"], "Your gift is ready to be opened");
    }
    EXPECT_EQ(logged[4]["action"], "clear");
}

TEST_F(MobileTest, HeadlessRatingRequestsAreAnsweredAtTheNextFrameUntilSwitchedOff) {
    EventCapture events;
    std::vector<RatingAnswer> answers;
    for (RatingAnswer a : {RatingAnswer::Postpone, RatingAnswer::Feedback, RatingAnswer::Rate, RatingAnswer::Refuse}) {
        // Headless there is nobody to tap a button, so the answer is set before the request is
        // made.
        kit().headlessRatingAnswer = a;
        size_t before = answers.size();
        kit().RequestRating([&](RatingAnswer got) { answers.push_back(got); });
        EXPECT_EQ(answers.size(), before);  // never inside the request itself
        TickFrames(1);
    }
    std::vector<RatingAnswer> expected{RatingAnswer::Postpone, RatingAnswer::Feedback, RatingAnswer::Rate,
                                       RatingAnswer::Refuse};
    EXPECT_EQ(answers, expected);
    // Once switched off, the callback is not called at all: the list stays at four, and only the
    // log shows the request, as "suppressed".
    kit().SetRatingRequestsEnabled(false);
    kit().RequestRating([&](RatingAnswer got) { answers.push_back(got); });
    TickFrames(1);
    EXPECT_EQ(answers.size(), 4u);
    auto logged = events.Of("rating");
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0]["answer"], "postpone");
    EXPECT_EQ(logged[1]["answer"], "feedback");
    EXPECT_EQ(logged[2]["answer"], "rate");
    EXPECT_EQ(logged[3]["answer"], "refuse");
    EXPECT_EQ(logged[4]["answer"], "suppressed");
}

TEST_F(MobileTest, WindowedTheRatingRequestIsAPanelWithFourAnswers) {
    // With a window the request opens a panel and waits for a tap, so headlessRatingAnswer plays
    // no part here.
    AppOptions::Current().headless = false;
    struct Case {
        const char* button;
        RatingAnswer answer;
    } cases[] = {{"ratingRateButton", RatingAnswer::Rate},
                 {"ratingLaterButton", RatingAnswer::Postpone},
                 {"ratingFeedbackButton", RatingAnswer::Feedback},
                 {"ratingRefuseButton", RatingAnswer::Refuse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Empty until the callback runs, so a missing answer cannot be mistaken for one of the
        // enum's values.
        std::optional<RatingAnswer> got;
        kit().RequestRating([&](RatingAnswer a) { got = a; });
        ServicePanel* p = kit().panel();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->TapAt(p->ButtonCentre(c.button)));
        // The answer arrives within the tap itself, with no frame in between.
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.answer);
        // Lets the panel go, so the next round looks at a new one.
        TickFrames(1);
        EXPECT_EQ(GameObject::Find("RatingPanel"), nullptr);
    }
}

TEST_F(MobileTest, SharingWritesTheCapturedPngIntoThePicturesFolder) {
    ::setenv("XDG_PICTURES_DIR", (dir / "Pictures").c_str(), 1);
    // The file name carries this time, down to the second, as 20261223-183005.
    ASSERT_TRUE(DeviceClock::Set("2026-12-23T18:30:05"));
    EventCapture events;
    // No presenter is set yet, so there is no picture to save, and the event carries an error in
    // place of a file.
    kit().ShareScreenshot("KelvoraScreen", "no capture yet");
    FakePresenter presenter;  // the back end that shows the game
    GameLoop::SetPresenter(&presenter);
    kit().ShareScreenshot("../../KelvoraScreen", "Can you win this game!");
    // Same name within the same second, so the file gets "-2" instead of overwriting the first.
    kit().ShareScreenshot("KelvoraScreen", "again");
    // The presenter lives on this function's stack, so the loop must let go of it before the test
    // returns.
    GameLoop::SetPresenter(nullptr);
    auto shares = events.Of("share");
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_FALSE(shares[0].contains("file"));
    EXPECT_EQ(shares[0]["error"], "no screen capture in this back end");
    fs::path first = dir / "Pictures" / "KelvoraScreen-20261223-183005.png";
    EXPECT_EQ(shares[1]["file"], first.string());  // the name cannot climb out of the folder
    EXPECT_EQ(shares[1]["message"], "Can you win this game!");
    EXPECT_EQ(shares[2]["file"], (dir / "Pictures" / "KelvoraScreen-20261223-183005-2.png").string());
    EXPECT_EQ(presenter.saved, (std::vector<std::string>{shares[1]["file"], shares[2]["file"]}));
    std::ifstream in(first, std::ios::binary);
    std::vector<unsigned char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The saved file must match the presenter's picture byte for byte.
    EXPECT_EQ(written, presenter.png);
}

TEST_F(MobileTest, ThePicturesFolderFollowsTheUsersSetting) {
    ::setenv("XDG_PICTURES_DIR", "/somewhere/Shots", 1);
    EXPECT_EQ(LocalMobileServices::PicturesFolder(), "/somewhere/Shots");
    ::unsetenv("XDG_PICTURES_DIR");
    fs::create_directories(dir / "config");
    // With the variable unset, the folder comes from this file: the comment line is skipped and
    // $HOME is filled in.
    std::ofstream(dir / "config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because a later setenv may invalidate the pointer getenv returned. The pointer itself
    // is then used only to tell an unset variable from an empty one when restoring.
    std::string keep = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(LocalMobileServices::PicturesFolder(), std::string(std::getenv("HOME")) + "/Bilder");
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(MobileTest, OpenUrlLogsAllowedLinksAndRefusesOthers) {
    EventCapture events;
    std::vector<std::string> opened;
    // Records each link that gets through and reports success, so OpenURL's result depends on its
    // own check of the address.
    UrlOpener::SetHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* ok :
         {"https://play.example/store/apps/details?id=com.sidestrike", "mailto:support@sidestrike.example",
          "market://details?id=com.sidestrike", "itms-apps://itunes.example/app/id1?action=write-review"})
        EXPECT_TRUE(OpenURL(ok)) << ok;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "", "sh -c reboot"})
        EXPECT_FALSE(OpenURL(bad)) << bad;
    // Nine addresses were tried; the five refused ones never reached the hook, and each left a
    // warning instead of a url event.
    EXPECT_EQ(opened.size(), 4u);
    auto urls = events.Of("url");
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[1]["url"], "mailto:support@sidestrike.example");
    EXPECT_EQ(events.Logs("warning").size(), 5u);
}

TEST_F(MobileTest, AnalyticsFindsItsDependenciesAtTheNextFrameAndOnlyRemembersTheSwitch) {
    EventCapture events;
    std::optional<DependencyStatus> status;
    Analytics::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    // Still empty: the callback waits for the next frame even though nothing has to be fetched.
    EXPECT_FALSE(status);
    TickFrames(1);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, DependencyStatus::Available);
    // Collection is off until asked for. Turning it on changes the stored switch and logs a single
    // event.
    EXPECT_FALSE(Analytics::isCollectionEnabled());
    Analytics::SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(Analytics::isCollectionEnabled());
    ASSERT_EQ(events.Of("analytics").size(), 1u);
    EXPECT_EQ(events.Of("analytics")[0]["collection"], true);
}
