/*
 * Checks that Autoplay leaves the win dialog by itself and reaches level 2, either directly or
 * after an interstitial ad has been watched to its end. The event log shows the route taken,
 * including taps through the pointer.
 */
#include "dev/autoplay.h"

#include "core/level_manager.h"
#include "platform/app/pref_store.h"
#include "support/dialogs_fixture.h"

using AutoplayNext = DialogsFixture;

TEST_F(AutoplayNext, PressesTheWinDialogsNextButtonSoTheNextLevelLoads) {
    EmptyStreet();
    AdsLoaded();
    Autoplay::SetOn(true);
    Win().Show(0);
    events.Clear();
    TickSeconds(Autoplay::NextDelay + 0.5f);
    ASSERT_EQ(events.Of("scene").size(), 1u);
    EXPECT_EQ(LevelManager::ChoiceLevel(), 2);
    EXPECT_FALSE(events.Of("tap").empty()) << "through the pointer, as a player would";
}

TEST_F(AutoplayNext, InAWindowItClosesAWatchedInterstitialFirst) {
    AppOptions::Current().headless = false;  // ads are panels with a countdown
    PrefStore::SetInt("CountForAds", 2);     // this opening brings the interstitial
    EmptyStreet();
    AdsLoaded();
    Autoplay::SetOn(true);
    Win().Show(0);
    events.Clear();
    // The wait adds up what happens in turn: the ad's countdown, then the pause before Next, with
    // three seconds to spare.
    TickSeconds(AdsSettings::Current().countdownSeconds + Autoplay::NextDelay + 3);
    auto ads = events.Of("ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["placement"], "video");
    EXPECT_EQ(ads[0]["result"], "finished");
    EXPECT_EQ(events.Of("scene").size(), 1u);
    EXPECT_EQ(LevelManager::ChoiceLevel(), 2);
}
