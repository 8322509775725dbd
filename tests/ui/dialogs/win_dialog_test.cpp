/*
 * Tests what a win brings: coins, stars, the next level and ads. Show turns the battle coins into
 * coinWin, starts the count-up and files the level in a star list chosen by the number of revives.
 * A video can then pay again, by one of two routes told apart by LogicM::isDoubleCoinsWin. Star
 * lists and ad counters live in the preference store and outlast scene loads, so the looped tests
 * build up state on purpose. Coin totals are compared only after FinishCountUp, because the
 * balance grows over time.
 */
#include "ui/dialogs/win_dialog.h"

#include "battle/enemy_manager_data.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "platform/app/pref_store.h"
#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/dialogs_fixture.h"
#include "ui/coins/number_format.h"

using WinDialogs = DialogsFixture;
using Qarvel::ADS::AdsManager;
using Qarvel::ADS::RewardType;

struct RewardCase {
    int coin;
    bool banner;
    int credited;    // coinWin
    int afterVideo;  // total after a watched x2 video
    const char* shown;
};
class WinReward : public DialogsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(WinReward, CreditsTheBattleCoinsPlus500DoubledWithBannerAndAgainForAWatchedVideo) {
    const RewardCase c = GetParam();
    GameInfo::IsRemoveBannerAds.SetValue(c.banner);
    EmptyStreet();
    AdsLoaded();
    // Taken before Show, so both later differences cover everything this dialog pays.
    const int before = Coins();
    Win().Show(c.coin);
    EXPECT_EQ(Win().coinWin, c.credited);
    EXPECT_EQ(Win().coinText->text, c.shown);
    auto opened = events.Of("dialog");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["name"], "WinDialog");
    EXPECT_EQ(opened[0]["coins"], c.credited);
    FinishCountUp();
    EXPECT_EQ(Coins() - before, c.credited);

    ASSERT_TRUE(Win().x2CoinButton->IsInteractable());
    Win().x2CoinButton->Press();
    // The press raises the flag at once, and it drops when the finished video has been handled. A
    // flag left up would make a later reward count as an x2 video.
    EXPECT_TRUE(LogicM::isDoubleCoinsWin);
    TickFrames(5);
    EXPECT_FALSE(LogicM::isDoubleCoinsWin);
    FinishCountUp();
    EXPECT_EQ(Coins() - before, c.afterVideo);
    EXPECT_EQ(Win().DoubleCoinTxt->text, FormatN0(c.afterVideo));
    EXPECT_EQ(Win().lastCoinTxt->text, FormatN0(c.credited));
    EXPECT_FALSE(Win().LastObj->activeSelf());
    EXPECT_TRUE(Win().DoubleObj->activeSelf());
    EXPECT_EQ(PrefStore::GetInt("DoubleCoins"), 1);
}

// 30 + 500 = 530, and the video adds 530 more for 1060. With the banner flag the sum is doubled
// first: 530 * 2 = 1060, then 2120 after the video.
INSTANTIATE_TEST_SUITE_P(Cases, WinReward,
                         ::testing::Values(RewardCase{30, false, 530, 1060, "530"},
                                           RewardCase{30, true, 1060, 2120, "1,060"},
                                           RewardCase{1500, false, 2000, 4000, "2,000"}));

struct StarCase {
    int revives;
    int shown;
    const char* list;
};
class WinStars : public DialogsFixture, public ::testing::WithParamInterface<StarCase> {};

TEST_P(WinStars, RevivesSetTheStarsAndTheListTheLevelIsAppendedTo) {
    const StarCase c = GetParam();
    LevelManager::SetChoiceLevel(7);
    // A list that already holds level 3 shows that level 7 is appended and the old text kept.
    PrefStore::SetString(c.list, "3_");
    EmptyStreet();
    // Has to come before Show, which turns the count into stars.
    EnemyManagerData::Instance->gameCount = c.revives;
    Win().Show(0);
    int shown = 0;
    for (const auto& star : Win().stars) shown += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(PrefStore::GetString(c.list), "3_7_");
    for (const char* other : {"ThreeStarsLevels", "TwoStarsLevels", "OneStarsLevels"})
        if (std::string(other) != c.list) {
            EXPECT_FALSE(PrefStore::HasKey(other)) << other;
        }
    auto rated = events.Of("stars");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0]["level"], 7);
    EXPECT_EQ(rated[0]["count"], c.shown);
}

// Each revive costs a star, but one is always left: 2 and 5 revives both give one.
INSTANTIATE_TEST_SUITE_P(Cases, WinStars,
                         ::testing::Values(StarCase{0, 3, "ThreeStarsLevels"}, StarCase{1, 2, "TwoStarsLevels"},
                                           StarCase{2, 1, "OneStarsLevels"}, StarCase{5, 1, "OneStarsLevels"}));

TEST_F(WinDialogs, WinningALevelAgainRepeatsItInItsListAndAnotherRatingListsItToo) {
    LevelManager::SetChoiceLevel(7);
    // Two wins without a revive and one with a single revive. Lists are neither searched for
    // duplicates nor cleaned when a rating changes, so 7 ends up twice in one and once in another.
    for (int revives : {0, 0, 1}) {
        GameInfo::IsNew.SetValue(false);  // reloaded, not entered from the menu
        EmptyStreet();
        EnemyManagerData::Instance->gameCount = revives;
        Win().Show(0);
        TickFrames(1);
    }
    EXPECT_EQ(PrefStore::GetString("ThreeStarsLevels"), "7_7_");
    EXPECT_EQ(PrefStore::GetString("TwoStarsLevels"), "7_");
    EXPECT_EQ(PrefStore::GetInt("Wincount"), 3);
}

