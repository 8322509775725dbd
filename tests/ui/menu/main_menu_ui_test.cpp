/*
 * Checks the main menu from launch to the scene it leads to: the endless mode lock, the buttons
 * and their ads, the back key, the pop-up panels, sharing and rating. A test prepares saved
 * values, clock, screen and ads first and then calls OpenMenu, which reads them. Returning marks a
 * player who has been here before; without it the menu behaves as on a first launch and heads into
 * the battle by itself. Results are read from the menu's widgets, from the LogicM flags, which are
 * shared by the scenes, and from the logged events.
 */
#include "ui/menu/main_menu_ui.h"

#include <algorithm>
#include <cstdlib>

#include "core/game_info.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "platform/app/game_loop.h"
#include "platform/input/input.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shop/weapon_manager.h"
#include "support/fake_presenter.h"
#include "support/menu_fixture.h"
#include "ui/setting_panel.h"
#include "ui/toast.h"

using MainMenu = MenuFixture;

TEST_F(MainMenu, TheFirstLaunchGoesStraightIntoTheBattleWithoutAnInterstitialAndStartsTheEndlessLock) {
    // An ad is ready here, so the missing interstitial at the end is the menu's decision and not a
    // lack of ads.
    AdsLoaded();
    OpenMenu();
    EXPECT_TRUE(Menu().isLoadingScence);
    EXPECT_TRUE(LogicM::isLoadingAdventure);
    EXPECT_TRUE(Menu().TutorialHand->activeSelf());
    ASSERT_TRUE(PrefStore::HasKey("LockEndlessMode"));
    // The lock's start is saved as text holding seconds since the beginning of 2020, so it has to
    // be parsed before it can be compared.
    const double stored = std::strtod(PrefStore::GetString("LockEndlessMode").c_str(), nullptr);
    EXPECT_NEAR(stored, ClockSince2020 + 1.1, 0.1) << "the clock has run on while the ads loaded";
    TickSeconds(2.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{"GamePlay"});
    EXPECT_TRUE(GameInfo::IsNew.Value());
    EXPECT_FALSE(Logic::IsEndLess);
    EXPECT_FALSE(InterstitialShown());
}

TEST_F(MainMenu, TheTutorialHandPulsesOnAFirstRunBeforeTheBattleLoads) {
    OpenMenu();
    // The hand belongs to the menu scene, which is about to be left, so the reference is tested
    // again after each wait before it is used.
    Ref<GameObject> hand = Menu().TutorialHand;
    const float rest = hand->transform().localScale().x;
    TickSeconds(1.3f);  // the first pulse: at 1 s, 0.1 s delay, then 0.3 s down
    ASSERT_TRUE(hand);
    EXPECT_LT(hand->transform().localScale().x, rest - 0.05f);
    TickSeconds(0.4f);  // and 0.2 s back up
    ASSERT_TRUE(hand);
    EXPECT_NEAR(hand->transform().localScale().x, rest, 1e-3);
    EXPECT_TRUE(CurtainTargets().empty()) << "the first run's curtain waits for the hand";
    TickSeconds(0.6f);
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{"GamePlay"});
}

