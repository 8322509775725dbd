/*
 * Drives the endless result dialog in its loaded scene: what it pays, how opening it changes the
 * HUD and the time scale, and where its buttons lead. A video button raises flags in LogicM, the
 * finished ad consumes them, and only then do the coins double or the run reload. Those flags, the
 * coins, the wave counter and the ad outcome are global state, so a test that loops over cases
 * resets them first. Values the dialog reads are set before Show, and AdsLoaded runs before a
 * video button is pressed.
 */
#include "endless/endless_dialog.h"

#include "battle/enemy_manager_data.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "platform/services/ads_service.h"
#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "support/endless_fixture.h"

using EndlessResult = EndlessFixture;

// The base pay is already in the purse when the video is watched, so the video adds it only once
// more. For wave 10 the coins go from 1000 to 1310 on opening and to 1620 after the video, while
// the doubled text reads 620.
TEST_F(EndlessResult, PaysThirtyOneCoinsAWaveAtOnceAndTwiceThatAfterAWatchedVideo) {
    struct Case {
        int wave;
        const char* shown;
        const char* doubled;
    };
    for (Case c : {Case{1, "31", "62"}, Case{10, "310", "620"}, Case{100, "3,100", "6,200"}}) {
        ResetGame();
        ResetAds();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        LoadEndless();
        AdsLoaded();
        GameInfo::EndlessWave.SetValue(c.wave);
        GameInfo::COIN.SetValue(1000);
        Result().Show();
        TickSeconds(EntranceSeconds);
        EXPECT_EQ(Result().coinText->text, c.shown);
        EXPECT_EQ(GameInfo::COIN.Value(), 1000 + 31 * c.wave) << "no count-up";

        ASSERT_TRUE(Result().x2Button->IsInteractable());
        Result().x2Button->Press();
        TickFrames(5);
        // The finished video has used the request up; left set, it would still be pending for the
        // next ad.
        EXPECT_FALSE(LogicM::isDoubleCoinsEndless);
        EXPECT_EQ(GameInfo::COIN.Value(), 1000 + 62 * c.wave);
        EXPECT_EQ(Result().DoubleCoinTxt->text, c.doubled);
        // The single pay keeps its text, but its object is hidden in favour of the doubled one.
        EXPECT_EQ(Result().lastCoinTxt->text, c.shown);
        EXPECT_TRUE(Result().DoubleObj->activeSelf());
        EXPECT_FALSE(Result().LastObj->activeSelf());
        EXPECT_EQ(PrefStore::GetInt("DoubleCoins"), 1);
    }
}

TEST_F(EndlessResult, OpeningHidesTheHudAndPutsTimeBackToNormal) {
    LoadEndless();
    // A scale other than 1 comes first, so the check below cannot pass merely because nothing
    // touched it.
    Time::SetTimeScale(0.4f);
    Result().Show();
    EXPECT_EQ(Time::timeScale(), 1);
    for (GameObject* panel : {Result().MainPanel.get(), Result().MainPanel1.get(), Result().MainPanel2.get()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    }
}

TEST_F(EndlessResult, VideoButtonsWorkOnlyWhileARewardedVideoIsReady) {
    for (bool ready : {false, true}) {
        ResetGame();
        ResetAds();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        // The outcome is set before the scene and its ads load, so this case never has a video
        // ready when the dialog opens.
        if (!ready) LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
        LoadEndless();
        AdsLoaded();
        GameInfo::EndlessWave.SetValue(3);  // a run that pays something: x2 is not offered for nothing
        Result().Show();
        EXPECT_EQ(Result().x2Button->interactable, ready);
        EXPECT_EQ(Result().reviveButton->interactable, ready);
    }
}

TEST_F(EndlessResult, ReplayStartsANewRunAtWaveOne) {
    LoadEndless();
    UntilWave(1);
    KillAll();
    UntilWave(2);
    LoseTheRun();
    // Cleared by hand so that the true expected after the reload can only come from the endless
    // scene starting again.
    Logic::IsEndLess = false;
    events.Clear();
    Result().replayButton->Press();
    // Starting a wave raises the counter by one, so it has to be 0, not 1, for the new run to open
    // with wave 1.
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 0) << "reset before the scene loads";
    ASSERT_TRUE(UntilSceneLoaded());
    EXPECT_EQ(events.Of("scene")[0]["name"], "Endless");
    EXPECT_TRUE(Logic::IsEndLess);
    UntilWave(1);
    EXPECT_EQ(events.Of("endless_wave")[0]["wave"], 1);
}

