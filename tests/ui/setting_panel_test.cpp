/*
 * Presses the settings panel's buttons and checks the slide, the icons, the stored flags and the
 * logged events. The tests open a scene first, since Panel() looks the panel up on each call and
 * dereferences the result unchecked. Looking it up afresh also lets the same helpers work after a
 * scene change, when an older reference would name the previous panel.
 */
#include "ui/setting_panel.h"

#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/menu_fixture.h"

class Settings : public MenuFixture {
protected:
    static SettingPanel& Panel() { return *FindObjectOfType<SettingPanel>(); }
    static std::string Icon(const Ref<Button>& button) {
        // The icon is the Image on the button's first child, so a button whose first child is
        // something else would break this helper.
        return button->transform().children()[0]->gameObject()->GetComponent<Image>()->sprite;
    }
    static Vector3 Body() { return Panel().panelContentImage->transform().localPosition(); }
    static void ExpectAt(Vector3 at) {
        EXPECT_NEAR(Body().x, at.x, 1e-3);
        EXPECT_NEAR(Body().y, at.y, 1e-3);
    }
};

TEST_F(Settings, AFreshInstallShowsBothSwitchesOnAndThePanelHidden) {
    Returning();
    OpenMenu();
    EXPECT_EQ(Icon(Panel().musicBgButton), Panel().backgroundSoundOnSprite);
    EXPECT_EQ(Icon(Panel().soundButton), Panel().soundOnSprite);
    EXPECT_FALSE(Panel().isAppear());
    EXPECT_LT(Panel().DisapperPoint.y, Panel().AppearPoint.y);
    ExpectAt(Panel().DisapperPoint);
    EXPECT_FALSE(UiSystem::FindClickable("musicBgButton")) << "the hidden switches cannot be reached";
}

TEST_F(Settings, TheSettingsButtonSlidesThePanelOutAndTwoQuickClicksEndHidden) {
    Returning();
    OpenMenu();
    Panel().settingButton->Press();
    TickSeconds(0.4f);
    EXPECT_TRUE(Panel().isAppear());
    ExpectAt(Panel().AppearPoint);
    EXPECT_TRUE(UiSystem::FindClickable("musicBgButton"));

    OpenMenu();  // a fresh panel, hidden
    Panel().settingButton->Press();
    TickFrames(3);
    // Only three frames have passed, so the panel is still moving. The second press has to reverse
    // the slide, and the 0.4 seconds that follow let it come to rest.
    Panel().settingButton->Press();  // during the slide out
    TickSeconds(0.4f);
    EXPECT_FALSE(Panel().isAppear());
    ExpectAt(Panel().DisapperPoint);
}

TEST_F(Settings, EachSwitchFlipsItsStoredFlagAndTheNextSceneShowsIt) {
    Returning();
    OpenMenu();
    Panel().musicBgButton->Press();
    EXPECT_FALSE(GameInfo::MusicBgOn.Value());
    EXPECT_TRUE(GameInfo::SoundOn.Value());
    EXPECT_EQ(PrefStore::GetString("BG_SOUND_KEY"), R"({"value":false})");
    EXPECT_EQ(Icon(Panel().musicBgButton), Panel().backgroundSoundOffSprite);
    Panel().soundButton->Press();
    EXPECT_EQ(Icon(Panel().soundButton), Panel().soundOffSprite);
    auto logged = events.Of("settings");
    // Each press logs one event carrying both flags, giving false/true and then false/false. The
    // assertion stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["music"], false);
    EXPECT_EQ(logged[0]["sound"], true);
    EXPECT_EQ(logged[1]["music"], false);
    EXPECT_EQ(logged[1]["sound"], false);

    // The battle's HUD carries the same panel, and reads the stored flags.
    LoadBattle();
    EXPECT_EQ(Icon(Panel().musicBgButton), Panel().backgroundSoundOffSprite);
    EXPECT_EQ(Icon(Panel().soundButton), Panel().soundOffSprite);
    Panel().musicBgButton->Press();
    EXPECT_TRUE(GameInfo::MusicBgOn.Value());
    EXPECT_EQ(Icon(Panel().musicBgButton), Panel().backgroundSoundOnSprite);
}