TEST_F(MainMenu, TheEndlessLockCountsDownAndAClockFiveDaysLaterUnlocksIt) {
    Returning();
    // This is 10:00 on 1 March 2026 in seconds since 2020 began: 2251 days of 86400 seconds plus
    // 36000. The lock lasts 432000 seconds, five days, and the few frames OpenMenu runs leave
    // 431999 whole seconds.
    PrefStore::SetString("LockEndlessMode", "194522400");
    OpenMenu();
    EXPECT_FALSE(Menu().endlessButton->interactable);
    EXPECT_TRUE(Menu().LockIcon->activeSelf());
    EXPECT_FALSE(Menu().UnlockIcon->activeSelf());
    EXPECT_EQ(Menu().LockTime->text, "04:23:59:59") << "a few frames into the five days";
    auto decided = events.Of("endless_lock");
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0]["locked"], true);
    EXPECT_EQ(decided[0]["remaining"], 431999);

    // Exactly five days after the stored start, so the limit itself already unlocks. One frame is
    // enough, since the open menu keeps comparing the clock with the start.
    DeviceClock::Set("2026-03-06T10:00:00");
    TickFrames(1);
    EXPECT_TRUE(Menu().LockTimePassed);
    EXPECT_TRUE(Menu().endlessButton->interactable);
    EXPECT_FALSE(Menu().LockTime->gameObject()->activeSelf());
    EXPECT_FALSE(Menu().LockIcon->activeSelf());
    EXPECT_TRUE(Menu().UnlockIcon->activeSelf());
    decided = events.Of("endless_lock");
    // The decision is logged once when the menu opens and once more when it changes, not on each
    // frame.
    ASSERT_EQ(decided.size(), 2u);
    EXPECT_EQ(decided[1]["locked"], false);
}

TEST_F(MainMenu, AStartThatIsNoPastTimeRestartsTheFiveDayLockFromNowAndSaysSo) {
    // A year ahead of the clock (set back since), and two numbers no clock reaches.
    for (const char* stored : {"226058400", "1e300", "-1e300"}) {
        ResetGame();
        events.Clear();
        // The clock is set on each pass because the end of the pass before moved it five days on.
        DeviceClock::Set("2026-03-01T10:00:00");
        Returning();
        PrefStore::SetString("LockEndlessMode", stored);
        OpenMenu();
        EXPECT_FALSE(Menu().endlessButton->interactable) << stored;
        EXPECT_EQ(Menu().LockTime->text, "05:00:00:00") << stored;
        auto decided = events.Of("endless_lock");
        ASSERT_EQ(decided.size(), 1u) << stored;
        EXPECT_EQ(decided[0]["locked"], true) << stored;
        EXPECT_EQ(decided[0]["remaining"], 432000) << stored;
        // The new start is saved over the bad one, so the next visit counts on from it and does
        // not restart the lock again.
        EXPECT_NEAR(std::strtod(PrefStore::GetString("LockEndlessMode").c_str(), nullptr), 194522400.0, 1) << stored;
        const auto warnings = events.Logs("warning");
        // Exactly one warning may mention the lock: the restart mends the stored value, so later
        // frames find nothing to complain about.
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& w) { return w.find("endless lock") != std::string::npos; }),
                  1)
            << stored;

        DeviceClock::Set("2026-03-06T09:59:00");
        TickFrames(1);
        EXPECT_FALSE(Menu().LockTimePassed) << "five days from the restart, not from the stored start";
        // One second past the five days, because the restart may have been saved a fraction of a
        // second after 10:00:00.
        DeviceClock::Set("2026-03-06T10:00:01");
        TickFrames(1);
        EXPECT_TRUE(Menu().LockTimePassed) << stored;
    }
}

TEST_F(MainMenu, AMissingOrUnreadableLockStartLeavesEndlessLockedWithoutACountdown) {
    for (const char* stored : {"", "soon"}) {
        ResetGame();
        DeviceClock::Set("2026-03-01T10:00:00");
        Returning();
        // The empty case writes no key at all, which stands for a missing start; "soon" is a start
        // that does not parse as a number. Neither gives a time to count from, so the countdown
        // stays blank.
        if (*stored) PrefStore::SetString("LockEndlessMode", stored);
        OpenMenu();
        EXPECT_FALSE(Menu().endlessButton->interactable) << stored;
        EXPECT_EQ(Menu().LockTime->text, "") << stored;
        EXPECT_TRUE(Menu().LockIcon->activeSelf()) << stored;
    }
}

