/*
 * Plays out lost fights and checks what the lose dialog pays, which of its video buttons it
 * offers, and how a revive carries the fight on. The first tests mostly open the dialog directly
 * and read its widgets and the balance. The revive tests fight with the built-in player, lose,
 * watch the video and follow the reload into the next fight. EnemyManagerData holds what must
 * outlive that reload: the wave, its survivors, the kills and the number of revives. LogicM holds
 * the flags of a video that has been asked for but not yet rewarded.
 */
#include "ui/dialogs/lose_dialog.h"

#include "battle/enemy_manager_data.h"
#include "core/logic_m.h"
#include "platform/app/pref_store.h"
#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/dialogs_fixture.h"

using LoseDialogs = DialogsFixture;

TEST_F(LoseDialogs, PaysExactlyTheCoinsHandedInAndTwiceThemAfterAWatchedVideo) {
    GameInfo::IsRemoveBannerAds.SetValue(true);  // no banner doubling for a loss
    EmptyStreet();
    AdsLoaded();
    // Twelve kills at 3 coins each make the 36 expected below.
    for (int i = 0; i < 12; ++i) GameManager::Instance->OnEnemyDead(nullptr);
    const int before = Coins();
    GameManager::Instance->Lose();
    TickSeconds(GameManager::ResultDelay + 0.1f);
    ASSERT_TRUE(Lose().gameObject()->activeSelf());
    EXPECT_EQ(Lose().coinText->text, "36");
    // The reward is counted up coin by coin, so the balance is complete only after this.
    FinishCountUp();
    EXPECT_EQ(Coins() - before, 36);

    ASSERT_TRUE(Lose().moreCoinButton->IsInteractable());
    Lose().moreCoinButton->Press();
    TickFrames(5);
    // The video pays the same 36 once more, so the gain since the defeat is 72, not 36 + 72 = 108.
    FinishCountUp();
    EXPECT_FALSE(LogicM::isDoubleCoinsLose);
    EXPECT_EQ(Coins() - before, 72);
    EXPECT_EQ(Lose().DoubleCoinTxt->text, "72");
    EXPECT_EQ(Lose().lastCoinTxt->text, "36");
    EXPECT_TRUE(Lose().DoubleObj->activeSelf());
    EXPECT_FALSE(Lose().LastObj->activeSelf());
}

TEST_F(LoseDialogs, ADefeatWithoutCoinsOffersNoDoublingVideoButStillTheRevive) {
    EmptyStreet();
    AdsLoaded();
    Lose().Show(0);
    TickSeconds(EntranceSeconds);
    EXPECT_FALSE(Lose().moreCoinButton->gameObject()->activeSelf()) << "no x2 of nothing";
    EXPECT_TRUE(Lose().reviveButton->IsInteractable());
    auto* revive = Lose().reviveButton->GetComponent<RectTransform>();
    auto* twice = Lose().moreCoinButton->GetComponent<RectTransform>();
    EXPECT_NEAR(revive->anchoredPosition().x, 0, 1) << "alone, the revive sits in the card's middle";

    // A later defeat with coins (after a revive) shows both keys side by side again.
    Lose().gameObject()->SetActive(false);
    Lose().Show(3);
    ASSERT_TRUE(Lose().moreCoinButton->gameObject()->activeSelf());
    const float gap = std::abs(revive->anchoredPosition().x - twice->anchoredPosition().x);
    // Two keys side by side stay apart when their centres are at least half of both widths from
    // each other: widths of 200 and 100 need a gap of 150.
    EXPECT_GE(gap, (revive->size().x + twice->size().x) * 0.5f) << "the two video keys overlap";
}

TEST_F(LoseDialogs, VideoButtonsAreOffWhenNoRewardedVideoIsReady) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    EmptyStreet();
    AdsLoaded();
    Lose().Show(3);
    // The field is read here, not IsInteractable(), which is also false during the entrance and
    // would pass even with a video ready.
    EXPECT_FALSE(Lose().reviveButton->interactable);
    EXPECT_FALSE(Lose().moreCoinButton->interactable);
}

TEST_F(LoseDialogs, ASkippedReviveVideoChangesNothingAndKeepsItsFlag) {
    EmptyStreet();
    AdsLoaded();
    Lose().Show(3);
    TickSeconds(EntranceSeconds);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    // Clearing the log first means that a scene event found below can only come from the press.
    events.Clear();
    Lose().reviveButton->Press();
    TickFrames(5);
    EXPECT_TRUE(LogicM::isRevive);
    // No revive has been counted and no scene loaded; the flag set by the press is the one trace
    // it leaves.
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 0);
    EXPECT_TRUE(events.Of("scene").empty());
}

