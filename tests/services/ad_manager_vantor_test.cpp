/*
 * Drives the ad manager with simulated ad outcomes and checks what a finished ad pays. A button or
 * a caller raises a static flag in LogicM, an ad runs for a few frames, and a finished one settles
 * the raised flags whose dialogs are open. Flags outlive dialogs and scenes, so several tests
 * follow one flag through more than one ad. Coin checks let the count-up finish before reading a
 * balance.
 */
#include "services/ad_manager_vantor.h"

#include "core/logic_m.h"
#include "platform/app/pref_store.h"
#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "support/dialogs_fixture.h"

using AdVantor = DialogsFixture;

TEST_F(AdVantor, AnyFinishedAdPaysEveryPendingFlagInOrderAndCountsDoubleCoins) {
    EmptyStreet();
    AdsLoaded();
    Win().Show(30);
    Lose().Show(36);  // both open, as no real scene has them: each flag finds its own
    FinishCountUp();
    // Read after the count-up, so that the difference below holds only the doubled amounts and not
    // the dialogs' first payment.
    const int before = Coins();
    LogicM::isDoubleCoinsWin = true;
    LogicM::isDoubleCoinsLose = true;
    AdManagerVantor::Instance->ShowInsterstital();  // the placement is never checked
    TickFrames(5);
    FinishCountUp();
    EXPECT_FALSE(LogicM::isDoubleCoinsWin);
    EXPECT_FALSE(LogicM::isDoubleCoinsLose);
    // The win dialog shown with 30 pays 530 and the lose dialog shown with 36 pays 36, so one ad
    // brings 566.
    EXPECT_EQ(Coins() - before, 530 + 36);
    EXPECT_EQ(PrefStore::GetInt("DoubleCoins"), 2);
}

TEST_F(AdVantor, ASkippedOrFailedVideoPaysNothingAndTheNextFinishedAdPaysItsFlag) {
    EmptyStreet();
    AdsLoaded();
    Win().Show(30);
    FinishCountUp();
    const int before = Coins();
    // The flag is not lowered between the rounds, so the second press happens with a payment
    // already pending.
    for (auto outcome : {LocalAds::Outcome::Skipped, LocalAds::Outcome::Failed}) {
        LocalAds::SetHeadlessOutcome(outcome);
        Win().x2CoinButton->Press();
        TickFrames(5);
        EXPECT_TRUE(LogicM::isDoubleCoinsWin);
        EXPECT_EQ(Coins(), before);
    }
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    AdManagerVantor::Instance->ShowInsterstital();
    TickFrames(5);
    FinishCountUp();
    EXPECT_FALSE(LogicM::isDoubleCoinsWin);
    // Two presses left one flag, not two, so the finished ad pays 530 once.
    EXPECT_EQ(Coins() - before, 530);
}

TEST_F(AdVantor, AFlagWhoseDialogIsNotOpenIsKeptWithAWarningAndPaidWhereItIs) {
    // A skipped revive video, then a replay whose win brings a finished interstitial.
    EmptyStreet();
    AdsLoaded();
    Lose().Show(3);
    TickSeconds(1);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    Lose().reviveButton->Press();
    TickFrames(5);
    ASSERT_TRUE(LogicM::isRevive);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    Lose().refreshButton->Press();
    TickFrames(2);
    StartFight();
    Win().Show(0);
    // Drops the events of the replay, whose scene load would otherwise be taken for a revive.
    events.Clear();
    AdManagerVantor::Instance->ShowInsterstital();
    TickFrames(5);
    EXPECT_TRUE(LogicM::isRevive) << "kept for later";
    EXPECT_TRUE(events.Of("scene").empty()) << "no revive without the lose dialog";
    auto warnings = events.Logs("warning");
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name the flag that was kept.
    EXPECT_NE(warnings[0].find("isRevive"), std::string::npos);

    // The next defeat's dialog takes it with the next finished ad.
    GameInfo::IsNew.SetValue(false);
    StartFight();
    Lose().Show(0);
    AdManagerVantor::Instance->ShowInsterstital();
    TickFrames(5);
    EXPECT_FALSE(LogicM::isRevive);
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 1);
}

TEST_F(AdVantor, TheBannerIsRetriedEveryHalfSecondUntilReadyThenShownAtTheBottomCentre) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    EmptyStreet();
    AdsLoaded();
    auto* ads = static_cast<LocalAds*>(&Advertisement::Get());
    // The position is first set somewhere else, so that finding the bottom centre at the end
    // proves the routine set it.
    ads->SetBannerPosition(BannerPosition::TopLeft);
    AdManagerVantor::Instance->StartRoutine(AdManagerVantor::Instance->ShowBannerWhenReady());
    // Three seconds cover about six attempts, all of them unanswered.
    TickSeconds(3);
    EXPECT_FALSE(ads->isBannerShowing());
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    // Slightly more than the half second between attempts, so at least one falls after the banner
    // has become ready.
    TickSeconds(0.6f);
    EXPECT_TRUE(ads->isBannerShowing());
    EXPECT_EQ(ads->bannerPosition(), BannerPosition::BottomCenter);
}

TEST_F(AdVantor, OneInstanceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    EmptyStreet();
    AdManagerVantor* first = AdManagerVantor::Instance.get();
    ASSERT_NE(first, nullptr);
    // Loading the managers again makes a second copy of each. The frames that follow give the
    // copies time to remove themselves.
    RunTimeLoader::LoadManagers();
    TickFrames(2);
    EXPECT_EQ(AdManagerVantor::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<AdManagerVantor>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<DataManager>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Qarvel::ADS::AdsManager>(true).size(), 1u);
}
