/*
 * Checks the endless HUD: pausing and resuming by button and back key, and starting the run over.
 * Pausing works through the global time scale, 0 while the pause dialog is open and 1 again
 * afterwards. Once the result is due or open, these controls must do nothing.
 */
#include "endless/endless_ui.h"

#include "platform/ui/button.h"
#include "support/endless_fixture.h"
#include "ui/dialogs/pause_dialog.h"

using EndlessHud = EndlessFixture;

TEST_F(EndlessHud, ThePauseKeyStopsTheRunAndTheBackKeyResumesIt) {
    LoadEndless();
    UntilWave(1);
    Hud().pauseButton->Press();
    TickFrames(1);
    EXPECT_TRUE(Hud().pauseDialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    Hud().OnBackKey();
    EXPECT_FALSE(Hud().pauseDialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(EndlessHud, TheBackKeyDoesNotPauseOverTheResult) {
    LoadEndless();
    Result().Show();
    Hud().OnBackKey();
    EXPECT_FALSE(Hud().pauseDialog->gameObject()->activeSelf());
}

TEST_F(EndlessHud, ReplayStartsTheRunOverWithoutCountingTheWaveItHadReached) {
    PrefStore::SetInt("WaveEndless", 9);
    PrefStore::SetInt("EndlessWa", 20);
    GameInfo::EndlessWave.SetValue(4);
    LoadEndless();
    UntilWave(5);
    EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 21);
    // Repeated, because a single replay could hide a total that creeps up: one count for each
    // press would end at 24 instead of 21.
    for (int press = 0; press < 3; ++press) {
        Hud().pauseButton->Press();
        TickFrames(1);
        ASSERT_EQ(Time::timeScale(), 0);
        events.Clear();
        Hud().Replay();
        ASSERT_TRUE(UntilSceneLoaded());
        EXPECT_EQ(events.Of("scene")[0]["name"], "Endless");
        EXPECT_EQ(Time::timeScale(), 1);
        UntilWave(1);
        EXPECT_EQ(events.Of("endless_wave")[0]["wave"], 1) << "a fresh run";
    }
    EXPECT_EQ(PrefStore::GetInt("WaveEndless"), 9);
    EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 21) << "starting over reaches no wave";
    // Waves reached by play count again.
    KillAll();
    UntilWave(2);
    EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 22);
}

TEST_F(EndlessHud, APressBeforeTheFirstWaveStillCountsThatWaveOnce) {
    PrefStore::SetInt("EndlessWa", 3);
    LoadEndless();
    // No wave has been counted yet, so here the first wave after the replays must still count,
    // once for both presses: 3 becomes 4.
    Hud().Replay();  // before the run's first wave
    TickFrames(2);
    Hud().Replay();
    TickFrames(2);
    NoSlowMotion();
    UntilWave(1);
    EXPECT_EQ(PrefStore::GetInt("EndlessWa"), 4);
}

TEST_F(EndlessHud, OnceTheFighterIsDownTheHudLeadsNowhereButToTheResult) {
    LoadEndless();
    UntilWave(1);
    FighterFalls();
    TickFrames(1);
    events.Clear();
    Hud().pauseButton->Press();
    Hud().OnBackKey();
    // Called directly, past the pause dialog that no longer opens, to show that Replay itself
    // refuses after the fall.
    Hud().Replay();
    TickFrames(5);
    EXPECT_FALSE(Hud().pauseDialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(events.Of("scene").empty()) << "no free revive";
    TickSeconds(EndlessSceneController::ResultDelay);
    EXPECT_TRUE(Result().gameObject()->activeSelf());
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 1);
}