TEST(MainMenuLock, RemainingTimeReadsDaysHoursMinutesSecondsInTwoDigitsEach) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // 90061 is one of each unit: 86400 + 3600 + 60 + 1. 1000000 is 11 days (950400), 13 hours
    // (46800), 46 minutes (2760) and 40 seconds, so the days are not capped at the lock's five.
    for (Case c : {Case{432000, "05:00:00:00"}, Case{431999, "04:23:59:59"}, Case{90061, "01:01:01:01"},
                   Case{59, "00:00:00:59"}, Case{0, "00:00:00:00"}, Case{1000000, "11:13:46:40"}})
        EXPECT_EQ(MainMenuUI::RemainingText(c.seconds), c.text) << c.seconds;
}

TEST(MainMenuStatusPanel, TheScaleFollowsTheRatioInHundredthsByTheTable) {
    struct Case {
        int w, h;
        float scale;
    };
    // The scale does not simply rise or fall with the ratio: 1.33 gives 0.78, 1.50 gives 0.7 and
    // 1.66 gives 0.78 again, while 1.00 and 2.22 share 0.8. The values must be looked up and
    // cannot be worked out from their neighbours.
    for (Case c : {Case{2340, 1080, 0.64f}, Case{1920, 1080, 0.78f}, Case{2048, 1536, 0.78f}, Case{2400, 1080, 0.8f},
                   Case{2160, 1080, 0.69f}, Case{2220, 1080, 0.66f}, Case{2280, 1080, 0.64f}, Case{1440, 960, 0.7f},
                   Case{1800, 1080, 0.78f}, Case{1544, 1080, 0.78f}, Case{1080, 1080, 0.8f}})
        EXPECT_FLOAT_EQ(MainMenuUI::StatusPanelScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(MainMenu, TheStatusPanelIsScaledToTheScreenWhenTheMenuOpens) {
    Returning();
    // The size has to change before the menu opens, as that is when the panel is scaled. 2340 by
    // 1080 is the 0.64 entry of the table.
    Screen::SetSize(2340, 1080);
    OpenMenu();
    Vector3 s = Menu().StatusPanel->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 0.64f);
    EXPECT_FLOAT_EQ(s.y, 0.64f);
    EXPECT_FLOAT_EQ(s.z, 0.64f);
}

TEST_F(MainMenu, TwoMenuButtonsInOneVisitLoadOnlyTheFirst) {
    Returning();
    OpenMenu();
    // The press sets its loading flag at once, long before the curtain moves. The second button
    // finds a load under way and does nothing, so only one curtain is started.
    Menu().arenaButton->Press();
    Menu().shopButton->Press();
    EXPECT_TRUE(LogicM::isLoadingAdventure);
    EXPECT_FALSE(LogicM::isLoadingUpgrade);
    TickSeconds(1);
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
}

TEST_F(MainMenu, OpeningClearsEveryLoadingFlag) {
    Returning();
    // The flags are static and outlive the scene that set them. One left true would make the
    // menu's buttons ignore every press, as after the first press in the test above.
    LogicM::isLoadingAdventure = LogicM::isLoadingEndless = LogicM::isLoadingUpgrade = true;
    LogicM::isLoadingHome = LogicM::isLoadingUpgradeMain = LogicM::isLoadingHomeShop = true;
    OpenMenu();
    for (bool flag : {LogicM::isLoadingAdventure, LogicM::isLoadingEndless, LogicM::isLoadingUpgrade,
                      LogicM::isLoadingHome, LogicM::isLoadingUpgradeMain, LogicM::isLoadingHomeShop})
        EXPECT_FALSE(flag);
    TickSeconds(1.5f);
    EXPECT_TRUE(CurtainTargets().empty());
    EXPECT_FALSE(Menu().LoadingCanvas->activeSelf()) << "the entry cover goes after a second";
}

// One press of a menu button: which one, how many levels have been played, whether an interstitial
// is due and which scene must follow.
struct AdCase {
    const char* button;
    int playTimes;
    bool interstitial;
    const char* scene;
};
class MainMenuAds : public MenuFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(MainMenuAds, AdventureAndEndlessShowAnInterstitialOnceThreeLevelsHaveBeenPlayed) {
    const AdCase& c = GetParam();
    Returning();
    // A start of 0 is the beginning of 2020, so the five days are over and the endless button can
    // be pressed.
    PrefStore::SetString("LockEndlessMode", "0");  // long expired
    AdsLoaded();
    OpenMenu();
    // The count is set after the menu has opened and still decides, so it is read at the press.
    DataManager::Instance->SetPlayTimes(c.playTimes);
    // Any name other than "arena" and "endless" picks the shop button.
    Button* button = std::string(c.button) == "arena"     ? Menu().arenaButton.get()
                     : std::string(c.button) == "endless" ? Menu().endlessButton.get()
                                                          : Menu().shopButton.get();
    ASSERT_TRUE(button->IsInteractable());
    button->Press();
    TickSeconds(1);
    EXPECT_EQ(InterstitialShown(), c.interstitial);
    // The scene must load in each case: the interstitial comes before the load and does not
    // replace it.
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{c.scene});
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
}