// Three waves of two runners; the built-in player fights until it falls, then the test stops.
class Revive : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        WriteWave(1, Json{{"enemy01Min", 2}, {"enemy01Max", 2}, {"Max", 3}});
    }
    void FightUntilLost() {
        Autoplay::SetOn(true);
        // Up to two minutes of play, ended early by either dialog. If the built-in player has not
        // fallen by then, it is switched off and the runners get another minute to finish the job.
        for (int i = 0; i < 60 * 120 && !Lose().gameObject()->activeSelf() && !Win().gameObject()->activeSelf(); ++i)
            TickFrames(1);
        Autoplay::SetOn(false);
        for (int i = 0; i < 60 * 60 && !Lose().gameObject()->activeSelf(); ++i) TickFrames(1);
        // A failed ASSERT leaves just this helper and not the test that called it. After a win,
        // the second loop runs to its limit and this line reports it.
        ASSERT_TRUE(Lose().gameObject()->activeSelf());
    }
    // The built-in player's reaction is quick; a slow one loses the level at its first enemy.
    void LoseAfterOneKill() {
        StartFight();
        AdsLoaded();
        Autoplay::SetOn(true);
        // The kill is waited for first, so that the interrupted wave has both a loss and a
        // survivor when the player stops defending itself.
        for (int i = 0; i < 60 * 60 && EnemyManagerData::Instance->killedEnemies < 1; ++i) TickFrames(1);
        Autoplay::SetOn(false);
        for (int i = 0; i < 60 * 60 && !Lose().gameObject()->activeSelf(); ++i) TickFrames(1);
        ASSERT_TRUE(Lose().gameObject()->activeSelf());
    }
    void WatchReviveVideo() {
        // Old scene events are dropped so that the single one expected below is the reload started
        // by the video.
        events.Clear();
        // The button takes no press during the dialog's entrance, and a second is more than enough
        // for that to end.
        TickSeconds(1);
        ASSERT_TRUE(Lose().reviveButton->IsInteractable());
        Lose().reviveButton->Press();
        for (int i = 0; i < 30 && events.Of("scene").empty(); ++i) TickFrames(1);
        ASSERT_EQ(events.Of("scene").size(), 1u);
        NoSlowMotion();
    }
    // The revive's own reload runs into its fight (no other load in between, as in the game).
    static void UntilTheRevivedFightStarts() {
        // There may be no GameManager while the scene is changing, so the pointer is tested before
        // each use.
        for (int i = 0; i < 200 && !(GameManager::Instance && GameManager::Instance->IsGameStarted); ++i) TickFrames(1);
        ASSERT_TRUE(GameManager::Instance && GameManager::Instance->IsGameStarted);
        NoSlowMotion();
    }
};

TEST_F(Revive, AWatchedVideoReloadsTheLevelAndContinuesTheInterruptedWaveWithItsSurvivors) {
    LoseAfterOneKill();
    const EnemyManagerData& d = *EnemyManagerData::Instance;
    // waveIndex already points at the next wave, hence the minus one. The numbers are copied
    // before the video because the checks below compare the state after the reload with them.
    const int interrupted = d.waveIndex - 1, survivors = d.enemyInWaveNumber, killed = d.killedEnemies;
    ASSERT_GT(survivors, 0);
    // The wave had two runners, so exactly one is left after the kill.
    ASSERT_LT(survivors, 2) << "a kill was made in the interrupted wave";
    WatchReviveVideo();
    EXPECT_FALSE(LogicM::isRevive);
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    for (int i = 0; i < 200 && events.Of("wave").empty(); ++i) TickFrames(1);
    auto waves = events.Of("wave");
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(waves[0]["index"], interrupted);
    // The wave comes back with its survivor alone and not at its full size of two, and the kills
    // made before the defeat still count.
    EXPECT_EQ(waves[0]["size"], survivors);
    EXPECT_EQ(EnemyManagerData::Instance->killedEnemies, killed);
}

TEST_F(Revive, TwoRevivesThenAWinGiveOneStar) {
    LoseAfterOneKill();
    WatchReviveVideo();
    // The second defeat must belong to the revived fight, so that fight has to be running before
    // the next loop begins.
    UntilTheRevivedFightStarts();
    FightUntilLost();
    WatchReviveVideo();
    // Each watched video adds one to gameCount, and the second brings the rating down to one star.
    EXPECT_EQ(EnemyManagerData::Instance->gameCount, 2);
    UntilTheRevivedFightStarts();
    // Whatever is left is cleared by the waves' bookkeeping: the win itself is what is rated.
    GameManager::Instance->Win();
    TickSeconds(GameManager::ResultDelay + 0.1f);
    ASSERT_TRUE(Win().gameObject()->activeSelf());
    // Level 1 is stored as its number and an underscore, and it must appear in the one-star list
    // alone.
    EXPECT_EQ(PrefStore::GetString("OneStarsLevels"), "1_");
    EXPECT_FALSE(PrefStore::HasKey("ThreeStarsLevels"));
    EXPECT_FALSE(PrefStore::HasKey("TwoStarsLevels"));
}
