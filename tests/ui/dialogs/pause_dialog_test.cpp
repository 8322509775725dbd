/*
 * Opens the pause dialog over a running battle through the HUD key, the Escape key or a direct
 * Show(), then checks what it does to the clock, the paused flag and the event stream. The state
 * under test is global: Time::timeScale, LogicM::isPaused and the preference store, so opening and
 * closing are judged by their effect there. Two parameterised suites cover the exits to other
 * scenes and the play count from which an interstitial appears. The last test sends real pointer
 * taps to prove that the shade keeps them from the HUD. Event counts are taken after a Clear(), so
 * they cover the step under test and not the loading before it.
 */
#include "ui/dialogs/pause_dialog.h"

#include "battle/slow_motion_manager.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/dialogs_fixture.h"
#include "ui/setting_panel.h"

class PauseDialogs : public DialogsFixture {
protected:
    // The base set-up runs first. A name that already has a scene keeps it, and the empty builder
    // puts nothing in the new one, so arrival is read from the scene event rather than from any
    // content.
    void SetUp() override {
        DialogsFixture::SetUp();
        // Stand-ins for the menu and the shop, so leaving through them can be followed.
        for (const char* name : {"Shop", "MainMenu"})
            if (!SceneManager::HasScene(name)) SceneManager::RegisterScene(name, [] {});
    }
    // Takes two frames, one that sees the key down and one that sees it up. A second call is
    // therefore a fresh press and not a key still held.
    static void PressKey(KeyCode key) {
        Input::KeyDown(key);
        TickFrames(1);
        Input::BeginFrame();
        Input::KeyUp(key);
        TickFrames(1);
    }
    // Looks through the ad events captured since the last Clear(), so callers must clear before
    // the pause they want to judge.
    bool AnInterstitialWasShown() const {
        for (const Json& ad : events.Of("ad"))
            if (ad["placement"] == "video") return true;
        return false;
    }
};

TEST_F(PauseDialogs, ThePauseButtonStopsTimeAndResumeStartsItAgain) {
    LevelManager::SetCurrentLevel(7);
    EmptyStreet();
    events.Clear();
    UI().pauseButton->Press();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(LogicM::isPaused);
    EXPECT_EQ(Pause().levelText->text, "Level 7");
    auto opened = events.Of("dialog");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["name"], "PauseDialog");
    EXPECT_EQ(opened[0]["coins"], 0);
    TickSeconds(1);
    EXPECT_EQ(Time::timeScale(), 0) << "slow motion leaves the clock to the pause";
    Pause().resumeButton->Press();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(LogicM::isPaused);
    EXPECT_FALSE(Pause().gameObject()->activeSelf());
}