TEST_F(EndlessResult, AWatchedReviveVideoReloadsTheRunWhichGoesOnWithTheNextWave) {
    LoadEndless();
    AdsLoaded();
    UntilWave(1);
    KillAll();
    UntilWave(2);
    LoseTheRun();
    // Read after the run is lost, so the comparison at the end covers only what the revive itself
    // does to the coins.
    const int coins = GameInfo::COIN.Value();
    ASSERT_TRUE(Result().reviveButton->IsInteractable());
    events.Clear();
    Result().reviveButton->Press();
    TickFrames(3);
    EXPECT_FALSE(LogicM::isRevive);
    EXPECT_FALSE(LogicM::isLoadingEndless);
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 1);
    ASSERT_TRUE(UntilSceneLoaded());
    EXPECT_EQ(events.Of("scene")[0]["name"], "Endless");
    // The counter stays at the 2 it had when the fighter fell, so the reloaded scene goes on with
    // 3 and does not repeat wave 2.
    UntilWave(3);
    EXPECT_EQ(events.Of("endless_wave")[0]["wave"], 3);
    EXPECT_FALSE(EnemyManagerData::Instance->isRevive);
    EXPECT_EQ(GameInfo::COIN.Value(), coins) << "the revive pays nothing";
}

TEST_F(EndlessResult, ASkippedReviveVideoKeepsTheDialogAndItsFlags) {
    LoadEndless();
    AdsLoaded();
    UntilWave(1);
    LoseTheRun();
    // Set only after the ads have loaded: the button is usable and the press goes through, but the
    // video then ends as skipped.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    events.Clear();
    Result().reviveButton->Press();
    TickFrames(5);
    EXPECT_TRUE(LogicM::isRevive);
    EXPECT_TRUE(LogicM::isLoadingEndless);
    EXPECT_TRUE(Result().gameObject()->activeSelf());
    EXPECT_TRUE(events.Of("scene").empty());
}

TEST_F(EndlessResult, TheRevivedButtonStaysUnusable) {
    LoadEndless();
    AdsLoaded();
    UntilWave(1);
    LoseTheRun();
    // The video is reported watched while the dialog is still on the screen: the scene's reload
    // waits for the frame's end, and a second press must not buy a second revive before it.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    Button& revive = *Result().reviveButton;
    ASSERT_TRUE(revive.IsInteractable());
    revive.Press();
    TickFrames(5);
    ASSERT_TRUE(LogicM::isRevive);
    ASSERT_NE(AdManagerVantor::Instance, nullptr);
    // The result is reported by hand, without a frame in between, so the old dialog is still there
    // for the second press below.
    AdManagerVantor::Instance->OnAdFinished("rewardedVideo", ShowResult::Finished);
    ASSERT_EQ(EnemyManagerData::Instance->gameCount, 1);
    EXPECT_FALSE(revive.IsInteractable());
    revive.Press();
    // The first report cleared this flag, and a press that got through would raise it again.
    EXPECT_FALSE(LogicM::isRevive) << "no second revive asked for";
    // With no revive asked for, another finished video must leave the count of revives at 1.
    AdManagerVantor::Instance->OnAdFinished("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 1);
    events.Clear();
    ASSERT_TRUE(UntilSceneLoaded());
    EXPECT_EQ(events.Of("scene").size(), 1u);
}

TEST_F(EndlessResult, HomeAndShopKeepTheWaveCounter) {
    // Stand-ins for the menu and shop scenes where the game has none yet.
    for (const char* scene : {"MainMenu", "Shop"})
        if (!SceneManager::HasScene(scene)) SceneManager::RegisterScene(scene, [] {});
    for (const char* key : {"homeButton", "shopButton"}) {
        ResetGame();
        GameInfo::EndlessWave.SetValue(6);
        LoadEndless();
        Result().Show();
        TickSeconds(EntranceSeconds);
        // Set after Show, which itself puts the scale back to 1; the check at the end then depends
        // on the button alone.
        Time::SetTimeScale(0.5f);
        Button* button = std::string(key) == "homeButton" ? Result().homeButton.get() : Result().shopButton.get();
        events.Clear();
        button->Press();
        ASSERT_TRUE(UntilSceneLoaded()) << key;
        EXPECT_EQ(events.Of("scene")[0]["name"], std::string(key) == "homeButton" ? "MainMenu" : "Shop");
        EXPECT_EQ(GameInfo::EndlessWave.Value(), 6) << key;
        EXPECT_EQ(Time::timeScale(), 1) << key;
    }
}
