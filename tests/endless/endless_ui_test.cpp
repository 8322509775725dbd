/*
 * Checks how the pause, back and replay controls of the endless HUD act on the time scale, the
 * pause dialog and the run.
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

TEST_F(EndlessHud, ReplayReloadsTheSceneAndTheRunGoesOnWithTheNextWave) {
    GameInfo::EndlessWave.SetValue(4);
    LoadEndless();
    UntilWave(5);
    // Stands for a paused run, so the 1 after the reload shows that the replay lifts the pause.
    Time::SetTimeScale(0);
    events.Clear();
    Hud().Replay();
    ASSERT_TRUE(UntilSceneLoaded());
    EXPECT_EQ(events.Of("scene")[0]["name"], "Endless");
    EXPECT_EQ(Time::timeScale(), 1);
    // Unlike the result dialog's replay, this one keeps the counter, so wave 5 is followed by wave
    // 6.
    UntilWave(6);
}
