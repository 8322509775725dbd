/*
 * Checks when the splash scene offers its tap-to-play button: soon after sign-in ends, whether it
 * succeeded or failed, or after about five seconds when no answer comes. Each test sets the kit's
 * sign-in behaviour before OpenSplash loads the scene, then moves time on and reads the live
 * widgets.
 */
#include "ui/menu/splash_scene_ui.h"

#include "platform/services/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/service_plug.h"
#include "support/menu_fixture.h"

class Splash : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Analytics::Reset();
    }
    void OpenSplash() {
        SceneManager::LoadScene("Splash");
        TickFrames(2);
    }
    static SplashSceneUI& UI() { return *FindObjectOfType<SplashSceneUI>(); }
    static bool Offered() { return UI().tapToPlayButton->gameObject()->activeSelf(); }
};

TEST_F(Splash, TheSignInOutcomeEitherWayBringsTapToPlay) {
    for (bool succeeds : {true, false}) {
        // Both outcomes start from a fresh game and kit, so what the first pass left behind cannot
        // satisfy the second.
        ResetGame();
        Mobile::Reset();
        Kit().signInSucceeds = succeeds;
        RunTimeLoader::LoadManagers();
        OpenSplash();
        EXPECT_TRUE(Analytics::isCollectionEnabled());
        EXPECT_EQ(UI().bg->sprite, UI().bgSprites.front());
        EXPECT_FALSE(Offered());
        EXPECT_TRUE(UI().loadingText->gameObject()->activeSelf());
        TickSeconds(0.6f);
        EXPECT_TRUE(Offered()) << succeeds;
        EXPECT_TRUE(UI().tapToPlayText->gameObject()->activeSelf());
        EXPECT_FALSE(UI().loadingText->gameObject()->activeSelf());
        const float pulse = UI().tapToPlayText->transform().localScale().x;
        TickSeconds(0.25f);
        EXPECT_NE(UI().tapToPlayText->transform().localScale().x, pulse) << "the text pulses";
    }
}

TEST_F(Splash, ASilentServicesKitStillLetsThePlayerInAfterFiveSeconds) {
    // An answer due in a million seconds cannot arrive within the test, so sign-in does not bring
    // the button.
    Kit().signInSeconds = 1e6f;
    OpenSplash();
    // 4.8 s stays short of the limit; the next 0.4 s makes 5.2 s, just past it.
    TickSeconds(4.8f);
    EXPECT_FALSE(Offered());
    TickSeconds(0.4f);
    EXPECT_TRUE(Offered());
    UI().tapToPlayButton->Press();
    TickFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    bool logged = false;
    for (const auto& text : events.Logs("info")) logged = logged || text == "ChangeScene";
    EXPECT_TRUE(logged);
}