// 2 and 3 lie on the two sides of the limit, and 7 shows that it is a minimum and not an exact
// count. The shop is past the limit too and still shows no ad.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuAds,
                         ::testing::Values(AdCase{"arena", 3, true, "GamePlay"}, AdCase{"arena", 2, false, "GamePlay"},
                                           AdCase{"endless", 3, true, "Endless"}, AdCase{"endless", 7, true, "Endless"},
                                           AdCase{"endless", 0, false, "Endless"}, AdCase{"shop", 5, false, "Shop"}));

TEST_F(MainMenu, TheEndlessLoadStartsARunFromWaveZero) {
    Returning();
    PrefStore::SetString("LockEndlessMode", "0");
    // A wave left over from an earlier run, which the new run must not carry on from.
    GameInfo::EndlessWave.SetValue(9);
    OpenMenu();
    Menu().endlessButton->Press();
    TickSeconds(1);
    EXPECT_TRUE(Logic::IsEndLess);
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 0);
}

TEST_F(MainMenu, TheShopButtonRocksWhileAWeaponIsAffordable) {
    // The weapon file and the coins must be in place before the menu opens, since that is when it
    // looks for something to buy: 1000 coins against a price of 500.
    Write("Weapons/1", Weapon("1", 1.5f, 1.2f));  // locked, 500 coins
    WeaponManager::Instance()->Load();
    GameInfo::COIN.SetValue(1000);
    Returning();
    OpenMenu();
    bool logged = false;
    for (const auto& text : events.Logs("info")) logged = logged || text == "Has Weapons";
    EXPECT_TRUE(logged);
    Transform& shop = Menu().shopButton->transform();
    float least = 0, most = 0;
    // The angle is sampled on each frame and only its extremes are kept, so the test does not
    // depend on when the swing turns. Angles are signed here; one reading 354 for -6 would break
    // the lower bound.
    for (int i = 0; i < 120; ++i) {
        TickFrames(1);
        least = std::min(least, shop.localEulerAngles().z);
        most = std::max(most, shop.localEulerAngles().z);
    }
    EXPECT_NEAR(least, -6, 0.2f);
    EXPECT_NEAR(most, 8, 0.2f);
}