TEST_F(WinDialogs, TheLevelFlowOpensItWithTheKillRewardAfterTheDelay) {
    EmptyStreet();
    for (int i = 0; i < 10; ++i) GameManager::Instance->OnEnemyDead(nullptr);
    GameManager::Instance->Win();
    TickSeconds(GameManager::ResultDelay + 0.1f);
    ASSERT_TRUE(Win().gameObject()->activeSelf());
    // 10 kills at 3 coins make 30, and the win bonus brings the label to 530.
    EXPECT_EQ(Win().coin, 30);
    EXPECT_EQ(Win().coinText->text, "530");
    EXPECT_EQ(DataManager::Instance->PlayTimes(), 1);
    EXPECT_FALSE(UI().pauseButton->gameObject()->activeSelf()) << "no pausing over a result";
}

TEST_F(WinDialogs, NextPlaysTheFollowingLevelAndStaysAtFiftyAfterTheLast) {
    for (int level : {7, 50}) {
        LevelManager::SetChoiceLevel(level);
        GameInfo::IsNew.SetValue(false);
        EmptyStreet();
        // Set to true again so that the check after the press proves Next cleared it.
        GameInfo::IsNew.SetValue(true);
        Win().Show(0);
        TickSeconds(0.5f);
        Win().nextButton->Press();
        // 7 leads to 8, while 50 is the last level and stays.
        EXPECT_EQ(LevelManager::ChoiceLevel(), level == 50 ? 50 : level + 1);
        EXPECT_FALSE(GameInfo::IsNew.Value());
        // The press only requests the scene, which loads on the following frame, so clearing here
        // still catches its event.
        events.Clear();
        TickFrames(1);
        ASSERT_EQ(events.Of("scene").size(), 1u);
        EXPECT_EQ(events.Of("scene")[0]["name"], "GamePlay");
    }
}

TEST_F(WinDialogs, TheX2ButtonIsOffWhenNoRewardedVideoIsReadyAtOpening) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    EmptyStreet();
    ASSERT_FALSE(Advertisement::Get().IsReady("rewardedVideo"));
    Win().Show(0);
    EXPECT_FALSE(Win().x2CoinButton->interactable);
    // A video becoming ready later must not switch the button on while the dialog is open.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    ASSERT_TRUE(Advertisement::Get().IsReady("rewardedVideo"));
    EXPECT_FALSE(Win().x2CoinButton->interactable) << "decided once per opening";
}

TEST_F(WinDialogs, AVideoShownThroughAdsManagerPaysTheBattleCoinsOnceThroughTheCoinEffect) {
    EmptyStreet();
    AdsLoaded();
    Win().Show(30);
    // The win's own coins must be in before the balance is noted, or they would mix with the
    // reward.
    FinishCountUp();
    const int before = Coins();
    AdsManager::Instance->ShowTestReward();
    TickSeconds(0.6f);
    // Without the flag the reward is the 30 handed to Show, not the 530 of coinWin.
    EXPECT_EQ(Coins() - before, 30) << "the raw reward, through the rising label";
    EXPECT_FALSE(Win().x2CoinButton->interactable);

    // A video asked for through the x2 button pays through the flag only.
    const int beforeX2 = Coins();
    // Stands for the press, as the button is off by now. The flag selects coinWin, 530; paying by
    // both routes would give 560.
    LogicM::isDoubleCoinsWin = true;
    AdManagerVantor::Instance->ShowRewardedVideo();
    TickSeconds(0.6f);
    FinishCountUp();
    EXPECT_EQ(Coins() - beforeX2, 530);
}

// "CountForAds" is shared: a win opening shows the interstitial at 2, a loss at 3; any other
// opening adds one.
struct CadenceCase {
    const char* openings;        // W win, L loss
    const char* interstitialAt;  // per opening: 1 when it brought the interstitial
};
class InterstitialCadence : public DialogsFixture, public ::testing::WithParamInterface<CadenceCase> {};

// The counter has to survive the scene load before each opening. In "WWW" it goes 0, 1, 2 and the
// third win shows the ad and starts again from 0. In "LLWL" the win finds 2 and shows it, so the
// last loss finds 0. In "LLLW" the win finds 3 and still shows it, so 2 is a minimum for a win.
TEST_P(InterstitialCadence, ResultDialogsAdvanceOneSharedCounter) {
    const CadenceCase c = GetParam();
    std::string got;
    for (const char* o = c.openings; *o; ++o) {
        GameInfo::IsNew.SetValue(false);
        EmptyStreet();
        AdsLoaded();
        events.Clear();
        if (*o == 'W')
            Win().Show(0);
        else
            Lose().Show(0);
        // The interstitial comes some time after the opening, so the events are read only after
        // this wait.
        TickSeconds(1.6f);
        bool shown = false;
        for (const Json& ad : events.Of("ad")) shown |= ad["placement"] == "video";
        got += shown ? '1' : '0';
        TickSeconds(0.2f);
    }
    EXPECT_EQ(got, c.interstitialAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialCadence,
                         ::testing::Values(CadenceCase{"WWWWWW", "001001"}, CadenceCase{"LLLLLLLL", "00010001"},
                                           CadenceCase{"WLW", "001"}, CadenceCase{"LLWL", "0010"},
                                           CadenceCase{"LLLW", "0001"}));
