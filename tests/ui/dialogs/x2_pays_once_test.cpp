/*
 * Follows the doubled reward through the win dialog, the lose dialog and the endless result. A
 * press starts a video, a flag in LogicM marks the doubling as pending, and the video's answer
 * pays the extra share. The tests repeat presses and answers to show that it is paid once, and use
 * a skipped video followed by a finished one to show that a leftover flag earns nothing. Balances
 * are compared with the one before the dialog opened, so the ordinary reward is part of each
 * expected sum.
 */
#include "core/logic_m.h"
#include "core/store_keys.h"
#include "endless/endless_dialog.h"
#include "platform/app/pref_store.h"
#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/dialogs_fixture.h"
#include "support/endless_fixture.h"

using X2PaysOnce = DialogsFixture;

TEST_F(X2PaysOnce, TheWinDialogsX2PaysOnceAndIsThenOff) {
    EmptyStreet();
    AdsLoaded();
    // Read before Show(), because the dialog's own reward has to be part of the difference.
    const int before = Coins();
    Win().Show(21);
    TickSeconds(EntranceSeconds);
    // The frames after each press let the video finish, so the second and third presses come after
    // the payout.
    for (int press = 0; press < 3; ++press) {
        Win().x2CoinButton->Press();
        TickFrames(5);
    }
    // The video's answer arriving again (another finished ad with the flag set) pays nothing more.
    Win().DoubleCoinsCallBack();
    // The balance is still counting up at this point; reading it earlier could miss part of the
    // reward.
    FinishCountUp();
    // The reward here is 521, paid once as the normal share and once for the video: 1042, as the
    // label says.
    EXPECT_EQ(Coins() - before, 2 * 521);
    EXPECT_FALSE(Win().x2CoinButton->IsInteractable());
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::DoubleCoins), 1);
    EXPECT_EQ(Win().DoubleCoinTxt->text, "1,042");
}

TEST_F(X2PaysOnce, TheLoseDialogsX2PaysOnceAndIsThenOff) {
    EmptyStreet();
    AdsLoaded();
    const int before = Coins();
    Lose().Show(36);
    TickSeconds(EntranceSeconds);
    for (int press = 0; press < 3; ++press) {
        Lose().moreCoinButton->Press();
        TickFrames(5);
    }
    Lose().DoubleCoinsCallBack();
    FinishCountUp();
    // 36 for the loss and 36 for the video. One more payment would make it 108.
    EXPECT_EQ(Coins() - before, 72);
    EXPECT_FALSE(Lose().moreCoinButton->IsInteractable());
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::DoubleCoins), 1);
}

TEST_F(X2PaysOnce, ASkippedX2IsNotPaidByTheReviveVideo) {
    EmptyStreet();
    AdsLoaded();
    const int before = Coins();
    Lose().Show(36);
    TickSeconds(EntranceSeconds);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    Lose().moreCoinButton->Press();
    TickFrames(5);
    ASSERT_TRUE(LogicM::isDoubleCoinsLose) << "a skipped video leaves its flag";
    // The next video finishes while the flag of the skipped one is still set, which is the case
    // that could be mistaken for a doubling.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    Lose().reviveButton->Press();
    TickFrames(5);  // the revive reloads the scene; the count-up pays what it owes on the way out
    // Just the plain 36; a doubling paid by the revive would show as 72.
    EXPECT_EQ(Coins() - before, 36);
    EXPECT_FALSE(LogicM::isDoubleCoinsLose);
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::DoubleCoins), 0);
}

TEST_F(X2PaysOnce, NoX2IsOfferedOnALossThatShowsNoCoins) {
    EmptyStreet();
    AdsLoaded();
    Lose().Show(0);
    TickSeconds(EntranceSeconds);
    EXPECT_FALSE(Lose().moreCoinButton->IsInteractable());
    EXPECT_TRUE(Lose().reviveButton->IsInteractable()) << "the revive is still offered";
}

using EndlessX2PaysOnce = EndlessFixture;

TEST_F(EndlessX2PaysOnce, TheEndlessResultsX2PaysOnceAndIsThenOff) {
    LoadEndless();
    AdsLoaded();
    GameInfo::EndlessWave.SetValue(10);
    GameInfo::COIN.SetValue(1000);
    Result().Show();
    TickSeconds(EntranceSeconds);
    for (int press = 0; press < 3; ++press) {
        Result().x2Button->Press();
        TickFrames(5);
    }
    Result().DoubleCoinsCallBack();
    // Wave 10 is worth 310 here, so the sum is 1000 plus twice 310.
    EXPECT_EQ(GameInfo::COIN.Value(), 1000 + 620);
    EXPECT_FALSE(Result().x2Button->IsInteractable());
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::DoubleCoins), 1);
}

TEST_F(EndlessX2PaysOnce, ASkippedX2IsNotPaidByTheReviveVideo) {
    LoadEndless();
    AdsLoaded();
    GameInfo::EndlessWave.SetValue(10);
    GameInfo::COIN.SetValue(1000);
    Result().Show();
    TickSeconds(EntranceSeconds);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    Result().x2Button->Press();
    TickFrames(5);
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    Result().reviveButton->Press();
    TickFrames(5);
    // One share of 310: the finished revive video did not pay the skipped doubling.
    EXPECT_EQ(GameInfo::COIN.Value(), 1000 + 310);
    EXPECT_FALSE(LogicM::isDoubleCoinsEndless);
}

TEST_F(EndlessX2PaysOnce, NoX2IsOfferedOnARunThatPaysNothing) {
    LoadEndless();
    AdsLoaded();
    // Wave 0 earns nothing, so there is nothing to double and the key stays off.
    GameInfo::EndlessWave.SetValue(0);
    Result().Show();
    TickSeconds(EntranceSeconds);
    EXPECT_FALSE(Result().x2Button->IsInteractable());
}