TEST_F(MainMenu, TheBackKeyAsksBeforeQuittingAndClosesAnOpenPanelFirst) {
    Returning();
    OpenMenu();
    // One full press of the back key: down for a frame, then released in a new input frame, so the
    // next call counts as a fresh press.
    auto press = [] {
        Input::KeyDown(KeyCode::Escape);
        TickFrames(1);
        Input::BeginFrame();
        Input::KeyUp(KeyCode::Escape);
        TickFrames(1);
    };
    Menu().removeAds->Press();
    EXPECT_TRUE(Menu().AdSettingsDialog->activeSelf());
    // An open panel takes the first press for itself. Only the next one, with nothing open, brings
    // up the question.
    press();
    EXPECT_FALSE(Menu().AdSettingsDialog->activeSelf());
    EXPECT_FALSE(Menu().QuitDialog->activeSelf());
    press();
    EXPECT_TRUE(Menu().QuitDialog->activeSelf());
    press();
    EXPECT_FALSE(Menu().QuitDialog->activeSelf()) << "a second press takes the question back";
    EXPECT_FALSE(Application::isQuitting());
    press();
    // Only the yes button quits; the back key just opens and closes the question.
    Menu().QuitYesClicked();
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(MainMenu, MoreGamesOpensTheDevelopersPage) {
    Returning();
    OpenMenu();
    Menu().moreApps->Press();
    auto urls = events.Of("url");
    ASSERT_EQ(urls.size(), 1u);
    // Compared with the menu's own field, so the page can change without touching this test.
    EXPECT_EQ(urls[0]["url"], Menu().developerPage);
}

TEST_F(MainMenu, MoreGamesAndTheRateStarAnswerOnScreenOnTheDesktop) {
    Returning();
    OpenMenu();
    Menu().moreApps->Press();
    Kit().headlessRatingAnswer = RatingAnswer::Rate;
    Menu().rateButton->Press();
    // The rating answer arrives a little after the press, so its line is waited for before the
    // star is pressed again.
    TickSeconds(0.5f);
    Menu().rateButton->Press();  // rated: the kit asks no more, the star still answers
    TickSeconds(0.1f);
    auto toasts = events.Of("toast");
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[0]["text"], "Opening our other games in your browser");
    EXPECT_EQ(toasts[1]["text"], "Thanks! Rate Sidestrike in your phone's store");
    EXPECT_EQ(toasts[2]["text"], "Thanks, you have rated Sidestrike already");
    ASSERT_TRUE(Toast::Instance);
    EXPECT_TRUE(Toast::Instance->gameObject()->activeSelf());
    EXPECT_EQ(Toast::Instance->line->text, toasts[2]["text"]) << "the newest line shows";
}

namespace {
// Whether the topmost widget at the centre of `covered` belongs to `cover`.
bool CoveredBy(const std::string& covered, const std::string& cover) {
    GameObject* key = GameObject::Find(covered);
    if (!key) return false;
    Graphic* hit = UiSystem::Raycast(key->GetComponent<RectTransform>()->screenCenter());
    // The graphic hit is often a child of the cover, so its parents are searched by name. A key
    // that is not found, or a point where nothing is hit, counts as not covered.
    for (Transform* t = hit ? &hit->gameObject()->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name() == cover) return true;
    return false;
}
}  // namespace

TEST_F(MainMenu, TheGiftAndAchievementPanelsShadeTheSettingsKeyAndATapOnItOpensNothing) {
    Returning();
    OpenMenu();
    TickSeconds(2);  // the entry cover goes
    // Before the panel opens the key must be free, or the check after it would prove nothing.
    ASSERT_FALSE(CoveredBy("settingButton", "panel_Achi"));
    GameObject::Find("achievementsButton")->GetComponent<Button>()->Press();
    TickFrames(2);
    EXPECT_TRUE(CoveredBy("settingButton", "panel_Achi"));
    const Vector2 gear = GameObject::Find("settingButton")->GetComponent<RectTransform>()->screenCenter();
    events.Clear();
    // The tap is sent as a pointer through whole frames, because the point is which widget the UI
    // pass picks; pressing the button directly would skip that.
    Input::PointerDown(gear);
    GameLoop::Frame(1 / 60.f);
    Input::PointerUp(gear);
    GameLoop::Frame(1 / 60.f);
    EXPECT_FALSE(FindObjectOfType<SettingPanel>()->isAppear()) << "the covered key took no tap";
    EXPECT_TRUE(events.Of("click").empty());
    GameObject::Find("btn_Back")->GetComponent<Button>()->Press();
    TickFrames(2);

    GameObject* shade = GameObject::Find("rewardUIBG");
    ASSERT_EQ(shade, nullptr) << "hidden until a gift is opened";
    // GameObject::Find passes over hidden objects, so the gift pop-up is looked up among all
    // transforms, inactive ones included, and switched on by hand.
    for (RectTransform* rt : FindObjectsOfType<RectTransform>(true))
        if (rt->gameObject()->name() == "rewardUIBG" || rt->gameObject()->name() == "rewardUI")
            rt->gameObject()->SetActive(true);
    TickFrames(1);
    EXPECT_TRUE(CoveredBy("settingButton", "rewardUIBG") || CoveredBy("settingButton", "rewardUI"))
        << "the gift pop-up lies over the settings key";
}