TEST_F(PauseDialogs, PausingDuringSlowMotionStoresNothingAboutItAndResumesAtFullSpeed) {
    EmptyStreet();
    // The component is switched on and the preference set by hand, so that _SlowOnHit() really
    // slows the clock before the pause arrives.
    auto* slow = FindObjectOfType<SlowMotionManager>(true);
    slow->SetEnabled(true);
    PrefStore::SetInt("isSlow", 1);
    slow->_SlowOnHit();
    TickFrames(2);
    // Without a clock that is already slowed, the checks below would pass while proving nothing
    // about slow motion.
    ASSERT_LT(Time::timeScale(), 1);
    // Comparing the whole store catches a write to any key during the pause, not just a change to
    // isSlow.
    const Json storeBefore = PrefStore::ToJson();
    Pause().Show();
    TickSeconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(PrefStore::ToJson(), storeBefore);
    Pause().OnResumeButtonClicked();
    // Resuming goes to 1, not back to the slowed scale that was in force when the dialog opened.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseDialogs, TheBackKeyOpensThePauseAndClosesItAgainButNotOverAResult) {
    EmptyStreet();
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(Pause().gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Pause().gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);

    // With a result on screen the same key must neither open the pause nor stop the clock, hence
    // the scale of 1 below.
    Win().Show(0);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Pause().gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

struct LeaveCase {
    // Serves twice: it selects which exit is pressed and is the name expected in the scene event.
    const char* scene;
};
class LeavingThePause : public PauseDialogs, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingThePause, ArrivesInTheNewSceneAtFullSpeed) {
    EmptyStreet();
    Pause().Show();
    TickSeconds(EntranceSeconds);  // its buttons take presses once it stands
    events.Clear();
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(GetParam().scene) == "Shop")
        Pause().ShopBtn->Press();
    else
        Pause().HomeClicked();
    TickFrames(2);
    auto scenes = events.Of("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], GetParam().scene);
    // These exits bypass the resume button, so leaving must itself restore the clock and the flag,
    // or the next scene would start frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(LogicM::isPaused);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingThePause, ::testing::Values(LeaveCase{"Shop"}, LeaveCase{"MainMenu"}));

struct PlayTimesCase {
    int playTimes;
    bool interstitial;
};
class PauseInterstitial : public PauseDialogs, public ::testing::WithParamInterface<PlayTimesCase> {};

// The threshold lies between the cases 2 and 3: two battles played give no ad, three or more give
// one.
TEST_P(PauseInterstitial, ComesOnlyOnceThreeBattlesHaveBeenPlayed) {
    PrefStore::SetInt("PlayTimes", GetParam().playTimes);
    DataManager::Instance->ResetFreeAds();
    EmptyStreet();
    AdsLoaded();
    // The second round shows that the answer does not change after the first pause: an ad shown
    // once is shown again.
    for (int i = 0; i < 2; ++i) {
        events.Clear();
        Pause().Show();
        TickFrames(5);
        EXPECT_EQ(AnInterstitialWasShown(), GetParam().interstitial) << "pause " << i + 1;
        Pause().OnResumeButtonClicked();
        TickFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseInterstitial,
                         ::testing::Values(PlayTimesCase{0, false}, PlayTimesCase{2, false}, PlayTimesCase{3, true},
                                           PlayTimesCase{9, true}));

namespace {
// Whether the topmost widget at the centre of the HUD key `key` belongs to `dialog`.
bool UnderDialog(const std::string& key, GameObject* dialog) {
    GameObject* go = GameObject::Find(key);
    // A key that cannot be found counts as not covered. The later check that the same keys are
    // covered would then fail, so a renamed key does not slip through.
    if (!go) return false;
    Graphic* hit = UiSystem::Raycast(go->GetComponent<RectTransform>()->screenCenter());
    // The hit may be a deep child of the dialog, so the walk climbs its parents. With no hit the
    // loop does not run and the answer is false.
    for (Transform* t = hit ? &hit->gameObject()->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == dialog) return true;
    return false;
}
}  // namespace

TEST_F(PauseDialogs, AnOpenDialogShadesTheWholeHudAndATapOnACoveredKeyReachesNothing) {
    EmptyStreet();
    TickSeconds(1.5f);  // the curtain the battle is entered through draws back
    const char* keys[] = {"pauseButton", "settingButton", "coinsTab"};
    // Checked before opening as well, so that the result after opening is due to the dialog.
    for (const char* key : keys) EXPECT_FALSE(UnderDialog(key, Pause().gameObject())) << key;
    UI().pauseButton->Press();
    TickFrames(40);  // its entrance: the shade darkens over everything
    for (const char* key : keys) EXPECT_TRUE(UnderDialog(key, Pause().gameObject())) << key << " lies under the shade";
    const Vector2 gear = GameObject::Find("settingButton")->GetComponent<RectTransform>()->screenCenter();
    events.Clear();
    for (int i = 0; i < 2; ++i) {  // the gear, then the pause key
        const Vector2 at =
            i == 0 ? gear : GameObject::Find("pauseButton")->GetComponent<RectTransform>()->screenCenter();
        // Down and up are given a frame each, which makes a complete tap at the covered position.
        Input::PointerDown(at);
        GameLoop::Frame(1 / 60.f);
        Input::PointerUp(at);
        GameLoop::Frame(1 / 60.f);
    }
    EXPECT_TRUE(events.Of("click").empty()) << "no key under the dialog took the taps";
    EXPECT_FALSE(FindObjectOfType<SettingPanel>()->isAppear());
    EXPECT_TRUE(events.Of("dialog").empty()) << "the pause key did not open the dialog again";
    EXPECT_TRUE(Pause().gameObject()->activeSelf());
}