TEST_F(MainMenu, ShareSaysWhereThePictureWent) {
    Returning();
    OpenMenu();
    Menu().shareButton->Press();
    TickFrames(2);
    auto shares = events.Of("share");
    ASSERT_EQ(shares.size(), 1u);
    auto toasts = events.Of("toast");
    ASSERT_EQ(toasts.size(), 1u);
    // Whether the picture can be written depends on the machine. Either way the line on screen
    // must repeat what the share event logged, the file or the error.
    if (shares[0].contains("file"))
        EXPECT_EQ(toasts[0]["text"], "Picture saved: " + shares[0]["file"].get<std::string>());
    else
        EXPECT_EQ(toasts[0]["text"], "No picture saved: " + shares[0]["error"].get<std::string>());
}

TEST_F(MainMenu, ShareOffersThePictureToTheSystemsShareSheetWhereThereIsOne) {
    Returning();
    OpenMenu();
    FakePresenter presenter;
    // The presenter stands in for the window and supplies the picture, whose size is compared
    // below.
    GameLoop::SetPresenter(&presenter);
    std::string offered;
    ShareSheet::SetHook(
        [&](const std::vector<unsigned char>& png, const std::string& name, const std::string& message) {
            offered = name + ":" + std::to_string(png.size()) + ":" + message.substr(0, 22);
            // Returning true says the sheet took the picture, so the menu must not save a file as
            // well.
            return true;
        });
    Menu().shareButton->Press();
    TickFrames(2);
    // The hook and the presenter refer to locals of this test. Both are taken out before the first
    // ASSERT, which could return early and leave them in use.
    ShareSheet::SetHook(nullptr);
    GameLoop::SetPresenter(nullptr);
    EXPECT_EQ(offered, "KelvoraScreen:" + std::to_string(presenter.png.size()) + ":Can you win this game!");
    auto shares = events.Of("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].contains("file")) << "no picture left in the pictures folder";
    EXPECT_EQ(shares[0]["sheet"], true);
    auto toasts = events.Of("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Pick where your picture goes");
}

// One answer to the rating request, the link it must open and whether the kit may ask again
// afterwards.
struct RatingCase {
    RatingAnswer answer;
    const char* url;  // "" for none
    bool requestsAfter;
};
class MainMenuRating : public MenuFixture, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(MainMenuRating, TheAnswerToTheRatingRequestDecidesTheLinkAndWhetherToAskAgain) {
    const RatingCase& c = GetParam();
    // The answer is set beforehand because no one is there to give it; the kit uses it when the
    // star is pressed.
    Kit().headlessRatingAnswer = c.answer;
    Returning();
    OpenMenu();
    Menu().rateButton->Press();
    TickSeconds(0.5f);
    auto urls = events.Of("url");
    if (*c.url) {
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0]["url"], c.url);
    } else {
        EXPECT_TRUE(urls.empty()) << "on this desktop a rating opens no store";
    }
    EXPECT_EQ(Kit().ratingRequestsEnabled(), c.requestsAfter);
}

// Refusing and rating both end the requests, while postponing and sending feedback keep them on.
// Only feedback opens a link.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuRating,
    ::testing::Values(RatingCase{RatingAnswer::Refuse, "", false}, RatingCase{RatingAnswer::Postpone, "", true},
                      RatingCase{RatingAnswer::Feedback, "mailto:support@sidestrike.example", true},
                      RatingCase{RatingAnswer::Rate, "", false}));
